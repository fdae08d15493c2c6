// For a file system that keeps no extended attributes (the browser's).
#include "machine/file_attributes.h"

bool hasExtendedAttributes(const Descriptor&) { return false; }
