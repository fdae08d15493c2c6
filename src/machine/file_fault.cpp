#include "machine/file_fault.h"

#include <cerrno>

namespace {

struct Cause {
    FileFault fault;
    const char* text;
};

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

}  // namespace

FileError faultOfErrno(int error) {
    switch (error) {
        case 0:
            return {};
        case EACCES:
        case EPERM:
            return {FileFault::NoAccess};
        case EROFS:
            return {FileFault::ReadOnly};
        case ENOSPC:
        case EDQUOT:
            return {FileFault::DiskFull};
        case ENOENT:
        case ENOTDIR:
            return {FileFault::FolderMissing};
        case EISDIR:
            return {FileFault::FolderInPlace};
        case ENXIO:
        case ENODEV:
            return {FileFault::NotRegular};
        case ELOOP:
            return {FileFault::LinkLoop};
        case EIO:
            return {FileFault::DeviceError};
        default:
            return {FileFault::Other, error};
    }
}

std::string causeOf(const FileError& error, const std::string& rare) {
    for (const Cause& c : kCauses)
        if (c.fault == error.fault) return c.text;
    return rare + " Nr. " + std::to_string(error.number);
}
