#pragma once
// Shared helpers of the screen tests: surfaces, fonts, picture files and golden images.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "machine/display.h"
#include "support/harness.h"
#include "ui/text.h"

// The folder of the checked-in golden pictures.
std::filesystem::path goldenFolder();

// A fresh surface on the heap (it is 300 KB).
std::unique_ptr<pc::Display> makeDisplay(int colour = 0);
// Every pixel a fixed pseudo-random colour, so an untouched pixel is told from a redrawn one.
void fillNoise(pc::Display& d, uint32_t seed);
// The 640x480 block of a surface as it stood (for comparing before and after).
bool sameSurface(const pc::Display& a, const pc::Display& b);

// A font of blank glyphs that lives for the whole test run, set as the font reference.
FontTable& useBlankFont();
// The delivered "wuppika.fnt", loaded once and set as the font reference.
void useDeliveredFont();

// Tests that draw from glyphs of their own making; the blank font is back afterwards even when an
// assertion ends the test early.
class OwnFontTest : public ::testing::Test {
   protected:
    void TearDown() override { useBlankFont(); }
    void setGlyph(int code, int row, uint8_t bits) { font.bytes[16 * code + row] = bits; }
    FontTable& font = useBlankFont();
};

// An ImageBlock of the given size whose pixel (x, y) has the colour pixel(x, y).
ImageBlock makeBlock(int width, int height, const std::function<int(int, int)>& pixel);
// Writes a container file holding the payload.
void writeContainer(const ScratchDir& dir, const std::string& name, const std::vector<uint8_t>& payload);
// The fixture background tile and stop sign of the golden screens, as files in the scratch directory.
void writeFixturePictures(const ScratchDir& dir);
// The fixture tile's colour at a pixel of the tile.
int fixtureTilePixel(int x, int y);

// Writes the surface as a PNG into the screens folder (WUPPIKA_SCREENS_DIR, else build/screens); returns its path.
std::string saveScreenPng(const pc::Display& d, const std::string& name);
// Compares the surface with the checked-in picture tests/golden/NAME.png. When they differ, the
// screens folder gets NAME.actual.png and NAME.diff.png (differing pixels light red, the rest dimmed)
// and the failure says how many pixels differ, within which rectangle, and the first of them.
// WUPPIKA_UPDATE_GOLDEN=1 writes the golden picture from the surface instead.
::testing::AssertionResult matchesGolden(const pc::Display& d, const std::string& name,
                                         const std::filesystem::path& goldenDir = goldenFolder());

// One pixel and the colour it must have.
struct PixelCheck {
    int x, y, colour;
};
// Expects every listed pixel in its colour.
void expectPixels(const pc::Display& d, std::initializer_list<PixelCheck> checks);

// Tests over the machine state with the delivered font and the fixture pictures in a scratch directory.
class ScreenFilesTest : public ::testing::Test {
   protected:
    void SetUp() override;
    void TearDown() override;
    ScratchDir dir;
};
