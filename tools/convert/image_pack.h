#pragma once
// Pixels to the planar ImageBlock layout the game draws with putBlock.
#include <cstdint>
#include <span>

#include "machine/display.h"

// Width and height words, then per row planes 0-3 of ceil(width/8) bytes, leftmost pixel in bit 7,
// unused bits of a row's last byte 0. The pixels are colour indices row by row; only their low four
// bits count.
ImageBlock packImageBlock(int width, int height, std::span<const uint8_t> pixels);
