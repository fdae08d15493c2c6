#pragma once
// A small PNG encoder (8-bit RGB, stored deflate blocks) for pictures of the surface.
#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

struct Display;

// CRC-32 as PNG chunks use it (polynomial 0xEDB88320, start and final xor 0xFFFFFFFF).
uint32_t crc32(std::span<const uint8_t> bytes, uint32_t crc = 0);
// Adler-32 as the zlib stream inside PNG uses it.
uint32_t adler32(std::span<const uint8_t> bytes);
// A PNG file of the pixels, 3 bytes (R, G, B) each, row by row.
std::vector<uint8_t> encodePngRgb(int width, int height, std::span<const uint8_t> rgb);
// A PNG file of palette indices shown in the sixteen palette colours (only the low four bits count).
std::vector<uint8_t> encodePngIndexed(int width, int height, std::span<const uint8_t> indices);
// A PNG file of palette indices 0-15 at four bits a pixel with the sixteen colours as its palette: a
// sixth of the RGB file's size, small enough to check in.
std::vector<uint8_t> encodePngPalette16(int width, int height, std::span<const uint8_t> indices);
// Writes the whole 640x480 surface as a PNG file; false when the file cannot be written.
bool writeDisplayPng(const Display& d, const std::filesystem::path& path);
