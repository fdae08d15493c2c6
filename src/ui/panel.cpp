/*
 * Saves a screen rectangle on construction and writes it back on destruction, unless it was
 * forgotten or an exception is leaving the scope.
 */
#include "ui/panel.h"

#include <exception>

#include "machine/int16.h"
#include "machine/mouse.h"
#include "ui/frames.h"

namespace {

ImageBlock saveArea(const pc::Display& d, Rect a) {
    const PointerHidden hidden;
    return getBlock(d, a.left, a.top, a.right, a.bottom);
}

}  // namespace

CoveredArea::CoveredArea(pc::Display& d, Rect area)
    : d_(d), area_(area), saved_(saveArea(d, area)), exceptionsAtStart_(std::uncaught_exceptions()) {}

// Comparing with the count at the start, not with zero, still restores an area opened while
// another exception was already unwinding.
CoveredArea::~CoveredArea() {
    if (forgotten_ || std::uncaught_exceptions() > exceptionsAtStart_) return;
    const PointerHidden hidden;
    putBlock(d_, area_.left, area_.top, saved_, PutMode::Pset);
}

// If drawing throws here, the destructor still runs, because the delegated constructor has
// finished.
CoveredArea::CoveredArea(pc::Display& d, Rect area, Colour outerFill, Colour innerFill) : CoveredArea(d, area) {
    const PointerHidden hidden;
    drawBevelFrame(d, area, outerFill, Fill::Filled, Bevel::Raised);
    const Rect inner =
        rectSpanning(wrap16(area.left + 5), wrap16(area.top + 5), wrap16(reachX(area) - 10), wrap16(reachY(area) - 10));
    drawBevelFrame(d, inner, innerFill, Fill::Filled, Bevel::Sunken);
}
