// Windows keeps the environment in UTF-16; the C library's narrow copy would be in the ANSI code page.
#include <windows.h>

#include <cstdlib>

#include "machine/environment.h"
#include "machine/path_text.h"

namespace {

std::wstring wide(const std::string& text) { return pathOfUtf8(text).wstring(); }

}  // namespace

std::string environmentValue(const char* name) {
    const wchar_t* value = ::_wgetenv(wide(name).c_str());
    return value ? utf8OfPath(value) : "";
}

void setEnvironmentValue(const char* name, const std::string& value) {
    // The C library's copies (which getenv reads) and the system's (which SDL reads) alike.
    ::_wputenv_s(wide(name).c_str(), wide(value).c_str());
    SetEnvironmentVariableW(wide(name).c_str(), wide(value).c_str());
}
