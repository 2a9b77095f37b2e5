/*
 * Lets the user choose a contoured quantity, its levels and its colours beside the view, and
 * rebuilds the drawing's contours on Apply or OK. The window procedure passes its events to
 * helpers that share one DrawContoursState, reached through the dialog's userData from
 * WM_INITDIALOG to WM_DESTROY. Typed levels stay in their fields until ApplyChoice has checked
 * them, read them into the working settings and copied those to g_contours; quantity and colour
 * choices enter the working settings at once. Cancel goes back to the copy taken at opening. The
 * buttons and the title bar close through CloseDrawContoursDialog, whose callback lets the opener
 * end the tool mode.
 */
#include "contourcore/viewdialogs/draw_contours_dialog.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "contourcore/contours/colour_ramps.h"
#include "contourcore/contours/level_choice.h"
#include "contourcore/fieldcontours/contour_refresh.h"
#include "contourcore/fieldcontours/element_contours.h"
#include "contourcore/problem/result_problem.h"
#include "contourcore/problem/result_settings.h"
#include "contourcore/product/result_product.h"
#include "contourcore/shell/result_commands.h"
#include "contourcore/viewdialogs/view_dialog_messages.h"
#include "framework/app/app_windows.h"
#include "framework/app/frame_commands.h"
#include "framework/app/mode_state.h"
#include "framework/app/view_flag_table.h"
#include "framework/app/view_mouse.h"
#include "framework/core/messages.h"
#include "framework/defaults/custom_colours.h"
#include "framework/dialogs/dialog_fields.h"
#include "framework/dialogs/field_validation.h"
#include "framework/page/view_surface.h"
#include "framework/zoomdialogs/dialog_placement.h"
#include "platform/base/format.h"
#include "platform/base/string_table.h"
#include "platform/ui/common_dialogs.h"

using namespace vh::framework;

