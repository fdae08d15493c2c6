// The temporary files of a save on Windows: made hidden beside the file, found for removal by
// listing the folder held open.
#include <windows.h>
#include <winternl.h>

#include <cstdint>
#include <vector>

#include "machine/path_walk.h"
#include "machine/save_temporaries.h"
#include "machine/temporary_names.h"
#include "machine/windows_system.h"

namespace {

// Windows counts file times in 100 ns.
constexpr uint64_t kTicksPerSecond = 10'000'000;

uint64_t ticksOf(const FILETIME& time) { return static_cast<uint64_t>(time.dwHighDateTime) << 32 | time.dwLowDateTime; }

uint64_t nowTicks() {
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    return ticksOf(now);
}

bool isStale(uint64_t lastWritten) { return nowTicks() - lastWritten > kStaleTemporarySeconds * kTicksPerSecond; }

// The names in the folder that stand for stale temporary files of the name, by their listing.
std::vector<std::wstring> staleNames(const Descriptor& folder, const std::string& name) {
    std::vector<std::wstring> stale;
    Descriptor listing;
    if (openAt(handleOf(folder), L"", FILE_LIST_DIRECTORY, kShareAll, FILE_OPEN, FILE_DIRECTORY_FILE, listing) != 0)
        return stale;
    std::vector<uint64_t> buffer(8 * 1024);
    const DWORD size = static_cast<DWORD>(buffer.size() * sizeof(uint64_t));
    FILE_INFO_BY_HANDLE_CLASS what = FileIdBothDirectoryRestartInfo;
    while (GetFileInformationByHandleEx(handleOf(listing), what, buffer.data(), size)) {
        what = FileIdBothDirectoryInfo;
        const auto* bytes = reinterpret_cast<const BYTE*>(buffer.data());
        for (size_t at = 0;;) {
            const auto* entry = reinterpret_cast<const FILE_ID_BOTH_DIR_INFO*>(bytes + at);
            const std::wstring entryName(entry->FileName, entry->FileNameLength / sizeof(wchar_t));
            const bool file = !(entry->FileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT));
            if (file && isTemporaryOf(utf8OfWide(entryName), name) &&
                isStale(static_cast<uint64_t>(entry->LastWriteTime.QuadPart)))
                stale.push_back(entryName);
            if (entry->NextEntryOffset == 0) break;
            at += entry->NextEntryOffset;
        }
    }
    return stale;
}

// Removes the entry when it is still what the listing showed: the saver's own file, not a link, stale.
void removeIfStale(const Descriptor& folder, const std::wstring& entryName) {
    Descriptor file;
    if (openAt(handleOf(folder), entryName, DELETE | FILE_READ_ATTRIBUTES | READ_CONTROL, kShareAll, FILE_OPEN,
               FILE_NON_DIRECTORY_FILE | FILE_OPEN_REPARSE_POINT, file) != 0)
        return;
    FileEntry entry;
    DWORD tag = 0;
    BY_HANDLE_FILE_INFORMATION info{};
    if (describeHandle(handleOf(file), entry, tag) || ownerOfHandle(handleOf(file), entry.owner)) return;
    if (tag != 0 || entry.kind != EntryKind::Regular || !isSaver(entry.owner)) return;
    if (!GetFileInformationByHandle(handleOf(file), &info) || !isStale(ticksOf(info.ftLastWriteTime))) return;
    FILE_DISPOSITION_INFO remove{TRUE};
    SetFileInformationByHandle(handleOf(file), FileDispositionInfo, &remove, sizeof remove);
}

}  // namespace

Descriptor makeTemporary(const Descriptor& folder, const std::string& name, std::string& temporary, FileError& error) {
    // Nobody else opens it while it is made; the owner may give it the access list it is to carry.
    constexpr ACCESS_MASK kAccess = GENERIC_READ | GENERIC_WRITE | DELETE | READ_CONTROL | WRITE_DAC;
    constexpr ULONG kHidden = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
    NTSTATUS status = 0;
    for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
        temporary = drawTemporaryName(name);
        Descriptor fd;
        status = openAt(handleOf(folder), wideOf(temporary), kAccess, 0, FILE_CREATE, FILE_NON_DIRECTORY_FILE, fd, kHidden);
        if (status == 0) return fd;
        if (status != kStatusNameCollision) break;
    }
    error = faultOfStatus(status);
    return Descriptor();
}

void removeStaleTemporaries(const Descriptor& folder, const std::string& name) {
    for (const std::wstring& entryName : staleNames(folder, name)) removeIfStale(folder, entryName);
}
