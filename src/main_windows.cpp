// The Windows program: a window program, which Windows starts without a console (the standard
// streams it lacks are found for it as the machine says); its arguments are taken as UTF-16 from
// the system, as the C library would hand them over in the ANSI code page.
#include <windows.h>
#include <shellapi.h>

#include <string>
#include <vector>

#include "app/launch.h"
#include "machine/path_text.h"
#include "machine/standard_streams.h"

namespace {

std::vector<std::string> utf8Arguments() {
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    for (int i = 0; wide && i < count; ++i) arguments.push_back(utf8OfPath(wide[i]));
    LocalFree(wide);
    return arguments;
}

}  // namespace

int main() {
    openClosedStandardStreams();
    std::vector<std::string> arguments = utf8Arguments();
    std::vector<char*> argv;
    for (std::string& a : arguments) argv.push_back(a.data());
    argv.push_back(nullptr);
    return runFromCommandLine(static_cast<int>(arguments.size()), argv.data());
}
