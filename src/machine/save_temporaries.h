#pragma once
// The temporary files a save fills before it renames one over the file it replaces:
// ".NAME.XXXXXX" beside it, unique, so that two saves at once never share one.
#include <string>

#include "machine/path_walk.h"

// A new empty temporary file for the name in the folder, open for writing, for the user alone;
// its name goes to `temporary`. An invalid descriptor (errno set) when none can be made.
Descriptor makeTemporary(int folder, const std::string& name, std::string& temporary);
// Removes the temporary files of the name that a killed save left in the folder: the saver's own
// regular ones, last changed more than a minute ago (a save in progress is never that old).
void removeStaleTemporaries(int folder, const std::string& name);
