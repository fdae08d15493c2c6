// Adding to a file at its end on Windows: a handle with append access alone, so that every write
// goes to the end whoever else writes there.
#include <windows.h>

#include <cerrno>

#include "machine/append_file.h"
#include "machine/file_write.h"

int openForAppending(const std::filesystem::path& file, AppendFile& out) {
    HANDLE h = CreateFileW(file.c_str(), FILE_APPEND_DATA | SYNCHRONIZE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                           nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return lastFileError();
    LARGE_INTEGER size{};
    if (GetFileType(h) != FILE_TYPE_DISK || !GetFileSizeEx(h, &size)) {
        CloseHandle(h);
        return ENXIO;  // no file that lines are added to
    }
    closeAppendFile(out);
    out.handle = reinterpret_cast<intptr_t>(h);
    out.sizeAtOpen = static_cast<uint64_t>(size.QuadPart);
    return 0;
}

int appendBytes(AppendFile& file, std::string_view bytes) {
    if (!file.open()) return EBADF;
    return writeWhole(file.handle, bytes);
}

int syncToDisk(AppendFile& file) {
    if (!file.open()) return EBADF;
    return FlushFileBuffers(reinterpret_cast<HANDLE>(file.handle)) ? 0 : lastFileError();
}

void closeAppendFile(AppendFile& file) {
    if (!file.open()) return;
    CloseHandle(reinterpret_cast<HANDLE>(file.handle));
    file.handle = -1;
}
