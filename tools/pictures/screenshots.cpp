// The screenshots the metainfo shows, taken from the whole game played on the headless host:
//   intro.png     the introduction screen;
//   meadow.png    the game screen with a picture to catch;
//   exercise.png  the sum that catching it brings, with an answer typed.
// Each is the game's own 640x480 surface. The game plays in a scratch folder with copies of the
// delivered files, so nothing of the run folder is touched.
// Usage: wuppika_screenshots RUN_DIR OUT_DIR
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>

#include "app/main_program.h"
#include "common/tool_error.h"
#include "hosts/headless/headless.h"
#include "machine/display.h"
#include "png/png_write.h"

namespace fs = std::filesystem;

namespace {

// An icon after half a second that stays for half a minute: the catch waits for the script.
constexpr const char* kSettings = "500\r\n30000\r\n+\r\n20\r\n";
constexpr int64_t kIntroAt = 300;
constexpr int64_t kIconShownAt = 1500;

// The delivered files in a fresh folder, which becomes the current one.
fs::path playFolder(const fs::path& runDir) {
    const fs::path folder = fs::temp_directory_path() / ("wuppika-screenshots-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    for (const auto& entry : fs::directory_iterator(runDir)) {
        const std::string ext = entry.path().extension().string();
        if (ext == ".fnt" || ext == ".ico" || ext == ".ega" || ext == ".bld")
            fs::copy_file(entry.path(), folder / entry.path().filename());
    }
    std::ofstream(folder / "wuppika.set", std::ios::binary) << kSettings;
    fs::current_path(folder);
    return folder;
}

void save(const fs::path& path) {
    if (!writeDisplayPng(*headless::surface(), path)) throw ToolError("cannot write " + path.string());
}

// The middle of what changed between the two surfaces: where the picture came up.
std::pair<int, int> middleOfChange(const pc::Display& before, const pc::Display& after) {
    int left = kScreenWidth, top = kScreenHeight, right = -1, bottom = -1;
    for (int y = 0; y < kScreenHeight; ++y) {
        for (int x = 0; x < kScreenWidth; ++x) {
            if (before.pixels[y * kScreenWidth + x] == after.pixels[y * kScreenWidth + x]) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0) throw ToolError("no picture came up on the meadow");
    return {(left + right) / 2, (top + bottom) / 2};
}

// Plays the script: the introduction, a key, the meadow until the picture is up, a catch, an
// answer typed, then the window closed.
void takeScreenshots(const fs::path& out) {
    headless::reset();
    std::unique_ptr<pc::Display> meadow;
    headless::at(kIntroAt, [&] { save(out / "intro.png"); });
    headless::typeKey(kIntroAt + 10, " ");
    headless::at(kIntroAt + 150, [&] { meadow = std::make_unique<pc::Display>(*headless::surface()); });
    headless::at(kIconShownAt, [&] {
        save(out / "meadow.png");
        const auto [x, y] = middleOfChange(*meadow, *headless::surface());
        headless::click(kIconShownAt + 10, x, y);
        headless::typeText(kIconShownAt + 1500, "12");
        headless::at(kIconShownAt + 1700, [&] { save(out / "exercise.png"); });
        headless::closeWindow(kIconShownAt + 1800);
    });
    headless::setTimeLimit(10000);
    if (runMainProgram() != 0 || headless::timedOut()) throw ToolError("the game did not play the script to its end");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s RUN_DIR OUT_DIR\n", argv[0]);
        return 2;
    }
    const fs::path out = fs::absolute(argv[2]);
    const fs::path runDir = fs::absolute(argv[1]);
    int status = 0;
    fs::path folder;
    try {
        fs::create_directories(out);
        folder = playFolder(runDir);
        takeScreenshots(out);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "wuppika_screenshots: %s\n", e.what());
        status = 1;
    }
    std::error_code ec;
    fs::current_path(out, ec);
    if (!folder.empty()) fs::remove_all(folder, ec);
    return status;
}
