/*
 * Keeps one global set of page settings and derives from it the values that the coordinate
 * conversions read. UpdatePageMapping computes them in order of dependency: maximum zoom, logical
 * page size, world offset, extents, pick tolerances, scroll position and read-out digits. For a
 * known unit the world-to-page and page-to-world conversions undo each other apart from rounding
 * and clamping. Scroll moves made by the view are recorded per axis, so that the position from
 * before them can still be recovered.
 */
#include "framework/page/page_state.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "framework/core/rounding.h"
#include "framework/page/view_surface.h"
#include "platform/base/format.h"
#include "platform/gdi/recording_dc.h"

namespace vh::framework {

PageState g_page;

// These names stay bound to the members of g_page, so the state is changed by assigning into that
// object, as ResetPageState does.
std::int32_t& g_pageUnits = g_page.pageUnits;
double (&g_pageSize)[2] = g_page.pageSize;
double (&g_pageOrigin)[2] = g_page.pageOrigin;
std::int32_t& g_engineeringUnits = g_page.engineeringUnits;
float& g_horizontalScale = g_page.horizontalScale;
float& g_verticalScale = g_page.verticalScale;
float& g_zoom = g_page.zoom;
float& g_maxZoom = g_page.maxZoom;
std::int32_t (&g_pageSizeLogical)[2] = g_page.pageSizeLogical;
float (&g_worldOffset)[2] = g_page.worldOffset;
PageExtents& g_pageExtents = g_page.pageExtents;
float (&g_pickTolerance)[2] = g_page.pickTolerance;
std::int32_t (&g_scrollPosition)[2] = g_page.scrollPosition;
std::int32_t (&g_coordinateDigits)[2] = g_page.coordinateDigits;
std::int32_t& g_clientWidthLogical = g_page.clientWidthLogical;
std::int32_t& g_clientHeightLogical = g_page.clientHeightLogical;
std::int32_t& g_pickRadius = g_page.pickRadius;
float (&g_gridSpacing)[2] = g_page.gridSpacing;
std::int32_t& g_gridShown = g_page.gridShown;
std::int32_t& g_gridSnap = g_page.gridSnap;

namespace {

// The whole 32-bit coordinate range of the platform.
constexpr double kCoordinateLimit = 2147483647.0;
constexpr double kHalfCoordinateLimit = 1073741823.0;  // integer half of the limit

struct UnitFactors {
    double logicalPerUnit;  // F
    double worldPerCm;      // m: world units per centimetre of paper at scale 1
    double paperCmPerUnit;  // c: centimetres of paper per world unit at scale 1
};

// A range test, which relies on the codes running without a gap from metres to inches; a new unit
// needs a place in that range and a case in FactorsOf.
bool KnownUnits(int code) {
    return code >= kUnitsMetres && code <= kUnitsInches;
}

UnitFactors FactorsOf(int code) {
    switch (code) {
        case kUnitsMetres:
            return {10000, 0.01, 100};
        case kUnitsCentimetres:
            return {100, 1, 1};
        case kUnitsMillimetres:
            return {10, 10, 0.1};
        case kUnitsFeet:
            return {3048, 1 / 30.48, 30.48};
        case kUnitsInches:
            return {254, 1 / 2.54, 2.54};
        default:
            return {0, 0, 0};
    }
}

double LogicalPerPageUnit() {
    return g_page.pageUnits == kPageUnitsMillimetres ? 10 : 254;
}
double CmPerPageUnit() {
    return g_page.pageUnits == kPageUnitsMillimetres ? 0.1 : 2.54;
}

// Gives a tenth of the largest zoom at which the width fits the coordinate limit and the height
// half of it. The default 10.5 x 8 inch page is 2667 x 2032 units; the height decides with about
// 528416, so the maximum is about 52841.6. A zero side gives 1, which avoids dividing by zero.
float MaximumZoom() {
    double width = g_page.pageSize[0];
    double height = g_page.pageSize[1];
    if (width == 0 || height == 0) return 1;
    double k = LogicalPerPageUnit();
    double zx = kCoordinateLimit / (width * k);
    double zy = kHalfCoordinateLimit / (height * k);
    double z = zx < zy ? zx : zy;
    RoundToMultiple(z, 0.01, 3);  // down
    return static_cast<float>(z * 0.1);
}

}  // namespace

bool IsMappablePage(int pageUnits, const double size[2], const double origin[2]) {
    const double k = pageUnits == kPageUnitsMillimetres ? 10 : 254;
    // The largest page MaximumZoom still allows at full size (a zoom of 1): the limit, times the 0.1 of
    // its last step.
    const bool sizeFits = size[0] >= 0 && size[0] * k <= kCoordinateLimit * 0.1 && size[1] >= 0 &&
                          size[1] * k <= kHalfCoordinateLimit * 0.1;
    // A NaN fails these comparisons and an infinity exceeds the limits, so both are refused
    // without a separate test.
    return sizeFits && std::fabs(origin[0]) <= kLargestPageOrigin &&
           std::fabs(origin[1]) <= kLargestPageOrigin;
}

bool IsMappableScale(double scale) {
    return scale > 0 && scale <= kLargestScale;
}

bool IsMappableZoom(double zoom) {
    return zoom > 0 && std::isfinite(zoom);
}

std::string FormatGridFlagsText() {
    return vh::Format("%3d %3d %+12.4e %+12.4e", g_gridShown, g_gridSnap, g_gridSpacing[0], g_gridSpacing[1]);
}

// A count below 4 leaves the remaining arguments as they were; an empty text gives EOF, which is
// negative.
int ParseGridFlagsText(const std::string& text, std::int32_t& shown, std::int32_t& snap, float& x, float& y) {
    return std::sscanf(text.c_str(), "%d %d %f %f", &shown, &snap, &x, &y);
}

void ResetPageState() {
    g_page = PageState{};
    UpdatePageMapping();
}

double LogicalUnitsPerWorldUnit(int engineeringUnits) {
    return FactorsOf(engineeringUnits).logicalPerUnit;
}

void UpdatePageMapping() {
    PageState& p = g_page;
    p.maxZoom = MaximumZoom();
    if (p.zoom > p.maxZoom) p.zoom = p.maxZoom;

    // Needs the zoom already lowered to the maximum, since a larger one could push these products
    // past the 32-bit range.
    double k = LogicalPerPageUnit();
    p.pageSizeLogical[0] = static_cast<std::int32_t>(std::trunc(p.zoom * p.pageSize[0] * k));
    p.pageSizeLogical[1] = static_cast<std::int32_t>(std::trunc(p.zoom * p.pageSize[1] * k));

    // The picking tolerance is a fifth of a pixel of a reference screen (96 dots per inch, in the
    // view's 0.1 mm units as its mapping rounds it), not of the screen in use: the tolerance decides
    // which nodes coincide, and a file must merge and verify alike on every machine.
    vh::RecordingDc reference(vh::DeviceInfo{0, 0, vh::kScreenDotsPerInch, vh::kScreenDotsPerInch});
    // In this mode y grows upwards, so one pixel down converts to a negative y; hence the absolute
    // value below.
    reference.SetMapMode(MM_LOMETRIC);
    const vh::Point pixel = reference.DPtoLP(vh::Point{1, 1});
    double px = pixel.x;
    double py = std::abs(pixel.y);

    double cm = CmPerPageUnit();
    double originX = p.pageOrigin[0] * cm;
    double originY = p.pageOrigin[1] * cm;
    double widthCm = p.pageSize[0] * cm;
    double heightCm = p.pageSize[1] * cm;

    // With an unknown unit the offset, extents and tolerances keep their previous values.
    if (KnownUnits(p.engineeringUnits)) {
        UnitFactors f = FactorsOf(p.engineeringUnits);
        double s = p.horizontalScale;
        double v = p.verticalScale;
        // One logical unit is 0.01 cm of paper, and 0.002 is a fifth of that. A pixel of 3 units
        // at 1:200 in metres gives 3 * 200 * 0.002 * 0.01 = 0.012 m.
        double t = 0.002 * f.worldPerCm;
        p.worldOffset[0] = static_cast<float>(s * originX * f.worldPerCm);
        p.worldOffset[1] = static_cast<float>(v * originY * f.worldPerCm);
        p.pageExtents.xMax = static_cast<float>(s * widthCm * f.worldPerCm - p.worldOffset[0]);
        p.pageExtents.yMax = static_cast<float>(v * heightCm * f.worldPerCm - p.worldOffset[1]);
        p.pageExtents.xMin = -p.worldOffset[0];
        p.pageExtents.yMin = -p.worldOffset[1];
        p.pickTolerance[0] = static_cast<float>(px * s * t);
        p.pickTolerance[1] = static_cast<float>(py * v * t);
    }

    p.scrollPosition[0] = 0;
    // Equals the shift of the page-top form, so both forms of WorldToPageMapping give the same
    // points until the position moves.
    p.scrollPosition[1] = -p.pageSizeLogical[1];
    p.scrollPlacedByView[0] = p.scrollPlacedByView[1] = false;
    // Reads the page extents, so it has to follow their update.
    ComputeCoordinateDigits(p.coordinateDigits);
}

// The position is copied first because UpdatePageMapping overwrites it. It is put back unscaled,
// even if the zoom or page size has changed.
void UpdatePageMappingKeepingScroll() {
    const std::int32_t scroll[2] = {g_page.scrollPosition[0], g_page.scrollPosition[1]};
    UpdatePageMapping();
    g_page.scrollPosition[0] = scroll[0];
    g_page.scrollPosition[1] = scroll[1];
}

// At the default settings world (1.19, 1.19) plus the offset 3.81 is 5, times 10000 / 200 is 250,
// and the page-top form gives (250, 250 - 2032 = -1782). The shifts are 64-bit so that the sum can
// be clamped afterwards instead of overflowing.
WorldToPageMapping::WorldToPageMapping(int viewForm)
    : offsetX_(g_page.worldOffset[0]),
      offsetY_(g_page.worldOffset[1]),
      zoom_(g_page.zoom),
      factor_(LogicalUnitsPerWorldUnit(g_page.engineeringUnits)),
      horizontalScale_(g_page.horizontalScale),
      verticalScale_(g_page.verticalScale),
      shiftX_(viewForm ? g_page.scrollPosition[0] : 0),
      shiftY_(viewForm ? g_page.scrollPosition[1] : -std::int64_t{g_page.pageSizeLogical[1]}) {}

// If the view moves the position from 0 to 50 and later from 50 to 80, 0 stays the remembered
// value. If the position was scrolled to 90 in between, 90 replaces it.
void NoteScrollPlacedByView(int axis, std::int32_t before) {
    PageState& p = g_page;
    const std::int32_t after = p.scrollPosition[axis];
    if (after == before) return;
    // A window resized after an earlier placement moves the position again, but the user chose neither.
    if (!p.scrollPlacedByView[axis] || before != p.scrollAfterPlacing[axis])
        p.scrollBeforePlacing[axis] = before;
    p.scrollAfterPlacing[axis] = after;
    p.scrollPlacedByView[axis] = true;
}

std::int32_t ScrollPositionToKeep(int axis) {
    const PageState& p = g_page;
    return p.scrollPlacedByView[axis] && p.scrollPosition[axis] == p.scrollAfterPlacing[axis]
               ? p.scrollBeforePlacing[axis]
               : p.scrollPosition[axis];
}

vh::Point WorldToPage(float x, float y, int viewForm) {
    return WorldToPageMapping(viewForm)(x, y);
}

// Undoes the shift, then the scale and zoom, then the offset: page-top (250, -1782) at the default
// settings returns to (1.19, 1.19). With an unknown unit the incoming *x and *y are only reduced
// by the offset, so they must hold values on entry.
void PageToWorld(int px, int py, double* x, double* y, int viewForm) {
    const PageState& p = g_page;
    double lx = px;
    double ly = py;
    if (viewForm) {
        lx -= p.scrollPosition[0];
        ly -= p.scrollPosition[1];
    } else {
        ly += p.pageSizeLogical[1];
    }
    if (KnownUnits(p.engineeringUnits)) {
        double f = LogicalUnitsPerWorldUnit(p.engineeringUnits);
        *x = lx * p.horizontalScale / (p.zoom * f);
        *y = ly * p.verticalScale / (p.zoom * f);
    }
    *x -= p.worldOffset[0];
    *y -= p.worldOffset[1];
}

// A 12 point font is 12 / 72 inch, times 254 is 42.33, so 42 at zoom 1. An unknown unit gives a
// zero size.
vh::Size PageLengthToLogical(int unitCode, float a, float b) {
    double f = LogicalUnitsPerWorldUnit(unitCode);
    if (f == 0) return vh::Size{0, 0};
    float la = static_cast<float>(static_cast<double>(g_page.zoom) * a * f);
    float lb = static_cast<float>(static_cast<double>(g_page.zoom) * b * f);
    return vh::Size{RoundToInt(la), RoundToInt(lb)};
}

namespace {

// 10 m at 1:200 becomes 10 * 100 / 200 = 5 cm at zoom 1. With an unknown unit both lengths stay
// unchanged.
void WorldLengthToPaper(double* a, double* b, double zoom) {
    if (!KnownUnits(g_page.engineeringUnits)) return;
    double c = FactorsOf(g_page.engineeringUnits).paperCmPerUnit;
    *a = zoom * *a * c / g_page.horizontalScale;
    *b = zoom * *b * c / g_page.verticalScale;
}

// Large coordinates over a small range need more digits to tell points apart: from 1000 to 1010
// the logarithms are 3 and 1, so 5 + 2 = 7. An empty range gives 5, and a zero lower end skips its
// undefined logarithm.
int DigitsForRange(double a, double b) {
    double lo = a < b ? a : b;
    double range = (a < b ? b : a) - lo;
    if (range <= 0) return 5;
    int q = static_cast<int>(std::trunc((lo == 0 ? 0 : std::log10(std::fabs(lo))) - std::log10(range)));
    return q > 0 ? q + 5 : 5;
}

}  // namespace

void WorldLengthToPaperCmZoomed(double* a, double* b) {
    WorldLengthToPaper(a, b, g_page.zoom);
}
void WorldLengthToPaperCm(double* a, double* b) {
    WorldLengthToPaper(a, b, 1.0);
}

void ComputeCoordinateDigits(std::int32_t digits[2]) {
    const PageExtents& e = g_page.pageExtents;
    digits[0] = DigitsForRange(e.xMin, e.xMax);
    digits[1] = DigitsForRange(e.yMax, e.yMin);
}

// Digits beyond n are cut, not rounded: 12.999 with n = 4 gives " 12.99". The point is written
// only if digits are left for the fraction.
std::string FormatSignificantDigits(double value, int n) {
    std::string printed = vh::Format("%12.12lf", value);
    std::string out(1, value < 0 ? '-' : ' ');
    std::size_t i = printed.find_first_not_of(" -");
    int used = 0;
    for (; i < printed.size() && printed[i] != '.'; ++i) {
        out += used < n ? printed[i] : '0';
        ++used;
    }
    if (used < n && i < printed.size()) {
        out += '.';
        for (++i; i < printed.size() && used < n; ++i, ++used) out += printed[i];
    }
    return out;
}

}  // namespace vh::framework
