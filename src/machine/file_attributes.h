#pragma once
// Whether a file carries more than its owner, group and mode: an access control list or other
// extended attributes, which a file made to replace it would not have.

// True when the open file has extended attributes (an ACL is one); false where the file system
// keeps none.
bool hasExtendedAttributes(int fd);
