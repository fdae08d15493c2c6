/*
 * Turns one byte per pixel into a little-endian size header followed by four one-bit planes,
 * interleaved row by row.
 */
#include "convert/image_pack.h"

// The pixels must number at least width * height; the loops index them unchecked.
ImageBlock packImageBlock(int width, int height, std::span<const uint8_t> pixels) {
    const size_t planeBytes = static_cast<size_t>(blockPlaneBytes(width));
    ImageBlock block(static_cast<size_t>(blockBytes(width, height)), 0);
    block[0] = static_cast<uint8_t>(width & 0xFF);
    block[1] = static_cast<uint8_t>(width >> 8 & 0xFF);
    block[2] = static_cast<uint8_t>(height & 0xFF);
    block[3] = static_cast<uint8_t>(height >> 8 & 0xFF);
    for (int y = 0; y < height; ++y) {
        const size_t row = 4 + static_cast<size_t>(y) * 4 * planeBytes;
        for (int x = 0; x < width; ++x) {
            const uint8_t colour = pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
            // Pixel x = 10 gives 0x80 >> 2 = 0x20 in byte 1 of each plane row.
            const auto bit = static_cast<uint8_t>(0x80 >> (x % 8));
            for (size_t plane = 0; plane < 4; ++plane)
                if (colour >> plane & 1) block[row + plane * planeBytes + static_cast<size_t>(x / 8)] |= bit;
        }
    }
    return block;
}
