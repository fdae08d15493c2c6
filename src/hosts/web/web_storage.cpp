// The settings file in the browser's storage: the game reads and writes "wuppika.set" in its
// folder as everywhere; the page fills that file from the storage at the start and keeps every
// version the game saves. Without storage the values hold for this visit, and the page says so.
#include <emscripten.h>

#include <unistd.h>

#include "hosts/web/web_internal.h"

namespace {

// The game's folder: the delivered files are preloaded there.
constexpr const char* kGameFolder = "/play";

// A saved version replaces the delivered file; the game saves by renaming a new file over the old
// one, or by writing it in place.
EM_JS(void, page_storage_start, (), {
    const stored = Module.readStoredSettings();
    if (!stored.ok) {
        Module.storageUnavailable();
    } else if (stored.text !== null) {
        const bytes = new Uint8Array(stored.text.length);
        for (let i = 0; i < bytes.length; ++i) bytes[i] = stored.text.charCodeAt(i) & 255;
        FS.writeFile("wuppika.set", bytes);
    }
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

}  // namespace

namespace webhost {

void startStorage() {
    chdir(kGameFolder);
    page_storage_start();
}

}  // namespace webhost
