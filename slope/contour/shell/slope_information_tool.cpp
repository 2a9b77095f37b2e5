/*
 * Runs two view modes in which a click lists facts about a point or a soil in a modeless dialog.
 * RegisterSlopeInformationModes gives the mode tools their callbacks, and
 * ChooseSlopeInformationMode starts a mode and opens the dialog. A click then goes through
 * InformationClickAt, which finds the item, marks it in the view and sends the dialog a command
 * that refills its list. The single InfoState ties these together, and EndInformation, the tools'
 * end callback, clears the marks and closes the dialog.
 */
#include "slope/contour/shell/slope_information_tool.h"

#include <algorithm>
#include <cmath>

#include "contourcore/shell/result_shell_services.h"
#include "framework/app/app_windows.h"
#include "framework/app/frame_commands.h"
#include "framework/app/help.h"
#include "framework/app/mode_state.h"
#include "framework/app/mode_tools.h"
#include "framework/app/view_mouse.h"
#include "framework/listoutput/list_dialog_layout.h"
#include "framework/listoutput/list_output.h"
#include "framework/page/page_state.h"
#include "framework/sketchtext/text_label.h"
#include "framework/zoomdialogs/dialog_placement.h"
#include "platform/base/string_table.h"
#include "platform/gdi/device_context.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/window.h"
#include "slope/contour/point_information.h"
#include "slope/contour/shell/slope_contour_traits.h"
#include "slope/contour/soil_information.h"
#include "slope/files/soil_region.h"

using namespace vh::framework;

