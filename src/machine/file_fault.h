#pragma once
// Why a file could not be read or written, in the words the game tells the player.
#include <string>

enum class FileFault {
    None,
    NoAccess,        // the user may not read or write it, or the folder
    ReadOnly,        // the file system takes no writes (a read-only medium or mount)
    DiskFull,        // no space left, or the user's quota used up
    FolderMissing,   // a folder on the way is not there or is a file
    FolderInPlace,   // the name is a folder
    NotRegular,      // a device, a pipe, a socket
    LinkLoop,        // symbolic links that lead round in a circle
    DanglingLink,    // a symbolic link to nothing
    ForeignLink,     // a symbolic link of another user, leading to a file that is not that user's
    Replaced,        // another file lies where the one read lay
    DeviceError,     // the disk itself failed
    Other,           // anything rarer: the system's error number says what
};

struct FileError {
    FileFault fault = FileFault::None;
    int number = 0;  // the system's error number for Other
    explicit operator bool() const { return fault != FileFault::None; }
};

// The fault of a failed system call's errno.
FileError faultOfErrno(int error);
// The cause in German (code page 437): "Zugriff verweigert"; Other reads "<rare> Nr. 28".
std::string causeOf(const FileError& error, const std::string& rare);
// The cause of a failing write: "Zugriff verweigert"; a rare one "Schreibfehler Nr. 28".
inline std::string writeCause(const FileError& error) { return causeOf(error, "Schreibfehler"); }
