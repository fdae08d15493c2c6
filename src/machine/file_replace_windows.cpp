// Replacing a file's whole contents on Windows: the bytes go to a fresh temporary file beside the
// real one, which is flushed to the disk and then takes the real one's place in one step.
#include <windows.h>

#include <cerrno>
#include <string>

#include "machine/file_replace.h"
#include "machine/file_write.h"
#include "machine/path_text.h"

namespace fs = std::filesystem;

namespace {

// A new file beside the real one whose name no other save uses: made with CREATE_NEW, so a name
// already taken (another copy of the game saving at the same moment) is passed over.
HANDLE createTemporary(const fs::path& target, fs::path& temp, int& error) {
    const std::wstring stem = target.parent_path() / (L"." + target.filename().wstring() + L".");
    ULONGLONG seed = GetTickCount64() ^ (static_cast<ULONGLONG>(GetCurrentProcessId()) << 20);
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp = stem + std::to_wstring(seed++ % 1000000);
        HANDLE file = CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED, nullptr);
        if (file != INVALID_HANDLE_VALUE) return file;
        if (GetLastError() != ERROR_FILE_EXISTS) break;
    }
    error = lastFileError();
    return INVALID_HANDLE_VALUE;
}

// The bytes into the temporary file, flushed to the disk, closed.
int fillTemporary(HANDLE file, std::string_view bytes) {
    int error = writeWhole(reinterpret_cast<intptr_t>(file), bytes);
    if (!error && !FlushFileBuffers(file)) error = lastFileError();
    if (!CloseHandle(file) && !error) error = lastFileError();
    return error;
}

// The temporary file in the real one's place. ReplaceFileW keeps what the old file had beside its
// bytes (its permissions, its attributes); a new file is moved into place, written through.
int putInPlace(const fs::path& temp, const fs::path& target, bool replacing) {
    if (replacing) {
        if (ReplaceFileW(target.c_str(), temp.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)) {
            // The hidden mark was the temporary file's alone.
            SetFileAttributesW(target.c_str(), GetFileAttributesW(target.c_str()) & ~FILE_ATTRIBUTE_HIDDEN);
            return 0;
        }
        return lastFileError();
    }
    if (!MoveFileExW(temp.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH)) return lastFileError();
    SetFileAttributesW(target.c_str(), FILE_ATTRIBUTE_NORMAL);
    return 0;
}

}  // namespace

int replaceFile(const fs::path& file, std::string_view bytes) {
    const fs::path target = fs::absolute(file);
    const DWORD attributes = GetFileAttributesW(target.c_str());
    const bool replacing = attributes != INVALID_FILE_ATTRIBUTES;
    if (replacing) {
        if (attributes & FILE_ATTRIBUTE_DIRECTORY) return EISDIR;
        // Read-only means read-only, as on Linux, even for a user who could take the mark away.
        if (attributes & FILE_ATTRIBUTE_READONLY) return EACCES;
    } else if (GetLastError() != ERROR_FILE_NOT_FOUND) {
        return lastFileError();
    }
    fs::path temp;
    int error = 0;
    HANDLE handle = createTemporary(target, temp, error);
    if (handle == INVALID_HANDLE_VALUE) return error;
    error = fillTemporary(handle, bytes);
    if (!error) error = putInPlace(temp, target, replacing);
    if (error) DeleteFileW(temp.c_str());
    return error;
}

bool diskFull(int error) { return error == ENOSPC; }
