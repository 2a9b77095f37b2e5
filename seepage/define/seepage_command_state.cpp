/*
 * Works out whether a command is enabled and checked, returning true with both flags set, or false
 * when the id is not known here. Unbuilt commands are answered first and stay disabled whatever
 * their rule says; then come the view toggles, and last the main-frame items. Each answer is taken
 * afresh from the tables, settings, view flags and active modes, so nothing is remembered between
 * calls. GetSeepageCommandRule gives the same answer without the check for unbuilt commands.
 */
#include "seepage/define/seepage_command_state.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>

#include "definecore/meshtables/mesh_tables.h"
#include "definecore/meshtools/mesh_visible_objects.h"
#include "definecore/problem/framework_names.h"
#include "definecore/problem/problem_state.h"
#include "framework/app/frame_commands.h"
#include "framework/app/mode_state.h"
#include "framework/pictures/picture_list.h"
#include "framework/sketchtext/text_label.h"
#include "seepage/define/problem/seepage_settings.h"
#include "seepage/define/seepage_commands.h"
#include "seepage/define/seepage_modes.h"
#include "seepage/define/unbuilt_commands.h"
#include "seepage/define/view/seepage_view_flags.h"

using namespace vh::definecore;

namespace vh::seepage {

namespace {

bool AnyActive(std::initializer_list<int> modes) {
    return std::any_of(modes.begin(), modes.end(), [](int m) { return IsModeActive(m); });
}

// The picture list always holds its separator entry; a picture makes it longer.
bool HasPicture() {
    return g_pictures.size() > 1;
}

struct ViewToggle {
    int command;
    int flag;
    int blockingModes[6];  // the toggle is disabled while one of them is active (0 ends the list)
};

// Modes left out of a list are filled with 0, so {} is a toggle that no mode blocks, and a list
// holds six at most. While mode 7 is active, for example, both the elements and the infinite
// elements toggles are disabled.
const ViewToggle kViewToggles[] = {
    {kCmdViewNodes, kViewNodes, {1, 3, 8, 108}},
    {kCmdViewNodeNumbers, kViewNodeNumbers, {}},
    {kCmdViewElements, kViewElements, {4, 7, 9, 11, 101, 102}},
    {kCmdViewElementNumbers, kViewElementNumbers, {}},
    {kCmdViewInfiniteElements, kViewInfiniteElements, {7}},
    {kCmdViewMaterialColours, kViewMaterialColours, {}},
    {kCmdViewFluxSections, kViewFluxSections, {104}},
    {kCmdViewSketchObjects, kViewSketchObjects, {5, 6, 105, 106, 107}},
    {kCmdViewAxes, kViewAxes, {30}},
    {kCmdViewWaterTable, kViewWaterTable, {109}},
    {kCmdViewBoundaryConditions, kViewBoundaryConditions, {3, 108}},
    {kCmdViewPictures, kViewPictures, {12, 13, 14, 110}},
};

bool ViewToggleState(int id, bool& enabled, bool& checked) {
    for (const ViewToggle& t : kViewToggles) {
        if (t.command != id) continue;
        // The test runs over all six entries, so the 0 filling has to be skipped or it would be
        // asked about as a mode.
        enabled = std::none_of(std::begin(t.blockingModes), std::end(t.blockingModes),
                               [](int m) { return m != 0 && IsModeActive(m); });
        // Independent of enabled: a blocked toggle still shows whether its flag is on.
        checked = g_viewFlags[t.flag] != 0;
        return true;
    }
    return false;
}

// Main-frame items: enabled by a condition, checked while their mode is active.
bool MainFrameState(int id, bool& enabled, bool& checked) {
    const int nodes = g_nodes.Count();
    const int elements = g_elements.Count();
    const int edges = static_cast<int>(g_edges.size());
    // Set before the id is recognised, so after a false result the two flags carry no answer.
    enabled = true;
    checked = false;
    // A mode of 0 means that the command starts none. Command 175 is left out because its own case
    // below takes the check from two modes, 3 and 108.
    if (const int mode = SeepageModeOfCommand(id); mode != 0 && id != 175) checked = IsModeActive(mode);
    switch (id) {
        case 114:
            // Only enabled is settled here; the check is still the one found from the command's
            // mode above.
            enabled = !AnyActive({13, 14, 110});
            return true;
        case 40032:
            enabled = HasPicture();
            checked = AnyActive({12, 13, 14, 110});
            return true;
        case 148:
        case 159:
            enabled = nodes > 0;
            return true;
        case 149:
        case 176:
        case 178:
            enabled = elements > 0;
            return true;
        case 40013:
            enabled = edges > 0;
            return true;
        case 40006:
            enabled = edges > 0 && g_analysisView != kViewPlan;
            return true;
        case kCmdTimeIncrements:
            enabled = OnUpdateTimeIncrements();
            return true;
        case 161:
        case 163:
            // Wider than the rule for time increments, which asks for a transient analysis: in a
            // consolidation analysis these two commands are enabled and kCmdTimeIncrements is not.
            enabled = g_analysisKind != kAnalysisSteadyState;
            return true;
        case kCmdGeneratePlanView:
            enabled = OnUpdateGeneratePlanView();
            return true;
        case 175:
            enabled = nodes > 0;
            checked = AnyActive({3, 108});
            return true;
        case 186:
            enabled = vh::definecore::g_textLabels.Count() > 0;
            return true;
        case 210:
        case 200:
            enabled = AnyVisibleMeshProblemObjects();
            return true;
        case kCmdSolve:
            // Of the four analysis kinds, this leaves steady state and transient.
            enabled = g_analysisKind != kAnalysisConsolidation && g_analysisKind != kAnalysisDensityDependent;
            return true;
        default:
            break;
    }
    // A command that starts a mode but has no case above is known as well: it stays enabled, with
    // the check found from its mode. The list below therefore matters only for ids without a mode.
    if (SeepageModeOfCommand(id) != 0) return true;
    static constexpr int kAlways[] = {101, 102, 103, 104, 105, 107,   110, 113,   121,  131,
                                      132, 133, 141, 142, 143, 144,   151, 152,   153,  155,
                                      156, 157, 158, 160, 162, 40004, 221, 40011, 40012};
    // An id found nowhere is reported as unknown, so a new command without a mode needs a case or
    // an entry in the list.
    if (std::find(std::begin(kAlways), std::end(kAlways), id) == std::end(kAlways)) return false;
    enabled = EnableCommandAlways();
    return true;
}

}  // namespace

bool EnableCommandAlways() {
    return true;
}

bool OnUpdateTimeIncrements() {
    return g_analysisKind == kAnalysisTransient;
}

bool OnUpdateGeneratePlanView() {
    return g_analysisView == kViewPlan;
}

bool GetSeepageCommandState(int id, bool& enabled, bool& checked) {
    if (IsUnbuiltCommand(id)) {
        enabled = false;
        checked = false;
        return true;
    }
    return GetSeepageCommandRule(id, enabled, checked);
}

bool GetSeepageCommandRule(int id, bool& enabled, bool& checked) {
    // The main-frame rule runs only when the id is no view toggle; otherwise its opening
    // assignments would overwrite the toggle's answer.
    return ViewToggleState(id, enabled, checked) || MainFrameState(id, enabled, checked);
}

}  // namespace vh::seepage
