#include "machine/file_write.h"

#include <unistd.h>

#include <cerrno>

namespace {

FileError lastError() { return faultOfErrno(errno); }

}  // namespace

FileError readAt(const Descriptor& file, std::string& bytes, uint64_t at) {
    const ssize_t n = ::pread(file.get(), bytes.data(), bytes.size(), static_cast<off_t>(at));
    return n == static_cast<ssize_t>(bytes.size()) ? FileError{} : FileError{FileFault::DeviceError};
}

FileError writeAt(const Descriptor& file, std::string_view bytes, uint64_t at) {
    while (!bytes.empty()) {
        const ssize_t n = ::pwrite(file.get(), bytes.data(), bytes.size(), static_cast<off_t>(at));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return lastError();
        if (n == 0) return {FileFault::DeviceError};
        bytes.remove_prefix(static_cast<size_t>(n));
        at += static_cast<uint64_t>(n);
    }
    return {};
}

FileError writeWhole(const Descriptor& file, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(file.get(), bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return lastError();
        if (n == 0) return {FileFault::DeviceError};
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return {};
}

FileError cutTo(const Descriptor& file, uint64_t size) {
    return ::ftruncate(file.get(), static_cast<off_t>(size)) == 0 ? FileError{} : lastError();
}

FileError flushFile(const Descriptor& file) { return ::fsync(file.get()) == 0 ? FileError{} : lastError(); }
