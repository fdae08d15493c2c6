#pragma once
// Whether a file carries more than a file made to replace it would have: on Linux an access
// control list or other extended attributes, on Windows further data streams (such as a
// download's zone mark) or extended attributes.
#include "machine/descriptor.h"

// True when the open file has such attributes; false where the file system keeps none.
bool hasExtendedAttributes(const Descriptor& file);
