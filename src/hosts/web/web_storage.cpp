// The settings file in the browser's storage: the game reads and writes "wuppika.set" in its
// folder as everywhere; the page keeps every version the game saves, one for each class (the page
// knows the class). Without storage the values hold for this visit, and the page says so.
#include <emscripten.h>

#include <unistd.h>

#include <optional>
#include <string>

#include "hosts/web/web_internal.h"

namespace {

// The game's folder: the delivered files are preloaded there.
constexpr const char* kGameFolder = "/play";

// Every version the game saves is stored; the game saves by renaming a new file over the old one,
// or by writing it in place.
EM_JS(void, page_storage_start, (), {
    const isSettings = (path) => path.endsWith("/wuppika.set") || path === "wuppika.set";
    const save = (path) => Module.storeSettings(FS.readFile(path));
    const rename = FS.rename;
    FS.rename = (from, to) => {
        rename(from, to);
        if (isSettings(to)) save(to);
    };
    const close = FS.close;
    FS.close = (stream) => {
        const path = stream.path;
        const written = (stream.flags & 3) !== 0;  // opened for writing
        close(stream);
        if (path && written && isSettings(path)) save(path);
    };
});
// The stored copy's length in bytes (one a character), -1 when there is none; a storage the
// browser refuses is reported on the page.
EM_JS(int, page_stored_length, (), {
    const stored = Module.readStoredSettings();
    if (!stored.ok) Module.storageUnavailable();
    Module.storedText = stored.ok ? stored.text : null;
    return Module.storedText === null ? -1 : Module.storedText.length;
});
EM_JS(void, page_stored_copy, (char* out), {
    const text = Module.storedText;
    for (let i = 0; i < text.length; ++i) HEAPU8[out + i] = text.charCodeAt(i) & 255;
    Module.storedText = null;
});
EM_JS(void, page_settings_unusable, (), { Module.settingsUnusable(); });

}  // namespace

namespace webhost {

void startStorage() {
    chdir(kGameFolder);
    page_storage_start();
}

std::optional<std::string> storedSettings() {
    const int length = page_stored_length();
    if (length < 0) return std::nullopt;
    std::string bytes(static_cast<size_t>(length), '\0');
    page_stored_copy(bytes.data());
    return bytes;
}

void reportUnusableSettings() { page_settings_unusable(); }

}  // namespace webhost
