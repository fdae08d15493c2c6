// Stub until its owner lands the real code.
#include "platform/container.h"
size_t loadContainer(const std::string&, std::span<uint8_t>) { return 0; }
void loadImageFile(Display&, const std::string&, int, int) {}
