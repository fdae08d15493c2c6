// Makes the program's icon from one of the game's pictures: a PNG file of one size, a C++ header
// with its pixels for the window icon, or a Windows icon file of several sizes.
// Usage: wuppika_icon SOURCE.xpm X Y SIDE BACKGROUND png SIZE OUTPUT.png
//        wuppika_icon SOURCE.xpm X Y SIDE BACKGROUND header SIZE OUTPUT.h
//        wuppika_icon ico SOURCE.xpm BACKGROUND OUTPUT.ico SIZE X Y SIDE [SIZE X Y SIDE ...]
// The square of SIDE pixels at X, Y is the icon; BACKGROUND is the palette index cleared around it.
// An icon file takes each size from its own square.
#include <cstdio>
#include <string>

#include "common/file_bytes.h"
#include "convert/xpm.h"
#include "icon/icon_art.h"
#include "icon/icon_ico.h"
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

uint8_t background(const char* text) {
    const int index = number(text);
    if (index < 0 || index > 15) throw ToolError("the background must be a palette index 0-15");
    return static_cast<uint8_t>(index);
}

int makeIco(int argc, char** argv) {
    if (argc < 9 || (argc - 5) % 4 != 0) {
        std::fprintf(stderr, "usage: %s ico SOURCE.xpm BACKGROUND OUTPUT.ico SIZE X Y SIDE [SIZE X Y SIDE ...]\n", argv[0]);
        return 2;
    }
    try {
        const XpmImage picture = readXpm(argv[2]);
        const uint8_t clear = background(argv[3]);
        std::vector<IcoImage> images;
        for (int i = 5; i < argc; i += 4) {
            const IconArt art = cutIcon(picture, number(argv[i + 1]), number(argv[i + 2]), number(argv[i + 3]), clear);
            const int size = number(argv[i]);
            images.push_back(IcoImage{size, iconArgb(art, size)});
        }
        writeFileBytes(argv[4], encodeIco(images));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "wuppika_icon: %s: %s\n", argv[2], e.what());
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::string(argv[1]) == "ico") return makeIco(argc, argv);
    if (argc != 9 || (std::string(argv[6]) != "png" && std::string(argv[6]) != "header")) {
        std::fprintf(stderr, "usage: %s SOURCE.xpm X Y SIDE BACKGROUND png|header SIZE OUTPUT\n", argv[0]);
        return 2;
    }
    try {
        const IconArt art =
            cutIcon(readXpm(argv[1]), number(argv[2]), number(argv[3]), number(argv[4]), background(argv[5]));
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
