/*
 * Decodes a narrow kind of PNG without a library, reporting failures as text in the result instead
 * of throwing. decodePng walks the chunks, keeping the size and format from IHDR and joining the
 * IDAT data, then unpacks the stored blocks and turns each row into palette indices. The checks
 * run in order, each making the next step possible: format, size, compression, and a total length
 * that lets the pixel loop index rows without further tests.
 */
#include "png_read.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>

#include "machine/display.h"

namespace {

constexpr std::array<uint8_t, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// Needs four bytes from `at` on; the callers make sure of that first.
uint32_t bigEndian(std::span<const uint8_t> b, size_t at) {
    return static_cast<uint32_t>(b[at]) << 24 | static_cast<uint32_t>(b[at + 1]) << 16 |
           static_cast<uint32_t>(b[at + 2]) << 8 | b[at + 3];
}

PngReading problem(std::string text) { return PngReading{std::nullopt, std::move(text)}; }

// The data of a zlib stream made of stored deflate blocks only.
std::optional<std::vector<uint8_t>> unstore(std::span<const uint8_t> z) {
    // A stored block has a 5-byte header: a byte with the last-block flag in bit 0 and the type in
    // bits 1-2, the length low byte first, and the length's complement. So 01 05 00 FA FF
    // announces a final block of 5 bytes. Stored blocks end on a byte boundary, so the next header
    // starts right after the data. Data that ends before a final block gives nullopt.
    std::vector<uint8_t> out;
    size_t at = 2;  // the zlib header
    for (;;) {
        if (at + 5 > z.size() || (z[at] >> 1 & 3) != 0) return std::nullopt;
        const bool last = (z[at] & 1) != 0;
        const size_t n = static_cast<size_t>(z[at + 1] | z[at + 2] << 8);
        at += 5;
        if (at + n > z.size()) return std::nullopt;
        out.insert(out.end(), z.begin() + static_cast<long>(at), z.begin() + static_cast<long>(at + n));
        at += n;
        if (last) return out;
    }
}

// kPalette is compared as 0xRRGGBB; if a colour stood there twice, the first index would be
// returned.
std::optional<uint8_t> paletteIndex(uint8_t r, uint8_t g, uint8_t b) {
    const uint32_t colour = static_cast<uint32_t>(r) << 16 | static_cast<uint32_t>(g) << 8 | b;
    const auto it = std::find(kPalette.begin(), kPalette.end(), colour);
    if (it == kPalette.end()) return std::nullopt;
    return static_cast<uint8_t>(it - kPalette.begin());
}

}  // namespace

PngReading decodePng(std::span<const uint8_t> png) {
    if (png.size() < 8 || !std::equal(kSignature.begin(), kSignature.end(), png.begin())) return problem("no PNG file");
    IndexedPicture p;
    int depth = 0;
    int colourType = 0;
    std::vector<uint8_t> idat;
    // A chunk is 12 bytes plus its data: length, type and CRC take 4 each. IHDR at 8 with 13 data
    // bytes puts the next chunk at 33.
    for (size_t at = 8; at + 12 <= png.size();) {
        const size_t length = bigEndian(png, at);
        // The loop condition keeps this subtraction from wrapping below zero.
        if (png.size() - at - 12 < length) return problem("a chunk runs past the end of the file");
        const std::string type(png.begin() + static_cast<long>(at + 4), png.begin() + static_cast<long>(at + 8));
        const auto data = png.subspan(at + 8, length);
        if (type == "IHDR" && length == 13) {
            p.width = static_cast<int>(bigEndian(data, 0));
            p.height = static_cast<int>(bigEndian(data, 4));
            depth = data[8];
            colourType = data[9];
        } else if (type == "IDAT") {
            // One zlib stream may be split over several IDAT chunks, so it is unpacked only after
            // they are joined.
            idat.insert(idat.end(), data.begin(), data.end());
        }
        at += 12 + length;
    }
    // Without an IHDR both values are still 0, and the file is refused here.
    const bool rgb = depth == 8 && colourType == 2;
    const bool palette = depth == 4 && colourType == 3;
    if (!rgb && !palette) return problem("neither 8-bit RGB nor a 4-bit palette");
    // A side of 2^31 or more has become negative in the cast and fails here too.
    if (p.width <= 0 || p.height <= 0 || p.width > 4096 || p.height > 4096) return problem("no sensible size");
    const std::optional<std::vector<uint8_t>> rows = unstore(idat);
    if (!rows) return problem("compressed by another encoder (only stored blocks are read)");
    const size_t w = static_cast<size_t>(p.width);
    // Each row also has a filter byte in front: 5 palette pixels take 3 + 1 bytes, so two rows
    // must give exactly 8.
    const size_t rowBytes = rgb ? 3 * w : (w + 1) / 2;
    if (rows->size() != (rowBytes + 1) * static_cast<size_t>(p.height)) return problem("the rows do not fit the size");
    for (size_t y = 0; y < static_cast<size_t>(p.height); ++y) {
        const auto row = std::span<const uint8_t>(*rows).subspan(y * (rowBytes + 1), rowBytes + 1);
        if (row[0] != 0) return problem("a row filter other than None");
        for (size_t x = 0; x < w; ++x) {
            if (palette) {
                // The left pixel is in the high half; the halves are used as indices directly,
                // without consulting PLTE.
                const uint8_t pair = row[1 + x / 2];
                p.indices.push_back(x % 2 == 0 ? pair >> 4 : pair & 0x0F);
                continue;
            }
            const std::optional<uint8_t> index = paletteIndex(row[1 + 3 * x], row[2 + 3 * x], row[3 + 3 * x]);
            if (!index) return problem("a colour outside the sixteen at " + std::to_string(x) + "," + std::to_string(y));
            p.indices.push_back(*index);
        }
    }
    return PngReading{std::move(p), ""};
}

PngReading readPngFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return problem("cannot open " + path.string());
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return decodePng(bytes);
}
