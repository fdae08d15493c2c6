/*
 * Parses both PSF font formats from memory into a PsfFont and answers glyph lookups on it.
 * parsePsf picks the format by its leading bytes, and the format's reader then takes header, glyph
 * bitmaps and optional Unicode table in file order through one shared Reader. The table is read
 * last because its entries carry no glyph number: the nth entry belongs to glyph n. Malformed or
 * short input ends in a ToolError bearing the font's name.
 */
#include "convert/psf.h"

namespace {

constexpr uint8_t kPsf1Magic[2] = {0x36, 0x04};
constexpr uint8_t kPsf2Magic[4] = {0x72, 0xB5, 0x4A, 0x86};
constexpr uint8_t kPsf1Mode512 = 0x01;
constexpr uint8_t kPsf1ModeHasTable = 0x02;
constexpr uint8_t kPsf1ModeHasSequences = 0x04;
constexpr uint32_t kPsf2HasTable = 0x01;
constexpr uint16_t kPsf1Separator = 0xFFFF;
constexpr uint16_t kPsf1SequenceStart = 0xFFFE;
constexpr uint8_t kPsf2Separator = 0xFF;
constexpr uint8_t kPsf2SequenceStart = 0xFE;

// A forward cursor over bytes it does not own, so the data must outlive it. pos_ never passes the
// end, which keeps the subtractions in need and take from wrapping below zero.
class Reader {
public:
    Reader(std::span<const uint8_t> bytes, const std::string& name) : bytes_(bytes), name_(name) {}

