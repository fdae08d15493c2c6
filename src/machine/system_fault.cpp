// The faults of the C library's error numbers, as Linux sets them.
#include <cerrno>

#include "machine/file_fault.h"

FileError faultOfErrno(int error) {
    switch (error) {
        // Zero gives the default FileError, the same value makeUserFolders returns on success.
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
        // A part of the path that is no folder counts like a missing one.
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
            // The number goes along only here, as Other alone would not tell which error it was.
            return {FileFault::Other, error};
    }
}
