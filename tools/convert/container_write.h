#pragma once
// The game's container files: a 7-byte header and the payload.
#include <cstdint>
#include <span>
#include <vector>

#include "common/tool_error.h"

// The 7-byte header (tag 0xFD, segment 0, offset 0, length) and the payload; throws ToolError when
// the payload does not fit the 16-bit length.
std::vector<uint8_t> containerBytes(std::span<const uint8_t> payload);
