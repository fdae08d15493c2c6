#pragma once
// Reads any valid PNG file through libpng (palette, grey or RGB, with or without alpha, any bit
// depth, filters, compression and interlacing) as palette indices of the surface, by colour.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

struct IndexedPicture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> indices;  // row by row, one palette index 0-15 each
};

// The picture, or the reason it cannot be read (no PNG file, a damaged one, a colour outside the
// palette, a see-through pixel).
struct PngReading {
    std::optional<IndexedPicture> picture;
    std::string problem;
};

PngReading decodePng(std::span<const uint8_t> png);
PngReading readPngFile(const std::filesystem::path& path);
