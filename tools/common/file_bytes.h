#pragma once
// Whole files in and out, for every tool.
#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "common/tool_error.h"

// The whole file; throws ToolError naming it when it cannot be read.
std::vector<uint8_t> readFileBytes(const std::filesystem::path& path);
// Replaces the file with the bytes, whole or not at all; throws ToolError naming it when it cannot.
void writeFileBytes(const std::filesystem::path& path, std::span<const uint8_t> bytes);
