// Opening a file to read, on Windows: the UTF-8 name as UTF-16, so any folder name works; what
// cannot be read is named with its cause, as on Linux.
#include <windows.h>
#include <fcntl.h>
#include <io.h>

#include "machine/failure.h"
#include "machine/file_fault.h"
#include "machine/files.h"
#include "machine/windows_system.h"

namespace {

// Why the name cannot be opened. Windows looks at the name itself without following it: a link
// to nothing is there, only its target is missing; a folder refuses to be opened as a file.
[[noreturn]] void failOpening(const std::string& name, DWORD error) {
    const DWORD attributes = GetFileAttributesW(wideOf(name).c_str());
    const bool there = attributes != INVALID_FILE_ATTRIBUTES;
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) {
        if (there && attributes & FILE_ATTRIBUTE_REPARSE_POINT) failReading(name, {FileFault::DanglingLink});
        fail(fileNotFound(name));
    }
    if (there && attributes & FILE_ATTRIBUTE_DIRECTORY) failReading(name, {FileFault::FolderInPlace});
    failReading(name, faultOfWindowsError(error));
}

}  // namespace

InputFile openInput(const std::string& name) {
    // Others may go on using the file; a device name (CON, NUL) or a pipe is no file on a disk.
    const HANDLE handle =
        CreateFileW(wideOf(name).c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) failOpening(name, GetLastError());
    if (GetFileType(handle) != FILE_TYPE_DISK) {
        CloseHandle(handle);
        failReading(name, {FileFault::NotRegular});
    }
    const int fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_RDONLY | _O_BINARY);
    if (fd < 0) {
        CloseHandle(handle);
        failReading(name, {FileFault::Other, EMFILE});
    }
    InputFile file(::_fdopen(fd, "rb"));
    if (!file) {
        ::_close(fd);
        failReading(name, {FileFault::Other, EMFILE});
    }
    return file;
}

FileIdentity identityOf(const InputFile& file) {
    BY_HANDLE_FILE_INFORMATION info{};
    const HANDLE handle = reinterpret_cast<HANDLE>(::_get_osfhandle(::_fileno(file.get())));
    if (!GetFileInformationByHandle(handle, &info)) return {};
    return {info.dwVolumeSerialNumber, static_cast<uint64_t>(info.nFileIndexHigh) << 32 | info.nFileIndexLow};
}
