/*
 * Routes a command id through a chain of handlers, where the first to claim it ends the search and
 * choosing a mode is the last resort. ToggleSlopeView flips the view flags, and
 * GetSlopeCommandState answers whether an id is enabled and ticked. Routing and state both find a
 * toggle through FlagOfToggle, so the ids that flip a flag are the ones that show its tick. The
 * framework's active mode and the slope view flags are the state they share.
 */
#include "slope/define/shell/slope_commands.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>

#include "definecore/app/define_view_flags.h"
#include "definecore/app/dialog_commands.h"
#include "definecore/opensave/define_file_commands.h"
#include "definecore/opensave/problem_files.h"
#include "definecore/pagedialogs/page_dialog.h"
#include "definecore/pagedialogs/scale_dialog.h"
#include "definecore/problem/framework_names.h"
#include "definecore/problem/problem_state.h"
#include "framework/app/app_windows.h"
#include "framework/app/frame_commands.h"
#include "framework/app/frame_window.h"
#include "framework/app/mode_state.h"
#include "framework/app/sketch_mode_tools.h"
#include "framework/app/text_dialog.h"
#include "framework/app/view_flag_table.h"
#include "framework/app/view_mouse.h"
#include "framework/axes/sketch_axes.h"
#include "framework/pictures/picture_list.h"
#include "framework/picturetools/drawing_copy_commands.h"
#include "framework/sketchtext/text_label.h"
#include "framework/zoomdialogs/grid_dialog.h"
#include "framework/zoomdialogs/zoom_dialog.h"
#include "slope/define/drawing/model_extents.h"
#include "slope/define/drawing/slope_view_state.h"
#include "slope/define/drawmodes/drawing_state.h"
#include "slope/define/information/slope_information_tools.h"
#include "slope/define/modify/slope_modify_dialog.h"
#include "slope/define/preferences/slope_preferences_dialog.h"
#include "slope/define/shell/keyed_definition_commands.h"
#include "slope/define/shell/slope_draw_commands.h"
#include "slope/define/shell/slope_keyin_commands.h"
#include "slope/define/shell/slope_modes.h"
#include "slope/define/verify/slope_verify_dialog.h"
#include "slope/files/slope_problem.h"
#include "slope/files/slope_view_flags.h"

using namespace vh::definecore;
using namespace vh::framework;

