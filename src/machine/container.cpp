#include "machine/container.h"

#include <algorithm>
#include <vector>

#include "machine/display.h"
#include "machine/failure.h"
#include "machine/files.h"
#include "machine/mouse.h"

namespace {

constexpr size_t kHeaderBytes = 7;
constexpr size_t kBlockSizeBytes = 4;  // the width and height words that begin a block

// What a load got of the file: its header's bytes (fewer than 7 when it ends early) and the payload copied.
struct Loaded {
    size_t headerBytes = 0;
    size_t payloadBytes = 0;
};

Loaded load(const std::string& name, std::span<uint8_t> buffer) {
    const InputFile file = openInput(name);
    uint8_t header[kHeaderBytes];
    Loaded got;
    got.headerBytes = readInput(file, name, header, kHeaderBytes);
    if (got.headerBytes < kHeaderBytes) return got;

    // Tag, segment and offset tell where the payload once lay in memory; only the length matters here.
    const size_t length = static_cast<size_t>(header[5] | header[6] << 8);
    const size_t wanted = std::min(length, buffer.size());
    if (wanted > 0) got.payloadBytes = readInput(file, name, buffer.data(), wanted);
    return got;
}

// The load must have brought the whole header and `needed` bytes of payload.
void requireBytes(const std::string& name, const Loaded& got, size_t needed) {
    if (got.headerBytes == kHeaderBytes && got.payloadBytes >= needed) return;
    fail(readFailure(name, "zu kurz: " + std::to_string(got.headerBytes + got.payloadBytes) + " von " +
                               std::to_string(kHeaderBytes + needed) + " Bytes"));
}

size_t wordAt(std::span<const uint8_t> bytes, size_t at) { return bytes[at] | static_cast<size_t>(bytes[at + 1]) << 8; }

}  // namespace

size_t loadContainer(const std::string& name, std::span<uint8_t> buffer) { return load(name, buffer).payloadBytes; }

void loadWholeContainer(const std::string& name, std::span<uint8_t> buffer, size_t needed) {
    requireBytes(name, load(name, buffer), std::min(needed, buffer.size()));
}

void loadPicture(const std::string& name, std::span<uint8_t> buffer) {
    const Loaded got = load(name, buffer);
    requireBytes(name, got, std::min(kBlockSizeBytes, buffer.size()));
    if (buffer.size() < kBlockSizeBytes) return;
    const size_t width = wordAt(buffer, 0);
    const size_t height = wordAt(buffer, 2);
    // An empty picture would leave the game without anything to see or catch.
    if (width == 0 || height == 0) fail(readFailure(name, "leeres Bild"));
    const size_t blockSize = static_cast<size_t>(blockBytes(static_cast<int>(width), static_cast<int>(height)));
    requireBytes(name, got, std::min(blockSize, buffer.size()));
}

void loadImageFile(pc::Display& d, const std::string& name, int x, int y) {
    const PointerHidden hidden;
    std::vector<uint8_t> picture(kPictureBufferBytes, 0);
    loadPicture(name, picture);
    putBlock(d, x, y, picture, PutMode::Pset);
}
