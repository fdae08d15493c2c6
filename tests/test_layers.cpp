// The layers of src (see ARCHITECTURE in the README): no include runs from a lower layer to a higher one.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "support/harness.h"

namespace {

namespace fs = std::filesystem;

// The folders of src and what each may include besides itself. The seam lies under the machine; the
// hosts sit on the machine beside the game and never see it; the game folders stack in this order.
const std::map<std::string, std::set<std::string>> kMayInclude = {
    {"platform", {}},
    {"machine", {"platform"}},
    {"hosts/common", {"platform", "machine"}},
    {"hosts/headless", {"platform", "machine", "hosts/common"}},
    {"hosts/sdl", {"platform", "machine", "hosts/common"}},
    {"hosts/web", {"platform", "machine", "hosts/common"}},
    {"input", {"platform", "machine"}},
    {"sound", {"platform", "machine"}},
    {"record", {"platform", "machine"}},
    {"report", {"platform", "machine", "record"}},
    {"ui", {"platform", "machine", "input", "sound"}},
    {"settings", {"platform", "machine", "input", "sound", "ui"}},
    {"exercise", {"platform", "machine", "input", "sound", "ui", "settings", "record"}},
    {"app", {"platform", "machine", "input", "sound", "ui", "settings", "exercise", "record", "report"}},
};

// The folder a path below src belongs to: "hosts/sdl" for src/hosts/sdl/x.cpp, "" for src/main.cpp.
std::string folderOf(const fs::path& relative) {
    const fs::path parent = relative.parent_path();
    auto it = parent.begin();
    if (it == parent.end()) return "";
    std::string folder = it->string();
    if (folder == "hosts" && ++it != parent.end()) folder += "/" + it->string();
    return folder;
}

// The folder a file includes, or "" for a system or generated header: an include's path is read
// from the tree's root ("machine/display.h", <machine/display.h>) or, for "../" and "./" paths, from
// the including file's own folder.
std::string includedFolder(const fs::path& from, const std::string& included) {
    fs::path path(included);
    if (included.starts_with("./") || included.starts_with("../"))
        path = (from.parent_path() / path).lexically_normal();
    if (path.empty() || path.begin()->string() == "..") return "..";
    if (!path.has_parent_path()) return "";
    const std::string folder = folderOf(path);
    const std::string top = path.begin()->string();
    // Only the project's own folders are layers; <SDL2/SDL.h>, <sys/stat.h> and the like lie below all.
    const bool projectFolder = std::any_of(kMayInclude.begin(), kMayInclude.end(), [&](const auto& layer) {
        return layer.first == top || layer.first.starts_with(top + "/");
    });
    return projectFolder ? folder : "";
}

// Every include of a project file that the folder table does not allow, as "file: include".
std::vector<std::string> layerViolations(const fs::path& srcRoot) {
    static const std::regex kInclude(R"re(^\s*#\s*include\s*["<]([^">]+)[">])re");
    std::vector<std::string> violations;
    for (const auto& entry : fs::recursive_directory_iterator(srcRoot)) {
        if (!entry.is_regular_file()) continue;
        const fs::path relative = fs::relative(entry.path(), srcRoot);
        const std::string from = folderOf(relative);
        // The top (src/main.cpp) may include anything.
        if (from.empty()) continue;
        const auto allowed = kMayInclude.find(from);
        if (allowed == kMayInclude.end()) {
            violations.push_back(relative.generic_string() + ": folder missing from the layer table");
            continue;
        }
        std::ifstream in(entry.path());
        std::string line;
        std::smatch m;
        while (std::getline(in, line)) {
            if (!std::regex_search(line, m, kInclude)) continue;
            const std::string included = m[1].str();
            const std::string to = includedFolder(relative, included);
            if (!to.empty() && to != from && !allowed->second.contains(to))
                violations.push_back(relative.generic_string() + ": " + included);
        }
    }
    return violations;
}

TEST(Layers, NoIncludeRunsFromALowerLayerToAHigherOne) {
    const std::vector<std::string> violations = layerViolations(fs::path(WUPPIKA_SOURCE_DIR) / "src");
    for (const std::string& v : violations) ADD_FAILURE() << v;
}

TEST(Layers, TheCheckFindsAnUpwardInclude) {
    const struct {
        const char* file;
        const char* include;
        bool allowed;
    } cases[] = {
        {"ui/info_screens.cpp", "app/game_loop.h", false},
        {"hosts/headless/headless.cpp", "input/input.h", false},
        {"platform/host.h", "machine/console.h", false},
        {"machine/clock.cpp", "hosts/sdl/sdl_internal.h", false},
        {"hosts/sdl/sdl_window.cpp", "hosts/headless/headless.h", false},
        {"hosts/web/web_keys.h", "hosts/sdl/sdl_internal.h", false},
        {"extra/new.cpp", "machine/display.h", false},
        {"machine/clock.cpp", "<app/game_loop.h>", false},
        {"machine/clock.cpp", "../app/game_loop.h", false},
        {"ui/text.cpp", "../../outside.h", false},
        {"hosts/common/synth.cpp", "<hosts/sdl/sdl_internal.h>", false},
        {"platform/host.h", "<machine/display.h>", false},
        {"record/learning_record.cpp", "exercise/exercise.h", false},
        {"record/record_line.cpp", "report/report.h", false},
        {"report/report.cpp", "settings/settings.h", false},
        {"report/report.cpp", "app/file_places.h", false},
        {"ui/text.cpp", "<SDL2/SDL.h>", true},
        {"ui/text.cpp", "<vector>", true},
        {"ui/text.cpp", "../machine/display.h", true},
        {"hosts/sdl/sdl_window.cpp", "<hosts/common/presentation.h>", true},
        {"exercise/exercise.cpp", "ui/game_screen.h", true},
        {"exercise/exercise.cpp", "record/exercise_facts.h", true},
        {"report/report.cpp", "record/record_line.h", true},
        {"machine/clock.cpp", "platform/host.h", true},
        {"hosts/sdl/sdl_events.cpp", "machine/display.h", true},
        {"main.cpp", "app/main_program.h", true},
    };
    for (const auto& c : cases) {
        const ScratchDir dir;
        const fs::path file = dir.path() / "src" / c.file;
        fs::create_directories(file.parent_path());
        const std::string include = c.include[0] == '<' ? c.include : "\"" + std::string(c.include) + "\"";
        std::ofstream(file) << "#include <vector>\n#include " << include << "\n";
        EXPECT_EQ(layerViolations(dir.path() / "src").empty(), c.allowed) << c.file << " -> " << c.include;
    }
}

}  // namespace
