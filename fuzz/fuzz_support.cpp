/*
 * Prepares the disk side of a fuzz run and ends the run on failure. The folder has to be entered
 * before files are written, since names are resolved against the current directory.
 */
#include "fuzz_support.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

void enterScratchFolder() {
    // The static's initializer runs only once, so later inputs reuse the folder.
    static const bool entered = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "wuppika-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) broken("no scratch folder");
        std::filesystem::current_path(pattern);
        return true;
    }();
    (void)entered;
}

void writeWholeFile(const std::string& name, const uint8_t* data, size_t size) {
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out) broken("cannot write the input file");
}

void broken(const char* what) {
    std::fprintf(stderr, "broken: %s\n", what);
    std::abort();
}
