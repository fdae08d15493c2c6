/*
 * Copies getenv's bytes into a string, unconverted.
 */
#include "machine/environment.h"

#include <cstdlib>

// Building a std::string from getenv's null would be undefined.
std::string environmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}