namespace vh::contourcore {

namespace {

// The method list in method order: Wide Rainbow, Narrow Rainbow, Fade, Full Rainbow, Full Rainbow (Reverse).
constexpr int kMethodStrings[kColourMethodCount] = {61206, 61207, 61204, 61208, 61205};

constexpr int kMsgNotIntegerAboveZero = 1055;
constexpr int kMsgNotIntegerZeroOrAbove = 1056;
constexpr int kMsgExcessiveContours = 1613;
constexpr int kMsgWarningCaption = 1614;
constexpr int kMsgDataRange = 61222;
constexpr int kMsgDataRangeNone = 61223;

// A field left with a value the levels cannot take: its message when it is left, and the message when
// its value makes the levels too fine for single precision.
struct FieldRule {
    int id;
    FieldValidator validator;
    int mode;
    int formatMessage;
    int precisionMessage;
};
// The count may be 0, which asks for no levels, while the increment and the shades must be above
// zero. A field added here also needs a case in ShowWorkingField, because LeaveField puts a
// refused value back through it.
constexpr FieldRule kFieldRules[] = {
    {IDC_CONTOUR_START, IsValidReal, kAnyValue, 61216, 61212},
    {IDC_CONTOUR_INCREMENT, IsValidReal, kAboveZero, 61217, 61213},
    {IDC_CONTOUR_COUNT, IsValidInteger, kZeroOrAbove, 61218, 61214},
    {IDC_CONTOUR_SHADES, IsValidInteger, kAboveZero, 61219, 61215},
};

// Allocated in WM_INITDIALOG and deleted in WM_DESTROY. The working copy can lag behind the
// fields: start, increment, count, shades and method are read into it only by ApplyChoice.
struct DrawContoursState {
    ContourSettings saved;    // as the dialog found them: Cancel puts them back
    ContourSettings working;  // the dialog's choice
    // Tells Cancel that the contours must be generated again, and WM_CLOSE that the drawing has
    // changed.
    bool applied = false;
    // Once set it holds until the dialog closes, even if a later Apply asks for more levels than
    // the one confirmed.
    bool warningAccepted = false;
    bool validating = false;  // a field's message is up: the focus it moves starts no second check
};

// Told when the dialog closes (the mode it belongs to ends).
std::function<void()> g_onClosed;

// Null once WM_DESTROY has cleared userData, so the window procedure tests the result before using
// it.
DrawContoursState* StateOf(vh::Dialog& dialog) {
    return reinterpret_cast<DrawContoursState*>(dialog.userData);
}

// Null for a control without a rule, which is how OnCommand tells the four checked fields from the
// other controls.
const FieldRule* RuleOf(int id) {
    for (const FieldRule& rule : kFieldRules)
        if (rule.id == id) return &rule;
    return nullptr;
}

bool ShadingShown() {
    return IsResultViewShown(kResultViewContourShading);
}

int FieldInt(vh::Dialog& dialog, int id) {
    return vh::GetDlgItemInt(&dialog, id);
}

float FieldFloat(vh::Dialog& dialog, int id) {
    return static_cast<float>(GetDlgItemFloat(&dialog, id));
}

// The row serves directly as the method number because Initialise fills the list from
// kMethodStrings in order. No selection (-1) or a missing list counts as kWideRainbow.
int SelectedMethod(vh::Dialog& dialog) {
    const vh::Control* combo = vh::GetDlgItem(&dialog, IDC_CONTOUR_METHOD);
    const int row = combo ? combo->CurSel() : -1;
    return row >= 0 && row < kColourMethodCount ? row : kWideRainbow;
}

// Only whether a step can be found for the working range matters here; the step itself is thrown
// away.
bool UsableDataRange(const ContourSettings& s) {
    NiceContourStep step;
    return ChooseNiceContourStep(s.dataMinimum, s.dataMaximum, 19, 1e-5f, &step) != 0;
}

// Which colour each box shows: the working colour while its Set button is enabled, else grey.
bool StartColourApplies(vh::Dialog& dialog) {
    return vh::IsWindowEnabled(vh::GetDlgItem(&dialog, IDC_CONTOUR_SET_START));
}
bool EndColourApplies(vh::Dialog& dialog) {
    return vh::IsWindowEnabled(vh::GetDlgItem(&dialog, IDC_CONTOUR_SET_END));
}

void Enable(vh::Dialog& dialog, std::initializer_list<int> ids, bool enable) {
    for (int id : ids) vh::EnableDlgItem(&dialog, id, enable);
}

void RepaintItem(vh::Dialog& dialog, int id) {
    if (vh::Control* item = vh::GetDlgItem(&dialog, id)) vh::InvalidateRect(item);
}

// Works from the count as typed, not the working one, so the controls follow an edit before Apply.
// Everything it switches stays disabled while the data range is unusable. LeaveField, the method
// list, the colour buttons and the view toggles all lead here.
void UpdateContourDialogControls(vh::Dialog& dialog, const DrawContoursState& state) {
    const bool r = UsableDataRange(state.working);
    const int n = FieldInt(dialog, IDC_CONTOUR_COUNT);
    const bool shading = ShadingShown();
    const int method = SelectedMethod(dialog);
    Enable(dialog,
           {IDC_CONTOUR_RANGE_GROUP, IDC_CONTOUR_START, IDC_CONTOUR_START_LABEL, IDC_CONTOUR_END,
            IDC_CONTOUR_END_LABEL},
           r && n > 0);
    // One level has a start but no spacing, so the increment needs at least two.
    Enable(dialog, {IDC_CONTOUR_INCREMENT, IDC_CONTOUR_INCREMENT_LABEL}, r && n > 1);
    Enable(dialog, {IDC_CONTOUR_COUNT, IDC_CONTOUR_COUNT_LABEL}, r);
    // Two levels enclose one interval, enough for a start colour; the end colour below needs a
    // second interval, hence three levels.
    Enable(dialog, {IDC_CONTOUR_SET_START, IDC_CONTOUR_START_COLOUR_LABEL}, r && shading && n >= 2);
    // Methods numbered after kFade leave the end colour out of use, so its button is disabled and
    // its box turns grey.
    Enable(dialog, {IDC_CONTOUR_SET_END, IDC_CONTOUR_END_COLOUR_LABEL},
           r && shading && n >= 3 && method <= kFade);
    Enable(dialog,
           {IDC_CONTOUR_SHADES, IDC_CONTOUR_SHADES_LABEL, IDC_CONTOUR_METHOD, IDC_CONTOUR_METHOD_LABEL,
            IDC_CONTOUR_SHADING_GROUP},
           r && shading && n > 1);
    vh::SetDlgItemText(&dialog, IDC_CONTOUR_DATA_GROUP,
                       vh::LoadResString(r ? kMsgDataRange : kMsgDataRangeNone));
    // The boxes and the picture take their look from the enabled state of other controls, so they
    // are repainted only after the enabling above is finished.
    RepaintItem(dialog, IDC_CONTOUR_START_COLOUR);
    RepaintItem(dialog, IDC_CONTOUR_END_COLOUR);
    RepaintItem(dialog, IDC_CONTOUR_METHOD_PICTURE);
}

void ShowContourRangeTexts(vh::Dialog& dialog, const DrawContoursState& state) {
    SetDlgItemFloat(&dialog, IDC_CONTOUR_MINIMUM, "%1.6g", state.working.dataMinimum);
    SetDlgItemFloat(&dialog, IDC_CONTOUR_MAXIMUM, "%1.6g", state.working.dataMaximum);
    const int n = FieldInt(dialog, IDC_CONTOUR_COUNT);
    const float start = FieldFloat(dialog, IDC_CONTOUR_START);
    const float increment = FieldFloat(dialog, IDC_CONTOUR_INCREMENT);
    // The last level lies count - 1 increments above the first: start 10, increment 5 and count 4
    // give 25. A count of 0 gives one increment below the start, shown in a field that is disabled
    // at that count.
    SetDlgItemFloat(&dialog, IDC_CONTOUR_END, "%1.6g", start + static_cast<float>(n - 1) * increment);
}

void UpdateAll(vh::Dialog& dialog, const DrawContoursState& state) {
    UpdateContourDialogControls(dialog, state);
    ShowContourRangeTexts(dialog, state);
}

// Puts the working value back into one field. Six significant digits are shown and Apply reads the
// text again, so a working start of 0.12345678 appears as 0.123457 and is applied as that.
void ShowWorkingField(vh::Dialog& dialog, const DrawContoursState& state, int id) {
    const ContourSettings& w = state.working;
    switch (id) {
        case IDC_CONTOUR_START:
            SetDlgItemFloat(&dialog, id, "%1.6g", w.firstLevel);
            break;
        case IDC_CONTOUR_INCREMENT:
            SetDlgItemFloat(&dialog, id, "%1.6g", w.increment);
            break;
        case IDC_CONTOUR_COUNT:
            vh::SetDlgItemInt(&dialog, id, w.levelCount);
            break;
        case IDC_CONTOUR_SHADES:
            vh::SetDlgItemInt(&dialog, id, w.shadesPerInterval);
            break;
        default:
            break;
    }
}

void ShowWorkingLevels(vh::Dialog& dialog, const DrawContoursState& state) {
    for (int id : {IDC_CONTOUR_COUNT, IDC_CONTOUR_START, IDC_CONTOUR_INCREMENT, IDC_CONTOUR_SHADES})
        ShowWorkingField(dialog, state, id);
}

// The levels the fields would give, too fine for single precision: the message of the field being
// edited, with the field focused and selected.
int ValidateContourPrecision(vh::Dialog& dialog, const FieldRule& rule) {
    // The test takes all four fields together, because a value that is fine alone can be too fine
    // beside the others. The rule only decides which message appears and which field gets the
    // focus.
    if (!IsContourPrecisionTooFine(FieldFloat(dialog, IDC_CONTOUR_START),
                                   FieldFloat(dialog, IDC_CONTOUR_INCREMENT),
                                   FieldInt(dialog, IDC_CONTOUR_COUNT), FieldInt(dialog, IDC_CONTOUR_SHADES)))
        return 1;
    ShowResourceMessage(&dialog, rule.precisionMessage);
    if (vh::Control* field = vh::GetDlgItem(&dialog, rule.id)) {
        vh::SetFocus(field);
        field->SetEditSelection(0, -1);
    }
    return 0;
}

// Runs when a field loses the focus. A refused value is replaced by the working one, that is the
// value last applied or chosen for the quantity, not whatever was typed just before.
void LeaveField(vh::Dialog& dialog, DrawContoursState& state, const FieldRule& rule) {
    if (state.validating) return;
    state.validating = true;
    // The format check comes first because the precision test reads the field as a number; &&
    // skips that test for text that is no number.
    const bool valid = ValidateDialogField(&dialog, rule.id, rule.validator, rule.mode, rule.formatMessage) &&
                       ValidateContourPrecision(dialog, rule);
    if (!valid) {
        ShowWorkingField(dialog, state, rule.id);
        if (vh::Control* field = vh::GetDlgItem(&dialog, rule.id)) field->SetEditSelection(0, -1);
    }
    // The shades decide neither which controls are enabled nor the end level, so leaving that
    // field needs no update.
    if (rule.id != IDC_CONTOUR_SHADES) UpdateAll(dialog, state);
    state.validating = false;
}

// Checks the fields again at Apply, since a field that still has the focus may not have gone
// through LeaveField. The first bad field stops the chain, so the user sees one message at a time.
bool ValidateContourFields(vh::Dialog& dialog) {
    return ValidateDialogField(&dialog, IDC_CONTOUR_START, IsValidReal, kAnyValue, kMsgDataNotReal) &&
           ValidateDialogField(&dialog, IDC_CONTOUR_INCREMENT, IsValidReal, kAnyValue, kMsgDataNotReal) &&
           ValidateDialogField(&dialog, IDC_CONTOUR_COUNT, IsValidInteger, kZeroOrAbove,
                               kMsgNotIntegerZeroOrAbove) &&
           ValidateDialogField(&dialog, IDC_CONTOUR_SHADES, IsValidInteger, kAboveZero,
                               kMsgNotIntegerAboveZero);
}

// Expects ValidateContourFields to have passed, for it converts the texts without checking them.
// The quantity and the colours are not read here: they are already in the working settings.
void ReadContourDialog(vh::Dialog& dialog, DrawContoursState& state) {
    ContourSettings& w = state.working;
    w.firstLevel = FieldFloat(dialog, IDC_CONTOUR_START);
    w.increment = FieldFloat(dialog, IDC_CONTOUR_INCREMENT);
    w.levelCount = FieldInt(dialog, IDC_CONTOUR_COUNT);
    w.shadesPerInterval = FieldInt(dialog, IDC_CONTOUR_SHADES);
    w.colourMethod = SelectedMethod(dialog);
}

void InvalidateView() {
    if (PageView* view = CurrentPageView()) view->Invalidate(true);
}

// Without a current view the flag is set on the document directly, so the change still counts as
// one to save.
void MarkDrawingModified() {
    if (PageView* view = CurrentPageView()) {
        view->MarkModified();
    } else {
        g_resultProblem.document.modified = 1;
    }
}

// False leaves both the working settings and the drawing untouched, because the checks and the
// question come before anything is read or stored. OK relies on this to keep the dialog open.
bool ApplyChoice(vh::Dialog& dialog, DrawContoursState& state) {
    if (!ValidateContourFields(dialog) || !ConfirmExcessiveContours(dialog)) return false;
    ReadContourDialog(dialog, state);
    g_contours.settings = state.working;
    // Must follow the assignment to g_contours, whose settings the generation works from.
    GenerateContoursOfCurrentQuantity();
    RepaintItem(dialog, IDC_CONTOUR_START_COLOUR);
    InvalidateView();
    state.applied = true;
    return true;
}

// The drawing's settings go back first, so that contours generated again come from the saved
// choice. Without an Apply the contours on the drawing were never replaced and need no rebuilding.
void Cancel(vh::Dialog& dialog, DrawContoursState& state) {
    const bool quantityChanged = state.working.quantity != state.saved.quantity;
    g_contours.settings = state.saved;
    if (state.applied) {
        GenerateContoursOfCurrentQuantity();
        InvalidateView();
    } else if (quantityChanged) {
        // The node values hold the quantity last chosen; the drawing's own quantity takes them back.
        float min = 0, max = 0;
        // The range returned is not needed; the call is made for the node values it leaves behind.
        ComputeNodeValuesOfQuantity(state.saved.quantity, min, max);
    }
    CloseDrawContoursDialog(dialog);
}

// The working quantity's node values into the working range; false after the message when no
// material is contoured.
bool TakeQuantity(vh::Dialog& dialog, DrawContoursState& state) {
    float min = 0, max = 0;
    if (!ComputeNodeValuesOfQuantity(state.working.quantity, min, max)) {
        ShowResourceMessage(&dialog, kMsgNoMaterialsToContour);
        return false;
    }
    state.working.dataMinimum = min;
    state.working.dataMaximum = max;
    return true;
}

// Fills the dialog in a fixed order: the lists, then the data range, then the levels, then the
// enabling, which reads the count and the method back from the controls. False means no material
// is contoured, and the caller closes the dialog.
bool Initialise(vh::Dialog& dialog, DrawContoursState& state) {
    PlaceDialogAtViewRight(&dialog);
    state.saved = state.working = g_contours.settings;
    if (vh::Control* combo = vh::GetDlgItem(&dialog, IDC_CONTOUR_QUANTITY)) {
        const int count = ActiveResultProductTraits().ContourQuantityCount();
        const int first = ActiveResultProductTraits().QuantityNames().contour;
        // The quantity names are consecutive strings, so row q is quantity q and the selected row
        // can be stored as the quantity.
        for (int q = 0; q < count; ++q) AddComboStringResource(combo, first + q);
        combo->SetCurSel(state.working.quantity);
    }
    if (vh::Control* combo = vh::GetDlgItem(&dialog, IDC_CONTOUR_METHOD)) {
        for (int id : kMethodStrings) AddComboStringResource(combo, id);
        combo->SetCurSel(state.working.colourMethod >= 0 && state.working.colourMethod < kColourMethodCount
                             ? state.working.colourMethod
                             : kWideRainbow);
    }
    // Each box gets one blank row, because drawing is requested per row and an empty list would
    // have nothing to paint.
    for (int id : {IDC_CONTOUR_START_COLOUR, IDC_CONTOUR_END_COLOUR, IDC_CONTOUR_METHOD_PICTURE})
        if (vh::Control* box = vh::GetDlgItem(&dialog, id)) box->AddString("");
    if (!TakeQuantity(dialog, state)) return false;
    // Existing levels are kept as they are, even though the data range has just been computed
    // afresh; only a drawing without levels gets proposed ones.
    if (state.working.levelCount == 0) ChooseLevelsForDataRange(state.working);
    ShowWorkingLevels(dialog, state);
    UpdateAll(dialog, state);
    if (vh::Control* combo = vh::GetDlgItem(&dialog, IDC_CONTOUR_QUANTITY)) vh::SetFocus(combo);
    return true;
}

// Computes the node values of the new quantity at once, ahead of any Apply, which is why Cancel
// may have to restore them. Levels typed for the old quantity are replaced, as they would not suit
// the new range.
void ChangeQuantity(vh::Dialog& dialog, DrawContoursState& state) {
    const vh::Control* combo = vh::GetDlgItem(&dialog, IDC_CONTOUR_QUANTITY);
    const int row = combo ? combo->CurSel() : -1;
    // Choosing the same row again must not throw away the levels typed so far.
    if (row < 0 || row == state.working.quantity) return;
    state.working.quantity = row;
    if (!TakeQuantity(dialog, state)) {
        // Closing destroys the dialog and with it the state, so nothing may touch either
        // afterwards.
        CloseDrawContoursDialog(dialog);
        return;
    }
    ChooseLevelsForDataRange(state.working);
    ShowWorkingLevels(dialog, state);
    UpdateAll(dialog, state);
}

// Returns the colour it was given when the user cancels. The custom colours travel to the dialog
// and back through the request, and are kept only after OK.
std::uint32_t PickColor(vh::Window* owner, std::uint32_t colour) {
    vh::ColourDialogRequest request;
    request.owner = owner;
    request.colour = vh::PlainColor(colour);
    for (int i = 0; i < kCustomColourCount; ++i) request.customColours[i] = g_customColours[i];
    if (!vh::RunColourDialog(request)) return colour;
    for (int i = 0; i < kCustomColourCount; ++i) g_customColours[i] = request.customColours[i];
    // The high byte 02 is put on every picked colour, the same form as kUnusedColourBox: C0C0C0
    // becomes 02C0C0C0.
    return 0x02000000u | vh::PlainColor(request.colour);
}

void FillBox(const vh::DrawItemInfo& item, std::uint32_t colour) {
    item.dc->FillRect(item.rect, vh::Brush{BS_SOLID, vh::PlainColor(colour), HS_HORIZONTAL, {}});
}

// The method's picture: its ramp from the start to the end colour, left to right.
void DrawMethodRamp(const vh::DrawItemInfo& item, int method, std::uint32_t start, std::uint32_t end) {
    const vh::Rect& r = item.rect;
    const int width = r.right - r.left;
    for (int x = 0; x < width; ++x) {
        // Dividing by width - 1 lets the last column reach exactly 1: in a box 101 pixels wide,
        // column 50 gives 0.5 and column 100 gives 1. A box one pixel wide would divide by zero,
        // so it takes the start of the ramp.
        const float t = width > 1 ? static_cast<float>(x) / static_cast<float>(width - 1) : 0.0f;
        const vh::Rect column{r.left + x, r.top, r.left + x + 1, r.bottom};
        FillBox(vh::DrawItemInfo{item.controlId, item.row, false, false, column, item.dc},
                ComputeRampColour(method, start, end, t));
    }
}

void DrawItem(vh::Dialog& dialog, const DrawContoursState& state, const vh::DrawItemInfo& item) {
    if (!item.dc) return;
    const ContourSettings& w = state.working;
    switch (item.controlId) {
        case IDC_CONTOUR_START_COLOUR:
            FillBox(item, StartColourApplies(dialog) ? w.startColour : kUnusedColourBox);
            break;
        case IDC_CONTOUR_END_COLOUR:
            FillBox(item, EndColourApplies(dialog) ? w.endColour : kUnusedColourBox);
            break;
        case IDC_CONTOUR_METHOD_PICTURE:
            // While shading does not apply, no ramp is painted. The ramp uses the method selected
            // in the list, so it previews a choice not yet applied.
            if (vh::IsWindowEnabled(vh::GetDlgItem(&dialog, IDC_CONTOUR_SHADING_GROUP)))
                DrawMethodRamp(item, SelectedMethod(dialog), w.startColour, w.endColour);
            break;
        default:
            break;
    }
}

// The contour lines and shading toggles change which controls apply.
bool IsContourToggle(vh::LPARAM command) {
    // Looks the command up in the active product's toggles, since the notification carries a
    // command and not a view flag. Other toggles leave the controls alone.
    for (const ResultViewToggle& t : ActiveResultProductTraits().ViewToggles())
        if (t.command == command)
            return t.flag == kResultViewContourLines || t.flag == kResultViewContourShading;
    return false;
}

vh::LRESULT OnCommand(vh::Dialog& dialog, DrawContoursState& state, int id, unsigned code,
                      vh::LPARAM lParam) {
    // The checked fields act only on losing the focus, so half-typed numbers raise no message;
    // their other notifications are swallowed.
    if (const FieldRule* rule = RuleOf(id)) {
        if (code == EN_KILLFOCUS) LeaveField(dialog, state, *rule);
        return 1;
    }
    switch (id) {
        case IDC_CONTOUR_QUANTITY:
            if (code == CBN_SELCHANGE) ChangeQuantity(dialog, state);
            return 1;
        case IDC_CONTOUR_METHOD:
            if (code == CBN_SELCHANGE) UpdateContourDialogControls(dialog, state);
            return 1;
        case IDC_CONTOUR_SET_START:
            state.working.startColour = PickColor(&dialog, state.working.startColour);
            UpdateContourDialogControls(dialog, state);
            return 1;
        case IDC_CONTOUR_SET_END:
            state.working.endColour = PickColor(&dialog, state.working.endColour);
            UpdateContourDialogControls(dialog, state);
            return 1;
        case IDC_CONTOUR_APPLY:
            ApplyChoice(dialog, state);
            return 1;
        case IDOK:
            if (!ApplyChoice(dialog, state)) return 1;
            MarkDrawingModified();
            CloseDrawContoursDialog(dialog);
            return 1;
        case IDCANCEL:
            Cancel(dialog, state);
            return 1;
        case kViewToggleNotification:
            // The toggle was made outside the dialog, and turning shading on or off decides
            // whether the colour and shade controls are usable.
            if (IsContourToggle(lParam)) UpdateContourDialogControls(dialog, state);
            return 1;
        default:
            return 0;
    }
}

}  // namespace

// Reads the fields and not the working settings, because ApplyChoice asks before it takes the
// fields over. Shading is passed along, so the answer can depend on whether shades are drawn at
// all.
int ConfirmExcessiveContours(vh::Dialog& dialog) {
    DrawContoursState* state = StateOf(dialog);
    if (!state) return 1;
    if (state->warningAccepted) return 1;
    const int elements = static_cast<int>(g_resultProblem.elements.size());
    if (!IsContourCountExcessive(FieldInt(dialog, IDC_CONTOUR_COUNT), FieldInt(dialog, IDC_CONTOUR_SHADES),
                                 ShadingShown(), elements))
        return 1;
    const int answer =
        vh::ShowMessageBox(&dialog, vh::LoadResString(kMsgExcessiveContours),
                           vh::LoadResString(kMsgWarningCaption), MB_YESNO | MB_ICONEXCLAMATION);
    if (answer != IDYES) return 0;
    state->warningAccepted = true;
    return 1;
}

vh::LRESULT DrawContoursDlgProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam, vh::LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG: {
            // The state is attached before Initialise runs, because filling the controls can send
            // messages back to this procedure.
            dialog.userData = reinterpret_cast<vh::LPARAM>(new DrawContoursState);
            if (!Initialise(dialog, *StateOf(dialog))) CloseDrawContoursDialog(dialog);
            return 0;  // the focus is on the quantity
        }
        case WM_DRAWITEM:
            if (StateOf(dialog))
                DrawItem(dialog, *StateOf(dialog), *reinterpret_cast<const vh::DrawItemInfo*>(lParam));
            return 1;
        case WM_COMMAND:
            return StateOf(dialog) ? OnCommand(dialog, *StateOf(dialog), static_cast<int>(vh::LOWORD(wParam)),
                                               vh::HIWORD(wParam), lParam)
                                   : 0;
        case WM_CLOSE:
            // Closed from its title bar: the settings stay as last applied, and a drawing they changed
            // is one to save.
            if (StateOf(dialog) && StateOf(dialog)->applied) MarkDrawingModified();
            CloseDrawContoursDialog(dialog);
            return 1;
        case WM_DESTROY:
            // Covers a dialog destroyed without CloseDrawContoursDialog: the global must not keep
            // pointing at it. The closing callback is not run from here.
            if (g_modelessDialog == &dialog) g_modelessDialog = nullptr;
            delete StateOf(dialog);
            dialog.userData = 0;
            return 0;
        default:
            return 0;  // WM_HELP: the template's topic
    }
}