namespace vh::slope {

namespace {

constexpr int kPromptPoints = 1410;
constexpr int kPromptSoils = 1411;
constexpr int kCaptionSoils = 1412;
constexpr int kCaptionPoints = 1413;
constexpr int kTitlePoint = 490;
constexpr int kTitleSoil = 470;
constexpr int kHelpPoints = 31403;
constexpr int kHelpSoils = 31404;
constexpr int kScreenDpi = 96;  // where the view cannot be asked

struct InfoState {
    SlopeResultProblem* problem = nullptr;
    vh::Dialog* dialog = nullptr;
    int mode = 0;
    // A soil number from 1, with 0 for none, while markedPoint below is an index from 0 with -1
    // for none.
    int markedSoil = 0;
    int markedPoint = -1;
    ListDialogLayout layout;
    // False until the layout has noted the controls; WM_SIZE is ignored till then.
    bool laidOut = false;
    vh::Size rememberedSize[2]{};  // the client size the user last gave each kind
};

InfoState& Info() {
    static InfoState state;
    return state;
}

int KindOf(int mode) {
    return mode == kModeSoilProperties ? 1 : 0;
}

// Keeps at most one line highlighted by clearing them before setting the new one. Marking 0 serves
// to remove the mark, and repeating the present mark costs no repaint.
void MarkSoil(int soil) {
    InfoState& s = Info();
    if (!s.problem || s.markedSoil == soil) return;
    for (LineRecord& line : s.problem->data.lines.Slots()) line.highlight = 0;
    s.markedSoil = soil;
    if (LineRecord* line = s.problem->data.lines.Find(soil)) line->highlight = 1;
    RepaintView();
}

void MarkPoint(int point) {
    InfoState& s = Info();
    if (!s.problem || s.markedPoint == point) return;
    std::vector<SlopePointRecord>& points = s.problem->data.points.Slots();
    for (SlopePointRecord& r : points) r.highlight = 0;
    s.markedPoint = point;
    if (point >= 0 && point < static_cast<int>(points.size()))
        points[static_cast<std::size_t>(point)].highlight = 1;
    RepaintView();
}

// Soil labels placed while the soils are looked at take the sketch text's size in the view's pixels.
void SetSketchFontHeight() {
    int dpi = kScreenDpi;
    vh::WithWindowDC(g_viewWindow, [&dpi](vh::DeviceContext& dc) {
        if (dc.GetDeviceCaps(LOGPIXELSY) > 0) dpi = dc.GetDeviceCaps(LOGPIXELSY);
    });
    // A size of 12.7 at 96 dpi is cut to 12, and 12 * 96 / 72 gives 16, stored as -16. In GDI a
    // negative height asks for the character height, not the cell height.
    g_currentText.font.height =
        -static_cast<int>(std::lround(std::abs(std::trunc(g_currentText.size)) * dpi / 72.0));
}

// The point nearest the click on the page, within the pick radius; -1 for none.
int FindPointAt(const SlopeProblem& p, double x, double y) {
    const vh::Point click = WorldToPage(static_cast<float>(x), static_cast<float>(y), 1);
    int found = -1;
    // Squared so that no root is needed: with a radius of 5, a point 3 across and 4 down gives 25
    // and still counts. A later point at the same distance replaces an earlier one.
    double nearest = static_cast<double>(g_pickRadius) * g_pickRadius;
    const std::vector<SlopePointRecord>& points = p.points.Slots();
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (points[i].number == 0) continue;
        const vh::Point at = WorldToPage(points[i].x, points[i].y, 1);
        const double dx = at.x - click.x, dy = at.y - click.y;
        if (dx * dx + dy * dy <= nearest) {
            nearest = dx * dx + dy * dy;
            found = static_cast<int>(i);
        }
    }
    return found;
}

DialogListControls InfoListControls() {
    DialogListControls controls;
    controls.list = kInfoList;
    controls.alternativeList = 0;
    controls.title = kInfoTitle;
    controls.description = controls.firstCaption = controls.secondCaption = 0;
    return controls;
}

void ShowList(vh::Dialog& dialog, const std::string& title, const std::vector<std::string>& rows,
              bool toTop) {
    vh::Control* list = dialog.Item(kInfoList);
    if (!list) return;
    // Read before ResetContent empties the list, so that rows for the next item show from the same
    // scroll position.
    const int top = toTop ? 0 : list->TopIndex();
    list->SetRedraw(false);
    list->ResetContent();
    vh::SetDlgItemText(&dialog, kInfoTitle, title);
    for (const std::string& row : rows) list->AddString(row);
    list->SetTopIndex(top);
    list->SetRedraw(true);
}

void EndInformation() {
    InfoState& s = Info();
    vh::Dialog* dialog = s.dialog;
    // Cleared before the dialog is ended, so a message arriving meanwhile finds no open dialog and
    // no layout to resize.
    s.dialog = nullptr;
    s.laidOut = false;
    MarkSoil(0);
    MarkPoint(-1);
    if (dialog && !dialog->IsDestroyed()) vh::EndDialog(dialog, 0);
    if (g_modelessDialog == dialog) g_modelessDialog = nullptr;
}

void InitInformationDialog(vh::Dialog& dialog) {
    InfoState& s = Info();
    ListDialogLayout& l = s.layout;
    // Comes first: the smallest size below is worked out from what the layout notes here.
    l.Note(dialog, kInfoList, {kInfoCopy, kInfoPrint, kInfoAllSoils}, IDCANCEL);
    // With a list top of 40 and buttons 14 high, the smallest height is 40 + 5 * 14 = 110.
    dialog.AllowResize(vh::Size{l.MinimumWidth(), l.List().top + 5 * l.Button().Height()});
    s.laidOut = true;
    l.Open(dialog, s.rememberedSize[KindOf(s.mode)]);
    const bool soils = s.mode == kModeSoilProperties;
    if (soils) SetSketchFontHeight();
    if (vh::Control* all = dialog.Item(kInfoAllSoils)) {
        // Disabled as well as hidden, because a hidden button could still be reached by its
        // shortcut key.
        vh::ShowWindow(all, soils);
        vh::EnableWindow(all, soils);
    }
    dialog.SetText(vh::LoadResString(soils ? kCaptionSoils : kCaptionPoints));
    vh::SetDlgItemText(&dialog, kInfoTitle, vh::LoadResString(soils ? kTitleSoil : kTitlePoint));
    if (vh::Control* list = dialog.Item(kInfoList)) list->SetTabStops({90, 140});
    PlaceDialogAtViewRight(&dialog);
}

vh::LRESULT InformationDialogProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam,
                                  vh::LPARAM lParam) {
    InfoState& s = Info();
    switch (message) {
        case WM_INITDIALOG:
            InitInformationDialog(dialog);
            return 1;
        case WM_SIZE:
            if (s.laidOut) {
                // WM_SIZE packs the width in the low word and the height in the high word, which
                // these two macros pull apart.
                const vh::Size client{vh::GET_X_LPARAM(lParam), vh::GET_Y_LPARAM(lParam)};
                s.layout.LayOut(dialog, client);
                s.rememberedSize[KindOf(s.mode)] = client;
            }
            return 1;
        case WM_HELP:
            ShowHelpContext(s.mode == kModeSoilProperties ? kHelpSoils : kHelpPoints);
            return 1;
        case WM_CLOSE:
            // Ends the mode instead of the dialog alone; the dialog is then closed by
            // EndInformation as the tool's end callback.
            EndModeAndReleaseCapture();
            return 1;
        case WM_COMMAND:
            break;
        default:
            return 0;
    }
    switch (vh::LOWORD(wParam)) {
        case IDCANCEL:
            EndModeAndReleaseCapture();
            return 1;
        case kInfoCopy:
            CopyListToClipboard(&dialog, InfoListControls());
            return 1;
        case kInfoPrint:
            PrintListDialog(&dialog, nullptr, InfoListControls());
            return 1;
        case kInfoAllSoils:
            MarkSoil(0);
            // Sent to itself so the full list is built by the same branch as a single soil; -1 is
            // below 0 and so also scrolls the list to the top.
            vh::SendMessage(&dialog, WM_COMMAND, kShowSoil, -1);
            return 1;
        case kShowPoint:
            if (s.problem)
                ShowList(dialog, PointInformationTitle(static_cast<int>(lParam)),
                         PointInformationRows(s.problem->data, static_cast<int>(lParam)), false);
            return 1;
        case kShowSoil:
            if (s.problem)
                ShowList(dialog, SoilInformationTitle(static_cast<int>(lParam)),
                         SoilInformationList(s.problem->data, static_cast<int>(lParam)), lParam < 0);
            return 1;
        default:
            return 0;
    }
}

