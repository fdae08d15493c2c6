/*
 * Reads, writes, cuts and flushes an open descriptor through POSIX calls, with failures reported
 * as a FileError. writeAt and writeWhole share writeAll, which repeats until no byte is left.
 */
#include "machine/file_write.h"

#include <unistd.h>

#include <cerrno>

namespace {

FileError lastError() { return faultOfErrno(errno); }

// All the bytes written, each piece at its offset or, without one, where the file stands.
FileError writeAll(const Descriptor& file, std::string_view bytes, const uint64_t* at) {
    uint64_t next = at ? *at : 0;
    while (!bytes.empty()) {
        const ssize_t n = at ? ::pwrite(file.get(), bytes.data(), bytes.size(), static_cast<off_t>(next))
                             : ::write(file.get(), bytes.data(), bytes.size());
        // Interrupted before any byte was written: the same piece is tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return lastError();
        // No progress without an error would otherwise repeat for ever.
        if (n == 0) return {FileFault::DeviceError};
        // If 4 of 10 bytes at offset 100 went out, 6 remain for offset 104.
        bytes.remove_prefix(static_cast<size_t>(n));
        next += static_cast<uint64_t>(n);
    }
    return {};
}

}  // namespace

// The size of bytes on entry is the amount to read; a shorter result, as at the file's end, is a
// DeviceError.
FileError readAt(const Descriptor& file, std::string& bytes, uint64_t at) {
    const ssize_t n = ::pread(file.get(), bytes.data(), bytes.size(), static_cast<off_t>(at));
    return n == static_cast<ssize_t>(bytes.size()) ? FileError{} : FileError{FileFault::DeviceError};
}

FileError writeAt(const Descriptor& file, std::string_view bytes, uint64_t at) { return writeAll(file, bytes, &at); }

FileError writeWhole(const Descriptor& file, std::string_view bytes) { return writeAll(file, bytes, nullptr); }

FileError cutTo(const Descriptor& file, uint64_t size) {
    return ::ftruncate(file.get(), static_cast<off_t>(size)) == 0 ? FileError{} : lastError();
}

FileError flushFile(const Descriptor& file) { return ::fsync(file.get()) == 0 ? FileError{} : lastError(); }
