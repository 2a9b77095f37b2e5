/*
 * Holds the table that ties each mouse mode to its command, prompt, cursor and the view flags its
 * tool needs. Registration, the lookup of a command's mode and the choosing of a mode all read
 * this one table, so they cannot disagree. Registration first gives the modes a plain handler and
 * then lets the sketch tools take over theirs.
 */
#include "seepage/define/seepage_modes.h"

#include "definecore/meshtools/mode_table.h"
#include "definecore/problem/framework_names.h"
#include "framework/app/mode_state.h"
#include "framework/axes/sketch_axes.h"
#include "framework/modify/selection_kinds.h"
#include "seepage/define/sketch_commands.h"
#include "seepage/define/view/seepage_view_flags.h"

using namespace vh::definecore;

namespace vh::seepage {

namespace {

// Each row holds mode, command, prompt string, cursor and up to two view flags, with 0 for no
// flag. Command 183, for example, chooses mode 105 with prompt 1220 and needs sketch objects
// visible. A command of 0 marks a mode that no menu command chooses.
constexpr ModeEntry kModes[] = {
    {1, 172, 1180, IDC_CROSS, {kViewNodes, 0}},
    {2, 210, 1200, kCursorSelectObject, {0, 0}},
    {3, 175, 1185, IDC_CROSS, {kViewNodes, kViewBoundaryConditions}},
    {4, 176, 1187, IDC_CROSS, {kViewElements, 0}},
    {5, 181, 1223, IDC_CROSS, {kViewSketchObjects, 0}},
    {6, 186, 1224, IDC_CROSS, {kViewSketchObjects, 0}},
    {7, 178, 1183, IDC_CROSS, {kViewElements, 0}},
    {8, 148, 1650, IDC_CROSS, {kViewNodes, 0}},
    {9, 149, 1651, IDC_CROSS, {kViewElements, 0}},
    {11, 40013, 1655, IDC_CROSS, {kViewElements, 0}},
    {12, 114, 1479, kCursorAsLeft, {kViewPictures, 0}},
    {13, 0, 1477, kCursorAsLeft, {0, 0}},
    {14, 0, 1478, IDC_ARROW, {0, 0}},
    {30, 185, 1225, IDC_CROSS, {kViewAxes, 0}},
    {101, 173, 1181, IDC_CROSS, {kViewElements, 0}},
    {102, 174, 1182, IDC_CROSS, {kViewElements, 0}},
    {104, 177, 1184, IDC_CROSS, {kViewFluxSections, 0}},
    {105, 183, 1220, IDC_CROSS, {kViewSketchObjects, 0}},
    {106, 182, 1221, IDC_CROSS, {kViewSketchObjects, 0}},
    {107, 184, 1222, IDC_CROSS, {kViewSketchObjects, 0}},
    {108, 0, 1186, IDC_CROSS, {0, 0}},
    {109, 40003, 1188, IDC_CROSS, {kViewWaterTable, 0}},
    {110, 40032, 1476, kCursorSelectObject, {kViewPictures, 0}},
};

// Every mode of the table gets its prompt and cursor here; the shared tools registered after take over
// the modes they work in.
bool PlainTool(int) {
    return true;
}

}  // namespace

// The sketch tools repeat the mode and prompt numbers of rows 5, 6 and 105 to 107, so a change to
// one of those rows must be made in the sketch code as well.
void RegisterSeepageModes() {
    RegisterModeTable(kModes, PlainTool);
    RegisterSeepageSketchTools();
}

// RouteSketchCommand compares this with the current mode after choosing, which is how it tells a
// tool just started from one just ended.
int SeepageModeOfCommand(int commandId) {
    return ModeOfCommand(kModes, commandId);
}

bool ChooseSeepageModeCommand(int commandId) {
    return ChooseModeCommand(kModes, commandId);
}

}  // namespace vh::seepage
