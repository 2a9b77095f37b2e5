#include "transport/define/shell/transport_modes.h"

#include "definecore/meshtools/mode_table.h"
#include "definecore/problem/framework_names.h"
#include "framework/app/app_windows.h"
#include "framework/app/mode_state.h"
#include "framework/app/mode_tools.h"
#include "framework/app/sketch_mode_tools.h"
#include "framework/app/text_dialog.h"
#include "framework/axes/sketch_axes.h"
#include "framework/modify/selection_kinds.h"
#include "framework/page/page_state.h"
#include "framework/page/picking.h"
#include "transport/define/problem/transport_particles.h"
#include "transport/define/shell/transport_view_flags.h"

using namespace vh::definecore;

namespace vh::transport {

namespace {

// Boundary conditions (3, 108) are registered by the shared boundary pick tools, flux sections (104) by
// the shared polyline tools, pictures by the picture tools; the table gives the command and the view
// flags of each. The mesh comes from the seepage program: no mode draws nodes or elements.
constexpr ModeEntry kModes[] = {
    {2, 210, 1200, kCursorSelectObject, {0, 0}},
    {5, 181, 1223, IDC_CROSS, {kViewSketchObjects, 0}},
    {6, 186, 1224, IDC_CROSS, {kViewSketchObjects, 0}},
    {8, 148, 1650, IDC_CROSS, {kViewNodes, 0}},
    {9, 149, 1651, IDC_CROSS, {kViewElements, 0}},
    {11, 40013, 1655, IDC_CROSS, {kViewElements, 0}},
    {30, 185, 1225, IDC_CROSS, {kViewAxes, 0}},
    {kModeInitialConditions, 40003, 1251, IDC_CROSS, {kViewNodes, kViewInitialConditions}},
    {kModeDrawParticles, 176, 1188, IDC_CROSS, {kViewParticles, 0}},
    {104, 177, 1184, IDC_CROSS, {kViewFluxSections, 0}},
    {105, 183, 1220, IDC_CROSS, {kViewSketchObjects, 0}},
    {106, 182, 1221, IDC_CROSS, {kViewSketchObjects, 0}},
    {107, 184, 1222, IDC_CROSS, {kViewSketchObjects, 0}},
};

// The modes without a tool of their own here: the initial conditions, the sketch texts and every mode
// from 101 on.
bool PlainTool(int mode) {
    return mode != kModeInitialConditions && mode != kModeDrawParticles && mode != 5 && mode != 6 &&
           mode < 101;
}

// A click, snapped to the grid when snapping is on, adds a particle; one outside the mesh adds nothing
// and says nothing.
void RegisterDrawParticlesTool() {
    vh::framework::ModeTool tool;
    tool.promptId = 1188;
    tool.cursor = IDC_CROSS;
    tool.buttonDown = [](unsigned) {
        double x = vh::framework::g_pointerWorldRaw[0];
        double y = vh::framework::g_pointerWorldRaw[1];
        if (vh::framework::g_gridSnap) vh::framework::SnapToGrid(&x, &y, 1);
        if (AddParticle(g_problem, static_cast<float>(x), static_cast<float>(y)) < 0) return;
        g_modified = 1;
        vh::framework::RepaintView();
    };
    vh::framework::RegisterModeTool(kModeDrawParticles, std::move(tool));
}

}  // namespace

void RegisterTransportModes() {
    RegisterModeTable(kModes, PlainTool);
    RegisterDrawParticlesTool();
    RegisterTextTools(5, 1223, 6, 1224);
    RegisterSketchShapeTools(105, 1220, 106, 1221, 107, 1222);
}

int TransportModeOfCommand(int commandId) {
    return ModeOfCommand(kModes, commandId);
}

bool ChooseTransportModeCommand(int commandId) {
    return ChooseModeCommand(kModes, commandId);
}

}  // namespace vh::transport
