#pragma once
// Writing the game's container files and whole files.
#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "tool_error.h"

// The 7-byte header (tag 0xFD, segment 0, offset 0, length) and the payload; throws ToolError when
// the payload does not fit the 16-bit length.
std::vector<uint8_t> containerBytes(std::span<const uint8_t> payload);
// The whole file; throws ToolError naming it when it cannot be read.
std::vector<uint8_t> readFileBytes(const std::filesystem::path& path);
// Replaces the file with the bytes, whole or not at all; throws ToolError naming it when it cannot.
void writeFileBytes(const std::filesystem::path& path, std::span<const uint8_t> bytes);
