#include "png/png_read.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <fstream>
#include <iterator>

#include "machine/display.h"

namespace {

constexpr size_t kSignatureBytes = 8;
// Larger pictures are no picture of the game; the limit keeps a damaged size from taking the memory.
constexpr png_uint_32 kMaxSide = 4096;

// The file as libpng reads it, and libpng's reason when it gives up.
struct Source {
    std::span<const uint8_t> bytes;
    size_t at = kSignatureBytes;
    std::string fault;
};

// The pixels as 8-bit RGB or RGBA rows.
struct Rgb {
    int width = 0;
    int height = 0;
    int channels = 0;
    std::vector<uint8_t> bytes;
};

void readBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* source = static_cast<Source*>(png_get_io_ptr(png));
    // A valid file ends with its last chunk, so running out of bytes always cuts one.
    if (source->bytes.size() - source->at < length) png_error(png, "a chunk runs past the end of the file");
    std::memcpy(data, source->bytes.data() + source->at, length);
    source->at += length;
}

void keepFault(png_structp png, png_const_charp message) {
    static_cast<Source*>(png_get_error_ptr(png))->fault = message;
    png_longjmp(png, 1);
}

// Warnings name chunks that are skipped (a damaged text, an odd colour profile): the pixels still count.
void ignoreWarning(png_structp, png_const_charp) {}

// Palette, grey and 16-bit pixels expanded to 8-bit RGB(A), interlacing undone; no gamma is applied,
// so each stored colour value stays as written. False with the source's fault when libpng gives up.
bool readRgb(Source& source, Rgb& out) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &source, keepFault, ignoreWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        source.fault = "libpng could not start";
        return false;
    }
    // libpng reports its failures by jumping back here; nothing with a destructor is made below.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, &source, readBytes);
    png_set_sig_bytes(png, kSignatureBytes);
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    if (width > kMaxSide || height > kMaxSide) png_error(png, "no sensible size");
    png_set_expand(png);
    png_set_scale_16(png);
    png_set_gray_to_rgb(png);
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    const size_t rowBytes = png_get_rowbytes(png, info);
    out = {static_cast<int>(width), static_cast<int>(height), png_get_channels(png, info), {}};
    out.bytes.resize(rowBytes * height);
    for (int pass = 0; pass < passes; ++pass)
        for (size_t y = 0; y < height; ++y) png_read_row(png, &out.bytes[y * rowBytes], nullptr);
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

PngReading problem(std::string text) { return PngReading{std::nullopt, std::move(text)}; }

std::string place(size_t pixel, int width) {
    const size_t w = static_cast<size_t>(width);
    return std::to_string(pixel % w) + "," + std::to_string(pixel / w);
}

PngReading indicesOf(const Rgb& rgb) {
    IndexedPicture p{rgb.width, rgb.height, {}};
    const size_t channels = static_cast<size_t>(rgb.channels);
    p.indices.reserve(rgb.bytes.size() / channels);
    for (size_t at = 0; at < rgb.bytes.size(); at += channels) {
        const size_t pixel = at / channels;
        const auto sample = [&](size_t k) { return static_cast<uint32_t>(rgb.bytes[at + k]); };
        if (channels == 4 && sample(3) != 0xFF) return problem("a see-through pixel at " + place(pixel, rgb.width));
        const uint32_t colour = sample(0) << 16 | sample(1) << 8 | sample(2);
        const auto it = std::find(kPalette.begin(), kPalette.end(), colour);
        if (it == kPalette.end()) return problem("a colour outside the sixteen at " + place(pixel, rgb.width));
        p.indices.push_back(static_cast<uint8_t>(it - kPalette.begin()));
    }
    return PngReading{std::move(p), ""};
}

}  // namespace

PngReading decodePng(std::span<const uint8_t> png) {
    if (png.size() < kSignatureBytes || png_sig_cmp(png.data(), 0, kSignatureBytes) != 0) return problem("no PNG file");
    Source source{png, kSignatureBytes, ""};
    Rgb rgb;
    if (!readRgb(source, rgb)) return problem(source.fault);
    return indicesOf(rgb);
}

PngReading readPngFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return problem("cannot open " + path.string());
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return decodePng(bytes);
}
