/*
 * Keeps the zoom box and the grid spacing fields in step with the zoom and grid in force.
 * Notifications arrive through HandleBarFieldCommand and HandleBarFieldScroll, which apply the
 * typed text or the spin step and write the resulting text back; UpdateBarFields refreshes the
 * fields at idle. g_fields carries the state between notifications: whether the zoom box is being
 * edited and which text it last showed. InitBarFields needs the bars to exist, because Field looks
 * each control up in the frame on every use.
 */
#include "framework/app/bar_fields.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "framework/app/app_windows.h"
#include "framework/app/zoom_grid_bars.h"
#include "platform/base/message_box.h"
#include "platform/base/string_table.h"
#include "platform/ui/control.h"
#include "platform/ui/window.h"

namespace vh::framework {

namespace {

constexpr int kZoomPercentages = 3018;  // "500%\n300%\n..."
constexpr int kWholePage = 3019;
constexpr int kAllObjects = 3020;
// A spin button rests in the middle of its range; a step is read from the side it moved to.
constexpr int kSpinRest = 50;

struct BarFieldState {
    bool zoomEditStarted = false;  // the box has the focus: idle leaves the typing alone
    std::string zoomShown;         // what the box showed before the user's last choice
};
BarFieldState g_fields;

// The kind is checked before the cast, since a plain window is no Control. Without a frame or such
// a child the result is null, which callers must test.
vh::Control* Field(int id) {
    vh::Window* w = g_frameWindow ? g_frameWindow->Child(id) : nullptr;
    return w && w->Kind() != vh::WindowKind::Plain ? static_cast<vh::Control*>(w) : nullptr;
}

void ShowZoom(const std::string& text) {
    g_fields.zoomShown = text;
    if (vh::Control* box = Field(kZoomBox)) box->SetText(text);
}

void ShowSpacings() {
    if (vh::Control* x = Field(kGridEditX)) x->SetText(GridSpacingText(0));
    if (vh::Control* y = Field(kGridEditY)) y->SetText(GridSpacingText(1));
}

void FocusViewOrFrame() {
    vh::SetFocus(g_viewWindow ? g_viewWindow : g_frameWindow);
}

// A missing field, or text that does not start with a number, gives 0.
double FieldNumber(int id) {
    vh::Control* c = Field(id);
    return c ? std::atof(c->Text().c_str()) : 0;
}

// Enter in a field comes as command 1 (IDOK) from the field, not as a notification.
constexpr unsigned kEnter = 0xFFFF;

bool OnZoomBox(unsigned code, vh::Control& box) {
    switch (code) {
        case CBN_SETFOCUS:
            g_fields.zoomEditStarted = true;
            return true;
        case CBN_KILLFOCUS:
            g_fields.zoomEditStarted = false;
            // The box shows what ApplyZoomText returns, which need not be what the user typed.
            ShowZoom(ApplyZoomText(box.Text()));
            return true;
        case CBN_EDITCHANGE:
            g_fields.zoomShown = box.Text();
            return true;
        case CBN_SELCHANGE:
        case CBN_CLOSEUP: {
            const int row = box.CurSel();
            // A close-up can follow a selection change for the same row; the comparison skips a
            // row whose text is already shown. A negative row means nothing is selected.
            if (row >= 0 && box.RowText(row) != g_fields.zoomShown) ShowZoom(ApplyZoomText(box.RowText(row)));
            if (code == CBN_CLOSEUP) FocusViewOrFrame();
            return true;
        }
        case kEnter:
            ShowZoom(ApplyZoomText(box.Text()));
            vh::SetFocus(g_frameWindow);
            return true;
        default:
            return true;
    }
}

bool OnGridEdit(int id, unsigned code) {
    if (code == EN_KILLFOCUS) {
        if (id == kGridEditX)
            SetGridSpacingX(FieldNumber(kGridEditX));
        else
            SetGridSpacingY(FieldNumber(kGridEditY));
        // Both fields are written again, because a new spacing on one axis can move the other.
        ShowSpacings();
    } else if (code == kEnter) {
        // Enter sets no spacing itself; that is left to the EN_KILLFOCUS branch above.
        FocusViewOrFrame();
    }
    return true;
}

}  // namespace

void InitBarFields() {
    g_fields = BarFieldState{};
    if (vh::Control* box = Field(kZoomBox)) {
        box->ResetContent();
        const std::string list = vh::LoadResString(kZoomPercentages);
        for (size_t start = 0; start <= list.size();) {
            // The min turns npos into the end of the list, so the last line needs no newline. With
            // "500%\n300%" the pieces are 0 to 4 and 5 to 9; start then becomes 10, past the size
            // of 9, and the loop ends. Empty lines are skipped.
            const size_t end = std::min(list.find('\n', start), list.size());
            if (end > start) box->AddString(list.substr(start, end - start));
            start = end + 1;
        }
        box->AddString(vh::LoadResString(kWholePage));
        box->AddString(vh::LoadResString(kAllObjects));
    }
    for (int spin : {kGridSpinX, kGridSpinY}) {
        if (vh::Control* c = Field(spin)) {
            c->SetRange(0, 2 * kSpinRest);
            c->SetPos(kSpinRest);
        }
    }
    ShowZoom(ZoomBarText());
    ShowSpacings();
}

bool HandleBarFieldCommand(int id, unsigned code, vh::LPARAM lParam) {
    vh::Control* control = vh::ControlFromLParam(lParam);
    if (!control) return false;
    if (id == IDOK) {
        id = control->Id();
        code = kEnter;
    }
    // An id alone is not proof: the sender must be the very control the frame holds under it.
    if (control != Field(id)) return false;
    switch (id) {
        case kZoomBox:
            return OnZoomBox(code, *control);
        case kGridEditX:
        case kGridEditY:
            return OnGridEdit(id, code);
        default:
            return false;
    }
}

bool HandleBarFieldScroll(vh::LPARAM lParam) {
    vh::Control* spin = vh::ControlFromLParam(lParam);
    if (!spin || (spin != Field(kGridSpinX) && spin != Field(kGridSpinY))) return false;
    const int moved = spin->Pos() - kSpinRest;
    // The button goes back to rest at once, so that the next step is again measured from 50. A
    // position of 51 reads as moved = 1.
    spin->SetPos(kSpinRest);
    if (moved == 0) return true;
    // The spacing in the spin's own field counts, the other follows through the scales.
    if (spin->Id() == kGridSpinX)
        SetGridSpacingX(FieldNumber(kGridEditX));
    else
        SetGridSpacingY(FieldNumber(kGridEditY));
    // The upper arrow doubles.
    StepGridSpacing(moved > 0 ? -1 : 1);
    ShowSpacings();
    return true;
}

void UpdateBarFields() {
    if (!g_fields.zoomEditStarted) {
        // The text is written only when it differs, which spares the box a rewrite at each idle
        // call.
        if (vh::Control* box = Field(kZoomBox); box && box->Text() != ZoomBarText()) ShowZoom(ZoomBarText());
    }
    vh::Window* focus = vh::GetFocus();
    for (int axis : {0, 1}) {
        vh::Control* edit = Field(axis == 0 ? kGridEditX : kGridEditY);
        if (edit && edit != focus && edit->Text() != GridSpacingText(axis))
            edit->SetText(GridSpacingText(axis));
    }
}

}  // namespace vh::framework
