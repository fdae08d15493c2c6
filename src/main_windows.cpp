// The Windows program: a window program, which Windows starts without a console. Started from a
// console, it writes its messages there all the same; its arguments are taken as UTF-16 from the
// system, as the C library would hand them over in the ANSI code page.
#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/launch.h"
#include "machine/path_text.h"

namespace {

// A stream the program was given (redirected to a file or a pipe) is kept; one it lacks goes to
// the console of the program that started it, if that has one.
void useStartersConsole() {
    const bool hasOut = GetStdHandle(STD_OUTPUT_HANDLE) != nullptr;
    const bool hasErr = GetStdHandle(STD_ERROR_HANDLE) != nullptr;
    if ((hasOut && hasErr) || !AttachConsole(ATTACH_PARENT_PROCESS)) return;
    if (!hasOut) std::freopen("CONOUT$", "w", stdout);
    if (!hasErr) std::freopen("CONOUT$", "w", stderr);
}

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
    useStartersConsole();
    std::vector<std::string> arguments = utf8Arguments();
    std::vector<char*> argv;
    for (std::string& a : arguments) argv.push_back(a.data());
    argv.push_back(nullptr);
    return runFromCommandLine(static_cast<int>(arguments.size()), argv.data());
}
