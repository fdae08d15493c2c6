// On Windows a file made to replace another has one stream of data and no extended attributes (its
// owner, access list and attributes the replacement carries over itself).
#include <windows.h>
#include <winternl.h>

#include <cstdint>
#include <string_view>
#include <vector>

#include "machine/file_attributes.h"
#include "machine/windows_system.h"

namespace {

constexpr std::wstring_view kDataStream = L"::$DATA";
constexpr auto kEaInformation = static_cast<FILE_INFORMATION_CLASS>(7);  // FileEaInformation

// The answers of a file system that keeps no streams or extended attributes (FAT) to being asked.
bool keepsNone(DWORD error) {
    return error == ERROR_INVALID_PARAMETER || error == ERROR_INVALID_FUNCTION || error == ERROR_NOT_SUPPORTED ||
           error == ERROR_HANDLE_EOF;
}

// Any stream besides the file's data (a download's Zone.Identifier, say). A failure to list them
// counts as streams, so that the file is kept as it is rather than replaced.
bool hasFurtherStreams(HANDLE file) {
    std::vector<uint64_t> buffer(8 * 1024);
    const DWORD size = static_cast<DWORD>(buffer.size() * sizeof(uint64_t));
    if (!GetFileInformationByHandleEx(file, FileStreamInfo, buffer.data(), size)) return !keepsNone(GetLastError());
    const auto* bytes = reinterpret_cast<const BYTE*>(buffer.data());
    for (size_t at = 0;;) {
        const auto* stream = reinterpret_cast<const FILE_STREAM_INFO*>(bytes + at);
        if (std::wstring_view(stream->StreamName, stream->StreamNameLength / sizeof(wchar_t)) != kDataStream) return true;
        if (stream->NextEntryOffset == 0) return false;
        at += stream->NextEntryOffset;
    }
}

bool hasExtendedAttributeBytes(HANDLE file) {
    ULONG eaSize = 0;
    IO_STATUS_BLOCK status{};
    const NTSTATUS result = NtQueryInformationFile(file, &status, &eaSize, sizeof eaSize, kEaInformation);
    return result == 0 ? eaSize > 0 : !keepsNone(RtlNtStatusToDosError(result));
}

}  // namespace

bool hasExtendedAttributes(const Descriptor& file) {
    return hasFurtherStreams(handleOf(file)) || hasExtendedAttributeBytes(handleOf(file));
}
