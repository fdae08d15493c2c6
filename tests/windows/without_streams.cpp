// Starts a program as Windows' desktop starts a window program: without any standard handle and
// without a console. Waits for its end and ends with its status (99 when it cannot be started).
//   without_streams.exe PROGRAM [ARGUMENTS...]
#include <windows.h>

#include <string>

int main() {
    // The command line after this program's own name, as the system holds it.
    std::wstring line = GetCommandLineW();
    const size_t nameEnd = line[0] == L'"' ? line.find(L'"', 1) + 1 : line.find(L' ');
    if (nameEnd == std::wstring::npos || nameEnd >= line.size()) return 99;
    std::wstring rest = line.substr(line.find_first_not_of(L' ', nameEnd));
    STARTUPINFOW start{};
    start.cb = sizeof start;
    start.dwFlags = STARTF_USESTDHANDLES;  // all three null
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, rest.data(), nullptr, nullptr, TRUE, DETACHED_PROCESS, nullptr, nullptr, &start, &process))
        return 99;
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 99;
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return static_cast<int>(status);
}
