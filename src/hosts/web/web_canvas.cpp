// The picture: the surface through the palette onto a 640x480 canvas, which the page scales
// sharply (image-rendering: pixelated). Only the area drawn since the last present is converted;
// the whole picture is put.
#include <emscripten.h>

#include <algorithm>
#include <vector>

#include "machine/display.h"
#include "machine/mouse.h"
#include "hosts/common/presentation.h"
#include "hosts/web/web_internal.h"

namespace {

struct Canvas {
    pc::Display* display = nullptr;
    bool valid = false;  // false until the whole surface is on the canvas
    int pointer = -1;    // -1 unknown, 0 hidden, 1 shown
    std::vector<uint8_t> rgba = std::vector<uint8_t>(kScreenWidth * kScreenHeight * 4, 255);
};

Canvas canvas;

void convert(const pc::Display& d, const Rect& r) {
    for (int y = r.top; y <= r.bottom; ++y) {
        for (int x = r.left; x <= r.right; ++x) {
            const uint32_t rgb = kPalette[d.pixels[y * kScreenWidth + x] & 15];
            uint8_t* p = canvas.rgba.data() + (y * kScreenWidth + x) * 4;
            p[0] = static_cast<uint8_t>(rgb >> 16);
            p[1] = static_cast<uint8_t>(rgb >> 8);
            p[2] = static_cast<uint8_t>(rgb);
        }
    }
}

// The whole RGBA buffer onto the canvas; t (game microseconds) is noted for tests. Whole, not only
// the area drawn: a canvas need not keep what it was given (WebKit on a busy machine lost it: only
// the parts put afterwards matched the surface), and one given only the changed parts would go
// on showing whatever it fell back to.
EM_JS(void, page_put, (const uint8_t* rgba, double t), {
    const image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, rgba, 640 * 480 * 4), 640, 480);
    Module.screenContext.putImageData(image, 0, 0);
    Module.shownAt = t;
    Module.framesShown = (Module.framesShown || 0) + 1;
    Module.screenChanged(rgba);
});
EM_JS(void, page_pointer, (int shown), { Module.showPointer(shown !== 0); });
EM_JS(void, page_fit, (), { Module.fit(); });

}  // namespace

namespace webhost {

void attachSurface(pc::Display* d) {
    canvas.display = d;
    canvas.valid = false;
    canvas.pointer = -1;
}

void present(Micros t) {
    if (!canvas.display) return;
    pc::Display& d = *canvas.display;
    Rect r = takeDrawnArea(d);
    if (!canvas.valid) r = Rect{0, 0, kScreenWidth - 1, kScreenHeight - 1};
    r = Rect{std::max(r.left, 0), std::max(r.top, 0), std::min(r.right, kScreenWidth - 1),
             std::min(r.bottom, kScreenHeight - 1)};
    if (!isEmpty(r)) {
        convert(d, r);
        page_put(canvas.rgba.data(), static_cast<double>(t.count()));
    }
    canvas.valid = true;
    const int pointer = mousePointerShown() ? 1 : 0;
    if (pointer != canvas.pointer) page_pointer(pointer);
    canvas.pointer = pointer;
}

void fitCanvas() { page_fit(); }

}  // namespace webhost

// The canvas's size in device pixels for a stage of w x h device pixels, by the desktop's rule;
// the page calls it whenever the stage changes size.
extern "C" EMSCRIPTEN_KEEPALIVE int wuppika_fit_width(int w, int h) { return width(presentation::fitSurface(w, h)); }
