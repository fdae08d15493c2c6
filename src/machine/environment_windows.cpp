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
