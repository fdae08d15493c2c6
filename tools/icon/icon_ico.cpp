#include "icon/icon_ico.h"

#include <string>

#include "png/png_write.h"

namespace {

constexpr int kLargest = 256;
constexpr size_t kDirectoryBytes = 6;
constexpr size_t kEntryBytes = 16;
constexpr uint32_t kBitmapHeaderBytes = 40;

void put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void put32(std::vector<uint8_t>& out, uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

// A device-independent bitmap as icons hold it: the header counts the mask's rows in the height,
// the colour rows run from the bottom up, then the mask, one bit a pixel (set where the icon is
// clear), each row padded to four bytes.
std::vector<uint8_t> bitmap(const IcoImage& image) {
    const auto side = static_cast<uint32_t>(image.size);
    const uint32_t maskRow = (side + 31) / 32 * 4;
    std::vector<uint8_t> out;
    put32(out, kBitmapHeaderBytes);
    put32(out, side);
    put32(out, side * 2);
    put16(out, 1);   // planes
    put16(out, 32);  // bits a pixel
    put32(out, 0);   // no compression
    put32(out, side * side * 4 + maskRow * side);
    for (int i = 0; i < 4; ++i) put32(out, 0);  // resolution and palette: none
    for (uint32_t y = side; y-- > 0;)
        for (uint32_t x = 0; x < side; ++x) put32(out, image.argb[y * side + x]);  // B G R A in memory
    for (uint32_t y = side; y-- > 0;) {
        std::vector<uint8_t> row(maskRow, 0);
        for (uint32_t x = 0; x < side; ++x)
            if ((image.argb[y * side + x] >> 24) == 0) row[x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

}  // namespace

std::vector<uint8_t> encodeIco(std::span<const IcoImage> images) {
    if (images.empty()) throw ToolError("an icon file needs at least one image");
    std::vector<std::vector<uint8_t>> bodies;
    for (const IcoImage& image : images) {
        if (image.size < 1 || image.size > kLargest)
            throw ToolError("an icon image of " + std::to_string(image.size) + " pixels does not fit an icon file");
        if (image.argb.size() != static_cast<size_t>(image.size) * static_cast<size_t>(image.size))
            throw ToolError("icon pixels do not make a square of " + std::to_string(image.size));
        bodies.push_back(image.size == kLargest ? encodePngArgb(image.size, image.size, image.argb) : bitmap(image));
    }
    std::vector<uint8_t> out;
    put16(out, 0);  // reserved
    put16(out, 1);  // an icon, not a cursor
    put16(out, static_cast<uint32_t>(images.size()));
    auto offset = static_cast<uint32_t>(kDirectoryBytes + kEntryBytes * images.size());
    for (size_t i = 0; i < images.size(); ++i) {
        const auto side = static_cast<uint8_t>(images[i].size == kLargest ? 0 : images[i].size);  // 0 stands for 256
        out.push_back(side);
        out.push_back(side);
        out.push_back(0);  // no palette
        out.push_back(0);  // reserved
        put16(out, 1);     // planes
        put16(out, 32);    // bits a pixel
        put32(out, static_cast<uint32_t>(bodies[i].size()));
        put32(out, offset);
        offset += static_cast<uint32_t>(bodies[i].size());
    }
    for (const auto& body : bodies) out.insert(out.end(), body.begin(), body.end());
    return out;
}
