// The browser's program: the page has no command line; the game runs in the folder that holds the
// delivered files, where the settings of an earlier visit are put back first.
#include <optional>
#include <string>

#include "app/main_program.h"
#include "hosts/web/web_internal.h"
#include "settings/settings.h"

namespace {

// The stored copy is read as leniently as a file written by hand (a browser keeps whatever was put
// into its storage) and put back in the game's own form. One that holds no settings must not stop
// every visit: the delivered default plays, and the page says so and offers to reset it.
void putBackStoredSettings() {
    const std::optional<std::string> stored = webhost::storedSettings();
    if (!stored) return;
    const std::optional<GameSettings> settings = parseHandEditedSettings(*stored);
    if (!settings || !writeSettingsFile(*settings, kSettingsFileName).saved) webhost::reportUnusableSettings();
}

}  // namespace

int main() {
    webhost::startStorage();
    putBackStoredSettings();
    return runMainProgram(kSettingsFileName);
}
