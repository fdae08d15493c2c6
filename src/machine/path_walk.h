#pragma once
// Following a path to the file it names, folder by folder, as the system would, but with the links
// it passes on the way noted (symbolic links; on Windows junctions and mount points as well), so
// that a save can refuse links it must not follow.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "machine/descriptor.h"
#include "machine/file_fault.h"
#include "machine/files.h"

// A user as the system names users, only ever compared: the user id on Linux, the security
// identifier on Windows.
struct OwnerId {
    std::string key;  // the system's own text for the user
    bool operator==(const OwnerId&) const = default;
};

enum class EntryKind { Regular, Folder, Other };  // Other: a device, a pipe, a socket

// What a file is, as far as a save asks.
struct FileEntry {
    EntryKind kind = EntryKind::Other;
    OwnerId owner;
    bool writable = false;  // some write permission is given (on Windows: no read-only mark)
    uint64_t links = 1;     // the names the file has (hard links)
    uint64_t size = 0;
    FileIdentity identity;
};

// Where a path ends: the folder (held open, so it cannot be swapped under the caller) and the name
// in it (UTF-8), with what lies there now.
struct FilePlace {
    Descriptor folder;
    std::string name;
    bool exists = false;
    FileEntry entry;                  // the entry itself, not followed (when it exists)
    bool nameFromLink = false;        // the name is a link's target, not the path's own last name
    std::vector<OwnerId> linkOwners;  // the owners of every link followed on the way
};

// Follows the path to its last name, through every link (at most 40). The last name need not
// exist; a folder on the way must. Fails with the fault the system's own walk would meet.
FileError walkPath(const std::filesystem::path& path, FilePlace& place);
// What the open file is.
FileError describeOpenFile(const Descriptor& file, FileEntry& entry);
// True for the user the game runs as.
bool isSaver(const OwnerId& owner);
// True for the system's own users, whom every user relies on: root; on Windows the
// administrators, the system and its installer service.
bool isAdministrator(const OwnerId& owner);
