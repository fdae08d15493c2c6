#pragma once
// The process's environment variables, as UTF-8 text.
#include <string>

// The value of an environment variable, empty when it is not set.
std::string environmentValue(const char* name);
