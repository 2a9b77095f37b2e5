/*
 * Runs a self-contained preferences dialog for the stress view: which objects are drawn, the label
 * sizes, the font and the load step shown. Opening it copies the current settings into the
 * controls, and clicks then change only the controls and a local font copy. OK checks the size
 * fields first, then writes flags, sizes and step back to the shared state and redraws; Cancel
 * ends the dialog without that step. Two tables drive both directions, so loading and storing
 * cover the same settings.
 */
#include "stress/define/shell/stress_preferences_dialog.h"

#include "definecore/problem/problem_state.h"
#include "framework/defaults/view_fonts.h"
#include "framework/dialogs/field_validation.h"
#include "framework/preferences/drawing_redraw.h"
#include "framework/preferences/preference_font.h"
#include "framework/zoomdialogs/dialog_placement.h"
#include "framework/zoomdialogs/preference_fields.h"
#include "platform/base/format.h"
#include "platform/ui/control.h"
#include "platform/ui/dialog.h"
#include "stress/define/shell/stress_commands.h"
#include "stress/define/shell/stress_view_flags.h"

using namespace vh::framework;

namespace vh::stress {

namespace {

constexpr int kPrefMsgNotRealAboveZero = 1052;
constexpr int kPrefConvertFontsQuestion = 1720;
constexpr int kPrefNodes = 270;
constexpr int kPrefNodeNumbers = 273;
constexpr int kPrefElements = 271;
constexpr int kPrefElementNumbers = 220;
constexpr int kPrefFillExcavation = 382;
constexpr int kPrefStepCombo = 294;
constexpr int kPrefNodeNumberSize = 282;
constexpr int kPrefElementNumberSize = 283;
constexpr int kPrefAxesSize = 284;
constexpr int kPrefFontButton = 279;
constexpr PreferenceFontControls kPrefFontControls = {280, 285};

// Pairs a check box with an index into g_stressViewFlags. An entry in the table below is both
// loaded on opening and stored on OK, so a new box needs no further code for that.
struct StepPreferenceCheck {
    int control;
    int flag;
};

constexpr StepPreferenceCheck kPrefChecks[] = {
    {kPrefNodes, kViewNodes},
    {kPrefNodeNumbers, kViewNodeNumbers},
    {kPrefElements, kViewElements},
    {kPrefElementNumbers, kViewElementNumbers},
    {kPrefFillExcavation, kViewFillExcavation},
    {274, kViewMaterialColours},
    {297, kViewStructuralElements},
    {296, kViewBoundaryConditions},
    {281, kViewInfiniteElements},
    {295, kViewBodyLoad},
    {1050, kViewWaterTable},
    {272, kViewSketchObjects},
    {277, kViewAxes},
    {298, kViewPictures},
};

// Pairs a size combo with an index into g_fontSizes. Each entry is filled on opening, and
// validated and read back on OK.
struct PreferenceSizeCombo {
    int control;
    int size;
};
constexpr PreferenceSizeCombo kPrefSizes[] = {
    {kPrefNodeNumberSize, kNodeNumberFontSize},
    {kPrefElementNumberSize, kElementNumberFontSize},
    {kPrefAxesSize, kAxisFontSize},
};

// Belongs to one run of the dialog: it is created in RunStressPreferencesDialog and disappears
// with it, so a cancelled font choice leaves nothing behind here.
struct PreferencesState {
    vh::LogFont font{};  // the copy Font... edits; the drawing's changes only on OK
};

void InitPreferences(vh::Dialog& dialog, PreferencesState& s) {
    CentreDialogOverView(&dialog);
    InitPreferenceFont(&dialog, kPrefFontControls, s.font);
    for (const StepPreferenceCheck& c : kPrefChecks)
        vh::CheckDlgButton(&dialog, c.control, StressShown(c.flag) ? 1 : 0);
    // The shown step is held to the steps the problem has before it is offered.
    SetShownLoadStep(ShownLoadStep());
    if (vh::Control* combo = vh::GetDlgItem(&dialog, kPrefStepCombo)) {
        const int steps = static_cast<int>(vh::definecore::g_timeSteps.size());
        // The loop includes both ends: four time steps give five items, 0 to 4. Item index and
        // step number are therefore equal, and both SetCurSel here and CurSel in ApplyPreferences
        // use the one as the other.
        for (int step = 0; step <= steps; ++step) combo->AddString(vh::Format("%3d", step));
        combo->SetCurSel(ShownLoadStep());
    }
    for (const PreferenceSizeCombo& combo : kPrefSizes)
        FillLabelSizeCombo(&dialog, combo.control, g_fontSizes[combo.size]);
}

// Numbers are shown only with their objects; an element shows its number or its fill/excavation step,
// never both.
void CouplePreferences(vh::Dialog& dialog, int id) {
    // Read once, before any box is changed below, so every test sees the state of the clicked box
    // itself.
    const bool on = vh::IsDlgButtonChecked(&dialog, id) != 0;
    const auto check = [&dialog](int control, bool value) {
        vh::CheckDlgButton(&dialog, control, value ? 1 : 0);
    };
    // Ticking a number box brings its objects in, and unticking the objects drops their numbers.
    // The opposite moves couple nothing: nodes can be shown without numbers, and ticking them
    // doesn't bring the numbers back.
    if (id == kPrefNodeNumbers && on) check(kPrefNodes, true);
    if (id == kPrefNodes && !on) check(kPrefNodeNumbers, false);
    // If element numbers are on and fill/excavation is ticked, the elements are ticked and the
    // numbers are cleared; ticking the numbers does the reverse.
    if ((id == kPrefElementNumbers || id == kPrefFillExcavation) && on) {
        check(kPrefElements, true);
        check(id == kPrefElementNumbers ? kPrefFillExcavation : kPrefElementNumbers, false);
    }
    // Both labels are cleared, since either could be the one that is on.
    if (id == kPrefElements && !on) {
        check(kPrefElementNumbers, false);
        check(kPrefFillExcavation, false);
    }
}

// Returns false when a size or the font isn't accepted, and the caller then keeps the dialog open.
// All sizes are checked before anything is stored, so a bad value in the last combo can't leave
// the flags or the first sizes already changed.
bool ApplyPreferences(vh::Dialog& dialog, PreferencesState& s) {
    for (const PreferenceSizeCombo& combo : kPrefSizes)
        if (!ValidateDialogField(&dialog, combo.control, IsValidReal, kAboveZero, kPrefMsgNotRealAboveZero))
            return false;
    // Comes before the flags and sizes are written, so a refusal here leaves those as they were.
    if (!ApplyPreferenceFont(&dialog, kPrefFontControls, s.font, kPrefConvertFontsQuestion)) return false;
    for (const StepPreferenceCheck& c : kPrefChecks)
        g_stressViewFlags[c.flag] = vh::IsDlgButtonChecked(&dialog, c.control) ? 1 : 0;
    // These two flags have no box in the table: OK sets them to 1 whatever they were before, while
    // Cancel leaves them alone.
    g_stressViewFlags[kViewNodeNumberStep] = 1;
    g_stressViewFlags[kViewElementNumberStep] = 1;
    for (const PreferenceSizeCombo& combo : kPrefSizes)
        g_fontSizes[combo.size] = ReadLabelSize(&dialog, combo.control);
    const vh::Control* combo = vh::GetDlgItem(&dialog, kPrefStepCombo);
    // With no selection the index is negative, and the step shown so far is kept.
    if (combo && combo->CurSel() >= 0) SetShownLoadStep(combo->CurSel());
    SynchroniseStepCombo();
    // Comes last so that the redraw finds the new flags, sizes and step together.
    RedrawChangedDrawing(true);
    return true;
}

}  // namespace

// Returns 1 after OK and 0 after Cancel. The handler captures the state by reference, which holds
// because the call lasts as long as the dialog.
int RunStressPreferencesDialog(vh::Window* owner) {
    PreferencesState state;
    return vh::DialogBoxParam(IDD_STRESS_PREFERENCES, owner,
                              [&state](vh::Dialog& dialog, unsigned message, vh::WPARAM wParam, vh::LPARAM) {
                                  if (message == WM_INITDIALOG) {
                                      InitPreferences(dialog, state);
                                      return vh::LRESULT{1};
                                  }
                                  if (message != WM_COMMAND) return vh::LRESULT{0};
                                  const int id = static_cast<int>(vh::LOWORD(wParam));
                                  const unsigned code = vh::HIWORD(wParam);
                                  switch (id) {
                                      case kPrefNodes:
                                      case kPrefNodeNumbers:
                                      case kPrefElements:
                                      case kPrefElementNumbers:
                                      case kPrefFillExcavation:
                                          // Only a real click runs the coupling; other
                                          // notifications from these boxes are still reported as
                                          // handled.
                                          if (code == BN_CLICKED) CouplePreferences(dialog, id);
                                          return vh::LRESULT{1};
                                      case kPrefNodeNumberSize:
                                      case kPrefElementNumberSize:
                                      case kPrefAxesSize:
                                          // Reacts to a pick from the drop-down list only; a typed
                                          // size is not checked until OK.
                                          if (code == CBN_SELCHANGE) ShowChosenLabelSize(&dialog, id);
                                          return vh::LRESULT{1};
                                      case kPrefFontButton:
                                          if (code == BN_CLICKED)
                                              ChoosePreferenceFont(&dialog, kPrefFontControls, state.font);
                                          return vh::LRESULT{1};
                                      case IDOK:
                                          // When validation fails the dialog stays open with its
                                          // entries intact, so the user can correct the field and
                                          // press OK again.
                                          if (ApplyPreferences(dialog, state)) vh::EndDialog(&dialog, 1);
                                          return vh::LRESULT{1};
                                      case IDCANCEL:
                                          vh::EndDialog(&dialog, 0);
                                          return vh::LRESULT{1};
                                      default:
                                          return vh::LRESULT{0};
                                  }
                              });
}

}  // namespace vh::stress
