/*
 * Makes icon pixels in two steps: cutIcon copies a square of palette indices and clears the
 * background around its subject, then iconArgb enlarges the result and turns indices into colours.
 * kClearPixel links the steps, marking the pixels that stay transparent.
 */
#include "icon/icon_art.h"

#include <string>
#include <utility>

#include "machine/display.h"

namespace {

size_t at(int side, int x, int y) { return static_cast<size_t>(y) * static_cast<size_t>(side) + static_cast<size_t>(x); }

// A 4-connected fill from every edge pixel of the background colour, so that colour inside the
// picture's outlines (the cat's yellow eyes on a yellow card) stays.
void clearBackground(IconArt& art, uint8_t background) {
    const int side = art.side;
    std::vector<std::pair<int, int>> todo;
    // Corners are pushed twice, which is harmless: a cleared pixel no longer equals the background
    // and is dropped when it comes up again. The same test ends the fill.
    for (int i = 0; i < side; ++i) todo.insert(todo.end(), {{i, 0}, {i, side - 1}, {0, i}, {side - 1, i}});
    while (!todo.empty()) {
        const auto [x, y] = todo.back();
        todo.pop_back();
        if (x < 0 || y < 0 || x >= side || y >= side || art.pixels[at(side, x, y)] != background) continue;
        art.pixels[at(side, x, y)] = kClearPixel;
        todo.insert(todo.end(), {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}});
    }
}

}  // namespace

IconArt cutIcon(const XpmImage& image, int x, int y, int side, uint8_t background) {
    if (side < 1 || x < 0 || y < 0 || x + side > image.width || y + side > image.height)
        throw ToolError("the square of " + std::to_string(side) + " at " + std::to_string(x) + "," + std::to_string(y) +
                        " leaves the " + std::to_string(image.width) + "x" + std::to_string(image.height) + " picture");
    IconArt art;
    art.side = side;
    art.pixels.reserve(at(side, 0, side));
    // Masking to four bits keeps each copied index below 16, so none can be taken for kClearPixel.
    for (int row = 0; row < side; ++row)
        for (int col = 0; col < side; ++col) art.pixels.push_back(xpmPixel(image, x + col, y + row) & 15);
    clearBackground(art, background);
    return art;
}

std::vector<uint32_t> iconArgb(const IconArt& art, int size) {
    const int factor = art.side > 0 ? size / art.side : 0;
    if (factor < 1)
        throw ToolError("an icon of " + std::to_string(art.side) + " pixels does not fit " + std::to_string(size));
    // For side 30 and size 65 the factor is 2 and the margin (65 - 60) / 2 = 2; the odd pixel left
    // over falls at the right and bottom.
    const int margin = (size - factor * art.side) / 2;
    // Zero is fully transparent, so the margin and the clear pixels need no writing.
    std::vector<uint32_t> out(at(size, 0, size), 0);
    for (int y = 0; y < factor * art.side; ++y)
        for (int x = 0; x < factor * art.side; ++x) {
            const uint8_t index = art.pixels[at(art.side, x / factor, y / factor)];
            if (index != kClearPixel) out[at(size, margin + x, margin + y)] = 0xFF000000u | kPalette[index];
        }
    return out;
}
