/*
 * Keeps the pole, a count and a world point, behind three pointers that lead either to storage
 * here or to storage bound by the caller. Every read and write of the pole goes through those
 * pointers, so binding has to come before setting values that should land in the bound storage.
 * The symbol's page rectangle is built from the world point; the device and world rectangles are
 * derived from it, and snapping tests against the world one.
 */
#include "definecore/meshattributes/infinite_elements.h"

#include "definecore/attributes/drawing_repaint.h"
#include "definecore/problem/problem_state.h"
#include "framework/page/page_state.h"
#include "framework/page/picking.h"
#include "framework/page/pole_symbol.h"
#include "framework/page/view_surface.h"

namespace vh::definecore {

InfiniteElementSettings g_infiniteElementSettings;

namespace {

struct OwnPole {
    std::int32_t count = 0;
    float x = 0;
    float y = 0;
} g_ownPole;

PoleStorage g_pole{&g_ownPole.count, &g_ownPole.x, &g_ownPole.y};

}  // namespace

void ResetInfiniteElementSettings() {
    g_infiniteElementSettings = InfiniteElementSettings{};
}

void BindPoleStorage(PoleStorage storage) {
    // Each member falls back on its own, so a partial binding mixes bound and own storage and no
    // pointer is ever null. Values already held are not carried over.
    g_pole.count = storage.count ? storage.count : &g_ownPole.count;
    g_pole.x = storage.x ? storage.x : &g_ownPole.x;
    g_pole.y = storage.y ? storage.y : &g_ownPole.y;
}

bool PoleExists() {
    return *g_pole.count > 0;
}

float PoleX() {
    return *g_pole.x;
}

float PoleY() {
    return *g_pole.y;
}

PoleValues GetPoleValues() {
    return PoleValues{*g_pole.count, *g_pole.x, *g_pole.y};
}

void SetPoleValues(const PoleValues& values) {
    *g_pole.count = values.count;
    *g_pole.x = values.x;
    *g_pole.y = values.y;
}

// The count stays as it is, so moving cannot bring a pole into being. The point is narrowed to
// float.
void MovePole(double x, double y) {
    *g_pole.x = static_cast<float>(x);
    *g_pole.y = static_cast<float>(y);
    RepaintDrawing();
    g_modified = 1;
}

bool GetPoleSymbolRect(vh::Rect* page) {
    if (!PoleExists()) return false;
    const vh::Point centre = vh::framework::WorldToPage(*g_pole.x, *g_pole.y, 1);
    const int h = vh::framework::PoleSymbolHalfSize();
    *page = vh::Rect{centre.x - h, centre.y - h, centre.x + h, centre.y + h};
    return true;
}

bool GetPoleDeviceRect(vh::Rect* device) {
    vh::Rect page;
    if (!GetPoleSymbolRect(&page)) return false;
    // The mapping may flip an axis, so the corners are sorted before growing: (10,40) and (20,30)
    // give (9,29,21,41).
    const auto dc = vh::framework::ViewConversionDc(true);
    const vh::Point a = dc->LPtoDP(vh::Point{page.left, page.top});
    const vh::Point b = dc->LPtoDP(vh::Point{page.right, page.bottom});
    *device = vh::Rect{std::min(a.x, b.x) - 1, std::min(a.y, b.y) - 1, std::max(a.x, b.x) + 1,
                       std::max(a.y, b.y) + 1};
    return true;
}

bool GetPoleWorldRect(float* xMin, float* yMin, float* xMax, float* yMax) {
    vh::Rect page;
    if (!GetPoleSymbolRect(&page)) return false;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    vh::framework::PageToWorld(page.left, page.top, &x1, &y1, 1);
    vh::framework::PageToWorld(page.right, page.bottom, &x2, &y2, 1);
    *xMin = static_cast<float>(std::min(x1, x2));
    *xMax = static_cast<float>(std::max(x1, x2));
    *yMin = static_cast<float>(std::min(y1, y2));
    *yMax = static_cast<float>(std::max(y1, y2));
    return true;
}

int SnapToPole(double* x, double* y) {
    float xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    if (!GetPoleWorldRect(&xMin, &yMin, &xMax, &yMax)) return 0;
    // On a miss neither the caller's point nor the cursor has been touched.
    if (*x < xMin || *x > xMax || *y < yMin || *y > yMax) return 0;
    vh::framework::MoveCursorToPagePoint(vh::framework::WorldToPage(*g_pole.x, *g_pole.y, 1));
    *x = *g_pole.x;
    *y = *g_pole.y;
    return 1;
}

}  // namespace vh::definecore
