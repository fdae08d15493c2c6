#pragma once
// Reads back the PNG files png_write makes (stored deflate blocks, no row filters): RGB at 8 bits or
// the sixteen-colour palette at 4 bits, as palette indices of the surface.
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

// The picture, or the reason it cannot be read (another encoder's compression, a colour outside the
// palette, a damaged file).
struct PngReading {
    std::optional<IndexedPicture> picture;
    std::string problem;
};

PngReading decodePng(std::span<const uint8_t> png);
PngReading readPngFile(const std::filesystem::path& path);
