/*
 * Draws a polyline in the view click by click, with a line band from the last point to the
 * pointer. The steps work on a PolylineDrawingTool, which supplies the state and the addPoint
 * function; flux sections are the one set up here. A modal dialog picks the number first, and only
 * its OK starts the drawing. The state's pointCount steers the band: at 0 there is none, from 1 on
 * moves redraw it, and ending the mode erases it and resets the count.
 */
#include "definecore/attributetools/polyline_tools.h"

#include "definecore/app/define_view_flags.h"
#include "definecore/attributes/polyline_tables.h"
#include "definecore/attributetools/keyin_polyline_dialogs.h"
#include "definecore/meshattributes/flux_sections.h"
#include "definecore/meshtables/mesh_tables.h"
#include "definecore/problem/framework_names.h"
#include "definecore/problem/problem_state.h"
#include "framework/app/app_windows.h"
#include "framework/app/frame_commands.h"
#include "framework/app/mode_state.h"
#include "framework/app/mode_tools.h"
#include "framework/app/view_mouse.h"
#include "framework/core/messages.h"
#include "framework/dialogs/dialog_fields.h"
#include "framework/dialogs/field_validation.h"
#include "framework/page/page_state.h"
#include "framework/page/rubber_band.h"
#include "framework/zoomdialogs/dialog_placement.h"
#include "platform/base/format.h"
#include "platform/ui/window.h"

using namespace vh::framework;

namespace vh::definecore {

namespace {

constexpr int kSectionNumberCombo = 470;
constexpr int kMsgNotIntegerAboveZero = 1055;
constexpr int kMsgNotEnoughMemory = 1869;
constexpr int kPromptFluxSections = 1184;
constexpr int kBandPen = 5;

// UpdateWindow makes the pending paint happen now. Left waiting in the message queue, it would
// come after the next band is drawn and paint over it.
void RepaintNow() {
    RepaintView();
    if (g_viewWindow) vh::UpdateWindow(g_viewWindow);
}

// The dialog said OK: the tool draws, showing its objects, with the band starting at a continued end.
void StartDrawing(const PolylineToolState& tool, int viewFlag) {
    const int flags[] = {viewFlag};
    ShowViewFlags(flags, 1);
    RepaintNow();
    SetViewCursor(IDC_CROSS);
    if (g_viewWindow) vh::SetCapture(g_viewWindow);
    g_mouseCaptured = 1;
    if (tool.pointCount == 1) StartBandAt(WorldToPage(tool.previousX, tool.previousY, 1));
}

void AddPointAtPointer(const PolylineDrawingTool& drawing) {
    // Read before addPoint, which can change the count. A first point has no band to erase and no
    // new segment to paint.
    const bool first = drawing.state->pointCount == 0;
    vh::Point page;
    const int added = drawing.addPoint(g_pointerWorldRaw[0], g_pointerWorldRaw[1], &page);
    // Points are set by single clicks and the band follows without a held button, so no drag is
    // left active.
    g_dragActive = 0;
    if (!added) {
        EndModeAndReleaseCapture();
        return;
    }
    if (!first) {
        EraseBand(kBandPen, kBandLine);
        RepaintNow();
    }
    // Starts at the page position addPoint gave back, so the band leaves from the point as added
    // even where that differs from the raw pointer.
    StartBandAt(page);
}

void MoveBand(const PolylineToolState& tool) {
    if (tool.pointCount >= 1) MoveBandTo(SnappedPointerPage(), kBandPen, kBandLine);
}

bool EndDrawing(PolylineToolState& tool) {
    // The count tells whether a band is on the view, so it is reset only after the erase.
    if (tool.pointCount >= 1) EraseBand(kBandPen, kBandLine);
    tool.pointCount = 0;
    return false;
}

void InitFluxSectionsDialog(vh::Dialog& dialog) {
    CentreDialogOverView(&dialog);
    // Cleared before the OK, since ContinueFluxSection runs then and StartDrawing takes a count of
    // 1 as a line to continue.
    g_fluxSectionTool.pointCount = 0;
    if (g_fluxSectionTool.currentNumber == 0) g_fluxSectionTool.currentNumber = 1;
    if (vh::Control* combo = vh::GetDlgItem(&dialog, kSectionNumberCombo)) {
        combo->ResetContent();
        for (const FluxSectionRecord& f : g_fluxSections.Slots())
            if (f.number != 0) combo->AddString(vh::Format("%5d", f.number));
        vh::SetDlgItemText(&dialog, kSectionNumberCombo, vh::Format("%d", g_fluxSectionTool.currentNumber));
        vh::SetFocus(combo);
    }
}

// A refusal returns false, which keeps the dialog open; currentNumber changes only once both
// checks have passed.
bool AcceptFluxSectionNumber(vh::Dialog& dialog) {
    if (!ValidateDialogField(&dialog, kSectionNumberCombo, IsValidInteger, kAboveZero,
                             kMsgNotIntegerAboveZero))
        return false;
    const int number = vh::GetDlgItemInt(&dialog, kSectionNumberCombo);
    // The number is the section's slot: one the table could never hold is refused before drawing starts.
    if (!IsStorablePolylineNumber(number)) {
        ShowResourceMessage(&dialog, kMsgNotEnoughMemory);
        SelectFieldText(&dialog, kSectionNumberCombo);
        return false;
    }
    g_fluxSectionTool.currentNumber = number;
    ContinueFluxSection(number);
    return true;
}

}  // namespace

vh::LRESULT DrawFluxSectionsDlgProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam, vh::LPARAM) {
    if (message == WM_INITDIALOG) {
        InitFluxSectionsDialog(dialog);
        return 0;
    }
    if (message != WM_COMMAND) return 0;
    switch (vh::LOWORD(wParam)) {
        case IDOK:
            if (AcceptFluxSectionNumber(dialog)) vh::EndDialog(&dialog, 1);
            return 1;
        case IDCANCEL:
            vh::EndDialog(&dialog, 0);
            return 1;
        default:
            return 0;
    }
}

