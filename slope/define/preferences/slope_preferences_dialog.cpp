/*
 * Lets the user choose what the slope view shows, the sizes of its numbers and axis labels, and
 * its font. The kChecks table ties each check box to a view flag and to the condition under which
 * it applies; Init reads the flags through it and Apply writes them back. Couple keeps the numbers
 * box consistent with points and lines while the dialog is open. The flags and sizes change only
 * in Apply, after its checks have passed.
 */
#include "slope/define/preferences/slope_preferences_dialog.h"

#include "definecore/problem/problem_state.h"
#include "framework/app/app_windows.h"
#include "framework/app/mode_state.h"
#include "framework/axes/drawing_axes.h"
#include "framework/defaults/view_fonts.h"
#include "framework/dialogs/field_validation.h"
#include "framework/preferences/preference_font.h"
#include "framework/zoomdialogs/dialog_placement.h"
#include "framework/zoomdialogs/preference_fields.h"
#include "platform/ui/dialog.h"
#include "slope/define/drawing/slope_view_state.h"
#include "slope/files/slope_problem.h"
#include "slope/files/slope_view_flags.h"

using namespace vh::framework;

namespace vh::slope {

namespace {

constexpr int kMsgNotReal = 1051;
constexpr int kConvertFontsQuestion = 1720;
constexpr int kNumberSize = 282;
constexpr int kAxesSize = 284;
constexpr int kFontButton = 279;
constexpr int kCrackGroup = 3186;
constexpr PreferenceFontControls kFontControls = {280, 285};
constexpr int kPoints = 240;
constexpr int kLines = 242;
constexpr int kNumbers = 273;

// The condition a check box depends on, resolved against the problem by IsEnabled.
enum class Enabled { Always, MeshPressures, PorePressureConditions, CrackLine };

struct PreferenceCheck {
    int control;
    int flag;
    Enabled when;
};

// Init and Apply both walk this table, so a new view flag needs one row here and its control in
// the template. A control listed twice would make two flags follow one box.
constexpr PreferenceCheck kChecks[] = {
    {kPoints, kViewPoints, Enabled::Always},
    {kLines, kViewSoilLines, Enabled::Always},
    {kNumbers, kViewNumbers, Enabled::Always},
    {249, kViewMesh, Enabled::MeshPressures},
    {274, kViewSoilColours, Enabled::Always},
    {1302, kViewSlipDefinition, Enabled::Always},
    {244, kViewPressureLines, Enabled::Always},
    {1072, kViewPressureShading, Enabled::Always},
    {245, kViewPorePressures, Enabled::PorePressureConditions},
    {1071, kViewAnchors, Enabled::Always},
    {246, kViewLineLoads, Enabled::Always},
    {272, kViewSketchObjects, Enabled::Always},
    {277, kViewAxes, Enabled::Always},
    {278, kViewPictures, Enabled::Always},
    {256, kViewCrackLines, Enabled::CrackLine},
    {257, kViewCrackShading, Enabled::CrackLine},
};

// The two pressure conditions exclude each other. Seepage heads or stress pressures enable the
// mesh box, a grid of heads or piezometric lines enables the pore-pressure box, and with None or
// Ru coefficients both are disabled.
bool IsEnabled(const SlopeProblem& problem, Enabled when) {
    const PorePressureOption pore = problem.settings.poreOption;
    const bool meshPressures =
        pore == PorePressureOption::SeepageHeads || pore == PorePressureOption::StressPressures;
    switch (when) {
        case Enabled::MeshPressures:
            return meshPressures;
        case Enabled::PorePressureConditions:
            return !meshPressures && pore != PorePressureOption::None &&
                   pore != PorePressureOption::RuCoefficients;
        case Enabled::CrackLine:
            return problem.tensionCrack.option == TensionCrackOption::Line;
        default:
            return true;
    }
}

// Lives for one run of the dialog. The problem is only read, to decide which boxes apply.
struct PreferencesState {
    const SlopeProblem& problem;
    vh::LogFont font{};  // the copy Font... edits; the drawing's changes only on OK
};

void Init(vh::Dialog& dialog, PreferencesState& s) {
    CentreDialogOverView(&dialog);
    InitPreferenceFont(&dialog, kFontControls, s.font);
    for (const PreferenceCheck& c : kChecks) {
        const bool enabled = IsEnabled(s.problem, c.when);
        // A box that does not apply is shown cleared even when its flag is on. Apply uses the same
        // condition, so an OK in that state stores 0: a mesh flag of 1 is lost when the option is
        // piezometric lines.
        vh::CheckDlgButton(&dialog, c.control, enabled && SlopeFlagShown(c.flag) ? 1 : 0);
        vh::EnableDlgItem(&dialog, c.control, enabled);
    }
    // The group around the crack boxes follows the same condition as the two boxes in it.
    vh::EnableDlgItem(&dialog, kCrackGroup, IsEnabled(s.problem, Enabled::CrackLine));
    FillLabelSizeCombo(&dialog, kNumberSize, g_fontSizes[kNodeNumberFontSize]);
    FillLabelSizeCombo(&dialog, kAxesSize, g_fontSizes[kAxisFontSize]);
}

// Numbers are shown only with the points or lines they number.
void Couple(vh::Dialog& dialog, int id) {
    const auto on = [&dialog](int c) { return vh::IsDlgButtonChecked(&dialog, c) != 0; };
    // The clicked box already has its new state here. Ticking numbers while points and lines are
    // both off turns both on; if either is on, nothing more is needed.
    if (id == kNumbers && on(kNumbers) && !on(kPoints) && !on(kLines)) {
        vh::CheckDlgButton(&dialog, kPoints, 1);
        vh::CheckDlgButton(&dialog, kLines, 1);
    }
    // Clearing one of the two leaves the numbers alone while the other is still ticked. Boxes set
    // by code send no BN_CLICKED, so these changes do not call Couple again.
    if ((id == kPoints || id == kLines) && !on(kPoints) && !on(kLines))
        vh::CheckDlgButton(&dialog, kNumbers, 0);
}

// Returns false to keep the dialog open. Both sizes are checked before the font is applied, so a
// size that is refused leaves font, flags and sizes as they were.
bool Apply(vh::Dialog& dialog, PreferencesState& s) {
    for (int size : {kNumberSize, kAxesSize})
        if (!ValidateDialogField(&dialog, size, IsValidReal, kAboveZero, kMsgNotReal)) return false;
    if (!ApplyPreferenceFont(&dialog, kFontControls, s.font, kConvertFontsQuestion)) return false;
    std::int32_t* flags = SlopeViewFlags();
    // Every flag in the table gets exactly 1 or 0, whatever it held before.
    for (const PreferenceCheck& c : kChecks)
        flags[c.flag] = IsEnabled(s.problem, c.when) && vh::IsDlgButtonChecked(&dialog, c.control) ? 1 : 0;
    g_fontSizes[kNodeNumberFontSize] = ReadLabelSize(&dialog, kNumberSize);
    g_fontSizes[kAxisFontSize] = ReadLabelSize(&dialog, kAxesSize);
    // The cursor in use is remembered and put back after the wait cursor, because the view may
    // have had something other than the arrow.
    const int cursor = g_viewCursor;
    SetViewCursor(IDC_WAIT);
    // The axes are rebuilt once the new sizes and flags are stored, and the repaint follows so
    // that it draws the rebuilt axes.
    BuildDrawingAxes();
    SetViewCursor(cursor);
    RepaintView();
    // Each accepted OK marks the problem as modified, even if no setting differs from before.
    vh::definecore::g_modified = 1;
    return true;
}

}  // namespace

int RunSlopePreferencesDialog(vh::Window* owner, const SlopeProblem& problem) {
    // The state can sit on the stack and be captured by reference because the modal dialog ends
    // before this function returns.
    PreferencesState state{problem};
    return vh::DialogBoxParam(IDD_SLOPE_PREFERENCES, owner,
                              [&state](vh::Dialog& dialog, unsigned message, vh::WPARAM wParam, vh::LPARAM) {
                                  if (message == WM_INITDIALOG) {
                                      Init(dialog, state);
                                      // Returning 1 from WM_INITDIALOG leaves the initial focus to
                                      // the system, as Init sets none.
                                      return vh::LRESULT{1};
                                  }
                                  if (message != WM_COMMAND) return vh::LRESULT{0};
                                  const int id = static_cast<int>(vh::LOWORD(wParam));
                                  const unsigned code = vh::HIWORD(wParam);
                                  switch (id) {
                                      case kPoints:
                                      case kLines:
                                      case kNumbers:
                                          // Other notifications from these boxes count as handled
                                          // but must not run the coupling, which relies on a
                                          // finished click.
                                          if (code == BN_CLICKED) Couple(dialog, id);
                                          return vh::LRESULT{1};
                                      case kNumberSize:
                                      case kAxesSize:
                                          if (code == CBN_SELCHANGE) ShowChosenLabelSize(&dialog, id);
                                          return vh::LRESULT{1};
                                      case kFontButton:
                                          if (code == BN_CLICKED)
                                              ChoosePreferenceFont(&dialog, kFontControls, state.font);
                                          return vh::LRESULT{1};
                                      case IDOK:
                                          // A refused Apply leaves the dialog open with the
                                          // entries still in place for correction.
                                          if (Apply(dialog, state)) vh::EndDialog(&dialog, 1);
                                          return vh::LRESULT{1};
                                      case IDCANCEL:
                                          vh::EndDialog(&dialog, 0);
                                          return vh::LRESULT{1};
                                      default:
                                          return vh::LRESULT{0};
                                  }
                              });
}

}  // namespace vh::slope
