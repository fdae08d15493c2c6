#pragma once
// The process's environment variables, as UTF-8 text.
#include <string>

// The value of an environment variable, empty when it is not set.
std::string environmentValue(const char* name);
// Sets the variable for this process and what it starts.
void setEnvironmentValue(const char* name, const std::string& value);
