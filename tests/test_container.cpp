/*
 * Checks how a picture container is read, first as raw bytes through loadContainer and then as a
 * drawing through loadImageFile. The tests build a file in memory with container(), write it into
 * a ScratchDir under a plain name and load it by that name. The loadContainer tests start from
 * buffers filled with a marker byte, so they can tell copied bytes from untouched ones. The
 * picture tests pack real blocks, draw them on a pc::Display and read pixels back. They also watch
 * the headless host's pointer, because a load must leave it as it found it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "convert/image_pack.h"
#include "hosts/headless/headless.h"
#include "machine/container.h"
#include "machine/display.h"
#include "machine/mouse.h"
#include "support/harness.h"

namespace {

// A container file: tag, segment, offset and length words, then the payload as given.
std::string container(uint16_t length, const std::string& payload, uint8_t tag = 0xFD, uint16_t segment = 0xA000,
                      uint16_t offset = 0) {
    // The header comes to 7 bytes: one tag byte and three words, each low byte first. The length
    // is passed separately from the payload so that a test can make the two disagree.
    std::string out;
    out += static_cast<char>(tag);
    for (uint16_t word : {segment, offset, length}) {
        out += static_cast<char>(word & 0xFF);
        out += static_cast<char>(word >> 8);
    }
    return out + payload;
}

// n must not exceed v.size(), because the end iterator is formed without a check.
std::string bytesOf(const std::vector<uint8_t>& v, size_t n) { return std::string(v.begin(), v.begin() + n); }

// The payloads in the buffer tests are plain ASCII, so this value cannot be mistaken for a copied
// byte.
constexpr uint8_t kUntouched = 0xEE;

TEST(Container, CopiesThePayloadWhateverTheTagAndAddress) {
    ScratchDir dir;
    struct Case {
        uint8_t tag;
        uint16_t segment, offset;
    };
    // Segment and offset vary along with the tag, and the result must stay the same: 5 bytes at
    // the start of the buffer. An offset of 0xFFFF therefore must not shift where the payload
    // lands.
    for (const Case& c : {Case{0xFD, 0xA000, 0}, Case{0x00, 0x1234, 0xFFFF}, Case{0xFE, 0, 7}}) {
        SCOPED_TRACE(int{c.tag});
        dir.writeFile("pic.ico", container(5, "ABCDE", c.tag, c.segment, c.offset));
        std::vector<uint8_t> buffer(10, kUntouched);
        EXPECT_EQ(loadContainer("pic.ico", buffer), 5u);
        EXPECT_EQ(bytesOf(buffer, 5), "ABCDE");
        EXPECT_EQ(buffer[5], kUntouched);
    }
}

TEST(Container, CopiesNoMoreThanTheHeaderTheFileOrTheBufferAllow) {
    ScratchDir dir;
    struct Case {
        const char* name;
        std::string file;
        size_t bufferSize;
        std::string copied;
    };
    // The copied count is the smallest of three limits: the length word, the bytes after the
    // header and the buffer size. In the last case the length is 0x0102 = 258. Read with its bytes
    // swapped it would be 513, and the 4 bytes of "rest" would be copied too.
    const Case cases[] = {
        {"payload longer than the buffer", container(8, "12345678"), 5, "12345"},
        {"file shorter than its header says", container(300, "xyz"), 10, "xyz"},
        {"bytes beyond the header's length ignored", container(2, "abcdef"), 10, "ab"},
        {"length 0", container(0, "abc"), 10, ""},
        {"header only", container(4, ""), 10, ""},
        {"empty buffer", container(3, "abc"), 0, ""},
        {"large length word read little-endian", container(0x0102, std::string(0x0102, 'q') + "rest"), 0x200,
         std::string(0x0102, 'q')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dir.writeFile("data.bin", c.file);
        // The buffer is a window into a larger one, so a write past its end shows.
        std::vector<uint8_t> storage(c.bufferSize + 4, kUntouched);
        const size_t n = loadContainer("data.bin", std::span<uint8_t>(storage).first(c.bufferSize));
        EXPECT_EQ(n, c.copied.size());
        EXPECT_EQ(bytesOf(storage, c.copied.size()), c.copied);
        for (size_t i = c.copied.size(); i < storage.size(); ++i) EXPECT_EQ(storage[i], kUntouched) << i;
    }
}

TEST(Container, FileShorterThanTheHeaderCopiesNothing) {
    ScratchDir dir;
    using namespace std::string_literals;
    // The s suffix keeps the embedded zero bytes, which a plain C string would end at. The longest
    // case is 6 bytes, one short of a full header.
    for (const std::string& bytes : {""s, "\xFD"s, "\xFD\0\xA0\0\0\x05"s}) {
        SCOPED_TRACE(bytes.size());
        dir.writeFile("short.ega", bytes);
        std::vector<uint8_t> buffer(8, kUntouched);
        EXPECT_EQ(loadContainer("short.ega", buffer), 0u);
        EXPECT_EQ(buffer, std::vector<uint8_t>(8, kUntouched));
    }
}

TEST(Container, FailuresNameTheFile) {
    ScratchDir dir;
    // A directory under the requested name exists but cannot be read as a file, so it has to give
    // a different message from the missing file.
    std::filesystem::create_directory(dir.path() / "hgb24.bld");
    struct Case {
        const char* name;
        std::string message;
    };
    const Case cases[] = {
        {"wuppi7.ico", "Datei nicht gefunden: wuppi7.ico"},
        {"hgb24.bld", "Lesefehler: hgb24.bld (Ordner statt Datei)"},
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> buffer(16);
        EXPECT_EQ(failureMessage([&] { loadContainer(c.name, buffer); }), c.message);
    }
}

// ---- pictures ----

class PictureFile : public testing::Test {
protected:
    void SetUp() override { headless::reset(); }
    ScratchDir dir;
    std::unique_ptr<pc::Display> d = std::make_unique<pc::Display>();
};

// A width x height block whose every pixel has the given colour.
std::string solidBlock(int width, int height, int colour) {
    const std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height), static_cast<uint8_t>(colour));
    const ImageBlock block = packImageBlock(width, height, pixels);
    return std::string(block.begin(), block.end());
}

TEST_F(PictureFile, SmallerPictureLeavesTheRestOfTheIconRectangle) {
    // The block covers x 575 to 584 and y 330 to 332. The rest of the 59 x 85 area must keep
    // colour 6, as must the column just left of it.
    const std::string block = solidBlock(10, 3, 12);
    dir.writeFile("wuppi3.ico", container(static_cast<uint16_t>(block.size()), block));
    d->pixels.fill(6);
    loadImageFile(*d, "wuppi3.ico", 575, 330);
    for (int y = 330; y < 330 + 85; ++y)
        for (int x = 575; x < 575 + 59; ++x)
            EXPECT_EQ(pixelAt(*d, x, y), (x < 585 && y < 333) ? 12 : 6) << x << "," << y;
    EXPECT_EQ(pixelAt(*d, 574, 330), 6);
}

TEST_F(PictureFile, APictureWithoutItsWholeBlockEndsWithAReadFailureAndDrawsNothing) {
    using namespace std::string_literals;
    const std::string block = solidBlock(8, 4, 15);  // 4 + 4 rows of 4 planes of 1 byte: 20 bytes
    struct Case {
        const char* name;
        std::string file;
        std::string message;
    };
    // The total in each message is the 7 header bytes plus what the picture needs: 7 + 20 = 27
    // once the size words are known, and 7 + 4 = 11 while they are not. The available count is
    // capped by the length word too, so a header promising 12 gives 7 + 12 = 19 although all 27
    // bytes are in the file.
    const Case cases[] = {
        {"two of four rows", container(static_cast<uint16_t>(block.size()), block.substr(0, 4 + 2 * 4)),
         "Lesefehler: stop.ega (zu kurz: 19 von 27 Bytes)"},
        {"a header promising less than the block", container(12, block), "Lesefehler: stop.ega (zu kurz: 19 von 27 Bytes)"},
        {"the last byte missing", container(20, block.substr(0, 19)), "Lesefehler: stop.ega (zu kurz: 26 von 27 Bytes)"},
        {"no size words", container(2, "\x08\0"s), "Lesefehler: stop.ega (zu kurz: 9 von 11 Bytes)"},
        {"half a header", "\xFD\0\xA0"s, "Lesefehler: stop.ega (zu kurz: 3 von 11 Bytes)"},
        {"empty file", "", "Lesefehler: stop.ega (zu kurz: 0 von 11 Bytes)"},
        {"no pixels", container(4, "\0\0\0\0"s), "Lesefehler: stop.ega (leeres Bild)"},
        {"no rows", container(4, "\x08\0\0\0"s), "Lesefehler: stop.ega (leeres Bild)"},
        {"no columns", container(8, "\0\0\x04\0\0\0\0\0"s), "Lesefehler: stop.ega (leeres Bild)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dir.writeFile("stop.ega", c.file);
        d->pixels.fill(6);
        EXPECT_EQ(failureMessage([&] { loadImageFile(*d, "stop.ega", 374, 428); }), c.message);
        // Two complete rows are present in the first case, yet not even those may appear, so the
        // size check has to come before any drawing.
        EXPECT_TRUE(std::all_of(d->pixels.begin(), d->pixels.end(), [](uint8_t p) { return p == 6; }));
    }
    // The whole block, and bytes beyond it, draw.
    dir.writeFile("stop.ega", container(static_cast<uint16_t>(block.size() + 3), block + "xyz"));
    loadImageFile(*d, "stop.ega", 374, 428);
    EXPECT_EQ(pixelAt(*d, 381, 431), 15);
}

TEST_F(PictureFile, ABlockLargerThanTheBufferNeedsOnlyWhatTheBufferHolds) {
    // 640x480 would be 153,604 bytes; the file holds 121 rows (38,724 bytes), more than the picture
    // buffer's 38,416.
    std::string block = solidBlock(640, 121, 3);
    // Bytes 2 and 3 are the block's height word. Overwriting 121 with 480 makes the block claim
    // far more rows than follow.
    block[2] = static_cast<char>(480 & 0xFF);
    block[3] = static_cast<char>(480 >> 8);
    dir.writeFile("wuppi1.ico", container(static_cast<uint16_t>(block.size()), block));
    loadImageFile(*d, "wuppi1.ico", 0, 0);
    EXPECT_EQ(pixelAt(*d, 639, 0), 3);
    // A row takes 4 x 80 = 320 bytes, so after the 4 size bytes the buffer holds 120 whole rows,
    // and row 119 is the last of them.
    EXPECT_EQ(pixelAt(*d, 639, 119), 3);
}

TEST_F(PictureFile, HidesAndShowsThePointerInPairs) {
    const std::string block = solidBlock(4, 4, 1);
    dir.writeFile("wuppi1.ico", container(static_cast<uint16_t>(block.size()), block));
    // Starting hidden catches a surplus show, and starting shown catches a missing one. The second
    // load fails because wuppi2.ico was not written, so the failure path must restore the pointer
    // as well.
    for (bool shownBefore : {true, false}) {
        SCOPED_TRACE(shownBefore);
        headless::reset();
        if (shownBefore) showMouse();
        loadImageFile(*d, "wuppi1.ico", 0, 0);
        EXPECT_EQ(headless::pointerShown(), shownBefore);
        EXPECT_EQ(failureMessage([&] { loadImageFile(*d, "wuppi2.ico", 0, 0); }), "Datei nicht gefunden: wuppi2.ico");
        EXPECT_EQ(headless::pointerShown(), shownBefore);
        // No hide is left over: one show is enough to bring the pointer up.
        showMouse();
        EXPECT_TRUE(headless::pointerShown());
    }
}

}  // namespace
