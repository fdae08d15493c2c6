#pragma once
// The temporary files a save fills before it puts one in the place of the file it replaces (their
// names: temporary_names.h).
#include <string>

#include "machine/descriptor.h"
#include "machine/file_fault.h"

// A new empty temporary file for the name in the folder, open for writing, for the
// user alone; its name goes to `temporary`. An invalid descriptor and the fault when none can be made.
Descriptor makeTemporary(const Descriptor& folder, const std::string& name, std::string& temporary, FileError& error);
// Removes the temporary files of the name that a killed save left in the folder: the saver's own
// regular ones, last changed more than a minute ago (a save in progress is never that old).
void removeStaleTemporaries(const Descriptor& folder, const std::string& name);
