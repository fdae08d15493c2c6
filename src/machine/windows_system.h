#pragma once
// What the machine's Windows files share: system handles held as descriptors, files opened
// relative to a folder held open, what a handle shows of its file, and the faults of Windows'
// error codes.
#include <windows.h>
#include <winternl.h>

#include <string>
#include <string_view>

#include "machine/descriptor.h"
#include "machine/file_fault.h"
#include "machine/path_walk.h"

// A name between UTF-8 and UTF-16; a name that is no valid UTF-16 keeps its other characters.
std::wstring wideOf(std::string_view utf8);
std::string utf8OfWide(std::wstring_view wide);
// The handle the descriptor stands for.
HANDLE handleOf(const Descriptor& file);
// A descriptor owning the handle; invalid, with the handle closed, when the library has no number left.
Descriptor descriptorOf(HANDLE handle);
// Opens the name in the folder (an NT path like "\??\C:\" without a folder) as NtCreateFile does, for
// waiting reads and writes; `opened` is invalid unless the status is 0.
NTSTATUS openAt(HANDLE folder, std::wstring_view name, ACCESS_MASK access, ULONG share, ULONG disposition,
                ULONG options, Descriptor& opened, ULONG attributes = FILE_ATTRIBUTE_NORMAL);
// What the handle's file is (a link itself, when opened as one) but for its owner, and its reparse
// tag (0: none).
FileError describeHandle(HANDLE handle, FileEntry& entry, DWORD& tag);
// The owner's security identifier as text ("S-1-5-21-..."); none on a file system that keeps no
// owners (FAT on a USB stick). The handle must allow READ_CONTROL.
FileError ownerOfHandle(HANDLE handle, OwnerId& owner);
// The fault of a Windows error code, and of GetLastError().
FileError faultOfWindowsError(DWORD error);
FileError lastWindowsFault();
// The fault of a status that NtCreateFile and its kin return.
FileError faultOfStatus(NTSTATUS status);

// A file opened this way is in no one's way: others may read, write, rename and remove it meanwhile.
inline constexpr ULONG kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// Statuses the machine tells apart.
inline constexpr NTSTATUS kStatusNameNotFound = static_cast<NTSTATUS>(0xC0000034);
inline constexpr NTSTATUS kStatusNameCollision = static_cast<NTSTATUS>(0xC0000035);
inline constexpr NTSTATUS kStatusPathNotFound = static_cast<NTSTATUS>(0xC000003A);
