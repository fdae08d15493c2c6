#include "container_write.h"

#include <algorithm>
#include <fstream>
#include <iterator>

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

std::vector<uint8_t> readFileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ToolError(path.string() + ": cannot open");
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw ToolError(path.string() + ": read failed");
    return bytes;
}

void writeFileBytes(const std::filesystem::path& path, std::span<const uint8_t> bytes) {
    // A half-written file must not look up to date to the next build, so it is written aside first.
    std::filesystem::path partial = path;
    partial += ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        if (!out) throw ToolError(path.string() + ": cannot create");
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out) {
            std::error_code ignored;
            std::filesystem::remove(partial, ignored);
            throw ToolError(path.string() + ": write failed");
        }
    }
    std::error_code ec;
    std::filesystem::rename(partial, path, ec);
    if (ec) throw ToolError(path.string() + ": cannot replace (" + ec.message() + ")");
}
