/*
 * Encodes a square icon as a PNG in memory. The pixels are first reordered into the bytes libpng
 * expects, then libpng hands its output piece by piece to appendBytes, which collects it in the
 * vector that is returned.
 */
#include "icon_png.h"

#include <png.h>

#include <csetjmp>
#include <string>

namespace {

// The pointer is the one given to png_set_write_fn, so its type here must match the vector
// registered there.
void appendBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// A vector has nothing to flush, but passing null would select libpng's default, which treats the
// pointer as a FILE.
void flushNothing(png_structp) {}

}  // namespace

std::vector<uint8_t> encodeIconPng(int size, std::span<const uint32_t> argb) {
    if (size < 1 || argb.size() != static_cast<size_t>(size) * static_cast<size_t>(size))
        throw ToolError("icon pixels do not make a square of " + std::to_string(size));
    std::vector<uint8_t> rgba;
    rgba.reserve(argb.size() * 4);
    // 0xFF102030 becomes the bytes 10 20 30 FF, whatever the machine's byte order.
    for (const uint32_t p : argb)
        rgba.insert(rgba.end(), {static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p),
                                 static_cast<uint8_t>(p >> 24)});
    std::vector<png_bytep> rows;
    // These pointers lead into rgba, which must not grow or move until the image is written.
    for (int y = 0; y < size; ++y) rows.push_back(rgba.data() + static_cast<size_t>(y) * static_cast<size_t>(size) * 4);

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
        throw ToolError("libpng could not write the icon");
    }
    png_set_write_fn(png, &out, appendBytes, flushNothing);
    png_set_compression_level(png, 9);
    png_set_IHDR(png, info, static_cast<png_uint_32>(size), static_cast<png_uint_32>(size), 8, PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_rows(png, info, rows.data());
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}
