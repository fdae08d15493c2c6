/*
 * Translates between Windows' terms and the machine's: text, handles, statuses and error codes.
 * openAt sends a newly opened handle through descriptorOf, so that it leaves as an owned
 * Descriptor; describeHandle and ownerOfHandle read a handle without taking it over. Error codes
 * meet in faultOfWindowsError, which lastWindowsFault reaches from GetLastError and faultOfStatus
 * from an NT status. Nothing is kept between calls.
 */
#include "machine/windows_system.h"

#include <aclapi.h>
#include <io.h>
#include <sddl.h>

namespace {

constexpr NTSTATUS kStatusFileIsAFolder = static_cast<NTSTATUS>(0xC00000BA);
constexpr NTSTATUS kStatusNotAFolder = static_cast<NTSTATUS>(0xC0000103);
// ERROR_DISK_QUOTA_EXCEEDED, which mingw-w64's headers lack.
constexpr DWORD kDiskQuotaExceeded = 1295;

// The faults of Windows' error codes; any other is named by its number.
struct WindowsFault {
    DWORD error;
    FileFault fault;
};

constexpr WindowsFault kWindowsFaults[] = {
    {ERROR_ACCESS_DENIED, FileFault::NoAccess},
    {ERROR_SHARING_VIOLATION, FileFault::NoAccess},
    {ERROR_LOCK_VIOLATION, FileFault::NoAccess},
    {ERROR_NETWORK_ACCESS_DENIED, FileFault::NoAccess},
    {ERROR_PRIVILEGE_NOT_HELD, FileFault::NoAccess},
    {ERROR_WRITE_PROTECT, FileFault::ReadOnly},
    {ERROR_DISK_FULL, FileFault::DiskFull},
    {ERROR_HANDLE_DISK_FULL, FileFault::DiskFull},
    {kDiskQuotaExceeded, FileFault::DiskFull},
    {ERROR_FILE_NOT_FOUND, FileFault::FolderMissing},
    {ERROR_PATH_NOT_FOUND, FileFault::FolderMissing},
    {ERROR_INVALID_DRIVE, FileFault::FolderMissing},
    {ERROR_BAD_NETPATH, FileFault::FolderMissing},
    {ERROR_BAD_NET_NAME, FileFault::FolderMissing},
    {ERROR_DIRECTORY, FileFault::FolderMissing},
    {ERROR_CANT_RESOLVE_FILENAME, FileFault::LinkLoop},
    {ERROR_CRC, FileFault::DeviceError},
    {ERROR_SECTOR_NOT_FOUND, FileFault::DeviceError},
    {ERROR_IO_DEVICE, FileFault::DeviceError},
    {ERROR_GEN_FAILURE, FileFault::DeviceError},
    {ERROR_NOT_READY, FileFault::DeviceError},
};

}  // namespace

std::wstring wideOf(std::string_view utf8) {
    // The conversion call treats a length of 0 as an error, so empty text is answered before it.
    if (utf8.empty()) return {};
    // Without a buffer the call only measures. The length is passed explicitly, so the text needs
    // no terminating zero and none is counted: the two bytes of "ä" give n = 1.
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), n);
    return wide;
}

std::string utf8OfWide(std::wstring_view wide) {
    if (wide.empty()) return {};
    const int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), n, nullptr, nullptr);
    return utf8;
}

// The descriptor goes on owning the handle: the caller must not close it, nor use it after the
// descriptor is closed.
HANDLE handleOf(const Descriptor& file) { return reinterpret_cast<HANDLE>(::_get_osfhandle(file.get())); }

Descriptor descriptorOf(HANDLE handle) {
    const int fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(handle), 0);
    // On success, closing the descriptor closes the handle too; on failure nothing else would own
    // it.
    if (fd < 0) CloseHandle(handle);
    return Descriptor(fd);
}

