#include "framework/printing/drawing_print_dialog.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "framework/core/messages.h"
#include "framework/dialogs/field_validation.h"
#include "framework/page/page_state.h"
#include "framework/page/view_surface.h"
#include "framework/page/view_transforms.h"
#include "framework/page/zoom.h"
#include "framework/printing/print_drawing.h"
#include "framework/printing/print_host.h"
#include "framework/printing/print_options.h"
#include "framework/printing/print_tiling.h"
#include "framework/printing/printer_dc.h"
#include "framework/zoomdialogs/dialog_placement.h"
#include "platform/base/format.h"
#include "platform/base/number_parse.h"
#include "platform/ui/message_queue.h"

namespace vh::framework {
namespace {

constexpr int kMsgInvalidNumber = 1051;
constexpr int kMsgInvalidPositiveNumber = 1052;
constexpr int kMsgMaximumZoom = 1277;
constexpr int kAreaEdits[4] = {kPrintLowerLeftX, kPrintLowerLeftY, kPrintUpperRightX, kPrintUpperRightY};
constexpr int kMaxAreaText = 95;
constexpr int kMaxZoomText = 15;

// The dialog's working values while it is open.
struct PrintDialogState {
    vh::PrintDialogRequest* setup = nullptr;
    PrintOptions* options = nullptr;
    double objects[4] = {0, 0, 0, 0};  // x min, y min, x max, y max
    double window[4] = {0, 0, 0, 0};
    double fitZoom = 1;
    double defaultZoom = 1;
    int printable[2] = {0, 0};  // logical units at zoom 1
    bool writingArea = false;
    bool writingFit = false;
};
PrintDialogState g_dialog;

// The program's writing into an edit tells the dialog as the user's typing does.
void WriteEdit(vh::Window* dialog, int id, const std::string& text) {
    vh::SetDlgItemText(dialog, id, text);
    if (vh::Control* edit = vh::GetDlgItem(dialog, id)) vh::NotifyParent(*edit, EN_CHANGE);
}

// As an edit shows it, so that a value compares equal with its text read back.
double ThroughText(double value) {
    return vh::ParseAtof(vh::Format("%1.5g", value).c_str());
}

double ReadNumber(vh::Window* dialog, int id, int maxCharacters) {
    std::string text = vh::GetDlgItemText(dialog, id);
    if (static_cast<int>(text.size()) > maxCharacters) text.resize(maxCharacters);
    return vh::ParseAtof(text.c_str());
}

void ReadArea(vh::Window* dialog, double area[4]) {
    for (int i = 0; i < 4; ++i) area[i] = ReadNumber(dialog, kAreaEdits[i], kMaxAreaText);
}

// The area's corners on the page at the current zoom, lower-left first.
void AreaOnPage(vh::Window* dialog, vh::Point& p1, vh::Point& p2) {
    double a[4];
    ReadArea(dialog, a);
    p1 = WorldToPage(static_cast<float>(std::min(a[0], a[2])), static_cast<float>(std::min(a[1], a[3])), 1);
    p2 = WorldToPage(static_cast<float>(std::max(a[0], a[2])), static_cast<float>(std::max(a[1], a[3])), 1);
}

void ShowArea(vh::Window* dialog, const double area[4]) {
    g_dialog.writingArea = true;
    for (int i = 0; i < 4; ++i) WriteEdit(dialog, kAreaEdits[i], vh::Format("%1.5g", area[i]));
    g_dialog.writingArea = false;
}

bool SameArea(const double a[4], const double b[4]) {
    return std::equal(a, a + 4, b);
}

void CheckZoomButtonOf(vh::Window* dialog, double zoom) {
    const int button = zoom == g_dialog.fitZoom       ? kPrintFitButton
                       : zoom == g_dialog.defaultZoom ? kPrintDefaultButton
                                                      : kPrintCustomZoomButton;
    vh::CheckRadioButton(dialog, kPrintFitButton, kPrintCustomZoomButton, button);
}

void CheckAreaButtonOf(vh::Window* dialog) {
    double a[4];
    ReadArea(dialog, a);
    const int button = SameArea(a, g_dialog.window)    ? kPrintAreaWindowButton
                       : SameArea(a, g_dialog.objects) ? kPrintAreaAllButton
                                                       : kPrintAreaCustomButton;
    vh::CheckRadioButton(dialog, kPrintAreaAllButton, kPrintAreaCustomButton, button);
}

void RefitAfterAreaChange(vh::Window* dialog) {
    UpdatePrintPageCount(dialog);
    g_dialog.writingFit = vh::IsDlgButtonChecked(dialog, kPrintFitButton) != 0;
    int pages = 0;
    ComputePrintZoomAndPages(dialog, true, &g_dialog.fitZoom, &pages, g_dialog.writingFit);
    g_dialog.writingFit = false;
}

void OnInitDialog(vh::Dialog& dialog, vh::LPARAM lParam) {
    g_dialog = PrintDialogState{};
    g_dialog.setup = reinterpret_cast<vh::PrintDialogRequest*>(lParam);
    g_dialog.options = g_dialog.setup ? reinterpret_cast<PrintOptions*>(g_dialog.setup->customData) : nullptr;
    CentreDialogOverView(&dialog);
    if (!g_dialog.options || !MeasurePrintAreas(&dialog)) return;
    const PrintOptions& options = *g_dialog.options;
    if (options.areaChoice == kPrintAreaCustom) {
        const double corners[4] = {options.x1, options.y1, options.x2, options.y2};
        ShowArea(&dialog, corners);
    } else {
        ShowArea(&dialog, options.areaChoice == kPrintAreaWindow ? g_dialog.window : g_dialog.objects);
    }
    CheckAreaButtonOf(&dialog);
    int pages = 0;
    ComputePrintZoomAndPages(&dialog, true, &g_dialog.fitZoom, &pages, false);
    ComputePrintZoomAndPages(&dialog, false, &g_dialog.defaultZoom, &pages, false);
    double shown = g_dialog.defaultZoom;
    ComputePrintZoomAndPages(&dialog, false, &shown, &pages, true);
    if (options.zoomChoice == kPrintZoomCustom) {
        WriteEdit(&dialog, kPrintZoomEdit, vh::Format("%3.0f", options.zoom * 100.0));
    } else if (options.zoomChoice == kPrintZoomFit) {
        vh::SendMessage(&dialog, WM_COMMAND, kPrintFitButton, 0);
    }
    UpdatePrintPageCount(&dialog);
    if (std::all_of(g_dialog.objects, g_dialog.objects + 4, [](double v) { return v == 0; })) {
        ShowResourceMessage(&dialog, kMsgNothingToPrint);
        vh::PostMessage(&dialog, WM_COMMAND, IDCANCEL);
    }
}

// OK: the numbers must be valid and the zoom not above the maximum; then the job's inputs and the
// options take the dialog's values. False keeps the dialog open.
bool AcceptDialog(vh::Dialog& dialog) {
    for (int id : kAreaEdits)
        if (!ValidateDialogField(&dialog, id, IsValidReal, kAnyValue, kMsgInvalidNumber)) return false;
    if (!ValidateDialogField(&dialog, kPrintZoomEdit, IsValidReal, kAboveZero, kMsgInvalidPositiveNumber))
        return false;
    const double zoom = ReadNumber(&dialog, kPrintZoomEdit, kMaxZoomText) * 0.01;
    if (zoom > g_maxZoom) {
        ShowResourceMessageWithText(&dialog, kMsgMaximumZoom, vh::Format("%3.0f", g_maxZoom * 100.0));
        vh::SetFocus(vh::GetDlgItem(&dialog, kPrintZoomEdit));
        if (vh::Control* edit = vh::GetDlgItem(&dialog, kPrintZoomEdit)) edit->SetEditSelection(0, -1);
        return false;
    }
    double a[4];
    ReadArea(&dialog, a);
    for (int i = 0; i < 4; ++i) g_printArea[i] = static_cast<float>(a[i]);
    g_printZoom = static_cast<float>(zoom);
    if (PrintOptions* options = g_dialog.options) {
        options->zoomChoice = vh::IsDlgButtonChecked(&dialog, kPrintCustomZoomButton) ? kPrintZoomCustom
                              : vh::IsDlgButtonChecked(&dialog, kPrintDefaultButton)  ? kPrintZoomDefault
                                                                                      : kPrintZoomFit;
        options->areaChoice = vh::IsDlgButtonChecked(&dialog, kPrintAreaAllButton)      ? kPrintAreaAll
                              : vh::IsDlgButtonChecked(&dialog, kPrintAreaCustomButton) ? kPrintAreaCustom
                                                                                        : kPrintAreaWindow;
        options->zoom = g_printZoom;
        options->x1 = g_printArea[0], options->y1 = g_printArea[1];
        options->x2 = g_printArea[2], options->y2 = g_printArea[3];
    }
    return true;
}

vh::LRESULT OnCommand(vh::Dialog& dialog, int id, int code) {
    switch (id) {
        case kPrintZoomEdit:
            if (code == EN_CHANGE && !g_dialog.writingFit) {
                UpdatePrintPageCount(&dialog);
                CheckZoomButtonOf(&dialog, ReadNumber(&dialog, kPrintZoomEdit, kMaxZoomText) * 0.01);
            }
            return 0;
        case kPrintLowerLeftX:
        case kPrintLowerLeftY:
        case kPrintUpperRightX:
        case kPrintUpperRightY:
            if (code == EN_CHANGE && !g_dialog.writingArea) CheckAreaButtonOf(&dialog);
            RefitAfterAreaChange(&dialog);
            return 0;
        case kPrintAreaAllButton:
        case kPrintAreaWindowButton:
            ShowArea(&dialog, id == kPrintAreaAllButton ? g_dialog.objects : g_dialog.window);
            UpdatePrintPageCount(&dialog);
            return 0;
        case kPrintFitButton: {
            int pages = 0;
            ComputePrintZoomAndPages(&dialog, true, &g_dialog.fitZoom, &pages, true);
            return 0;
        }
        case kPrintDefaultButton: {
            int pages = 0;
            ComputePrintZoomAndPages(&dialog, false, &g_dialog.defaultZoom, &pages, true);
            return 0;
        }
        case IDOK:
            return AcceptDialog(dialog) ? 0 : 1;
        default:
            return 0;
    }
}

}  // namespace

void ComputePrintZoomAndPages(vh::Window* dialog, bool fit, double* zoom, int* pages, bool display) {
    vh::Point p1, p2;
    AreaOnPage(dialog, p1, p2);
    if (p1.x == p2.x || p1.y == p2.y) return;
    const double w = p2.x - p1.x, h = p2.y - p1.y;
    const double sw = g_dialog.printable[0], sh = g_dialog.printable[1];
    double z;
    int n;
    if (fit) {
        z = std::min({sw * g_zoom / w, sh * g_zoom / h, static_cast<double>(g_maxZoom)});
        n = 1;
    } else {
        z = g_zoom;
        n = CountPrintSheets(w, h, sw, sh);
    }
    // A whole percentage: the decimal of "%3.1f" is cut off.
    std::string text = vh::Format("%3.1f", z * 100.0);
    text.resize(text.size() >= 2 ? text.size() - 2 : 0);
    if (display) {
        WriteEdit(dialog, kPrintZoomEdit, text);
        vh::SetDlgItemText(dialog, kPrintPageCountText, vh::Format("%d", n));
    }
    *zoom = vh::ParseAtof(text.c_str()) * 0.01;
    *pages = n;
}

void UpdatePrintPageCount(vh::Window* dialog) {
    const double z = ReadNumber(dialog, kPrintZoomEdit, kMaxZoomText) * 0.01;
    std::string count = "ERR";
    if (z <= g_maxZoom && z >= 0) {
        const float viewZoom = g_zoom;
        g_zoom = static_cast<float>(z);
        vh::Point p1, p2;
        AreaOnPage(dialog, p1, p2);
        g_zoom = viewZoom;
        if (p1.x != p2.x && p1.y != p2.y && g_dialog.printable[0] > 0 && g_dialog.printable[1] > 0) {
            const int n =
                CountPrintSheets(p2.x - p1.x, p2.y - p1.y, g_dialog.printable[0], g_dialog.printable[1]);
            if (n != 0) count = vh::Format("%d", n);
        }
    }
    vh::SetDlgItemText(dialog, kPrintPageCountText, count);
}

int MeasurePrintAreas(vh::Window* dialog) {
    double width = 0, height = 0;
    const vh::PrintDialogRequest* setup = g_dialog.setup;
    if (!CreateDefaultPrinterDC(setup ? setup->printer : std::string(), &width, &height,
                                kPageUnitsMillimetres, setup)) {
        vh::PostMessage(dialog, WM_COMMAND, IDCANCEL);
        return 0;
    }
    const vh::Size printable =
        PageLengthToLogical(kPageUnitsMillimetres, static_cast<float>(width), static_cast<float>(height));
    g_dialog.printable[0] = static_cast<int>(printable.cx / g_zoom);
    g_dialog.printable[1] = static_cast<int>(std::abs(printable.cy) / g_zoom);

    const vh::Rect client = CurrentPageView() ? CurrentPageView()->ClientRect() : vh::Rect{};
    DeviceToWorld(client.left, client.bottom, &g_dialog.window[0], &g_dialog.window[1]);
    DeviceToWorld(client.right, client.top, &g_dialog.window[2], &g_dialog.window[3]);
    float box[4] = {0, 0, 0, 0};
    if (!GetObjectsExtents(box)) std::fill(box, box + 4, 0.0f);
    for (int i = 0; i < 4; ++i) {
        g_dialog.window[i] = ThroughText(g_dialog.window[i]);
        g_dialog.objects[i] = ThroughText(box[i]);
    }
    int pages = 0;
    ComputePrintZoomAndPages(dialog, true, &g_dialog.fitZoom, &pages, false);
    ComputePrintZoomAndPages(dialog, false, &g_dialog.defaultZoom, &pages, false);
    return 1;
}

vh::LRESULT PrintDialogHook(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam, vh::LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            OnInitDialog(dialog, lParam);
            return 1;
        case WM_SETFOCUS:
            vh::PostMessage(&dialog, kMsgRemeasurePrinter);
            return 0;
        case kMsgRemeasurePrinter:
            if (MeasurePrintAreas(&dialog) && vh::IsDlgButtonChecked(&dialog, kPrintFitButton))
                vh::PostMessage(&dialog, WM_COMMAND, kPrintFitButton);
            return 1;
        case WM_COMMAND:
            return OnCommand(dialog, vh::LOWORD(wParam), vh::HIWORD(wParam));
        default:
            return 0;
    }
}

