// The surfaces the web page must show: replays the input that the page handed the game (its log)
// in the headless host, from the same seed and settings, and writes the surface at each asked-for
// game time as 640x480 palette indices, one file a time.
//
//   wuppika_web_expected RUN_FOLDER SETTINGS_FILE SEED LOG OUT_FOLDER T1 [T2 ...]
//
// LOG has one input a line: game microseconds, kind (0 move, 1 buttons, 2 key), x, y, key bytes
// in hex ("-" for none). Ti are game microseconds; the surface at Ti is written to OUT/Ti.raw.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include <unistd.h>

#include "app/main_program.h"
#include "machine/display.h"
#include "hosts/headless/headless.h"
#include "platform/host_input.h"

namespace fs = std::filesystem;

namespace {

std::string bytesOfHex(const std::string& hex) {
    std::string bytes;
    if (hex == "-") return bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2) bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return bytes;
}

// Each logged input at its game time, as the page handed it over.
Micros scriptLog(const fs::path& log) {
    std::ifstream in(log);
    std::string line;
    Micros last{0};
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        int64_t micros = 0;
        int kind = 0, x = 0, y = 0;
        std::string hex;
        if (!(fields >> micros >> kind >> x >> y >> hex)) continue;
        const Micros t(micros);
        const std::string key = bytesOfHex(hex);
        last = t;
        if (kind == 0) headless::atMicros(t, [x, y] { mouseMoved(x, y); });
        if (kind == 1) headless::atMicros(t, [x] { mouseButtonsChanged(x); });
        if (kind == 2) headless::atMicros(t, [key] { pushKey(key); });
    }
    return last;
}

void writeSurface(const fs::path& file) {
    const pc::Display* d = headless::surface();
    std::ofstream out(file, std::ios::binary);
    if (d) out.write(reinterpret_cast<const char*>(d->pixels.data()), static_cast<std::streamsize>(d->pixels.size()));
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 7) {
        std::cerr << "usage: wuppika_web_expected RUN_FOLDER SETTINGS_FILE SEED LOG OUT_FOLDER T1 [T2 ...]\n";
        return 2;
    }
    const fs::path run = fs::absolute(argv[1]);
    const fs::path settings = fs::absolute(argv[2]);
    const double seed = std::atof(argv[3]);
    const fs::path log = fs::absolute(argv[4]);
    const fs::path out = fs::absolute(argv[5]);
    fs::create_directories(out);
    const fs::path play = fs::temp_directory_path() / ("wuppika-web-expected-" + std::to_string(::getpid()));
    fs::create_directories(play);
    fs::copy(run, play, fs::copy_options::overwrite_existing | fs::copy_options::recursive);
    fs::copy_file(settings, play / "wuppika.set", fs::copy_options::overwrite_existing);
    fs::current_path(play);

    headless::reset();
    headless::setStartSeconds(seed);
    Micros end = scriptLog(log);
    for (int i = 6; i < argc; ++i) {
        const Micros t(std::atoll(argv[i]));
        end = std::max(end, t);
        headless::atMicros(t, [out, t] { writeSurface(out / (std::to_string(t.count()) + ".raw")); });
    }
    headless::atMicros(end + std::chrono::milliseconds(1), [] { requestQuit(); });
    const int status = runMainProgram("wuppika.set");
    fs::current_path(out);
    fs::remove_all(play);
    return status;
}
