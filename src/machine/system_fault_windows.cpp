// The faults of the C library's error numbers as Windows' library sets them: it has few, and gives
// EINVAL for most system errors (the machine's Windows files map those themselves).
#include <cerrno>

#include "machine/file_fault.h"

FileError faultOfErrno(int error) {
    switch (error) {
        case 0:
            return {};
        case EACCES:
        case EPERM:
            return {FileFault::NoAccess};
        case ENOSPC:
            return {FileFault::DiskFull};
        case ENOENT:
            return {FileFault::FolderMissing};
        case EIO:
            return {FileFault::DeviceError};
        default:
            return {FileFault::Other, error};
    }
}
