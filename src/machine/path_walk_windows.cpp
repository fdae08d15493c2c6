// The walk on Windows: every entry on the way is opened relative to the folder before (a handle
// stays with its folder, whatever is renamed meanwhile), never through a link; symbolic links,
// junctions and mount points are read and followed by the walk itself, so that each one's owner
// is known.
#include <windows.h>
#include <sddl.h>
#include <winternl.h>

#include <array>
#include <cstring>
#include <deque>
#include <vector>

#include "machine/path_walk.h"
#include "machine/windows_system.h"

namespace fs = std::filesystem;

namespace {

// Links may lead on to further links; more than this many is a loop.
constexpr int kMostLinks = 40;
constexpr size_t kMostReparseBytes = 16 * 1024;
// An entry is only looked at (its owner read where it matters).
constexpr ACCESS_MASK kLookAt = FILE_READ_ATTRIBUTES;
constexpr ULONG kAsEntry = FILE_OPEN_REPARSE_POINT | FILE_OPEN_FOR_BACKUP_INTENT;

// The users every user relies on: the system, the administrators, the installer service.
constexpr std::array<std::string_view, 3> kAdministrators = {
    "S-1-5-18", "S-1-5-32-544", "S-1-5-80-956008885-3418522649-1831038044-1853292631-2271478464"};

std::deque<std::wstring> namesOf(std::wstring_view path) {
    std::deque<std::wstring> names;
    size_t start = 0;
    while (start <= path.size()) {
        const size_t end = std::min(path.find(L'\\', start), path.size());
        std::wstring name(path.substr(start, end - start));
        if (!name.empty() && name != L".") names.push_back(std::move(name));
        start = end + 1;
    }
    return names;
}

bool startsWith(std::wstring_view text, std::wstring_view start, bool anyCase = false) {
    if (text.size() < start.size()) return false;
    if (!anyCase) return text.substr(0, start.size()) == start;
    return CompareStringOrdinal(text.data(), static_cast<int>(start.size()), start.data(),
                                static_cast<int>(start.size()), TRUE) == CSTR_EQUAL;
}

// An absolute path split into its root as NT names it ("\??\C:\", "\??\UNC\server\share\",
// "\??\Volume{...}\") and the names below it; false for a path of no such form.
bool splitAbsolute(std::wstring path, std::wstring& root, std::deque<std::wstring>& names) {
    for (wchar_t& c : path)
        if (c == L'/') c = L'\\';
    std::wstring_view rest = path;
    bool unc = false;
    if (startsWith(rest, L"\\??\\") || startsWith(rest, L"\\\\?\\") || startsWith(rest, L"\\\\.\\")) {
        rest.remove_prefix(4);
        unc = startsWith(rest, L"UNC\\", true);
        if (unc) rest.remove_prefix(4);
    } else if (startsWith(rest, L"\\\\")) {
        rest.remove_prefix(2);
        unc = true;
    } else if (rest.size() < 2 || rest[1] != L':') {
        return false;
    }
    names = namesOf(rest);
    const size_t rootNames = unc ? 2 : 1;
    if (names.size() < rootNames) return false;
    root = unc ? L"\\??\\UNC\\" : L"\\??\\";
    for (size_t i = 0; i < rootNames; ++i) {
        root += names.front() + L"\\";
        names.pop_front();
    }
    return true;
}

FileError openRoot(const std::wstring& root, std::vector<Descriptor>& folders) {
    Descriptor opened;
    const NTSTATUS status = openAt(nullptr, root, kLookAt, kShareAll, FILE_OPEN, FILE_DIRECTORY_FILE | kAsEntry, opened);
    if (status != 0) return faultOfStatus(status);
    folders.clear();
    folders.push_back(std::move(opened));
    return {};
}

// Where a link leads, as its reparse data says: a path relative to the link's folder, or an NT path.
struct LinkTarget {
    std::wstring path;
    bool relative = false;
};

uint16_t wordAt(const std::vector<BYTE>& data, size_t at) {
    uint16_t word = 0;
    std::memcpy(&word, data.data() + at, sizeof word);
    return word;
}

// The link's target; only symbolic links and junctions (mount points) are understood, as by Windows itself.
FileError readLink(HANDLE link, DWORD tag, LinkTarget& target) {
    if (tag != IO_REPARSE_TAG_SYMLINK && tag != IO_REPARSE_TAG_MOUNT_POINT) return {FileFault::NotRegular};
    std::vector<BYTE> data(kMostReparseBytes);
    DWORD got = 0;
    if (!DeviceIoControl(link, FSCTL_GET_REPARSE_POINT, nullptr, 0, data.data(), static_cast<DWORD>(data.size()), &got, nullptr))
        return lastWindowsFault();
    // The tag, the data's length, two reserved bytes; the substitute name's offset and length and
    // the printed name's; a symbolic link's flags; then the names.
    const bool symbolic = tag == IO_REPARSE_TAG_SYMLINK;
    const size_t names = symbolic ? 20 : 16;
    if (got < names) return {FileFault::NotRegular};
    const size_t offset = wordAt(data, 8);
    const size_t length = wordAt(data, 10);
    if (names + offset + length > got || length % sizeof(wchar_t) != 0) return {FileFault::NotRegular};
    uint32_t flags = 0;
    if (symbolic) std::memcpy(&flags, data.data() + 16, sizeof flags);
    target.path.resize(length / sizeof(wchar_t));
    std::memcpy(target.path.data(), data.data() + names + offset, length);
    target.relative = symbolic && (flags & SYMLINK_FLAG_RELATIVE);
    return target.path.empty() ? FileError{FileFault::DanglingLink} : FileError{};
}

// The link at the name, opened again to read what it is owned by and leads to (all from one handle:
// a link swapped between the looks is judged as what it is now).
FileError lookAtLink(HANDLE folder, const std::wstring& name, OwnerId& owner, LinkTarget& target) {
    Descriptor link;
    const NTSTATUS status = openAt(folder, name, kLookAt | READ_CONTROL, kShareAll, FILE_OPEN, kAsEntry, link);
    if (status != 0) return faultOfStatus(status);
    FileEntry entry;
    DWORD tag = 0;
    if (const FileError error = describeHandle(handleOf(link), entry, tag)) return error;
    if (!IsReparseTagNameSurrogate(tag)) return {FileFault::Replaced};
    if (const FileError error = ownerOfHandle(handleOf(link), owner)) return error;
    return readLink(handleOf(link), tag, target);
}

// The token's user and the owner it gives new files (for an administrator, the administrators).
bool tokenNames(const OwnerId& owner, TOKEN_INFORMATION_CLASS what) {
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return false;
    std::array<BYTE, 256> buffer{};
    DWORD size = 0;
    bool same = false;
    if (GetTokenInformation(token, what, buffer.data(), static_cast<DWORD>(buffer.size()), &size)) {
        const PSID sid = what == TokenUser ? reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid
                                           : reinterpret_cast<TOKEN_OWNER*>(buffer.data())->Owner;
        LPWSTR text = nullptr;
        if (ConvertSidToStringSidW(sid, &text)) same = utf8OfWide(text) == owner.key;
        LocalFree(text);
    }
    CloseHandle(token);
    return same;
}

// The walk's end at an entry that is there, with its owner (read from the same handle).
FileError endAt(Descriptor& folder, const Descriptor& file, const std::wstring& name, FileEntry& entry, FilePlace& place) {
    if (const FileError error = ownerOfHandle(handleOf(file), entry.owner)) return error;
    place.folder = std::move(folder);
    place.name = utf8OfWide(name);
    place.exists = true;
    place.entry = entry;
    return {};
}

}  // namespace