void ChoosePolylineDrawingTool(const PolylineDrawingTool& drawing, int dialogId, vh::DialogProc proc,
                               int viewFlag) {
    if (!ChooseToolMode(drawing.mode)) return;
    // The dialog procedure must end with 1 for OK. Other results end the mode again, because
    // ChooseToolMode entered it before the dialog ran.
    if (vh::DialogBoxParam(dialogId, g_viewWindow, std::move(proc)) != 1) {
        EndModeAndReleaseCapture();
        return;
    }
    StartDrawing(*drawing.state, viewFlag);
}

// The handlers keep their own copy of the description, but its state pointer leads to one shared
// object, which must live as long as the registered tool.
void RegisterPolylineDrawingTool(const PolylineDrawingTool& drawing) {
    ModeTool tool;
    tool.promptId = drawing.promptId;
    tool.cursor = IDC_CROSS;
    tool.mouseMove = [drawing](unsigned) { MoveBand(*drawing.state); };
    tool.buttonDown = [drawing](unsigned) { AddPointAtPointer(drawing); };
    tool.end = [drawing] { return EndDrawing(*drawing.state); };
    RegisterModeTool(drawing.mode, std::move(tool));
}

namespace {

// Used both to register the tool and to start it, so the two agree on mode and state.
const PolylineDrawingTool kFluxSectionDrawing = {kModeFluxSections, kPromptFluxSections, &g_fluxSectionTool,
                                                 AddFluxSectionPoint};

}  // namespace

void ChooseFluxSectionsTool() {
    ChoosePolylineDrawingTool(kFluxSectionDrawing, kDrawFluxSectionsDialog, DrawFluxSectionsDlgProc,
                              ViewFlagNumbers().fluxSections);
}

void RegisterPolylineTools() {
    RegisterPolylineDrawingTool(kFluxSectionDrawing);
}

}  // namespace vh::definecore
