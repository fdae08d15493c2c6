// The picture: the surface through the palette onto a 640x480 canvas, which the page scales
// sharply (image-rendering: pixelated). Only the rectangle that changed since the last present
// is converted and put.
#include <emscripten.h>

#include <array>
#include <cstring>
#include <vector>

#include "machine/clock.h"
#include "machine/display.h"
#include "machine/mouse.h"
#include "platform/sdl/host_logic.h"
#include "platform/web/web_internal.h"

namespace {

struct Canvas {
    const Display* display = nullptr;
    std::array<uint8_t, kScreenWidth * kScreenHeight> shown{};  // the indices the canvas shows
    bool valid = false;
    uint32_t revision = 0;
    int pointer = -1;  // -1 unknown, 0 hidden, 1 shown
    std::vector<uint8_t> rgba = std::vector<uint8_t>(kScreenWidth * kScreenHeight * 4, 255);
};

Canvas canvas;

struct Changed {
    int x1 = kScreenWidth, y1 = kScreenHeight, x2 = -1, y2 = -1;
    bool any() const { return x2 >= 0; }
};

// The bounding box of the pixels that differ from what the canvas shows.
Changed changedBox(const Display& d) {
    Changed c;
    for (int y = 0; y < kScreenHeight; ++y) {
        const uint8_t* now = d.pixels.data() + y * kScreenWidth;
        const uint8_t* old = canvas.shown.data() + y * kScreenWidth;
        if (canvas.valid && std::memcmp(now, old, kScreenWidth) == 0) continue;
        int left = 0;
        int right = kScreenWidth - 1;
        if (canvas.valid) {
            while (now[left] == old[left]) ++left;
            while (now[right] == old[right]) --right;
        }
        c.x1 = std::min(c.x1, left);
        c.x2 = std::max(c.x2, right);
        c.y1 = std::min(c.y1, y);
        c.y2 = y;
    }
    return c;
}

void convert(const Display& d, const Changed& c) {
    for (int y = c.y1; y <= c.y2; ++y) {
        for (int x = c.x1; x <= c.x2; ++x) {
            const uint32_t rgb = kPalette[d.pixels[y * kScreenWidth + x] & 15];
            uint8_t* p = canvas.rgba.data() + (y * kScreenWidth + x) * 4;
            p[0] = static_cast<uint8_t>(rgb >> 16);
            p[1] = static_cast<uint8_t>(rgb >> 8);
            p[2] = static_cast<uint8_t>(rgb);
        }
        std::memcpy(canvas.shown.data() + y * kScreenWidth, d.pixels.data() + y * kScreenWidth, kScreenWidth);
    }
}

// The rectangle of the RGBA buffer onto the canvas; t (game microseconds) is noted for tests.
EM_JS(void, page_put, (const uint8_t* rgba, int x, int y, int w, int h, double t), {
    const image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, rgba, 640 * 480 * 4), 640, 480);
    Module.screenContext.putImageData(image, 0, 0, x, y, w, h);
    Module.shownAt = t;
    Module.framesShown = (Module.framesShown || 0) + 1;
});
EM_JS(void, page_pointer, (int shown), { Module.showPointer(shown !== 0); });
EM_JS(void, page_fit, (), { Module.fit(); });

}  // namespace

namespace webhost {

void attachSurface(const Display* d) {
    canvas.display = d;
    canvas.valid = false;
    canvas.pointer = -1;
}

void present(int64_t t) {
    if (!canvas.display) return;
    const Display& d = *canvas.display;
    if (!canvas.valid || d.revision != canvas.revision) {
        const Changed c = changedBox(d);
        if (c.any()) {
            convert(d, c);
            page_put(canvas.rgba.data(), c.x1, c.y1, c.x2 - c.x1 + 1, c.y2 - c.y1 + 1, static_cast<double>(t));
        }
        canvas.valid = true;
        canvas.revision = d.revision;
    }
    const int pointer = mousePointerShown() ? 1 : 0;
    if (pointer != canvas.pointer) page_pointer(pointer);
    canvas.pointer = pointer;
}

void fitCanvas() { page_fit(); }

}  // namespace webhost

// The canvas's size in device pixels for a stage of w x h device pixels, by the desktop's rule;
// the page calls it whenever the stage changes size.
extern "C" EMSCRIPTEN_KEEPALIVE int wuppika_fit_width(int w, int h) { return sdlhost::fitSurface(w, h).w; }
