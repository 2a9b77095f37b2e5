/*
 * Names the command numbers that the program's own code tests or passes on, so that the view
 * toggles, the dialog table and the water-table hooks agree on one value.
 */
#pragma once

namespace vh::seepage {

// Menu and button commands of the seepage DEFINE program that its own code refers to.

constexpr int kCmdFileNew = 101;
constexpr int kCmdFileOpen = 102;
constexpr int kCmdFileSave = 104;
constexpr int kCmdFileSaveAs = 105;
constexpr int kCmdSaveDefaultSettings = 110;
// Recent files take a run of consecutive numbers with both ends included: 57616 to 57621 is six
// commands, and 57618 is the third.
constexpr int kCmdRecentFileFirst = 57616;
constexpr int kCmdRecentFileLast = 57621;
constexpr int kCmdSetZoom = 142;
constexpr int kCmdSetGrid = 143;
constexpr int kCmdViewNodes = 269;
constexpr int kCmdViewNodeNumbers = 270;
constexpr int kCmdViewElements = 271;
constexpr int kCmdViewElementNumbers = 272;
constexpr int kCmdViewInfiniteElements = 273;
constexpr int kCmdViewMaterialColours = 274;
constexpr int kCmdViewFluxSections = 275;
constexpr int kCmdViewSketchObjects = 276;
constexpr int kCmdViewAxes = 277;
constexpr int kCmdViewWaterTable = 278;
constexpr int kCmdViewBoundaryConditions = 281;
constexpr int kCmdViewPictures = 282;
constexpr int kCmdTimeIncrements = 154;
constexpr int kCmdGeneratePlanView = 164;

}  // namespace vh::seepage
