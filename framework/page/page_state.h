#pragma once
// The sheet every drawing is made on: the drawing settings (page units, size and origin, engineering
// units, scales, zoom), what follows from them, and the conversions between world coordinates
// (engineering units, y up), page logical units (0.1 mm on paper times the zoom) and device pixels.
// Whoever changes a setting calls UpdatePageMapping afterwards.
#include <cstdint>
#include <string>

#include "framework/core/rounding.h"
#include "framework/page/engineering_units.h"
#include "platform/gdi/device_context.h"

namespace vh::framework {

// Page units.
constexpr int kPageUnitsMillimetres = 3;
constexpr int kPageUnitsInches = 5;

// Node pick radius in view logical units: 2 mm on the screen at any zoom.
constexpr int kDefaultPickRadius = 20;

struct PageExtents {
    float xMin = 0;
    float xMax = 0;
    float yMax = 0;
    float yMin = 0;
};

struct PageState {
    // Settings, saved with the drawing.
    std::int32_t pageUnits = kPageUnitsInches;
    double pageSize[2] = {10.5, 8.0};     // width, height in page units
    double pageOrigin[2] = {0.75, 0.75};  // world origin from the page's left and bottom edges
    std::int32_t engineeringUnits = kUnitsMetres;
    float horizontalScale = 200;
    float verticalScale = 200;
    float zoom = 1;
    // Grid, in world units.
    float gridSpacing[2] = {1, 1};
    std::int32_t gridShown = 0;
    std::int32_t gridSnap = 0;

    // Derived by UpdatePageMapping.
    float maxZoom = 1;
    std::int32_t pageSizeLogical[2] = {0, 0};
    float worldOffset[2] = {0, 0};
    PageExtents pageExtents;
    float pickTolerance[2] = {0, 0};
    std::int32_t scrollPosition[2] = {0, 0};  // changed by scrolling as well
    // Per axis: where the view last moved the scroll position to fit the page into its window, and where
    // the position stood before that.
    bool scrollPlacedByView[2] = {false, false};
    std::int32_t scrollBeforePlacing[2] = {0, 0};
    std::int32_t scrollAfterPlacing[2] = {0, 0};
    std::int32_t coordinateDigits[2] = {5, 5};