NTSTATUS openAt(HANDLE folder, std::wstring_view name, ACCESS_MASK access, ULONG share, ULONG disposition,
                ULONG options, Descriptor& opened, ULONG attributes) {
    UNICODE_STRING text;
    text.Buffer = const_cast<PWSTR>(name.data());
    // Lengths here are in bytes, not characters: "abc" gives 6. As the string is counted, a view
    // into a longer text will do.
    text.Length = static_cast<USHORT>(name.size() * sizeof(wchar_t));
    text.MaximumLength = text.Length;
    OBJECT_ATTRIBUTES object;
    InitializeObjectAttributes(&object, &text, OBJ_CASE_INSENSITIVE, folder, nullptr);
    IO_STATUS_BLOCK status{};
    HANDLE handle = INVALID_HANDLE_VALUE;
    // FILE_SYNCHRONOUS_IO_NONALERT is refused without SYNCHRONIZE access, so both are added
    // whatever the caller asks for.
    const NTSTATUS result = NtCreateFile(&handle, access | SYNCHRONIZE, &object, &status, nullptr, attributes, share,
                                         disposition, options | FILE_SYNCHRONOUS_IO_NONALERT, nullptr, 0);
    // The descriptor can be invalid even with status 0, when descriptorOf finds no number left.
    opened = result == 0 ? descriptorOf(handle) : Descriptor();
    return result;
}

// The entry is written only after both queries have succeeded, so a fault leaves it as it was.
FileError describeHandle(HANDLE handle, FileEntry& entry, DWORD& tag) {
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(handle, &info)) return lastWindowsFault();
    tag = 0;
    if (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) {
        FILE_ATTRIBUTE_TAG_INFO reparse{};
        if (!GetFileInformationByHandleEx(handle, FileAttributeTagInfo, &reparse, sizeof reparse)) return lastWindowsFault();
        tag = reparse.ReparseTag;
    }
    // A socket's file is a reparse point of its own kind; a console or a pipe is no file on a disk.
    const bool other = tag == IO_REPARSE_TAG_AF_UNIX || GetFileType(handle) != FILE_TYPE_DISK;
    // The folder test comes first, so a link to a folder counts as Folder too; only the tag tells
    // it apart.
    entry.kind = info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY ? EntryKind::Folder
                 : other                                         ? EntryKind::Other
                                                                 : EntryKind::Regular;
    entry.writable = !(info.dwFileAttributes & FILE_ATTRIBUTE_READONLY);
    entry.links = info.nNumberOfLinks;
    // The two halves make one 64-bit number: high 1 and low 5 give 4294967301.
    entry.size = static_cast<uint64_t>(info.nFileSizeHigh) << 32 | info.nFileSizeLow;
    // The index is unique only within its volume, hence the pair; hard links to one file share it.
    entry.identity = {info.dwVolumeSerialNumber, static_cast<uint64_t>(info.nFileIndexHigh) << 32 | info.nFileIndexLow};
    return {};
}

FileError ownerOfHandle(HANDLE handle, OwnerId& owner) {
    PSID sid = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    const DWORD error = GetSecurityInfo(handle, SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &sid, nullptr, nullptr,
                                        nullptr, &descriptor);
    // The two tolerated errors lead on to an empty owner instead of a fault.
    if (error != ERROR_SUCCESS && error != ERROR_NOT_SUPPORTED && error != ERROR_INVALID_FUNCTION)
        return faultOfWindowsError(error);
    owner = {};
    LPWSTR text = nullptr;
    if (error == ERROR_SUCCESS && sid && ConvertSidToStringSidW(sid, &text)) owner.key = utf8OfWide(text);
    // The sid points into the descriptor, so that is freed only after the text is made. LocalFree
    // accepts null, which covers the paths where nothing was allocated.
    LocalFree(text);
    LocalFree(descriptor);
    return {};
}

FileError faultOfWindowsError(DWORD error) {
    if (error == ERROR_SUCCESS) return {};
    for (const WindowsFault& f : kWindowsFaults)
        if (f.error == error) return {f.fault};
    return {FileFault::Other, static_cast<int>(error)};
}

// Call it straight after the failed call, as another system call in between may overwrite the
// error.
FileError lastWindowsFault() { return faultOfWindowsError(GetLastError()); }

FileError faultOfStatus(NTSTATUS status) {
    // This must precede the general conversion, which turns the status into ERROR_ACCESS_DENIED
    // and so into NoAccess.
    if (status == kStatusFileIsAFolder) return {FileFault::FolderInPlace};
    if (status == kStatusNotAFolder) return {FileFault::FolderMissing};
    return faultOfWindowsError(RtlNtStatusToDosError(status));
}
