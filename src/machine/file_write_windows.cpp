// Reading and writing an open file on Windows, through the handle behind the descriptor; a read or
// write at an offset leaves the file's own position alone.
#include <windows.h>

#include "machine/file_write.h"
#include "machine/windows_system.h"

namespace {

constexpr DWORD kMostBytesAtOnce = 1u << 30;

OVERLAPPED offset(uint64_t at) {
    OVERLAPPED place{};
    place.Offset = static_cast<DWORD>(at);
    place.OffsetHigh = static_cast<DWORD>(at >> 32);
    return place;
}

// All the bytes written, each piece at its offset or, without one, where the file stands.
FileError writeAll(const Descriptor& file, std::string_view bytes, const uint64_t* at) {
    uint64_t next = at ? *at : 0;
    while (!bytes.empty()) {
        OVERLAPPED to = offset(next);
        const DWORD chunk = bytes.size() > kMostBytesAtOnce ? kMostBytesAtOnce : static_cast<DWORD>(bytes.size());
        DWORD written = 0;
        if (!WriteFile(handleOf(file), bytes.data(), chunk, &written, at ? &to : nullptr)) return lastWindowsFault();
        if (written == 0) return {FileFault::DeviceError};
        bytes.remove_prefix(written);
        next += written;
    }
    return {};
}

}  // namespace

FileError readAt(const Descriptor& file, std::string& bytes, uint64_t at) {
    if (bytes.empty()) return {};
    OVERLAPPED from = offset(at);
    DWORD got = 0;
    const bool read = ReadFile(handleOf(file), bytes.data(), static_cast<DWORD>(bytes.size()), &got, &from);
    return read && got == bytes.size() ? FileError{} : FileError{FileFault::DeviceError};
}

FileError writeAt(const Descriptor& file, std::string_view bytes, uint64_t at) { return writeAll(file, bytes, &at); }

FileError writeWhole(const Descriptor& file, std::string_view bytes) { return writeAll(file, bytes, nullptr); }

FileError cutTo(const Descriptor& file, uint64_t size) {
    FILE_END_OF_FILE_INFO end{};
    end.EndOfFile.QuadPart = static_cast<LONGLONG>(size);
    return SetFileInformationByHandle(handleOf(file), FileEndOfFileInfo, &end, sizeof end) ? FileError{} : lastWindowsFault();
}

FileError flushFile(const Descriptor& file) { return FlushFileBuffers(handleOf(file)) ? FileError{} : lastWindowsFault(); }
