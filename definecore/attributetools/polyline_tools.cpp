#include "definecore/attributetools/polyline_tools.h"

#include "definecore/app/define_view_flags.h"
#include "definecore/attributes/polyline_tables.h"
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
constexpr int kHeadField = 1057;
constexpr int kMsgNotIntegerAboveZero = 1055;
constexpr int kMsgNotRealZeroOrAbove = 1053;
constexpr int kMsgNotEnoughMemory = 1869;
constexpr int kPromptFluxSections = 1184;
constexpr int kPromptWaterTable = 1188;
constexpr int kBandPen = 5;

PolylineToolState& ToolOfMode(int mode) {
    return mode == kModeWaterTable ? g_waterTableTool : g_fluxSectionTool;
}

void RepaintNow() {
    RepaintView();
    if (g_viewWindow) vh::UpdateWindow(g_viewWindow);
}

// The dialog said OK: the tool draws, showing its objects, with the band starting at a continued end.
void StartDrawing(int mode, int viewFlag) {
    const int flags[] = {viewFlag};
    ShowViewFlags(flags, 1);
    RepaintNow();
    SetViewCursor(IDC_CROSS);
    if (g_viewWindow) vh::SetCapture(g_viewWindow);
    g_mouseCaptured = 1;
    const PolylineToolState& tool = ToolOfMode(mode);
    if (tool.pointCount == 1) StartBandAt(WorldToPage(tool.previousX, tool.previousY, 1));
}

void ChooseTool(int mode, int dialogId, vh::DialogProc proc, int viewFlag) {
    if (!ChooseToolMode(mode)) return;
    if (vh::DialogBoxParam(dialogId, g_viewWindow, std::move(proc)) != 1) {
        EndModeAndReleaseCapture();
        return;
    }
    StartDrawing(mode, viewFlag);
}

void AddPointAtPointer() {
    const int mode = g_currentMode;
    const PolylineToolState& tool = ToolOfMode(mode);
    const bool first = tool.pointCount == 0;
    vh::Point page;
    const double x = g_pointerWorldRaw[0], y = g_pointerWorldRaw[1];
    const int added =
        mode == kModeWaterTable ? AddWaterTablePoint(x, y, &page) : AddFluxSectionPoint(x, y, &page);
    g_dragActive = 0;
    if (!added) {
        EndModeAndReleaseCapture();
        return;
    }
    if (!first) {
        EraseBand(kBandPen, kBandLine);
        RepaintNow();
    }
    StartBandAt(page);
}

void MoveBand(unsigned) {
    if (ToolOfMode(g_currentMode).pointCount >= 1) MoveBandTo(SnappedPointerPage(), kBandPen, kBandLine);
}

bool EndDrawing(int mode) {
    PolylineToolState& tool = ToolOfMode(mode);
    if (tool.pointCount >= 1) EraseBand(kBandPen, kBandLine);
    tool.pointCount = 0;
    return false;
}

void SelectAllText(vh::Window* dialog, int id) {
    if (vh::Control* c = vh::GetDlgItem(dialog, id)) {
        c->SetEditSelection(0, -1);
        vh::SetFocus(c);
    }
}

void InitFluxSectionsDialog(vh::Dialog& dialog) {
    CentreDialogOverView(&dialog);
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

bool AcceptFluxSectionNumber(vh::Dialog& dialog) {
    if (!ValidateDialogField(&dialog, kSectionNumberCombo, IsValidInteger, kAboveZero,
                             kMsgNotIntegerAboveZero))
        return false;
    const int number = vh::GetDlgItemInt(&dialog, kSectionNumberCombo);
    // The number is the section's slot: one the table could never hold is refused before drawing starts.
    if (!IsStorablePolylineNumber(number)) {
        ShowResourceMessage(&dialog, kMsgNotEnoughMemory);
        SelectAllText(&dialog, kSectionNumberCombo);
        return false;
    }
    g_fluxSectionTool.currentNumber = number;
    ContinueFluxSection(number);
    return true;
}

void InitWaterTableDialog(vh::Dialog& dialog) {
    CentreDialogOverView(&dialog);
    g_waterTableTool.pointCount = 0;
    if (!g_waterTableLines.InUse(1)) g_pendingWaterTableHead = 1.0f;
    g_waterTableTool.currentNumber = 1;
    SetDlgItemFloat(&dialog, kHeadField, "%7.4f", WaterTableHead());
    SelectAllText(&dialog, kHeadField);
}

}  // namespace

void RewriteHeadField(vh::Window* dialog) {
    SetDlgItemFloat(dialog, kHeadField, "%1.7g", static_cast<float>(GetDlgItemFloat(dialog, kHeadField)));
}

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

vh::LRESULT DrawWaterTableDlgProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam, vh::LPARAM) {
    if (message == WM_INITDIALOG) {
        InitWaterTableDialog(dialog);
        return 0;
    }
    if (message != WM_COMMAND) return 0;
    switch (vh::LOWORD(wParam)) {
        case kHeadField:
            if (vh::HIWORD(wParam) == EN_KILLFOCUS) RewriteHeadField(&dialog);
            return 1;
        case IDOK:
            if (!ValidateDialogField(&dialog, kHeadField, IsValidReal, kZeroOrAbove, kMsgNotRealZeroOrAbove))
                return 1;
            SetWaterTableHead(static_cast<float>(GetDlgItemFloat(&dialog, kHeadField)));
            ContinueWaterTable();
            vh::EndDialog(&dialog, 1);
            return 1;
        case IDCANCEL:
            vh::EndDialog(&dialog, 0);
            return 1;
        default:
            return 0;
    }
}

void ChooseFluxSectionsTool() {
    ChooseTool(kModeFluxSections, kDrawFluxSectionsDialog, DrawFluxSectionsDlgProc,
               ViewFlagNumbers().fluxSections);
}

void ChooseWaterTableTool() {
    ChooseTool(kModeWaterTable, kDrawWaterTableDialog, DrawWaterTableDlgProc, ViewFlagNumbers().waterTable);
}

void RegisterPolylineTools() {
    for (int mode : {kModeFluxSections, kModeWaterTable}) {
        ModeTool tool;
        tool.promptId = mode == kModeWaterTable ? kPromptWaterTable : kPromptFluxSections;
        tool.cursor = IDC_CROSS;
        tool.mouseMove = MoveBand;
        tool.buttonDown = [](unsigned) { AddPointAtPointer(); };
        tool.end = [mode] { return EndDrawing(mode); };
        RegisterModeTool(mode, std::move(tool));
    }
}

}  // namespace vh::definecore
