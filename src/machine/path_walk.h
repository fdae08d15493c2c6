#pragma once
// Following a path to the file it names, folder by folder, as the kernel would, but with the
// symbolic links it passes on the way noted, so that a save can refuse links it must not follow.
#include <sys/stat.h>
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

#include "machine/file_fault.h"

// An open descriptor, closed with its owner.
class Descriptor {
public:
    Descriptor() = default;
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor();
    Descriptor(Descriptor&& other) noexcept : fd_(other.release()) {}
    Descriptor& operator=(Descriptor&& other) noexcept;
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    int release();

private:
    int fd_ = -1;
};

// Where a path ends: the folder (held open, so it cannot be swapped under the caller) and the name
// in it, with what lies there now.
struct FilePlace {
    Descriptor folder;
    std::string name;
    bool exists = false;
    struct stat entry {};           // the entry itself, not followed (when it exists)
    bool nameFromLink = false;      // the name is a link's target, not the path's own last name
    std::vector<uid_t> linkOwners;  // the owners of every link followed on the way
};

// Follows the path to its last name, through every symbolic link (at most 40). The last name need
// not exist; a folder on the way must. Fails with the fault the kernel's own walk would meet.
FileError walkPath(const std::filesystem::path& path, FilePlace& place);
// Whether a missing file may be made where the walk ended: not at a link's end, and not past a
// link of a lesser user.
FileError mayMake(const FilePlace& place);
// Whether the file that the walk found, or that was opened, may be written at all: a regular file
// with a write permission, reached past no link of a lesser user unless the file is that user's.
FileError mayWrite(const FilePlace& place, const struct stat& file);
