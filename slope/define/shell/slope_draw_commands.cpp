/*
 * Turns a Draw command into a running mode and gives each mode its mouse behaviour.
 * RegisterSlopeDrawModes sets up the tools beforehand; RouteSlopeDrawCommand then chooses the
 * mode, switches on the view flags its objects need and opens its dialog if it has one, after
 * which clicks and moves go to the tool. The drawing state carries the chosen list, the points
 * placed and the command now ending a mode. Polyline modes can loop: one ending may open the Draw
 * dialog again and carry on with another list, while the other modes simply end.
 */
#include "slope/define/shell/slope_draw_commands.h"

#include <functional>
#include <utility>

#include "framework/app/app_windows.h"
#include "framework/app/frame_commands.h"
#include "framework/app/mode_state.h"
#include "framework/app/mode_tools.h"
#include "framework/app/view_mouse.h"
#include "framework/page/rubber_band.h"
#include "platform/ui/messages.h"
#include "platform/ui/window.h"
#include "slope/define/drawing/slope_view_state.h"
#include "slope/define/drawmodes/anchor_drawing.h"
#include "slope/define/drawmodes/draw_list_dialog.h"
#include "slope/define/drawmodes/grid_value_drawing.h"
#include "slope/define/drawmodes/limit_markers.h"
#include "slope/define/drawmodes/line_load_drawing.h"
#include "slope/define/drawmodes/polyline_lists.h"
#include "slope/define/drawmodes/slip_drawing.h"
#include "slope/define/slipdialogs/keyin_fields.h"
#include "slope/define/verify/slope_verify.h"
#include "slope/files/slope_view_flags.h"

using namespace vh::framework;

