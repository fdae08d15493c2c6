/*
 * Builds PNG files byte by byte, with its own checksums and no compression. The encoders put a
 * filter byte before each row, wrap the rows in a zlib stream of stored blocks, and append the
 * chunks to the signature, IHDR first and IEND last. encodePngIndexed expands indices to colours
 * and goes through encodePngRgb, the path writeDisplayPng uses, while encodePngPalette16 keeps the
 * indices and adds a PLTE chunk before the data.
 */
#include "png_write.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "container_write.h"
#include "machine/display.h"

namespace {

constexpr std::array<uint8_t, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// A stored block holds its length in 16 bits, so longer data is split.
constexpr size_t kMaxStoredBlock = 0xFFFF;

// Entry n is what eight single-bit CRC steps make of the byte n, so crc32 can take a whole byte at
// once. For 0x80, seven shifts bring the bit down to 1 and the eighth step leaves 0xEDB88320.
constexpr std::array<uint32_t, 256> makeCrcTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}
constexpr std::array<uint32_t, 256> kCrcTable = makeCrcTable();

void putBigEndian(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift & 0xFF));
}

// The length counts the data alone, while the CRC covers type and data, hence typeAt is taken
// after the length. The CRC is computed before putBigEndian appends to `out`, so the span is no
// longer in use if the vector moves. Empty data is valid, as for IEND.
void putChunk(std::vector<uint8_t>& out, std::string_view type, std::span<const uint8_t> data) {
    putBigEndian(out, static_cast<uint32_t>(data.size()));
    const size_t typeAt = out.size();
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), data.begin(), data.end());
    putBigEndian(out, crc32(std::span<const uint8_t>(out).subspan(typeAt)));
}

// A zlib stream of uncompressed deflate blocks: big enough for test pictures, and simple.
std::vector<uint8_t> zlibStored(std::span<const uint8_t> data) {
    // zlib requires the two header bytes, read as one big-endian number, to be a multiple of 31:
    // 0x7801 is 30721, or 31 * 991.
    std::vector<uint8_t> out = {0x78, 0x01};
    size_t at = 0;
    // The loop body runs at least once, so empty data still gets its final block. 70000 bytes
    // become blocks of 65535 and 4465, with only the second marked last.
    do {
        const size_t n = std::min(kMaxStoredBlock, data.size() - at);
        const bool last = at + n == data.size();
        out.push_back(last ? 1 : 0);
        out.push_back(static_cast<uint8_t>(n & 0xFF));
        out.push_back(static_cast<uint8_t>(n >> 8));
        // The complement of the length follows it, low byte first: 5 is written 05 00 FA FF.
        out.push_back(static_cast<uint8_t>(~n & 0xFF));
        out.push_back(static_cast<uint8_t>(~n >> 8 & 0xFF));
        out.insert(out.end(), data.begin() + static_cast<long>(at), data.begin() + static_cast<long>(at + n));
        at += n;
    } while (at < data.size());
    // The checksum covers the data before it was cut into blocks, and unlike the block lengths it
    // is big-endian.
    putBigEndian(out, adler32(data));
    return out;
}

}  // namespace

