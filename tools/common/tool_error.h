#pragma once
// The one failure of the build tools: a message naming the file (and line) at fault.
#include <stdexcept>

struct ToolError : std::runtime_error {
    using std::runtime_error::runtime_error;
};
