/*
 * Turns palette indices or 0xAARRGGBB pixels into a complete PNG file in memory, leaving
 * compression, checksums and chunk order to libpng. Both encoders take the same path: check the
 * size, lay the pixels out as PNG rows, point at each row, then hand the layout and the pointers
 * to encodeRows. The pixel buffer and the palette stay with the encoder and must outlive that
 * call, since the layout and the rows only point at them.
 */
#include "png/png_write.h"

#include <png.h>

#include <array>
#include <csetjmp>
#include <string>

#include "common/file_bytes.h"
#include "machine/display.h"

namespace {

// What IHDR and PLTE say of a picture whose rows are already in its pixel format.
struct PngLayout {
    int width = 0;
    int height = 0;
    int bitDepth = 0;
    int colourType = 0;
    // Left empty for RGBA, in which case encodeRows writes no PLTE chunk.
    std::span<const png_color> palette;
};

// libpng calls this for each piece of the file it produces; the io pointer is the vector that
// encodeRows registered.
void appendBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// libpng would replace a null flush function with its stdio one, which takes the io pointer for a
// FILE.
void flushNothing(png_structp) {}

// The signs are tested before the casts, so a negative side cannot turn into a huge size, and the
// encoders never divide by a zero width.
void checkSize(int width, int height, size_t pixels) {
    if (width < 1 || height < 1 || pixels != static_cast<size_t>(width) * static_cast<size_t>(height))
        throw ToolError(std::to_string(pixels) + " pixels do not make a picture of " + std::to_string(width) + "x" +
                        std::to_string(height));
}

// The rows point into `bytes`, rowBytes apart.
std::vector<png_bytep> rowsOf(std::vector<uint8_t>& bytes, int height, size_t rowBytes) {
    std::vector<png_bytep> rows;
    for (int y = 0; y < height; ++y) rows.push_back(bytes.data() + static_cast<size_t>(y) * rowBytes);
    return rows;
}

std::vector<uint8_t> encodeRows(const PngLayout& layout, std::vector<png_bytep>& rows) {
    // Declared before the setjmp, so the throw that follows a jump still destroys it.
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        throw ToolError("libpng could not start");
    }
    // libpng reports its failures by jumping back here; nothing with a destructor is made below.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw ToolError("libpng could not write the picture");
    }
    png_set_write_fn(png, &out, appendBytes, flushNothing);
    png_set_compression_level(png, 9);
    png_set_IHDR(png, info, static_cast<png_uint_32>(layout.width), static_cast<png_uint_32>(layout.height),
                 layout.bitDepth, layout.colourType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (!layout.palette.empty())
        png_set_PLTE(png, info, layout.palette.data(), static_cast<int>(layout.palette.size()));
    png_set_rows(png, info, rows.data());
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

}  // namespace

std::vector<uint8_t> encodePngPalette16(int width, int height, std::span<const uint8_t> indices) {
    checkSize(width, height, indices.size());
    const size_t w = static_cast<size_t>(width);
    // An odd width leaves half of the last byte unused: 5 pixels take 3 bytes. Pixel 7 of such a
    // picture is x 2 in row 1 and goes into byte 1 * 3 + 2 / 2 = 4. The buffer starts at zero
    // because the halves are ORed in.
    const size_t rowBytes = (w + 1) / 2;
    std::vector<uint8_t> packed(rowBytes * static_cast<size_t>(height), 0);
    for (size_t i = 0; i < indices.size(); ++i) {
        const size_t x = i % w;
        // The left pixel of each pair in the high half of its byte.
        packed[i / w * rowBytes + x / 2] |= static_cast<uint8_t>((indices[i] & 0x0F) << (x % 2 == 0 ? 4 : 0));
    }
    std::array<png_color, 16> palette{};
    for (size_t i = 0; i < palette.size(); ++i)
        palette[i] = {static_cast<png_byte>(kPalette[i] >> 16), static_cast<png_byte>(kPalette[i] >> 8 & 0xFF),
                      static_cast<png_byte>(kPalette[i] & 0xFF)};
    std::vector<png_bytep> rows = rowsOf(packed, height, rowBytes);
    return encodeRows({width, height, 4, PNG_COLOR_TYPE_PALETTE, palette}, rows);
}

std::vector<uint8_t> encodePngArgb(int width, int height, std::span<const uint32_t> argb) {
    checkSize(width, height, argb.size());
    std::vector<uint8_t> rgba;
    rgba.reserve(argb.size() * 4);
    // PNG wants alpha last, so 0xFF102030 becomes the bytes 10 20 30 FF.
    for (const uint32_t p : argb)
        rgba.insert(rgba.end(), {static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p),
                                 static_cast<uint8_t>(p >> 24)});
    std::vector<png_bytep> rows = rowsOf(rgba, height, static_cast<size_t>(width) * 4);
    return encodeRows({width, height, 8, PNG_COLOR_TYPE_RGBA, {}}, rows);
}

// Only a ToolError turns into false; another exception, such as a failed allocation, passes
// through to the caller.
bool writeDisplayPng(const pc::Display& d, const std::filesystem::path& path) {
    try {
        writeFileBytes(path, encodePngPalette16(kScreenWidth, kScreenHeight, d.pixels));
        return true;
    } catch (const ToolError&) {
        return false;
    }
}