    [[noreturn]] void fault(const std::string& what) const { throw ToolError(name_ + ": " + what); }
    size_t size() const { return bytes_.size(); }
    void seek(size_t pos) {
        if (pos > bytes_.size()) fault("header size past the end of the file");
        pos_ = pos;
    }
    uint8_t byte() {
        need(1);
        return bytes_[pos_++];
    }
    uint16_t word() {
        need(2);
        // Low byte first: 0x34 0x12 reads as 0x1234.
        const uint16_t v = static_cast<uint16_t>(bytes_[pos_] | bytes_[pos_ + 1] << 8);
        pos_ += 2;
        return v;
    }
    uint32_t dword() {
        need(4);
        uint32_t v = 0;
        // Starts at the highest byte, since the file stores the lowest first.
        for (int i = 3; i >= 0; --i) v = v << 8 | bytes_[pos_ + static_cast<size_t>(i)];
        pos_ += 4;
        return v;
    }
    std::vector<uint8_t> take(size_t n, const char* what) {
        // Checked before the copy is allocated, so a large count in a short file fails here.
        if (bytes_.size() - pos_ < n) fault(std::string("file ends inside the ") + what);
        std::vector<uint8_t> out(bytes_.begin() + static_cast<long>(pos_), bytes_.begin() + static_cast<long>(pos_ + n));
        pos_ += n;
        return out;
    }

private:
    void need(size_t n) const {
        if (bytes_.size() - pos_ < n) fault("file ends inside the Unicode table");
    }
    std::span<const uint8_t> bytes_;
    std::string name_;
    size_t pos_ = 0;
};

bool startsWith(std::span<const uint8_t> bytes, std::span<const uint8_t> magic) {
    if (bytes.size() < magic.size()) return false;
    for (size_t i = 0; i < magic.size(); ++i)
        if (bytes[i] != magic[i]) return false;
    return true;
}

// The first glyph that lists a code point keeps it.
void mapCodePoint(PsfFont& font, char32_t codePoint, int glyph) { font.glyphOfCodePoint.emplace(codePoint, glyph); }

// One UTF-8 encoded code point; the lead byte is already read.
char32_t utf8CodePoint(Reader& in, uint8_t lead) {
    int more = 0;
    char32_t cp = 0;
    if (lead < 0x80) return lead;
    // The lead byte's high bits tell how many bytes follow. For example, 0xC3 0xB8 gives 3 << 6 |
    // 0x38 = 0xF8.
    if ((lead & 0xE0) == 0xC0) { more = 1; cp = lead & 0x1F; }
    else if ((lead & 0xF0) == 0xE0) { more = 2; cp = lead & 0x0F; }
    else if ((lead & 0xF8) == 0xF0) { more = 3; cp = lead & 0x07; }
    else in.fault("bad UTF-8 in the Unicode table");
    for (int i = 0; i < more; ++i) {
        const uint8_t b = in.byte();
        if ((b & 0xC0) != 0x80) in.fault("bad UTF-8 in the Unicode table");
        cp = cp << 6 | (b & 0x3F);
    }
    return cp;
}

// Per glyph: single code points, then optional sequences (combined characters, not used here), then 0xFFFF.
void readPsf1Table(Reader& in, PsfFont& font) {
    for (int glyph = 0; glyph < font.glyphCount; ++glyph) {
        bool inSequence = false;
        // Once a sequence starts, the rest of the entry is skipped: 0x41, 0xFFFE, 0x65, 0x301,
        // 0xFFFF maps only 0x41.
        for (uint16_t v = in.word(); v != kPsf1Separator; v = in.word()) {
            if (v == kPsf1SequenceStart) inSequence = true;
            else if (!inSequence) mapCodePoint(font, v, glyph);
        }
    }
}

// As in PSF1, in UTF-8, with 0xFE starting the sequences and 0xFF ending a glyph's entry.
void readPsf2Table(Reader& in, PsfFont& font) {
    for (int glyph = 0; glyph < font.glyphCount; ++glyph) {
        bool inSequence = false;
        // Neither marker byte can occur in valid UTF-8, so testing for them before decoding is
        // unambiguous.
        for (uint8_t b = in.byte(); b != kPsf2Separator; b = in.byte()) {
            if (b == kPsf2SequenceStart) {
                inSequence = true;
                continue;
            }
            // Decoded even inside a sequence, so that the reader stays on a code point boundary.
            const char32_t cp = utf8CodePoint(in, b);
            if (!inSequence) mapCodePoint(font, cp, glyph);
        }
    }
}

PsfFont readPsf1(Reader& in) {
    if (in.size() < 4) in.fault("file ends inside the header");
    in.seek(2);
    const uint8_t mode = in.byte();
    PsfFont font;
    font.width = 8;
    font.height = in.byte();
    font.bytesPerRow = 1;
    font.glyphCount = (mode & kPsf1Mode512) ? 512 : 256;
    if (font.height == 0) in.fault("glyph height 0");
    font.glyphs = in.take(static_cast<size_t>(font.glyphCount) * static_cast<size_t>(font.height), "glyphs");
    // Either flag means a table follows the glyphs.
    if (mode & (kPsf1ModeHasTable | kPsf1ModeHasSequences)) readPsf1Table(in, font);
    return font;
}

PsfFont readPsf2(Reader& in) {
    if (in.size() < 32) in.fault("file ends inside the header");
    in.seek(4);
    in.dword();  // version: every known one has this layout
    const uint32_t headerSize = in.dword();
    // A longer header is accepted; the glyphs are found through headerSize, not at byte 32.
    if (headerSize < 32) in.fault("header shorter than its own fields");
    const uint32_t flags = in.dword();
    const uint32_t count = in.dword();
    const uint32_t glyphBytes = in.dword();
    const uint32_t height = in.dword();
    const uint32_t width = in.dword();
    // These limits come before the casts to int and the size products. A glyph takes at most 256 *
    // 32 = 8192 bytes, so no product below overflows.
    if (width == 0 || height == 0 || width > 256 || height > 256) in.fault("glyph size out of range");
    if (count == 0 || count > 65536) in.fault("glyph count out of range");
    PsfFont font;
    font.width = static_cast<int>(width);
    font.height = static_cast<int>(height);
    // Rows are padded to whole bytes: width 12 takes 2.
    font.bytesPerRow = (font.width + 7) / 8;
    font.glyphCount = static_cast<int>(count);
    if (glyphBytes != static_cast<uint32_t>(font.height * font.bytesPerRow)) in.fault("glyph size does not match width and height");
    in.seek(headerSize);
    font.glyphs = in.take(static_cast<size_t>(count) * glyphBytes, "glyphs");
    if (flags & kPsf2HasTable) readPsf2Table(in, font);
    return font;
}

}  // namespace

// The result holds its own copy of the glyphs, so the input bytes may go once this returns.
PsfFont parsePsf(std::span<const uint8_t> bytes, const std::string& name) {
    Reader in(bytes, name);
    if (startsWith(bytes, kPsf2Magic)) return readPsf2(in);
    if (startsWith(bytes, kPsf1Magic)) return readPsf1(in);
    in.fault("not a PSF font (gzip-compressed fonts must be unpacked first)");
}

// The view points into the font and lasts only while its glyphs stay unchanged. The index must be
// from 0 to glyphCount - 1. In an 8x16 font, glyph 2 is bytes 32 to 47.
std::span<const uint8_t> glyphRows(const PsfFont& font, int index) {
    const size_t size = static_cast<size_t>(font.height * font.bytesPerRow);
    return std::span<const uint8_t>(font.glyphs).subspan(static_cast<size_t>(index) * size, size);
}

// Gives -1 for an unmapped code point, and so for every one when the font had no table.
int glyphFor(const PsfFont& font, char32_t codePoint) {
    const auto it = font.glyphOfCodePoint.find(codePoint);
    return it == font.glyphOfCodePoint.end() ? -1 : it->second;
}
