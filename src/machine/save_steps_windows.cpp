// The steps of a save on Windows, every one relative to the folder the walk holds: the file opened
// without following a link, written at offsets, the replacement renamed into its place by handle.
#include <windows.h>
#include <aclapi.h>
#include <winternl.h>

#include <cstring>
#include <vector>

#include "machine/save_steps.h"
#include "machine/save_temporaries.h"
#include "machine/windows_system.h"

namespace {

// Another program that has the file open (a virus scanner looking at what was just saved) holds
// off a rename over it for a moment.
constexpr int kRenameAttempts = 5;
constexpr DWORD kRenamePauseMs = 20;
// The attributes a replacement takes over; the read-only mark never comes this far.
constexpr DWORD kKeptAttributes =
    FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

bool sameAcl(const ACL* a, const ACL* b) {
    if (!a || !b) return a == b;
    return a->AclSize == b->AclSize && std::memcmp(a, b, a->AclSize) == 0;
}

// The file's owner and access list, on a file system that keeps them.
struct Security {
    PSID owner = nullptr;
    PACL access = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    bool kept = false;
    ~Security() { LocalFree(descriptor); }
};

FileError securityOf(HANDLE file, Security& security) {
    const DWORD error = GetSecurityInfo(file, SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION,
                                        &security.owner, nullptr, &security.access, nullptr, &security.descriptor);
    security.kept = error == ERROR_SUCCESS;
    return error == ERROR_SUCCESS || error == ERROR_NOT_SUPPORTED || error == ERROR_INVALID_FUNCTION
               ? FileError{}
               : faultOfWindowsError(error);
}

// The old file's owner and access list given to the new one where the folder gave it others (an
// access list of the file's own, the owner of an administrator's file saved unelevated).
FileError carryOver(HANDLE old, HANDLE made, bool& keepRefused) {
    Security was;
    Security is;
    if (const FileError error = securityOf(old, was)) return error;
    if (const FileError error = securityOf(made, is)) return error;
    if (!was.kept || !is.kept) return {};
    SECURITY_DESCRIPTOR_CONTROL control = 0;
    DWORD revision = 0;
    GetSecurityDescriptorControl(was.descriptor, &control, &revision);
    const bool sameOwner = was.owner && is.owner && EqualSid(was.owner, is.owner);
    SECURITY_INFORMATION what = sameOwner ? 0 : OWNER_SECURITY_INFORMATION;
    if (!sameAcl(was.access, is.access))
        what |= DACL_SECURITY_INFORMATION |
                (control & SE_DACL_PROTECTED ? PROTECTED_DACL_SECURITY_INFORMATION : UNPROTECTED_DACL_SECURITY_INFORMATION);
    if (what == 0) return {};
    const DWORD error = SetSecurityInfo(made, SE_FILE_OBJECT, what, sameOwner ? nullptr : was.owner, nullptr,
                                        what & DACL_SECURITY_INFORMATION ? was.access : nullptr, nullptr);
    if (error == ERROR_SUCCESS) return {};
    keepRefused = true;
    return faultOfWindowsError(error);
}

FileError renameOver(HANDLE file, const FilePlace& place) {
    const std::wstring name = wideOf(place.name);
    std::vector<uint64_t> buffer((sizeof(FILE_RENAME_INFO) + name.size() * sizeof(wchar_t)) / sizeof(uint64_t) + 1);
    auto* rename = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
    rename->ReplaceIfExists = TRUE;
    rename->RootDirectory = handleOf(place.folder);
    rename->FileNameLength = static_cast<DWORD>(name.size() * sizeof(wchar_t));
    std::memcpy(rename->FileName, name.data(), rename->FileNameLength);
    NTSTATUS result = 0;
    for (int attempt = 0; attempt < kRenameAttempts; ++attempt) {
        if (attempt > 0) Sleep(kRenamePauseMs);
        IO_STATUS_BLOCK status{};
        result = NtSetInformationFile(file, &status, rename, static_cast<ULONG>(buffer.size() * sizeof(uint64_t)),
                                      FileRenameInformation);
        if (result == 0 || faultOfStatus(result).fault != FileFault::NoAccess) break;
    }
    return faultOfStatus(result);
}

// The new file's attributes once it is in place (it was hidden while it was a temporary file), and
// the rename flushed to the disk with them.
void settle(HANDLE file, DWORD attributes) {
    FILE_BASIC_INFO basic{};
    if (GetFileInformationByHandleEx(file, FileBasicInfo, &basic, sizeof basic)) {
        basic.FileAttributes = attributes ? attributes : FILE_ATTRIBUTE_NORMAL;
        SetFileInformationByHandle(file, FileBasicInfo, &basic, sizeof basic);
    }
    FlushFileBuffers(file);
}

DWORD keptAttributesOf(const Descriptor& file) {
    BY_HANDLE_FILE_INFORMATION info{};
    return GetFileInformationByHandle(handleOf(file), &info) ? info.dwFileAttributes & kKeptAttributes : 0;
}

// Opening it for writing asks the system whether the saver may. A link put in its place since the
// walk is not followed; another file is judged again as what it is.
Descriptor openNotFollowing(const FilePlace& place, ACCESS_MASK access, ULONG disposition, FileError& error) {
    Descriptor fd;
    const NTSTATUS status = openAt(handleOf(place.folder), wideOf(place.name), access | READ_CONTROL, kShareAll, disposition,
                                   FILE_NON_DIRECTORY_FILE | FILE_OPEN_REPARSE_POINT, fd);
    if (status != 0) {
        error = faultOfStatus(status);
        return fd;
    }
    FileEntry entry;
    DWORD tag = 0;
    if ((error = describeHandle(handleOf(fd), entry, tag))) return Descriptor();
    if (IsReparseTagNameSurrogate(tag)) {
        error = {FileFault::Replaced};
        return Descriptor();
    }
    return fd;
}

// The saver may not replace the file (or another program holds it): when the name still holds it,
// it is opened again to be rewritten instead.
void reopen(const FilePlace& place, const FileEntry& was, Descriptor& old, bool& keepRefused) {
    FileError error;
    old = openToRewrite(place, error);
    FileEntry is;
    DWORD tag = 0;
    keepRefused = old.valid() && !describeHandle(handleOf(old), is, tag) && is.identity == was.identity;
    if (!keepRefused) old = Descriptor();
}

}  // namespace