namespace vh::slope {

namespace {

constexpr int kCmdImportPicture = 114;
constexpr int kCmdCopyAllButton = 252;
constexpr int kCmdSetPage = 131;
constexpr int kCmdSetScale = 133;
constexpr int kCmdSetZoom = 142;
constexpr int kCmdSetGrid = 143;
constexpr int kCmdSketchText = 181;
constexpr int kCmdSketchCircles = 182;
constexpr int kCmdSketchLines = 183;
constexpr int kCmdSketchArcs = 184;
constexpr int kCmdModifyText = 186;
constexpr int kCmdPrint = 200;
constexpr int kCmdModifyPictures = 40032;
constexpr int kCmdVerify = 221;
constexpr int kCmdModifyObjects = 210;
constexpr int kCmdPreferences = 141;
constexpr int kCmdPreferencesButton = 279;
constexpr int kCmdPointInformation = 148;
constexpr int kCmdSoilInformation = 149;

// Pairs a command with the one flag it flips; toggles that also affect other flags are handled by
// name in ToggleSlopeView.
struct PlainToggle {
    int command;
    int flag;
};

constexpr PlainToggle kPlainToggles[] = {
    {273, kViewPorePressures},   {274, kViewSlipDefinition}, {275, kViewMesh},
    {276, kViewSketchObjects},   {277, kViewAxes},           {278, kViewAnchors},
    {281, kViewPressureLines},   {282, kViewCrackLines},     {283, kViewCrackShading},
    {284, kViewPressureShading}, {285, kViewLineLoads},      {286, kViewPictures},
};

// Returns the flag's index in the array from SlopeViewFlags, or 0 for an id that is no toggle. A
// flag with index 0 therefore could not be used here: its command would be passed over.
int FlagOfToggle(int commandId) {
    switch (commandId) {
        case 269:
            return kViewPoints;
        case 270:
            return kViewSoilLines;
        case 271:
            return kViewSoilColours;
        case 272:
            return kViewNumbers;
        default:
            break;
    }
    for (const PlainToggle& t : kPlainToggles)
        if (t.command == commandId) return t.flag;
    return 0;
}

// True when at least one of the modes is active, false for an empty list.
bool AnyActive(std::initializer_list<int> modes) {
    return std::any_of(modes.begin(), modes.end(), [](int m) { return IsModeActive(m); });
}

constexpr DialogCommand kDialogCommands[] = {
    {kCmdSetPage, RunPageDialog},
    {kCmdSetScale, RunScaleDialog},
    {kCmdSetZoom, RunZoomDialog},
    {kCmdSetGrid, RunGridDialog},
};

bool RouteFileCommand(int commandId) {
    if (commandId == kCmdCopyAllButton) {
        CopyAllCommand();
        return true;
    }
    // File / Import's filter entries: a seepage mesh, a stress mesh, the older product's settings file.
    static constexpr int kImportFilterString = 1462;
    // Listed in the order of the filter entries; reordering the filter string needs the same
    // change here.
    static constexpr int kImportTypes[] = {vh::definecore::kImportSeepageMesh,
                                           vh::definecore::kImportStressMesh,
                                           vh::definecore::kImportOlderFile};
    DefineFileCommandSteps steps;
    steps.importFilterString = kImportFilterString;
    steps.importTypeOfFilterEntry = kImportTypes;
    steps.beforeNewFromBar = PrepareForDialog;
    steps.beforeSaveAsOrExport = PrepareForDialog;
    return RouteDefineFileCommand(commandId, steps);
}

bool RouteToolCommand(int commandId) {
    switch (commandId) {
        case kCmdSketchText:
            ChooseSlopeModeCommand(commandId);
            // The mode is checked after the choice because the dialog makes sense only if the text
            // mode really became current. When the dialog returns false, the mode is ended so that
            // the tool does not stay active without its text.
            if (g_currentMode == kModeSketchText && !OpenSketchTextDialog()) EndModeAndReleaseCapture();
            return true;
        case kCmdSketchCircles:
        case kCmdSketchLines:
        case kCmdSketchArcs:
            ChooseSlopeModeCommand(commandId);
            // The shape tool starts only if the mode belonging to this command is now the current
            // one; otherwise the command still counts as handled.
            if (g_currentMode == SlopeModeOfCommand(commandId)) StartSketchShapeTool(g_currentMode);
            return true;
        default:
            return false;
    }
}

}  // namespace

// Flips flags only; RouteSlopeCommand sends the notification afterwards. False means the id is no
// toggle and nothing was changed.
bool ToggleSlopeView(int commandId) {
    const int flag = FlagOfToggle(commandId);
    if (flag == 0) return false;
    // Points at the live flags, so the writes below take effect at once. The flips assume values
    // of 0 and 1: a stored 2 would become -1.
    std::int32_t* f = SlopeViewFlags();
    switch (commandId) {
        case 269:
            f[kViewPoints] = 1 - f[kViewPoints];
            // Numbers of nothing shown are hidden with the last of their objects.
            if (f[kViewPoints] == 0 && f[kViewSoilLines] == 0) f[kViewNumbers] = 0;
            break;
        case 270:
            f[kViewSoilLines] = 1 - f[kViewSoilLines];
            if (f[kViewSoilLines] == 0 && f[kViewPoints] == 0) f[kViewNumbers] = 0;
            break;
        case 272:
            f[kViewNumbers] = 1 - f[kViewNumbers];
            // Numbers need something to belong to: switched on while points and soil lines are
            // both hidden, they bring both back, so 0, 0, 0 becomes 1, 1, 1. If either is already
            // shown, only the numbers change.
            if (f[kViewNumbers] != 0 && f[kViewPoints] == 0 && f[kViewSoilLines] == 0)
                f[kViewPoints] = f[kViewSoilLines] = 1;
            break;
        default:
            f[flag] = 1 - f[flag];
            break;
    }
    return true;
}

// Returns true once a handler has taken the command. Order matters where an id could suit more
// than one handler, since later ones are not asked.
bool RouteSlopeCommand(SlopeProblem& problem, SlopeDrawingState& drawing, int commandId) {
    if (RouteKeyedDefinitionCommand(problem, drawing, commandId)) return true;
    if (commandId == kCmdPointInformation || commandId == kCmdSoilInformation) {
        if (commandId == kCmdPointInformation)
            StartPointInformation();
        else
            StartSoilInformation();
        return true;
    }
    if (commandId == kCmdModifyObjects) {
        StartSlopeModifyObjects();
        return true;
    }
    if (commandId == kCmdPreferences || commandId == kCmdPreferencesButton) {
        PrepareForDialog();
        RunSlopePreferencesDialog(g_viewWindow, problem);
        return true;
    }
    if (commandId == kCmdVerify) {
        PrepareForDialog();
        RunSlopeVerifyDialog(g_viewWindow, problem);
        return true;
    }
    if (RouteSlopeDrawCommand(problem, drawing, commandId)) return true;
    if (RouteSlopeKeyInCommand(problem, commandId)) return true;
    // The sketch commands must reach RouteToolCommand before the plain mode choice at the end,
    // which would pick the mode without opening the text dialog or starting the shape tool.
    if (RouteFileCommand(commandId) || RouteToolCommand(commandId) ||
        RunDialogOfCommand(commandId, kDialogCommands) || RouteAxesCommand(commandId))
        return true;
    // The notification follows the flip, so whatever it triggers finds the new flag values.
    if (ToggleSlopeView(commandId)) {
        NotifyViewToggle(commandId);
        return true;
    }
    return ChooseSlopeModeCommand(commandId);
}

// True when the id is known here, with both outputs set. They start as enabled and unticked, so
// each branch writes only what differs.
bool GetSlopeCommandState(const SlopeProblem& problem, int id, bool& enabled, bool& checked) {
    enabled = true;
    checked = false;
    if (IsKeyedDefinitionCommand(id)) return true;
    // The tick follows the flag, while a few toggles are disabled during certain modes: 285, for
    // instance, cannot be used while mode 107 is active.
    if (const int flag = FlagOfToggle(id); flag != 0) {
        checked = SlopeFlagShown(flag);
        if (id == 285) enabled = !IsModeActive(107);
        if (id == 278) enabled = !IsModeActive(115);
        if (id == 286) enabled = !AnyActive({25, 26, 27, 116});
        return true;
    }
    // Does not return, because the cases below may still have to set `enabled`. The tick set here
    // stands unless a later branch overwrites it.
    if (const int mode = SlopeModeOfCommand(id); mode != 0) checked = IsModeActive(mode);
    if (const int mode = DrawModeOfCommand(id); mode != 0) {
        checked = IsModeActive(mode);
        return true;
    }
    // One button stands for several modes, so it is ticked while any of the five is active.
    if (id == 177) {
        checked = AnyActive({3, 4, 5, 105, 106});
        return true;
    }
    switch (id) {
        case kCmdImportPicture:
            enabled = !AnyActive({116, 26, 27});
            return true;
        case kCmdModifyPictures:
            // Needs at least two pictures; with none or one the command is disabled.
            enabled = g_pictures.size() > 1;
            checked = AnyActive({25, 26, 27, 116});
            return true;
        case kCmdModifyText:
            enabled = g_textLabels.Count() > 0;
            return true;
        // The same condition by which HiddenModeBarButtons keeps 40025 on the bar, written out
        // again here; a change to one belongs in the other too.
        case 40025:
            // Points on the mesh's nodes need a mesh whose pressures the problem takes.
            enabled =
                problem.meshPresent && (problem.settings.poreOption == PorePressureOption::SeepageHeads ||
                                        problem.settings.poreOption == PorePressureOption::StressPressures);
            return true;
        case kCmdPrint:
        case 260:
            enabled = HasSlopeModelObjects(problem);
            return true;
        default:
            break;
    }
    // Catches the mode commands without a case above: they stay enabled, with the tick found
    // earlier.
    if (SlopeModeOfCommand(id) != 0) return true;
    static constexpr int kAlways[] = {101, 102, 104, 105, 110, 113, 121, 131, 132,   133,
                                      142, 143, 144, 251, 258, 261, 262, 264, 40011, 40012};
    // Being in the list is enough, as `enabled` is still true from the start.
    if (std::find(std::begin(kAlways), std::end(kAlways), id) != std::end(kAlways)) return true;
    // Asked last, and its answer decides whether the id is known at all. The tick is still false
    // here, since ids with a mode have already returned.
    return KeyInCommandState(id, enabled);
}

}  // namespace vh::slope
