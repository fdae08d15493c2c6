/*
 * Wraps getenv and setenv; a variable set to nothing reads like an unset one.
 */
#include "machine/environment.h"

#include <cstdlib>

std::string environmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

void setEnvironmentValue(const char* name, const std::string& value) { ::setenv(name, value.c_str(), 1); }
