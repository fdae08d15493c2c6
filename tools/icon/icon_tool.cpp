// Makes the program's icon from one of the game's pictures: a PNG file of one size, or a C++ header
// with its pixels for the window icon.
// Usage: wuppika_icon SOURCE.xpm X Y SIDE BACKGROUND png SIZE OUTPUT.png
//        wuppika_icon SOURCE.xpm X Y SIDE BACKGROUND header SIZE OUTPUT.h
// The square of SIDE pixels at X, Y is the icon; BACKGROUND is the palette index cleared around it.
#include <cstdio>
#include <string>

#include "common/file_bytes.h"
#include "convert/xpm.h"
#include "icon/icon_art.h"
#include "png/png_write.h"

namespace {

int number(const char* text) {
    size_t used = 0;
    const int value = std::stoi(text, &used);
    if (text[used] != '\0') throw ToolError(std::string("'") + text + "' is not a number");
    return value;
}

std::string header(int size, const std::vector<uint32_t>& argb) {
    std::string out = "// Made by wuppika_icon from the game's picture: the window icon, 0xAARRGGBB row by row.\n"
                      "#pragma once\n#include <cstdint>\n\n";
    out += "constexpr int kWindowIconSize = " + std::to_string(size) + ";\n";
    out += "constexpr uint32_t kWindowIconArgb[] = {";
    char word[16];
    for (size_t i = 0; i < argb.size(); ++i) {
        std::snprintf(word, sizeof word, "%s0x%08X,", i % 8 == 0 ? "\n   " : " ", argb[i]);
        out += word;
    }
    return out + "\n};\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 9 || (std::string(argv[6]) != "png" && std::string(argv[6]) != "header")) {
        std::fprintf(stderr, "usage: %s SOURCE.xpm X Y SIDE BACKGROUND png|header SIZE OUTPUT\n", argv[0]);
        return 2;
    }
    try {
        const int background = number(argv[5]);
        if (background < 0 || background > 15) throw ToolError("the background must be a palette index 0-15");
        const IconArt art = cutIcon(readXpm(argv[1]), number(argv[2]), number(argv[3]), number(argv[4]),
                                    static_cast<uint8_t>(background));
        const int size = number(argv[7]);
        const std::vector<uint32_t> argb = iconArgb(art, size);
        if (std::string(argv[6]) == "png") {
            writeFileBytes(argv[8], encodePngArgb(size, size, argb));
        } else {
            const std::string text = header(size, argb);
            writeFileBytes(argv[8], std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "wuppika_icon: %s: %s\n", argv[1], e.what());
        return 1;
    }
    return 0;
}
