// Windows' places: the program from its module, the user's folders from the known-folder API.
#include <windows.h>
#include <shlobj.h>

#include <vector>

#include "machine/path_text.h"
#include "machine/system_places.h"

namespace fs = std::filesystem;

namespace {

// The installer leaves its uninstaller beside the program it put there (see the installer's script).
constexpr const wchar_t* kUninstallerName = L"Deinstallieren.exe";

std::string knownFolder(REFKNOWNFOLDERID id) {
    PWSTR path = nullptr;
    std::string folder;
    if (SHGetKnownFolderPath(id, KF_FLAG_DEFAULT, nullptr, &path) == S_OK) folder = utf8OfPath(path);
    CoTaskMemFree(path);
    return folder;
}

}  // namespace

fs::path runningProgramFolder() {
    std::vector<wchar_t> name(MAX_PATH);
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
        if (n == 0) return {};
        if (n < name.size()) return fs::path(std::wstring(name.data(), n)).parent_path();
        name.resize(name.size() * 2);
    }
}

// Windows' own write check looks at the read-only mark alone, never at the folder's permissions,
// so a file is made there and taken away again.
bool programFolderWritable(const fs::path& folder) {
    std::error_code ec;
    if (folder.empty() || fs::exists(folder / kUninstallerName, ec)) return false;
    const fs::path probe = folder / (L".wuppika-" + std::to_wstring(GetCurrentProcessId()));
    HANDLE file = CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    CloseHandle(file);
    return true;
}

fs::path administratorSettingsFolder(const fs::path& programFolder) {
    std::error_code ec;
    if (programFolder.empty() || !fs::exists(programFolder / kUninstallerName, ec)) return {};
    const std::string common = knownFolder(FOLDERID_ProgramData);
    return common.empty() ? fs::path() : pathOfUtf8(common) / pathOfUtf8(settingsFolderName());
}

std::string configurationHome() { return knownFolder(FOLDERID_RoamingAppData); }

std::string stateHome() { return knownFolder(FOLDERID_LocalAppData); }

std::string userHome() { return knownFolder(FOLDERID_Profile); }

std::string settingsFolderName() { return "Mathe-WUPPIKA"; }