namespace vh::slope {

namespace {

struct DrawCommand {
    int command;
    int mode;
    int prompt;
};

// Searched both ways: 172 gives kModeDrawLines, and kModeDrawLines gives 172. The first match
// wins, so a command or a mode should stand in one row only. Command 177 has no row because the
// pore-pressure option decides which of five modes it starts.
constexpr DrawCommand kDrawCommands[] = {
    {172, kModeDrawLines, 1659},
    {173, kModeDrawGrid, 1660},
    {174, kModeDrawRadius, 1661},
    {176, kModeDrawSpecifiedSlip, 1663},
    {40026, kModeDrawLeftBlock, 1678},
    {40027, kModeDrawRightBlock, 1679},
    {40028, kModeLimits, 2771},
    {40003, kModeDrawLineLoads, 1676},
    {40030, kModeDrawPressureLines, 1677},
    {40031, kModeDrawCrackLine, 2755},
};
constexpr int kCmdDrawPorePressure = 177;

// The two pore-pressure polylines share one command. Each polyline mode has to get a number other
// than 0 here: endingCommand is 0 when no draw command is under way, and a 0 from here would match
// it, so that any ending would open the Draw dialog again.
int CommandOfMode(int mode) {
    if (mode == kModeDrawPiezometric || mode == kModeDrawContours) return kCmdDrawPorePressure;
    for (const DrawCommand& c : kDrawCommands)
        if (c.mode == mode) return c.command;
    return 0;
}

void Capture() {
    // With the capture set, mouse moves still reach the view when the pointer leaves it, so the
    // band keeps following.
    if (g_viewWindow) vh::SetCapture(g_viewWindow);
    g_mouseCaptured = 1;
}

// The flags a mode's objects need on the view.
void Show(std::initializer_list<int> flags) {
    // Flags are only switched on here, never off, and however many change there is one repaint. If
    // all of them are already shown, the view is not painted again.
    bool changed = false;
    for (int flag : flags) {
        if (SlopeFlagShown(flag)) continue;
        SlopeViewFlags()[flag] = 1;
        changed = true;
    }
    if (changed) RepaintView();
}

// After "&Draw": the chosen list goes on from its last point, drawn again in the resume pen.
void ResumePolyline(SlopeProblem& problem, SlopeDrawingState& state, Polyline kind) {
    const PolylineState& s = state.Of(kind);
    // Set directly and not through ChooseToolMode, because EndPolyline also comes this way, in the
    // middle of ending the very mode that is to go on.
    g_currentMode = ModeOfPolyline(kind);
    SetViewCursor(IDC_CROSS);
    // The crack line does not count as drawn while it is being worked on; EndPolyline sets the
    // flag again.
    if (kind == Polyline::TensionCrack) problem.tensionCrack.drawn = 0;
    if (kind != Polyline::SoilLines && !s.insert)
        TraceDrawnList(problem, kind, s.list, s.placed, PensOfPolyline(kind).resume);
    // A band needs a last point to stretch from, so a new list with no points does not capture the
    // mouse, and neither does inserting points into a list.
    if (s.placed > 0 && !s.insert) Capture();
}

// Runs the Draw dialog of the kind: true when drawing goes on.
bool ChooseList(SlopeProblem& problem, SlopeDrawingState& state, Polyline kind) {
    // Any result but 1 means no list was chosen. The mode is left as it is, and the caller has to
    // end it.
    if (RunDrawListDialog(g_viewWindow, problem, state, kind) != 1) return false;
    ResumePolyline(problem, state, kind);
    return true;
}

// Every list of the kind runs left to right, as Verify, the solver and Bravik3 read them, whichever way
// the user drew it.
void OrderListsLeftToRight(SlopeProblem& problem, Polyline kind) {
    // Generic because the tables hold different record types; all it needs is a points member. It
    // goes through every slot of the table, not just the list that was being drawn.
    const auto order = [&problem](auto& table) {
        for (auto& record : table.Slots()) OrderPointsLeftToRight(problem, record.points);
    };
    switch (kind) {
        case Polyline::SoilLines:
            return order(problem.lines);
        case Polyline::SlipSurfaces:
            return order(problem.slipSurfaces);
        case Polyline::Piezometric:
            return order(problem.piezometricLines);
        case Polyline::Contours:
            return order(problem.pressureContours);
        case Polyline::PressureLines:
            return order(problem.pressureLines);
        case Polyline::TensionCrack:
            OrderPointsLeftToRight(problem, problem.tensionCrack.points);
            return;
    }
}

// The end of a polyline mode: the list is finished and drawn plain. The user's right click or the
// mode's own command goes back to the Draw dialog for the next list; another command, or the program
// closing, only ends the mode.
bool EndPolyline(SlopeProblem& problem, SlopeDrawingState& state, Polyline kind) {
    PolylineState& s = state.Of(kind);
    const PolylinePens pens = PensOfPolyline(kind);
    OrderListsLeftToRight(problem, kind);
    if (s.placed > 0 && !s.insert) {
        // The band is still on the view at this point and comes off before the list is traced in
        // its final pen. With no point placed, or while inserting, there is no band to erase.
        EraseBand(pens.band, kBandLine);
        TraceDrawnList(problem, kind, s.list, s.placed, pens.finish);
    }
    if (kind == Polyline::SoilLines) {
        const bool appended = FollowUpperLineToEnd(problem, state);
        // The list number may have no record, so the result is tested before the line is set back
        // to its plain look.
        if (LineRecord* line = problem.lines.Find(s.list)) {
            line->display = 1;
            line->highlight = 0;
        }
        // Points added along the upper line change the outline of the soil areas, so their colours
        // are painted again if they are shown.
        if (appended && SlopeFlagShown(kViewSoilColours)) RepaintView();
    }
    if (kind == Polyline::TensionCrack) {
        problem.tensionCrack.drawn = 1;
        problem.tensionCrack.editing = 0;
    }
    s.placed = 0;
    RepaintView();
    const int mode = ModeOfPolyline(kind);
    // Example: 172 is chosen while soil lines are being drawn. StartPolyline has put 172 in
    // endingCommand, CommandOfMode gives 172 too, and the dialog opens for the next list. Had 176
    // been chosen, the numbers would differ and the mode would just end.
    if (!ModeEndedInView() && state.endingCommand != CommandOfMode(mode)) return false;
    // Cleared before the dialog opens, so that a later ending is not mistaken for one caused by
    // this command.
    state.endingCommand = 0;
    return ChooseList(problem, state, kind);
}

// The callbacks keep references to the problem and the state but their own copy of the kind, so
// one builder serves all six polylines.
ModeTool PolylineTool(SlopeProblem& problem, SlopeDrawingState& state, Polyline kind, int prompt) {
    ModeTool tool;
    tool.promptId = prompt;
    tool.cursor = IDC_CROSS;
    tool.buttonDown = [&problem, &state, kind](unsigned) {
        // A click that was not used must not begin a drag, so the drag flag is taken back. The
        // other click handlers that get a result do the same.
        if (!OnPolylineClick(problem, state, kind, g_pointerWorldRaw[0], g_pointerWorldRaw[1]))
            g_dragActive = 0;
    };
    tool.mouseMove = [&state, kind](unsigned) {
        const PolylineState& s = state.Of(kind);
        // Moves before the first point are ignored, as there is nothing to stretch a band from.
        if (s.placed > 0 && !s.insert) MoveBandTo(SnappedPointerPage(), PensOfPolyline(kind).band, kBandLine);
    };
    tool.end = [&problem, &state, kind] { return EndPolyline(problem, state, kind); };
    return tool;
}

ModeTool SlipTool(SlopeProblem& problem, SlopeDrawingState& state, int mode, int prompt) {
    ModeTool tool;
    tool.promptId = prompt;
    tool.cursor = IDC_CROSS;
    tool.buttonDown = [&problem, &state, mode](unsigned) {
        const double x = g_pointerWorldRaw[0], y = g_pointerWorldRaw[1];
        // The radius has a click handler of its own; the grid and the two blocks share the other,
        // which tells them apart by the mode.
        const int used = mode == kModeDrawRadius ? OnDrawRadiusClick(problem, state, x, y)
                                                 : OnDrawGridOrBlockClick(problem, state, mode, x, y);
        if (!used) g_dragActive = 0;
    };
    // There is no test for a first point here, unlike in the polyline tool, so DragSlipBand also
    // gets the moves made before any click.
    tool.mouseMove = [&state, mode](unsigned) { DragSlipBand(state, mode, SnappedPointerPage()); };
    tool.end = [&problem, &state, mode] {
        EndSlipDrawing(problem, state, mode);
        return false;
    };
    return tool;
}

// Takes no drawing state and sets no mouse move: each click stands alone and leaves nothing to
// drag.
ModeTool GridValueTool(SlopeProblem& problem, int mode, int prompt) {
    ModeTool tool;
    tool.promptId = prompt;
    tool.cursor = IDC_CROSS;
    tool.buttonDown = [&problem, mode](unsigned) {
        if (!OnGridValueClick(problem, mode, g_pointerWorldRaw[0], g_pointerWorldRaw[1])) g_dragActive = 0;
    };
    tool.end = [] {
        EndGridValueDrawing();
        return false;
    };
    return tool;
}

// Returns true on every path, even when the mode was not started or the dialog was left, because
// the command was still the program's and must not be offered elsewhere.
bool StartPolyline(SlopeProblem& problem, SlopeDrawingState& state, Polyline kind, int command,
                   std::initializer_list<int> flags) {
    // Set only around ChooseToolMode, which may end the running mode, so that EndPolyline can see
    // which command ended it. Left set, it would make later endings look like this command's.
    state.endingCommand = command;
    const bool started = ChooseToolMode(ModeOfPolyline(kind));
    state.endingCommand = 0;
    if (!started) return true;
    Show(flags);
    if (kind == Polyline::PressureLines) MarkSlopeProblemModified(problem);
    // The mode is already chosen when the dialog opens, so leaving the dialog has to end it again.
    // endingCommand is 0 by then, so this ending does not match the mode's own command.
    if (!ChooseList(problem, state, kind)) EndModeAndReleaseCapture();
    return true;
}

// Draw / Pore Water Pressure draws what the problem's pore-pressure option takes.
void StartPorePressureDrawing(SlopeProblem& problem, SlopeDrawingState& state) {
    state.endingCommand = kCmdDrawPorePressure;
    // Comes before the option is looked at, so under an option that draws nothing, ending the
    // running mode is all the command does.
    EndModeAndReleaseCapture();
    state.endingCommand = 0;
    switch (problem.settings.poreOption) {
        case PorePressureOption::PiezometricLines:
            StartPolyline(problem, state, Polyline::Piezometric, kCmdDrawPorePressure, {kViewPorePressures});
            break;
        case PorePressureOption::Contours:
            StartPolyline(problem, state, Polyline::Contours, kCmdDrawPorePressure, {kViewPorePressures});
            break;
        case PorePressureOption::GridOfHeads:
        case PorePressureOption::GridOfPressures:
        case PorePressureOption::GridOfRu: {
            // For GridOfPressures the first test fails and the second gives kModeGridOfPressures.
            // Ru is what remains, so another grid option added to the cases above would be drawn
            // as Ru unless it is tested for here as well.
            const int mode = problem.settings.poreOption == PorePressureOption::GridOfHeads ? kModeGridOfHeads
                             : problem.settings.poreOption == PorePressureOption::GridOfPressures
                                 ? kModeGridOfPressures
                                 : kModeGridOfRu;
            if (!ChooseToolMode(mode)) return;
            MarkSlopeProblemModified(problem);
            // The flags are shown only once the dialog is open, so a dialog that does not open
            // leaves the view's flags as they were. The polyline modes show theirs before the
            // dialog.
            if (!OpenGridValueDialog(mode)) {
                EndModeAndReleaseCapture();
                return;
            }
            Show({kViewPorePressures});
            break;
        }
        default:
            break;
    }
}

}  // namespace

// Gives 0 for a command without a row, 177 among them, so a caller has to take 0 as no mode. The
// router asks only for four commands that have rows.
int DrawModeOfCommand(int commandId) {
    for (const DrawCommand& c : kDrawCommands)
        if (c.command == commandId) return c.mode;
    return 0;
}

// Has to run before the first draw command, since choosing a mode relies on its tool being there.
// Polyline, slip and grid value modes come from the builders above; line loads, limits and anchors
// have callbacks of their own below.
void RegisterSlopeDrawModes(SlopeProblem& problem, SlopeDrawingState& state) {
    RegisterModeTool(kModeDrawLines, PolylineTool(problem, state, Polyline::SoilLines, 1659));
    RegisterModeTool(kModeDrawSpecifiedSlip, PolylineTool(problem, state, Polyline::SlipSurfaces, 1663));
    RegisterModeTool(kModeDrawPiezometric, PolylineTool(problem, state, Polyline::Piezometric, 1664));
    RegisterModeTool(kModeDrawContours, PolylineTool(problem, state, Polyline::Contours, 1665));
    RegisterModeTool(kModeDrawPressureLines, PolylineTool(problem, state, Polyline::PressureLines, 1677));
    RegisterModeTool(kModeDrawCrackLine, PolylineTool(problem, state, Polyline::TensionCrack, 2755));
    RegisterModeTool(kModeDrawGrid, SlipTool(problem, state, kModeDrawGrid, 1660));
    RegisterModeTool(kModeDrawLeftBlock, SlipTool(problem, state, kModeDrawLeftBlock, 1678));
    RegisterModeTool(kModeDrawRightBlock, SlipTool(problem, state, kModeDrawRightBlock, 1679));
    RegisterModeTool(kModeDrawRadius, SlipTool(problem, state, kModeDrawRadius, 1661));
    RegisterModeTool(kModeGridOfHeads, GridValueTool(problem, kModeGridOfHeads, 1666));
    RegisterModeTool(kModeGridOfPressures, GridValueTool(problem, kModeGridOfPressures, 1667));
    RegisterModeTool(kModeGridOfRu, GridValueTool(problem, kModeGridOfRu, 1668));

    ModeTool loads;
    loads.promptId = 1676;
    loads.cursor = IDC_CROSS;
    loads.buttonDown = [&problem, &state](unsigned) {
        if (!OnDrawLineLoadClick(problem, state, g_pointerWorldRaw[0], g_pointerWorldRaw[1]))
            g_dragActive = 0;
    };
    // The band follows the raw pointer here, not the snapped one that the polyline and slip tools
    // use.
    loads.mouseMove = [&problem, &state](unsigned) { DragLineLoadBand(problem, state, RawPointerPage()); };
    loads.end = [&problem, &state] {
        EndLineLoadDrawing(problem, state);
        return false;
    };
    RegisterModeTool(kModeDrawLineLoads, std::move(loads));

    ModeTool limits;
    limits.promptId = 2771;
    limits.cursor = IDC_CROSS;
    limits.buttonDown = [&problem, &state](unsigned) {
        StartLimitDrag(problem, state, g_pointerWorldRaw[0], g_pointerWorldRaw[1]);
    };
    limits.mouseMove = [&problem, &state](unsigned) {
        // Only x is passed on, so once a marker is held the height of the pointer makes no
        // difference.
        if (state.limits.dragging) DragLimitMarker(problem, state, g_pointerWorldRaw[0]);
    };
    limits.buttonUp = [&problem, &state] { EndLimitDrag(problem, state); };
    // The mode can end in the middle of a drag, so the drag is closed here as well. After an
    // ordinary button release this is a second call, and EndLimitDrag must therefore accept that
    // nothing is being dragged.
    limits.end = [&problem, &state] {
        EndLimitDrag(problem, state);
        return false;
    };
    RegisterModeTool(kModeLimits, std::move(limits));

    ModeTool anchors;
    anchors.promptId = 2756;
    anchors.cursor = IDC_CROSS;
    anchors.buttonDown = [&problem, &state](unsigned) {
        if (!AnchorModeClick(problem, state, g_pointerWorldRaw[0], g_pointerWorldRaw[1])) g_dragActive = 0;
    };
    anchors.mouseMove = [&problem, &state](unsigned) {
        ShowAnchorRubberBandLength(problem, state, g_pointerWorldRaw[0], g_pointerWorldRaw[1]);
    };
    anchors.end = [&problem, &state] {
        EndAnchorDrawing(problem, state);
        return false;
    };
    RegisterModeTool(kModeDrawAnchors, std::move(anchors));
}

// False means only that the command is not a draw command. A mode that could not be chosen or a
// dialog that did not open still gives true.
bool RouteSlopeDrawCommand(SlopeProblem& problem, SlopeDrawingState& state, int commandId) {
    switch (commandId) {
        case 172:
            return StartPolyline(problem, state, Polyline::SoilLines, commandId, {kViewSoilLines});
        case 176:
            return StartPolyline(problem, state, Polyline::SlipSurfaces, commandId, {kViewSlipDefinition});
        case 40030:
            return StartPolyline(problem, state, Polyline::PressureLines, commandId, {kViewPressureLines});
        case 40031:
            return StartPolyline(problem, state, Polyline::TensionCrack, commandId, {kViewCrackLines});
        case kCmdDrawPorePressure:
            StartPorePressureDrawing(problem, state);
            return true;
        case 173:
        case 174:
        case 40026:
        case 40027: {
            const int mode = DrawModeOfCommand(commandId);
            if (!ChooseToolMode(mode)) return true;
            // Follows the choice of mode, which may first have to end another one, and precedes
            // Show, so that a repaint already finds the state set up for this mode.
            StartSlipDrawing(problem, state, mode);
            Show({kViewSlipDefinition});
            return true;
        }
        case 40028:
            if (ChooseToolMode(kModeLimits)) Show({kViewSlipDefinition});
            return true;
        case 40029:
            if (!ChooseToolMode(kModeDrawAnchors)) return true;
            // Both flags are switched on before the dialog opens and stay on even if it does not
            // open; only the mode is taken back then. Line loads work the same way.
            Show({kViewAnchors, kViewPoints});
            if (!OpenAnchorLoadsDialog(problem, state)) EndModeAndReleaseCapture();
            return true;
        case 40003:
            if (!ChooseToolMode(kModeDrawLineLoads)) return true;
            Show({kViewLineLoads, kViewPoints});
            if (!OpenLineLoadsDialog(problem, state)) EndModeAndReleaseCapture();
            return true;
        default:
            return false;
    }
}

}  // namespace vh::slope
