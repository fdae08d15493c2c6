// Adding to a file at its end on Windows: a handle whose writes all go to the end whoever else
// writes there, and that reads the file's first bytes and its last one.
#include <windows.h>

#include <algorithm>
#include <cerrno>

#include "machine/append_file.h"
#include "machine/file_write.h"

namespace {

FileError lastError() { return faultOfErrno(lastFileError()); }

// Reads n bytes at the offset.
bool readAt(HANDLE h, uint64_t at, char* into, DWORD n) {
    OVERLAPPED place{};
    place.Offset = static_cast<DWORD>(at);
    place.OffsetHigh = static_cast<DWORD>(at >> 32);
    DWORD got = 0;
    return ReadFile(h, into, n, &got, &place) && got == n;
}

}  // namespace

FileError openForAppending(const std::filesystem::path& file, size_t startBytes, AppendFile& out) {
    HANDLE h = CreateFileW(file.c_str(), FILE_APPEND_DATA | FILE_READ_DATA | SYNCHRONIZE,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return lastError();
    AppendFile opened;
    opened.handle = reinterpret_cast<intptr_t>(h);
    LARGE_INTEGER size{};
    if (GetFileType(h) != FILE_TYPE_DISK || !GetFileSizeEx(h, &size)) return {FileFault::NotRegular};
    opened.sizeAtOpen = static_cast<uint64_t>(size.QuadPart);
    opened.start.assign(static_cast<size_t>(std::min<uint64_t>(startBytes, opened.sizeAtOpen)), '\0');
    if (!readAt(h, 0, opened.start.data(), static_cast<DWORD>(opened.start.size()))) return {FileFault::DeviceError};
    if (opened.sizeAtOpen > 0 && !readAt(h, opened.sizeAtOpen - 1, &opened.last, 1)) return {FileFault::DeviceError};
    out = std::move(opened);
    return {};
}

FileError syncToDisk(AppendFile& file) {
    if (!file.open()) return faultOfErrno(EBADF);
    return FlushFileBuffers(reinterpret_cast<HANDLE>(file.handle)) ? FileError{} : lastError();
}

void closeAppendFile(AppendFile& file) {
    if (!file.open()) return;
    CloseHandle(reinterpret_cast<HANDLE>(file.handle));
    file.handle = -1;
}