uint32_t crc32(std::span<const uint8_t> bytes, uint32_t crc) {
    // Inverting on entry and exit lets an earlier result be passed as `crc` to continue over more
    // bytes; no bytes return it unchanged.
    crc = ~crc;
    for (const uint8_t b : bytes) crc = kCrcTable[(crc ^ b) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

uint32_t adler32(std::span<const uint8_t> bytes) {
    constexpr uint32_t kModulus = 65521;
    // Starting `a` at 1 makes the checksum of no data 1. The single byte 97 gives a = 98 and b =
    // 98, so 0x00620062. Reducing at each step keeps both sums within 16 bits.
    uint32_t a = 1;
    uint32_t b = 0;
    for (const uint8_t v : bytes) {
        a = (a + v) % kModulus;
        b = (b + a) % kModulus;
    }
    return b << 16 | a;
}

// `rgb` must hold at least width * height * 3 bytes, as each row is cut from it without a check;
// bytes beyond that are ignored.
std::vector<uint8_t> encodePngRgb(int width, int height, std::span<const uint8_t> rgb) {
    const size_t rowBytes = static_cast<size_t>(width) * 3;
    std::vector<uint8_t> filtered;
    filtered.reserve((rowBytes + 1) * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        filtered.push_back(0);  // filter type None
        const auto row = rgb.subspan(static_cast<size_t>(y) * rowBytes, rowBytes);
        filtered.insert(filtered.end(), row.begin(), row.end());
    }

    std::vector<uint8_t> header;
    putBigEndian(header, static_cast<uint32_t>(width));
    putBigEndian(header, static_cast<uint32_t>(height));
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, adaptive filters, no interlace

    std::vector<uint8_t> out(kSignature.begin(), kSignature.end());
    putChunk(out, "IHDR", header);
    putChunk(out, "IDAT", zlibStored(filtered));
    putChunk(out, "IEND", {});
    return out;
}

std::vector<uint8_t> encodePngPalette16(int width, int height, std::span<const uint8_t> indices) {
    // Rounded up for an odd width: 5 pixels take 3 bytes, the last with a zero right half.
    const size_t rowBytes = (static_cast<size_t>(width) + 1) / 2;
    std::vector<uint8_t> filtered;
    filtered.reserve((rowBytes + 1) * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        filtered.push_back(0);  // filter type None
        for (int x = 0; x < width; x += 2) {
            const size_t at = static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x);
            // Tests the width before reading, as at + 1 would otherwise be the next row's first
            // pixel, or past the end in the last row.
            const uint8_t right = x + 1 < width ? indices[at + 1] & 0x0F : 0;
            filtered.push_back(static_cast<uint8_t>((indices[at] & 0x0F) << 4 | right));
        }
    }
    std::vector<uint8_t> header;
    putBigEndian(header, static_cast<uint32_t>(width));
    putBigEndian(header, static_cast<uint32_t>(height));
    header.insert(header.end(), {4, 3, 0, 0, 0});  // 4 bits, palette, deflate, adaptive filters, no interlace
    std::vector<uint8_t> palette;
    for (const uint32_t colour : kPalette)
        palette.insert(palette.end(), {static_cast<uint8_t>(colour >> 16), static_cast<uint8_t>(colour >> 8 & 0xFF),
                                       static_cast<uint8_t>(colour & 0xFF)});
    std::vector<uint8_t> out(kSignature.begin(), kSignature.end());
    putChunk(out, "IHDR", header);
    putChunk(out, "PLTE", palette);
    putChunk(out, "IDAT", zlibStored(filtered));
    putChunk(out, "IEND", {});
    return out;
}

std::vector<uint8_t> encodePngIndexed(int width, int height, std::span<const uint8_t> indices) {
    std::vector<uint8_t> rgb;
    rgb.reserve(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
    // The count comes from the size, so `indices` must have at least width * height entries.
    for (size_t i = 0; i < static_cast<size_t>(width) * static_cast<size_t>(height); ++i) {
        const uint32_t colour = kPalette[indices[i] & 0x0F];
        rgb.insert(rgb.end(), {static_cast<uint8_t>(colour >> 16), static_cast<uint8_t>(colour >> 8 & 0xFF),
                               static_cast<uint8_t>(colour & 0xFF)});
    }
    return encodePngRgb(width, height, rgb);
}

// The surface goes out as RGB, 480 rows of 1 + 640 * 3 bytes: 922080 bytes in 15 stored blocks.
// Exceptions other than ToolError are passed on.
bool writeDisplayPng(const Display& d, const std::filesystem::path& path) {
    try {
        writeFileBytes(path, encodePngIndexed(kScreenWidth, kScreenHeight, d.pixels));
        return true;
    } catch (const ToolError&) {
        return false;
    }
}
