#pragma once
// The free-body diagram and force polygon of one slice of the surface the slice forces belong to: the
// slice as a quadrilateral with an arrow for every force on it, and the same forces laid head to tail,
// whose gap shows how far the slice is out of equilibrium. Built once when a slice is chosen, in a logical
// space of 1500 x 1200 units (origin bottom left, y up) in whole units, every real value truncated toward
// zero on the way: the picture is schematic, the slice stretched to a fixed height and the largest force
// given a fixed length.
#include <array>
#include <string>

#include "platform/gdi/geometry.h"
#include "slope/contour/slope_result_problem.h"

namespace vh::slope {

constexpr int kDiagramWidth = 1500;
constexpr int kDiagramHeight = 1200;
constexpr int kDiagramTitleX = 750;
constexpr int kDiagramTitleY = 1190;

// The forces in the order of the diagram and of the Slice Forces list.
enum SliceForceKind : int {
    kForceWeight,
    kForceBaseShear,
    kForceBaseNormal,
    kForceLeftNormal,
    kForceLeftShear,
    kForceRightNormal,
    kForceRightShear,
    kForceSeismic,
    kForceLineLoad,
    kForceAnchorLoad,
    kForcePressureLoad,
    kSliceForceKinds
};

// Indices of the diagram's pens and colours in the drawing's pen table and palette.
enum DiagramPen : int {
    kDiagramPenBlack = 0,
    kDiagramPenDarkGreen = 1,
    kDiagramPenBlue = 3,
    kDiagramPenRed = 4
};
enum DiagramColour : int {
    kDiagramLightYellow = 0,
    kDiagramBlack = 2,
    kDiagramDarkGreen = 4,
    kDiagramBlue = 6,
    kDiagramRed = 9
};

struct ForceArrow {
    float value = 0;  // signed; 0: neither drawn nor listed
    vh::Point start;
    vh::Point end;  // the tip
    int headSize = 30;
    int headStyle = 1;  // a framework DirectionArrowHead
    vh::Point label;
    unsigned labelAlign = 0;  // TA_ flags of the magnitude's text
    int pen = kDiagramPenBlack;
    int colour = kDiagramBlack;
};

struct PolygonCorner {
    vh::Point at;
    int pen = kDiagramPenBlack;
    int colour = kDiagramBlack;
};

struct SliceForceDiagram {
    int slice = 0;                   // 1-based; 0 before the first build
    std::array<vh::Point, 4> box{};  // top left, bottom left, bottom right, top right
    double baseAngle = 0;            // degrees, 0 <= angle < 360, counter-clockwise along the base
    double baseLength = 0;           // world units
    float midHeight = 0;
    double width = 0;
    double closureError = 0;  // force units
    double largestForce = 0;  // the force drawn 200 units long in the polygon
    std::array<ForceArrow, kSliceForceKinds> arrows{};
    std::array<PolygonCorner, 9> polygon{};
    std::string title;
    std::string unitsNote;  // what the forces are measured in, under the polygon; none when empty
};

// The note of the forces' unit for a problem in `engineeringUnits` (the framework's codes): kN per metre of
// width in metres, N in centimetres and millimetres, lb in feet and inches; empty for any other code.
std::string SliceForceUnitsNote(int engineeringUnits);

// The string of each force's caption in the list.
int SliceForceCaptionId(int kind);

// The name of the method of a slot ("Bishop"), as the diagram's title and the list's title show it.
std::string SlotMethodName(AnalysisMethod method, int slot);

// Builds slice `index` (0-based) of the forces' surface, shown in the viewed slot's boundary table, for
// the viewed slot's forces. False when the slice has no boundary entries, no width, no base or no force:
// the diagram is then partly overwritten and the caller builds the slice it showed before.
bool BuildSliceForceDiagram(const SlopeResultProblem& problem, int index, SliceForceDiagram& diagram);

}  // namespace vh::slope