FileError walkPath(const fs::path& path, FilePlace& place) {
    place = FilePlace{};
    std::wstring root;
    std::deque<std::wstring> names;
    std::error_code ec;
    const fs::path absolute = fs::absolute(path, ec);
    if (ec || !splitAbsolute(absolute.wstring(), root, names)) return {FileFault::FolderMissing};
    std::vector<Descriptor> folders;  // from the root down; ".." steps back up
    if (const FileError error = openRoot(root, folders)) return error;
    int links = 0;
    while (!names.empty()) {
        const std::wstring name = std::move(names.front());
        names.pop_front();
        const bool last = names.empty();
        if (name == L"..") {
            if (last) return {FileFault::FolderInPlace};
            if (folders.size() > 1) folders.pop_back();
            continue;
        }
        const HANDLE folder = handleOf(folders.back());
        Descriptor opened;
        // The last entry's owner matters to the save's rules.
        const NTSTATUS status = openAt(folder, name, last ? kLookAt | READ_CONTROL : kLookAt, kShareAll, FILE_OPEN, kAsEntry, opened);
        if (status != 0) {
            if (!last || (status != kStatusNameNotFound && status != kStatusPathNotFound)) return faultOfStatus(status);
            place.folder = std::move(folders.back());
            place.name = utf8OfWide(name);
            return {};
        }
        FileEntry entry;
        DWORD tag = 0;
        if (const FileError error = describeHandle(handleOf(opened), entry, tag)) return error;
        if (IsReparseTagNameSurrogate(tag)) {
            if (++links > kMostLinks) return {FileFault::LinkLoop};
            OwnerId owner;
            LinkTarget target;
            if (const FileError error = lookAtLink(folder, name, owner, target)) return error;
            place.linkOwners.push_back(owner);
            // The link stood for the last name: what it leads to is a name no one gave the game.
            if (last) place.nameFromLink = true;
            std::deque<std::wstring> targetNames = namesOf(target.path);
            if (!target.relative && !splitAbsolute(target.path, root, targetNames)) return {FileFault::NotRegular};
            // An absolute target, or one from the root of the link's own drive ("\folder"), starts at a root.
            if (!target.relative || startsWith(target.path, L"\\"))
                if (const FileError error = openRoot(root, folders)) return error;
            names.insert(names.begin(), targetNames.begin(), targetNames.end());
            if (names.empty()) return {FileFault::FolderInPlace};  // a link to a root
            continue;
        }
        if (last) return endAt(folders.back(), opened, name, entry, place);
        if (entry.kind != EntryKind::Folder) return {FileFault::FolderMissing};
        folders.push_back(std::move(opened));
    }
    return {FileFault::FolderInPlace};  // the path names a root
}

FileError describeOpenFile(const Descriptor& file, FileEntry& entry) {
    DWORD tag = 0;
    if (const FileError error = describeHandle(handleOf(file), entry, tag)) return error;
    return ownerOfHandle(handleOf(file), entry.owner);
}

// An owner that is not known (FAT keeps none) is nobody's: such a file is rewritten in place.
bool isSaver(const OwnerId& owner) {
    return !owner.key.empty() && (tokenNames(owner, TokenUser) || tokenNames(owner, TokenOwner));
}

bool isAdministrator(const OwnerId& owner) {
    for (const std::string_view administrator : kAdministrators)
        if (owner.key == administrator) return true;
    return false;
}