    // Refreshed by the paint preparation, the rubber band and metafile output.
    std::int32_t clientWidthLogical = 0;
    std::int32_t clientHeightLogical = 0;
    std::int32_t pickRadius = kDefaultPickRadius;
};

extern PageState g_page;

// The established names of the page state.
extern std::int32_t& g_pageUnits;
extern double (&g_pageSize)[2];
extern double (&g_pageOrigin)[2];
extern std::int32_t& g_engineeringUnits;
extern float& g_horizontalScale;
extern float& g_verticalScale;
extern float& g_zoom;
extern float& g_maxZoom;
extern std::int32_t (&g_pageSizeLogical)[2];
extern float (&g_worldOffset)[2];
extern PageExtents& g_pageExtents;
extern float (&g_pickTolerance)[2];
extern std::int32_t (&g_scrollPosition)[2];
extern std::int32_t (&g_coordinateDigits)[2];
extern std::int32_t& g_clientWidthLogical;
extern std::int32_t& g_clientHeightLogical;
extern std::int32_t& g_pickRadius;
extern float (&g_gridSpacing)[2];
extern std::int32_t& g_gridShown;
extern std::int32_t& g_gridSnap;

// The grid as the settings store keeps it: shown and snap flags, x and y spacing,
// "%3d %3d %+12.4e %+12.4e".
std::string FormatGridFlagsText();
// Reads those numbers in that order ("%d %d %f %f"); returns how many were read, each one stored as it
// is read.
int ParseGridFlagsText(const std::string& text, std::int32_t& shown, std::int32_t& snap, float& x, float& y);

// Back to the built-in settings (10.5 x 8 inch page, metres at 1:200, zoom 1) and their mapping.
void ResetPageState();

// Recomputes the maximum zoom (lowering the zoom to it), the page size in logical units, world offset,
// page extents, pick tolerances, coordinate digits, and resets the scroll position to the page's
// bottom-left corner.
void UpdatePageMapping();
// The same with the scroll position as it was (a drawing read, a page fitted, an undo): only the view
// placing it is forgotten.
void UpdatePageMappingKeepingScroll();

// The view has moved the scroll position along axis 0 (x) or 1 (y) from `before` to fit the page into its
// window, as the window's size asks rather than the user.
void NoteScrollPlacedByView(int axis, std::int32_t before);
// The scroll position the drawing file keeps along an axis: the one read or scrolled to, while the
// position stands where the view last put it; otherwise the position itself.
std::int32_t ScrollPositionToKeep(int axis);

// Whether the page settings read from a file can be mapped: page size and origin finite, the size at
// least 0 and small enough for the coordinate range to hold the page at full size, the origin within
// kLargestPageOrigin page units; a scale above 0 and at most kLargestScale; a zoom above 0 (a larger one
// is lowered to the maximum zoom). Values beyond reach undefined float-to-integer conversions.
constexpr double kLargestPageOrigin = 1e9;
constexpr double kLargestScale = 1e9;
bool IsMappablePage(int pageUnits, const double size[2], const double origin[2]);
bool IsMappableScale(double scale);
bool IsMappableZoom(double zoom);

// Logical units per world unit at zoom 1 and scale 1; 0 for an unknown code.
double LogicalUnitsPerWorldUnit(int engineeringUnits);

// World point to page point: view form (flag 1) adds the scroll position, page-top form (flag 0) puts the
// page's top edge at y = 0. Rounded half away from zero.
vh::Point WorldToPage(float x, float y, int viewForm);

// WorldToPage with the page settings read once, for the many points of one drawing: the same arithmetic
// in the same order, so the same points. Valid until a setting or the scroll position changes.
class WorldToPageMapping {
  public:
    explicit WorldToPageMapping(int viewForm);
    vh::Point operator()(float x, float y) const {
        const float vx =
            static_cast<float>(static_cast<double>(x + offsetX_) * zoom_ * factor_ / horizontalScale_);
        const float vy =
            static_cast<float>(static_cast<double>(y + offsetY_) * zoom_ * factor_ / verticalScale_);
        // a point far off the page at a high zoom sits at the end of the range, not beyond it
        return vh::Point{Clamped(std::int64_t{RoundToInt(vx)} + shiftX_),
                         Clamped(std::int64_t{RoundToInt(vy)} + shiftY_)};
    }

  private:
    static int Clamped(std::int64_t v) {
        return v < INT32_MIN ? INT32_MIN : v > INT32_MAX ? INT32_MAX : static_cast<int>(v);
    }
    float offsetX_, offsetY_;
    double zoom_, factor_, horizontalScale_, verticalScale_;
    std::int64_t shiftX_, shiftY_;
};
void PageToWorld(int px, int py, double* x, double* y, int viewForm);

// Lengths in a unit code (1 m, 2 cm, 3 mm, 4 ft, 5 in) as logical lengths at the current zoom, no
// drawing scale. PageLengthToLogical(5, p / 72, p / 72) is the height of a font of p points.
vh::Size PageLengthToLogical(int unitCode, float a, float b);

// World lengths as centimetres on paper, with or without the zoom.
void WorldLengthToPaperCmZoomed(double* a, double* b);
void WorldLengthToPaperCm(double* a, double* b);

// The significant digits of the coordinate read-out.
void ComputeCoordinateDigits(std::int32_t digits[2]);

// The read-out text of a value: a sign character ('-' or blank), then n significant digits, further
// integer digits written as 0 ("123.45", " 340" for 345.6 with n = 2).
std::string FormatSignificantDigits(double value, int n);

}  // namespace vh::framework
