#include "platform/container.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <vector>

#include "platform/display.h"
#include "platform/failure.h"
#include "platform/mouse.h"

namespace {

constexpr size_t kHeaderBytes = 7;

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

std::string readFailure(const std::string& name) { return "Lesefehler: " + name; }

// Keeps the pointer out of the picture while it is drawn, and shows it again however the drawing ends.
class PointerHidden {
public:
    PointerHidden() { mouseDriver(2); }
    ~PointerHidden() { mouseDriver(1); }
    PointerHidden(const PointerHidden&) = delete;
    PointerHidden& operator=(const PointerHidden&) = delete;
};

}  // namespace

size_t loadContainer(const std::string& name, std::span<uint8_t> buffer) {
    errno = 0;
    File file(std::fopen(name.c_str(), "rb"));
    if (!file) fail(errno == ENOENT ? fileNotFound(name) : readFailure(name));

    uint8_t header[kHeaderBytes];
    const size_t headerRead = std::fread(header, 1, kHeaderBytes, file.get());
    if (std::ferror(file.get())) fail(readFailure(name));
    if (headerRead < kHeaderBytes) return 0;

    // Tag, segment and offset tell where the payload once lay in memory; only the length matters here.
    const size_t length = static_cast<size_t>(header[5] | header[6] << 8);
    const size_t wanted = std::min(length, buffer.size());
    if (wanted == 0) return 0;
    const size_t copied = std::fread(buffer.data(), 1, wanted, file.get());
    if (std::ferror(file.get())) fail(readFailure(name));
    return copied;
}

void loadImageFile(Display& d, const std::string& name, int x, int y) {
    const PointerHidden hidden;
    std::vector<uint8_t> picture(kPictureBufferBytes, 0);
    loadContainer(name, picture);
    putBlock(d, x, y, picture, PutMode::Pset);
}