void InformationClickAt(int mode) {
    InfoState& s = Info();
    if (!s.problem || !s.dialog) return;
    const double x = g_pointerWorldRaw[0], y = g_pointerWorldRaw[1];
    if (mode == kModePointInformation) {
        const int point = FindPointAt(s.problem->data, x, y);
        // A miss leaves the last list and mark in place.
        if (point < 0) return;
        vh::SendMessage(s.dialog, WM_COMMAND, kShowPoint, point);
        MarkPoint(point);
        return;
    }
    // A line beyond the soil table bounds no soil to list.
    double soilX = x, soilY = y;
    // Turns an index from 0 into a soil number from 1: index 2 is soil 3, and -1 becomes 0, which
    // the next check turns away.
    const int soil = FindSoilRegionAt(s.problem->data, soilX, soilY, false) + 1;
    if (soil < 1 || !s.problem->data.soils.InUse(soil)) return;
    MarkSoil(soil);
    vh::SendMessage(s.dialog, WM_COMMAND, kShowSoil, soil);
}

}  // namespace

int MarkedSoil() {
    return Info().markedSoil;
}

int MarkedPoint() {
    return Info().markedPoint + 1;
}

vh::Dialog* SlopeInformationDialog() {
    return Info().dialog;
}

void RegisterSlopeInformationModes(SlopeResultProblem& problem) {
    // Saved across the reset below, which would otherwise forget the sizes the user gave the
    // dialogs.
    const vh::Size remembered[2] = {Info().rememberedSize[0], Info().rememberedSize[1]};
    Info() = InfoState{};
    Info().problem = &problem;
    Info().rememberedSize[0] = remembered[0];
    Info().rememberedSize[1] = remembered[1];
    for (const int mode : {kModePointInformation, kModeSoilProperties}) {
        ModeTool tool;
        tool.promptId = mode == kModePointInformation ? kPromptPoints : kPromptSoils;
        tool.cursor = IDC_CROSS;
        // The mode is captured by value because the callback outlives this loop; the problem is
        // reached through Info().
        tool.buttonDown = [mode](unsigned) { InformationClickAt(mode); };
        tool.end = [] {
            EndInformation();
            return false;
        };
        RegisterModeTool(mode, std::move(tool));
    }
}

void ChooseSlopeInformationMode(SlopeResultProblem& problem, int mode) {
    // The points are shown to be picked.
    const int points[] = {kResultPoints};
    const bool pointMode = mode == kModePointInformation;
    // False means there is no newly started mode, so no dialog is opened.
    if (!ChooseToolMode(mode, pointMode ? points : nullptr, pointMode ? 1 : 0)) {
        vh::contourcore::RunResultIdleUpdates();
        return;
    }
    InfoState& s = Info();
    s.problem = &problem;
    // Set before the dialog is created, as WM_INITDIALOG already reads the mode to pick captions
    // and size.
    s.mode = mode;
    s.laidOut = false;
    // Cleared directly, not through MarkSoil and MarkPoint: those return early when the mark is
    // already none, though this problem's records may still hold highlights.
    for (LineRecord& line : problem.data.lines.Slots()) line.highlight = 0;
    for (SlopePointRecord& point : problem.data.points.Slots()) point.highlight = 0;
    s.markedSoil = 0;
    s.markedPoint = -1;
    s.dialog = vh::CreateDialogParam(IDD_SLOPE_INFORMATION, g_viewWindow, InformationDialogProc);
    g_modelessDialog = s.dialog;
    vh::contourcore::RunResultIdleUpdates();
}

}  // namespace vh::slope
