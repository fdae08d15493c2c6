/*
 * Closes a descriptor once: release leaves -1 behind, which the destructor skips, and move
 * assignment closes the old one first.
 */
#include "machine/descriptor.h"

#include <unistd.h>

Descriptor::~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
}

Descriptor& Descriptor::operator=(Descriptor&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = other.release();
    }
    return *this;
}

int Descriptor::release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
}
