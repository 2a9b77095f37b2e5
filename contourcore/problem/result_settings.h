#pragma once
// The settings of a CONTOUR drawing that are not the page's, the fonts' or the contours' own: which
// objects the view shows, the contour and flux label sizes, the vector scale and the graph options. A
// problem reset gives them their built-in values; the user's defaults and the drawing file replace them.
#include <cstdint>
#include <string>

namespace vh::contourcore {

// The view flags, numbered from 1 in the order of the drawing file's VIEW line and the "View" default
// setting.
enum ResultViewFlag : int {
    kResultViewNodes = 1,
    kResultViewElements,
    kResultViewContourLines,
    kResultViewFreezeThawLine,  // the water table in the seepage program
    kResultViewVectors,
    kResultViewSketchObjects,
    kResultViewAxes,
    kResultViewContourShading,
    kResultViewNodeNumbers,
    kResultViewElementNumbers,
    kResultViewFluxSections,
    kResultViewMaterialColours,
    kResultViewInfiniteSymbols,
    kResultViewInfiniteContours,
    kResultViewFlowPaths,
    kResultViewBoundaryConditions,
    kResultViewPictures,
};
constexpr int kResultViewFlagCount = kResultViewPictures;
// The most flags a CONTOUR program numbers (the field programs number kResultViewFlagCount).
constexpr int kMaxResultViewFlags = 32;

// The five label sizes in points, in the order the drawing file and the default settings keep them. Node
// numbers, element numbers and axes share the framework's view-font sizes with every other program.
enum ResultLabelSize : int {
    kLabelSizeNodeNumbers,
    kLabelSizeElementNumbers,
    kLabelSizeContours,
    kLabelSizeFluxes,
    kLabelSizeAxes,
    kResultLabelSizeCount,
};

// Vector length units: the maximum arrow length is measured in one of them.
constexpr std::int32_t kVectorLengthMillimetres = 3;
constexpr std::int32_t kVectorLengthInches = 5;

struct VectorSettings {
    std::int32_t lengthUnit = kVectorLengthMillimetres;
    float maxArrowLength = 10;
    float maxMagnitude = 0;
    // The components of the loaded step's largest vector (the vector reader's), and the magnification its
    // chosen length gives (0 when its natural length is 0).
    double largestX = 0;
    double largestY = 0;
    double magnification = 0;
};

// What a graph is drawn against.
enum GraphVersus : std::int32_t { kVersusDistance, kVersusX, kVersusY, kVersusTime, kGraphVersusCount };

// Bits of GraphSettings::lineFlags.
constexpr std::int32_t kGraphSymbols = 0x01;
constexpr std::int32_t kGraphColor = 0x02;
constexpr std::int32_t kGraphStyledLines = 0x04;
constexpr std::int32_t kGraphThickLines = 0x08;
constexpr std::int32_t kGraphLegend = 0x10;
constexpr std::int32_t kGraphRotated = 0x20;  // the quantity along the horizontal axis
// Bits of GraphSettings::axisFlags.
constexpr std::int32_t kGraphSemiLog = 0x04;
constexpr std::int32_t kGraphGridLines = 0x08;
// Bits of GraphSettings::fontFlags.
constexpr std::int32_t kGraphFontBold = 1;
constexpr std::int32_t kGraphFontItalic = 2;

// The longest graph title and axis title a user can type.
constexpr int kGraphTitleChars = 80;
// The longest font face name kept.
constexpr int kGraphFontFaceChars = 32;

struct GraphSettings {
    std::int32_t quantity = 0;
    std::int32_t versus = kVersusDistance;
    std::int32_t viewAllDataOnly = 0;  // the "View All Data Only" check of Draw Graph
    char delimiter = '\t';             // of the Graph Data export; 0 for none
    std::int32_t lineFlags = kGraphSymbols | kGraphColor | kGraphThickLines | kGraphLegend;
    std::int32_t axisFlags = kGraphGridLines;
    std::int32_t fontFlags = 0;  // kGraphFontBold, kGraphFontItalic
    float fontSize = 100;        // percent of the screen font's height
    std::string fontFace;
    // The titles of the last plot, kept between plots so that the user's edits in Graph Options stay
    // until the quantity or the versus choice changes; built anew for a pair other than the titled one.
    std::string graphTitle;
    std::string horizontalTitle;
    std::string verticalTitle;
    std::int32_t titledQuantity = -1;
    std::int32_t titledVersus = -1;
};

struct ResultSettings {
    std::int32_t viewFlags[kMaxResultViewFlags + 1] = {};  // flag n in slot n; slot 0 unused
    float contourLabelSize = 10;
    float fluxLabelSize = 10;
    VectorSettings vectors;
    GraphSettings graph;
};

extern ResultSettings g_resultSettings;

// The built-in values. The two infinite-element flags keep theirs: they belong to the Element Regions
// and Draw Contours choices, not to a problem.
void ResetResultSettings();

// The label size of one of the five slots (node and element numbers and axes are the framework's).
float& ResultLabelSizeAt(ResultLabelSize slot);

bool IsResultViewShown(ResultViewFlag flag);

}  // namespace vh::contourcore
