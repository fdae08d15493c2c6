// The settings reader on any bytes: it ends with its message or gives four texts that the game
// writes and reads back unchanged, also after the settings dialog has shown them.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "machine/display.h"
#include "machine/failure.h"
#include "hosts/headless/headless.h"
#include "settings/settings.h"
#include "settings/settings_dialog.h"

namespace {

bool sameSettings(const GameSettings& a, const GameSettings& b) { return formatSettings(a) == formatSettings(b); }

// Texts that a written file gives back as they are. The reader skips blanks before a value and a
// byte-order mark at the very start, so a text that begins with either comes back without it, and
// it names a file that begins with a UTF-16 mark as no text (the dialog writes the numbers as
// digits; only an operations text after a dropped line feed, " +", can begin with a blank).
bool writable(const GameSettings& s) {
    for (const char* mark : {"\xEF\xBB\xBF", "\xFF\xFE", "\xFE\xFF"})
        if (s.pauseTicks.text().starts_with(mark)) return false;
    for (const std::string* text :
         {&s.pauseTicks.text(), &s.visibleTicks.text(), &s.operations.text(), &s.numberRange.text()})
        if (text->starts_with(' ')) return false;
    return true;
}

// Written to the file and read back through the real file operations.
GameSettings throughTheFile(const GameSettings& s) {
    if (!writeSettingsFile(s).saved) broken("the settings could not be saved");
    return readSettingsFile();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    enterScratchFolder();
    headless::reset();
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    GameSettings s;
    try {
        s = parseSettings(bytes);
    } catch (const FatalError& e) {
        if (!e.message.starts_with("Eingabe nach Dateiende: ") && !e.message.starts_with("Keine Textdatei: "))
            broken("an unexpected reading failure");
        return 0;
    }
    writeWholeFile(kSettingsFileName, data, size);
    if (!sameSettings(readSettingsFile(), s)) broken("the file reads otherwise than its bytes");
    for (const std::string* text :
         {&s.pauseTicks.text(), &s.visibleTicks.text(), &s.operations.text(), &s.numberRange.text()})
        (void)integerOfText(*text);
    if (writable(s) && !sameSettings(throughTheFile(s), s)) broken("written settings read back otherwise");

    // The dialog shows the values and turns the numbers into their plain texts; those survive a
    // write and a read unchanged whatever the file held.
    static const auto display = std::make_unique<pc::Display>();
    makeNumbersPlain(s);
    drawSettingsValues(*display, s, 10, 85);
    if (writable(s) && !sameSettings(throughTheFile(s), s)) broken("the dialog's settings read back otherwise");
    return 0;
}
