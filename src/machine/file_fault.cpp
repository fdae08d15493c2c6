/*
 * Translates errno values into a FileFault and a FileFault into German text. faultOfErrno searches
 * the table here and then the one from systemErrnoFaults; causeOf looks the fault up in kCauses. A
 * number in neither table travels along in the FileError, so that the text can still name it.
 */
#include "machine/file_fault.h"

#include <cerrno>

#include "machine/system_errno.h"

namespace {

struct Cause {
    FileFault fault;
    const char* text;
};

// Code page 437 bytes as hex escapes; a letter a to f right after one would be read as part of it.
constexpr Cause kCauses[] = {
    {FileFault::NoAccess, "Zugriff verweigert"},
    {FileFault::ReadOnly, "Schreibgesch\x81tzt"},
    {FileFault::DiskFull, "Datentr\x84ger voll"},
    {FileFault::FolderMissing, "Ordner nicht gefunden"},
    {FileFault::FolderInPlace, "Ordner statt Datei"},
    {FileFault::NotRegular, "Keine gew\x94hnliche Datei"},
    {FileFault::LinkLoop, "Verweise im Kreis"},
    {FileFault::DanglingLink, "Verweis ins Leere"},
    {FileFault::ForeignLink, "Verweis eines anderen Benutzers"},
    {FileFault::Replaced, "Datei inzwischen ersetzt"},
    {FileFault::DeviceError, "Ger\x84tefehler"},
};

// The error numbers both systems' C libraries have.
constexpr ErrnoFault kErrnoFaults[] = {
    {EACCES, FileFault::NoAccess},
    {EPERM, FileFault::NoAccess},
    {EROFS, FileFault::ReadOnly},
    {ENOSPC, FileFault::DiskFull},
    {ENOENT, FileFault::FolderMissing},
    {ENOTDIR, FileFault::FolderMissing},
    {EISDIR, FileFault::FolderInPlace},
    {ENXIO, FileFault::NotRegular},
    {ENODEV, FileFault::NotRegular},
    {ELOOP, FileFault::LinkLoop},
    {EIO, FileFault::DeviceError},
};

}  // namespace

FileError faultOfErrno(int error) {
    if (error == 0) return {};
    // The first match wins, so a number in both tables gets its fault from kErrnoFaults.
    for (const std::span<const ErrnoFault> faults : {std::span<const ErrnoFault>(kErrnoFaults), systemErrnoFaults()})
        for (const ErrnoFault& f : faults)
            if (f.number == error) return {f.fault};
    return {FileFault::Other, error};
}

std::string causeOf(const FileError& error, const std::string& rare) {
    for (const Cause& c : kCauses)
        if (c.fault == error.fault) return c.text;
    // A fault without a row in kCauses ends here, with number 0 unless one was set.
    return rare + " Nr. " + std::to_string(error.number);
}
