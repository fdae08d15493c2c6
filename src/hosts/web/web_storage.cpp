// The settings file and the learning record in the browser's storage: the game reads and writes
// "wuppika.set" and its record in its folder as everywhere; the page keeps every version the game
// writes, one of each for every class (the page knows the class and names the record's file).
// Without storage the files hold for this visit, and the page says so.
#include <emscripten.h>

#include <unistd.h>

#include <optional>
#include <string>

#include "hosts/web/web_internal.h"

namespace {

// The game's folder: the delivered files are preloaded there.
constexpr const char* kGameFolder = "/play";

// The record an earlier visit stored is put back first, and then every version the game writes of
// either file is stored. The game saves its settings by renaming a new file over the old one, or by
// writing it in place; it adds each line to the record while the file stays open, and bounds it at
// the start by renaming a smaller copy over it. A line is stored once the game rests (the record
// may have grown large: that work is kept out of the game's pass), and at the latest when the page
// is hidden or left.
EM_JS(void, page_storage_start, (const char* folder), {
    const place = UTF8ToString(folder) + "/";
    const record = place + Module.recordFile;
    const stored = Module.readStored("record");
    if (stored.text !== null) {
        const bytes = new Uint8Array(stored.text.length);
        for (let i = 0; i < bytes.length; ++i) bytes[i] = stored.text.charCodeAt(i) & 255;
        FS.writeFile(record, bytes);
    }
    const isSettings = (path) => path === place + "wuppika.set" || path === "wuppika.set";
    const isRecord = (path) => path === record || path === Module.recordFile;
    const saveSettings = (path) => Module.store("settings", FS.readFile(path));
    let recordWaiting = false;
    const saveRecord = () => {
        if (!recordWaiting) return;
        recordWaiting = false;
        Module.store("record", FS.readFile(record));
    };
    const recordChanged = () => {
        if (recordWaiting) return;
        recordWaiting = true;
        setTimeout(saveRecord, 0);
    };
    addEventListener("pagehide", saveRecord);
    document.addEventListener("visibilitychange", saveRecord);
    const rename = FS.rename;
    FS.rename = (from, to) => {
        rename(from, to);
        if (isSettings(to)) saveSettings(to);
        if (isRecord(to)) recordChanged();
    };
    const write = FS.write;
    FS.write = (stream, ...rest) => {
        const written = write(stream, ...rest);
        if (stream.path && isRecord(stream.path)) recordChanged();
        return written;
    };
    const close = FS.close;
    FS.close = (stream) => {
        const path = stream.path;
        const written = (stream.flags & 3) !== 0;  // opened for writing
        close(stream);
        if (path && written && isSettings(path)) saveSettings(path);
    };
});
// The stored settings' length in bytes (one a character), -1 when there are none; a storage the
// browser refuses is reported on the page.
EM_JS(int, page_stored_length, (), {
    const stored = Module.readStored("settings");
    if (!stored.ok) Module.storageUnavailable();
    Module.storedText = stored.text;
    return Module.storedText === null ? -1 : Module.storedText.length;
});
EM_JS(void, page_stored_copy, (char* out), {
    const text = Module.storedText;
    for (let i = 0; i < text.length; ++i) HEAPU8[out + i] = text.charCodeAt(i) & 255;
    Module.storedText = null;
});
EM_JS(void, page_settings_unusable, (), { Module.settingsUnusable(); });
EM_JS(int, page_record_name_length, (), { return lengthBytesUTF8(Module.recordFile); });
EM_JS(void, page_record_name, (char* out, int size), { stringToUTF8(Module.recordFile, out, size); });
EM_JS(void, page_show_report, (const char* page, int length), { Module.showReport(HEAPU8.slice(page, page + length)); });
EM_JS(void, page_report_failed, (const char* message), { Module.reportFailed(UTF8ToString(message)); });

}  // namespace

namespace webhost {

void startStorage() {
    chdir(kGameFolder);
    page_storage_start(kGameFolder);
}

std::optional<std::string> storedSettings() {
    const int length = page_stored_length();
    if (length < 0) return std::nullopt;
    std::string bytes(static_cast<size_t>(length), '\0');
    page_stored_copy(bytes.data());
    return bytes;
}

void reportUnusableSettings() { page_settings_unusable(); }

std::string recordFileName() {
    // stringToUTF8 writes a terminating zero after the name.
    std::string name(static_cast<size_t>(page_record_name_length()) + 1, '\0');
    page_record_name(name.data(), static_cast<int>(name.size()));
    name.pop_back();
    return name;
}

void showReport(const std::string& page) { page_show_report(page.data(), static_cast<int>(page.size())); }

void reportFailed(const std::string& message) { page_report_failed(message.c_str()); }

}  // namespace webhost
