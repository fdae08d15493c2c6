#include "convert/container_write.h"

#include <algorithm>
#include <string>

namespace {

constexpr uint8_t kTag = 0xFD;
constexpr long kHeaderBytes = 7;
constexpr size_t kMaxPayload = 0xFFFF;

}  // namespace

std::vector<uint8_t> containerBytes(std::span<const uint8_t> payload) {
    if (payload.size() > kMaxPayload)
        throw ToolError("payload of " + std::to_string(payload.size()) + " bytes does not fit a container");
    const auto length = static_cast<uint16_t>(payload.size());
    // The load address is never read back, so it is written as 0 and the files stay the same every build.
    std::vector<uint8_t> out(kHeaderBytes + payload.size(), 0);
    out[0] = kTag;
    out[5] = static_cast<uint8_t>(length & 0xFF);
    out[6] = static_cast<uint8_t>(length >> 8);
    std::copy(payload.begin(), payload.end(), out.begin() + kHeaderBytes);
    return out;
}