vh::Dialog* OpenDrawContoursDialog(std::function<void()> onClosed) {
    // Stored before the dialog is created, because WM_INITDIALOG can already close it when no
    // material is contoured, and the callback must then run.
    g_onClosed = std::move(onClosed);
    vh::Dialog* dialog = vh::CreateDialogParam(IDD_DRAW_CONTOURS, g_viewWindow, DrawContoursDlgProc);
    if (dialog) g_modelessDialog = dialog;
    return dialog;
}

void CloseDrawContoursDialog(vh::Dialog& dialog) {
    vh::EndDialog(&dialog, 0);
    if (g_modelessDialog == &dialog) g_modelessDialog = nullptr;
    // The callback is taken out of the global before it is called, so it runs once even if ending
    // the mode leads back here.
    if (std::function<void()> closed = std::exchange(g_onClosed, nullptr)) closed();
}

namespace {

// Contours are what the dialog works on: a drawing that shows neither lines nor shading shows both
// (and no material colours beneath them).
void ShowContours() {
    std::int32_t* flags = g_resultSettings.viewFlags;
    // If either is already shown, the user's own combination is left as it is.
    if (flags[kResultViewContourLines] || flags[kResultViewContourShading]) return;
    flags[kResultViewMaterialColours] = 0;
    flags[kResultViewContourShading] = 1;
    flags[kResultViewContourLines] = 1;
    RepaintView();
}

}  // namespace

// The mode must be current before the dialog opens, because the callback tests it, possibly while
// the dialog is still being created. A refused mode opens nothing.
void DrawContoursCommand() {
    if (!ChooseToolMode(kModeDrawContours)) return;
    ShowContours();
    OpenDrawContoursDialog([] {
        // If another mode has already taken over, closing this dialog must not end that one.
        if (g_currentMode == kModeDrawContours) EndModeAndReleaseCapture();
    });
}

}  // namespace vh::contourcore
