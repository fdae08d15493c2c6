// Renders the source pictures for judging by eye, drawn by the game's own code where the game draws them:
//   pictures.png     every picture enlarged three times, with its name;
//   background.png   the tiled playfield with fog blobs of missed icons;
//   icons.png        all twenty icons over the tiled background and the fog, as they stand out in play;
//   game_screen.png  the whole game screen with an icon, fog and the stop sign in its panel;
//   intro_screen.png the introduction screen, whose closing line is drawn on the background.
// Usage: wuppika_contact_sheet PICTURES_DIR OUT_DIR
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/file_bytes.h"
#include "convert/container_write.h"
#include "convert/image_pack.h"
#include "convert/xpm.h"
#include "hosts/headless/headless.h"
#include "machine/container.h"
#include "machine/display.h"
#include "machine/failure.h"
#include "png/png_write.h"
#include "ui/builtin_fonts.h"
#include "ui/game_screen.h"
#include "ui/info_screens.h"
#include "ui/text.h"

namespace fs = std::filesystem;

namespace {

constexpr int kScale = 3;
constexpr int kGap = 20;
constexpr int kLabelHeight = 24;  // the 8x8 font doubled, and a little air
constexpr int kSheetWidth = 5 * (59 * kScale + kGap) + kGap;
constexpr uint8_t kSheetGround = 8;
constexpr uint8_t kLabelColour = 15;

struct Named {
    std::string name;
    XpmImage image;
};

// The pictures in the order the game numbers them, then the stop sign and the background tile.
std::vector<Named> readPictures(const fs::path& dir) {
    std::vector<Named> pictures;
    for (int n = 1; n <= 20; ++n) pictures.push_back({"wuppi" + std::to_string(n), {}});
    pictures.push_back({"stop", {}});
    pictures.push_back({"hgb24", {}});
    for (auto& p : pictures) p.image = readXpm(dir / (p.name + ".xpm"));
    return pictures;
}

// A canvas of palette indices of any size (the surface is fixed at 640x480).
struct Canvas {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;

    void put(int x, int y, uint8_t colour) {
        if (x >= 0 && y >= 0 && x < width && y < height) pixels[static_cast<size_t>(y) * width + x] = colour;
    }
};

void drawLabel(Canvas& c, const std::string& text, int x, int y) {
    for (size_t i = 0; i < text.size(); ++i) {
        const int code = static_cast<unsigned char>(text[i]) & 0x7F;
        for (int row = 0; row < 8; ++row)
            for (int col = 0; col < 8; ++col)
                if (kBuiltinFont8x8[static_cast<size_t>(code) * 8 + row] & (0x80 >> col))
                    for (int k = 0; k < 4; ++k)
                        c.put(x + static_cast<int>(i) * 16 + col * 2 + k % 2, y + row * 2 + k / 2, kLabelColour);
    }
}

void drawEnlarged(Canvas& c, const XpmImage& image, int x0, int y0) {
    for (int y = 0; y < image.height * kScale; ++y)
        for (int x = 0; x < image.width * kScale; ++x)
            c.put(x0 + x, y0 + y, xpmPixel(image, x / kScale, y / kScale));
}

// Shelf layout: left to right, a new row when the next picture does not fit.
void writePictureSheet(const std::vector<Named>& pictures, const fs::path& out) {
    std::vector<std::pair<int, int>> places;
    int x = kGap, y = kGap, rowHeight = 0;
    for (const auto& p : pictures) {
        const int w = std::max(p.image.width * kScale, static_cast<int>(p.name.size()) * 16);
        if (x + w > kSheetWidth - kGap && x > kGap) {
            x = kGap;
            y += rowHeight + kGap;
            rowHeight = 0;
        }
        places.emplace_back(x, y);
        x += w + kGap;
        rowHeight = std::max(rowHeight, p.image.height * kScale + kLabelHeight);
    }
    Canvas c{kSheetWidth, y + rowHeight + kGap, {}};
    c.pixels.assign(static_cast<size_t>(c.width) * c.height, kSheetGround);
    for (size_t i = 0; i < pictures.size(); ++i) {
        drawEnlarged(c, pictures[i].image, places[i].first, places[i].second);
        drawLabel(c, pictures[i].name, places[i].first, places[i].second + pictures[i].image.height * kScale + 6);
    }
    writeFileBytes(out, encodePngPalette16(c.width, c.height, c.pixels));
}

// A scratch directory made the current one, holding the picture files the game reads; removed at the end.
class GameFiles {
   public:
    explicit GameFiles(const std::vector<Named>& pictures) : previous_(fs::current_path()) {
        std::string pattern = (fs::temp_directory_path() / "wuppika_contact_sheet_XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw ToolError("cannot make a scratch directory in " + pattern);
        dir_ = pattern;
        for (const auto& p : pictures) {
            const std::string suffix = p.name == "stop" ? ".ega" : p.name == "hgb24" ? ".bld" : ".ico";
            const auto block = packImageBlock(p.image.width, p.image.height, p.image.pixels);
            writeFileBytes(dir_ / (p.name + suffix), containerBytes(block));
        }
        fs::current_path(dir_);
    }
    ~GameFiles() {
        std::error_code ignored;
        fs::current_path(previous_, ignored);
        fs::remove_all(dir_, ignored);
    }
    GameFiles(const GameFiles&) = delete;
    GameFiles& operator=(const GameFiles&) = delete;

   private:
    fs::path previous_;
    fs::path dir_;
};

// A fog blob as the game leaves it after a missed icon.
void drawFog(pc::Display& d, int cx, int cy) {
    for (int r = 1; r <= 50; ++r) drawCircle(d, cx, cy, r, Colour::LightGrey);
}

void save(const pc::Display& d, const fs::path& path) {
    if (!writeDisplayPng(d, path)) throw ToolError("cannot write " + path.string());
}

void writeScreens(const fs::path& out) {
    static FontTable font;
    loadContainer((fs::path(WUPPIKA_RUN_DIR) / "wuppika.fnt").string(), font.bytes);
    headless::reset();
    setFontReference(font);
    auto d = std::make_unique<pc::Display>();

    drawBackground(*d, "hgb24.bld");
    for (auto [x, y] : {std::pair{90, 160}, {330, 300}, {560, 200}, {250, 130}}) drawFog(*d, x, y);
    save(*d, out / "background.png");

    for (int n = 1; n <= 20; ++n)
        loadImageFile(*d, "wuppi" + std::to_string(n) + ".ico", 6 + 63 * ((n - 1) % 10), n <= 10 ? 80 : 300);
    save(*d, out / "icons.png");

    int16_t score = 42;
    drawGameScreen(*d, score);
    drawFog(*d, 470, 330);
    drawFog(*d, 140, 250);
    loadImageFile(*d, "wuppi7.ico", 300, 170);
    save(*d, out / "game_screen.png");

    headless::typeKey(100, " ");
    showIntroScreen(*d);
    save(*d, out / "intro_screen.png");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s PICTURES_DIR OUT_DIR\n", argv[0]);
        return 2;
    }
    try {
        const fs::path out = fs::absolute(argv[2]);
        fs::create_directories(out);
        const auto pictures = readPictures(argv[1]);
        writePictureSheet(pictures, out / "pictures.png");
        GameFiles files(pictures);
        writeScreens(out);
    } catch (const ToolError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    } catch (const FatalError& e) {
        std::fprintf(stderr, "%s\n", e.message.c_str());
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