namespace {

// The Print dialog with its hook for the options' area; on OK the drawing's job.
int RunDrawingPrintDialog(vh::Window* owner, bool waitCursor) {
    g_printSetup.owner = owner;
    g_printSetup.setupOnly = false;
    g_printSetup.rangeChoices = 0;
    g_printSetup.outputFile.clear();
    g_printSetup.templateId = kDrawingPrintDialog;
    g_printSetup.hook = PrintDialogHook;
    g_printSetup.customData = reinterpret_cast<std::intptr_t>(&g_printOptions);
    const bool chosen = vh::RunPrintDialog(g_printSetup);
    g_printSetup.templateId = 0;
    g_printSetup.hook = nullptr;
    if (!chosen) return 0;
    vh::Window* view = ActivePrintHost().view;
    if (view) vh::UpdateWindow(view);
    if (waitCursor && view) vh::SetWindowCursor(view, IDC_WAIT);
    const int printed = PrintDrawing(g_printSetup);
    if (waitCursor && view) vh::SetWindowCursor(view, IDC_ARROW);
    return printed;
}

}  // namespace

int PrintDrawingCommand() {
    float box[4];
    if (!GetObjectsExtents(box)) {
        ShowResourceMessage(MessageOwner(), kMsgNothingToPrint);
        return 0;
    }
    g_printOptions.areaChoice = kPrintAreaAll;
    return RunDrawingPrintDialog(ActivePrintHost().view, false);
}

int PrintSelectionArea(const float* corners) {
    float box[4];
    if (corners) {
        std::copy(corners, corners + 4, g_printArea);
    } else if (GetObjectsExtents(box)) {
        std::copy(box, box + 4, g_printArea);
    } else {
        return 0;
    }
    g_printZoom = g_zoom;
    g_printOptions.areaChoice = kPrintAreaCustom;
    g_printOptions.x1 = g_printArea[0], g_printOptions.y1 = g_printArea[1];
    g_printOptions.x2 = g_printArea[2], g_printOptions.y2 = g_printArea[3];
    return RunDrawingPrintDialog(ActivePrintHost().frame, true);
}

}  // namespace vh::framework
