#include "machine/container.h"

#include <algorithm>
#include <vector>

#include "machine/display.h"
#include "machine/files.h"
#include "machine/mouse.h"

namespace {

constexpr size_t kHeaderBytes = 7;

}  // namespace

size_t loadContainer(const std::string& name, std::span<uint8_t> buffer) {
    const InputFile file = openInput(name);
    uint8_t header[kHeaderBytes];
    if (readInput(file, name, header, kHeaderBytes) < kHeaderBytes) return 0;

    // Tag, segment and offset tell where the payload once lay in memory; only the length matters here.
    const size_t length = static_cast<size_t>(header[5] | header[6] << 8);
    const size_t wanted = std::min(length, buffer.size());
    if (wanted == 0) return 0;
    return readInput(file, name, buffer.data(), wanted);
}

void loadImageFile(Display& d, const std::string& name, int x, int y) {
    const PointerHidden hidden;
    std::vector<uint8_t> picture(kPictureBufferBytes, 0);
    loadContainer(name, picture);
    putBlock(d, x, y, picture, PutMode::Pset);
}