Descriptor openToRewrite(const FilePlace& place, FileError& error) {
    return openNotFollowing(place, GENERIC_READ | GENERIC_WRITE, FILE_OPEN, error);
}

Descriptor openToAppend(const FilePlace& place, FileError& error) {
    // Every write goes to the end, whoever else writes there.
    return openNotFollowing(place, FILE_APPEND_DATA | FILE_READ_DATA, place.exists ? FILE_OPEN : FILE_CREATE, error);
}

FileError replaceByNewFile(const FilePlace& place, std::string_view bytes, Descriptor* old, bool& keepRefused,
                           FileIdentity& made) {
    FileEntry was;
    DWORD tag = 0;
    if (old)
        if (const FileError error = describeHandle(handleOf(*old), was, tag)) return error;
    const DWORD attributes = old ? keptAttributesOf(*old) : FILE_ATTRIBUTE_ARCHIVE;
    std::string temporary;
    FileError error;
    Descriptor fd = makeTemporary(place.folder, place.name, temporary, error);
    if (!fd.valid()) return error;
    const HANDLE file = handleOf(fd);
    if (old) error = carryOver(handleOf(*old), file, keepRefused);
    if (!error) error = writeAt(fd, bytes, 0);
    if (!error) error = flushFile(fd);
    if (!error && old) *old = Descriptor();  // Windows renames over no file that is held open
    if (!error) error = renameOver(file, place);
    if (error && old && !old->valid() && error.fault == FileFault::NoAccess) reopen(place, was, *old, keepRefused);
    if (error) {
        FILE_DISPOSITION_INFO remove{TRUE};
        SetFileInformationByHandle(file, FileDispositionInfo, &remove, sizeof remove);
        return error;
    }
    settle(file, attributes);
    FileEntry entry;
    if (!describeHandle(file, entry, tag)) made = entry.identity;
    return {};
}
