#pragma once
// What the drawing modes remember between clicks and between their dialogs: the list each polyline kind
// draws and how far, the line load being placed, the limit marker being dragged and the slip corners
// clicked so far with the definition they may have to restore. One object lives with the program's
// problem and is reset with it.
#include <array>
#include <cstdint>

#include "slope/files/slope_problem.h"

namespace vh::slope {

enum class Polyline { SoilLines, SlipSurfaces, Piezometric, Contours, PressureLines, TensionCrack };
constexpr int kPolylineKinds = 6;

constexpr int kModeGridOfHeads = 3;
constexpr int kModeGridOfPressures = 4;
constexpr int kModeGridOfRu = 5;
constexpr int kModeLimits = 22;
constexpr int kModeDrawLines = 101;
constexpr int kModeDrawGrid = 102;
constexpr int kModeDrawRadius = 103;
constexpr int kModeDrawSpecifiedSlip = 104;
constexpr int kModeDrawPiezometric = 105;
constexpr int kModeDrawContours = 106;
constexpr int kModeDrawLineLoads = 107;
constexpr int kModeDrawPressureLines = 111;
constexpr int kModeDrawLeftBlock = 112;
constexpr int kModeDrawRightBlock = 113;
constexpr int kModeDrawCrackLine = 114;
constexpr int kModeDrawAnchors = 115;

struct PolylineState {
    std::int32_t list = 1;    // the number of the list being drawn
    std::int32_t placed = 0;  // points of it placed or taken over; the next click writes there
    bool insert = false;      // clicks put points into the list's segments
};

struct LineLoadState {
    int click = 0;  // 0 waiting for the load's point, 1 for its direction
    std::int32_t point = 0;
    bool created = false;
    float magnitude = 0;
    float deviation = 0;
    float direction = 0;
};

struct LimitDragState {
    bool dragging = false;
    int side = 0;  // 0 the left marker, 1 the right
};

struct SlipDrawState {
    int clicks = 0;
    std::array<std::int32_t, 4> corners{};  // grid and blocks: three in click order; radius: UL, LL, LR, UR
    std::array<bool, 4> created{};
    int subState = 0;  // 1 first two corners coincide, 2 last two, 3 all three, 4 three distinct
    SlipBlockDefinition backupBlock;
    SlipRadiusDefinition backupRadius;
    SlipGridDefinition backupGridAngles;
    bool backupModified = false;
    // Highlights of the radius dialog.
    bool radiusLinesShown = false, leftAngleShown = false, rightAngleShown = false;
};

struct AnchorDrawState {
    int clicks = 0;  // 0 waiting for the outside point, 1 for the inside point
    std::int32_t outside = 0;
    std::array<bool, 2> created{};
    // Kept for the next anchor.
    float magnitude = 0;
    float bondedLength = 0;
    std::int32_t variable = 1;
    std::int32_t current = 0;  // the anchor the dialog shows, 0 for none
    bool backupModified = false;
};

struct SlopeDrawingState {
    std::array<PolylineState, kPolylineKinds> polylines{};
    float nextContourPressure = 0;
    float nextPressureLinePressure = 0;
    std::int32_t nextPressureLineDirection = 1;  // Normal
    LineLoadState lineLoad;
    LimitDragState limits;
    SlipDrawState slip;
    AnchorDrawState anchor;
    // While a command other than the mode's own ends a polyline mode, its Draw dialog stays closed.
    int endingCommand = 0;

    PolylineState& Of(Polyline kind) { return polylines[static_cast<int>(kind)]; }
};

// Back to the state of a new problem: every list 1, nothing placed, the pressure line's default
// pressure the unit weight of water.
void ResetDrawingState(SlopeDrawingState& state, const SlopeProblem& problem);

}  // namespace vh::slope
