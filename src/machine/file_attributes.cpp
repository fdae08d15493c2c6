#include "machine/file_attributes.h"

#include <sys/types.h>
#include <sys/xattr.h>

#include <cerrno>

// Any listed name counts. A file system without attributes answers ENOTSUP; any other failure to
// list them counts as attributes, so that the file is kept as it is rather than replaced.
bool hasExtendedAttributes(const Descriptor& file) {
    const ssize_t listed = ::flistxattr(file.get(), nullptr, 0);
    return listed > 0 || (listed < 0 && errno != ENOTSUP && errno != ENOSYS);
}
