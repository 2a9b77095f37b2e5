/*
 * Runs the modal preferences dialog over the shared result settings. Two tables carry the work:
 * one ties each check box to a view flag and a toolbar button, the other ties each size combo to a
 * label-size slot. Init fills the controls from the settings and disables what
 * HiddenViewPreferencesButtons reports for the problem. While the dialog is open, clicks pass
 * through ApplyInterlock, which changes only other check boxes. OK runs Apply, which checks the
 * sizes and the font before it stores flags and sizes and asks for a redraw; Cancel skips Apply.
 */
#include "slope/contour/shell/slope_preferences_dialog.h"

#include <set>

#include "contourcore/problem/result_settings.h"
#include "framework/dialogs/field_validation.h"
#include "framework/preferences/drawing_redraw.h"
#include "framework/preferences/preference_font.h"
#include "framework/zoomdialogs/dialog_placement.h"
#include "framework/zoomdialogs/preference_fields.h"
#include "slope/contour/shell/slope_contour_traits.h"
#include "slope/contour/shell/view_preferences_bar.h"

using namespace vh::framework;
using vh::contourcore::g_resultSettings;
using vh::contourcore::ResultLabelSizeAt;

namespace vh::slope {

namespace {

constexpr int kConvertQuestion = 1470;
constexpr int kSizeNotANumber = 1066;
// The same pair goes to the font helpers that fill, choose and apply, so all three work on the
// same controls.
constexpr PreferenceFontControls kFontControls = {643, 651};
constexpr int kPressureGroup = 2089;
constexpr int kCrackGroup = 2090;

// These ids have to match the controls of the IDD_SLOPE_PREFERENCES template. The enum is unscoped
// so that its values convert to the int ids of the tables and of the switch in ApplyInterlock.
enum PreferenceControl : int {
    kPoints = 2052,
    kLines = 2053,
    kSoilColours = 635,
    kCentres = 442,
    kSlices = 2055,
    kContourLines = 453,
    kAllFactors = 2054,
    kPorePressure = 645,
    kSurfaceColour = 816,
    kSketchObjects = 640,
    kAxes = 641,
    kNumbers = 632,
    kMesh = 2056,
    kPictures = 2064,
    kPressureLines = 2059,
    kPressureShading = 2060,
    kCrackLine = 2061,
    kCrackShading = 2062,
    kLineLoads = 2057,
    kAnchorLoads = 2058,
};

// Each check box, the view item it sets and the View Preferences button of that item.
struct PreferenceItem {
    int control;
    int flag;
    int button;
};
// Init and Apply both walk this table, so one row is enough to load, disable and store an item.
// The last column has to equal the number HiddenViewPreferencesButtons uses: with no anchors it
// returns 4052, and the row with 4052 disables kAnchorLoads.
constexpr PreferenceItem kItems[] = {
    {kPoints, kResultPoints, 285},
    {kLines, kResultLines, 287},
    {kSoilColours, kResultSoilColours, 290},
    {kCentres, kResultCentres, 4059},
    {kSlices, kResultSlices, 4061},
    {kContourLines, kResultContours, 298},
    {kAllFactors, kResultAllFactors, 4058},
    {kPorePressure, kResultPorePressure, 4051},
    {kSurfaceColour, kResultSurfaceShading, 4060},
    {kSketchObjects, kResultSketch, 292},
    {kAxes, kResultAxes, 293},
    {kNumbers, kResultNumbers, 4050},
    {kMesh, kResultMesh, 4062},
    {kPictures, kResultPictures, 311},
    {kPressureLines, kResultPressureLines, 4054},
    {kPressureShading, kResultPressureShading, 4055},
    {kCrackLine, kResultCrackLine, 4056},
    {kCrackShading, kResultCrackShading, 4057},
    {kLineLoads, kResultLineLoads, 4053},
    {kAnchorLoads, kResultAnchorLoads, 4052},
};

// The four sizes in the program's slots of the shared label sizes.
struct SizeCombo {
    int control;
    vh::contourcore::ResultLabelSize slot;
};
// Besides filling and reading the combos, this table tells IsSizeCombo which ids are combos, so a
// new size needs only a row here.
constexpr SizeCombo kSizes[] = {
    {646, vh::contourcore::kLabelSizeNodeNumbers},
    {648, vh::contourcore::kLabelSizeContours},
    {2063, vh::contourcore::kLabelSizeFluxes},
    {650, vh::contourcore::kLabelSizeAxes},
};

bool Checked(vh::Dialog& dialog, int id) {
    return vh::IsDlgButtonChecked(&dialog, id) != 0;
}

// Numbers are shown with the points or lines they number; every factor of safety with the centres.
void ApplyInterlock(vh::Dialog& dialog, int id) {
    switch (id) {
        case kPoints:
        case kLines:
            // Numbers go off only when both boxes are clear; with points off and lines still on
            // they stay.
            if (!Checked(dialog, kPoints) && !Checked(dialog, kLines))
                vh::CheckDlgButton(&dialog, kNumbers, 0);
            break;
        case kNumbers:
            // With neither box checked there would be nothing to number, so both are switched on;
            // one that is already checked is enough and the other is left alone.
            if (Checked(dialog, kNumbers) && !Checked(dialog, kPoints) && !Checked(dialog, kLines)) {
                vh::CheckDlgButton(&dialog, kPoints, 1);
                vh::CheckDlgButton(&dialog, kLines, 1);
            }
            break;
        case kCentres:
            // The pair works in both directions: clearing the centres clears all factors, and
            // checking all factors checks the centres. Checking the centres alone changes nothing
            // else.
            if (!Checked(dialog, kCentres)) vh::CheckDlgButton(&dialog, kAllFactors, 0);
            break;
        case kAllFactors:
            if (Checked(dialog, kAllFactors)) vh::CheckDlgButton(&dialog, kCentres, 1);
            break;
        default:
            break;
    }
}

// A size is any number, but not a blank field.
int IsSizeText(const char* text, int) {
    // An empty text never enters the loop and stays blank, so it gives 0, as a field of spaces and
    // tabs does. For " 12" the digit clears the flag and IsValidReal decides.
    bool blank = true;
    for (const char* c = text; *c; ++c)
        if (*c != ' ' && *c != '\t') blank = false;
    return !blank && IsValidReal(text, kAnyValue);
}

// State of one run of the dialog, shared by Init, the font button and Apply. The problem is held
// by reference and must outlive the run.
struct PreferencesRun {
    const SlopeResultProblem& problem;
    bool dataFileLoaded;
    vh::LogFont working;
};

// Settings are loaded first and the problem's limits applied after them, so that a flag that is
// set cannot leave a disabled box checked.
void Init(vh::Dialog& dialog, PreferencesRun& run) {
    PlaceDialogAtViewLeft(&dialog);
    InitPreferenceFont(&dialog, kFontControls, run.working);
    for (const PreferenceItem& item : kItems)
        vh::CheckDlgButton(&dialog, item.control, g_resultSettings.viewFlags[item.flag] ? 1 : 0);
    for (const SizeCombo& combo : kSizes)
        FillLabelSizeCombo(&dialog, combo.control, ResultLabelSizeAt(combo.slot));
    // What the problem lacks is not offered.
    const std::set<int> hidden = HiddenViewPreferencesButtons(run.problem, run.dataFileLoaded);
    // The box is cleared as well as disabled, and Apply reads every box, so OK stores 0 for an
    // item the problem lacks.
    for (const PreferenceItem& item : kItems) {
        if (!hidden.count(item.button)) continue;
        vh::CheckDlgButton(&dialog, item.control, 0);
        vh::EnableWindow(vh::GetDlgItem(&dialog, item.control), false);
    }
    const auto enabled = [&dialog](int id) { return vh::IsWindowEnabled(vh::GetDlgItem(&dialog, id)); };
    // The group boxes follow their members, so this has to come after the loop that disables
    // items. A group stays enabled only if both its lines and its shading are.
    vh::EnableWindow(vh::GetDlgItem(&dialog, kPressureGroup),
                     enabled(kPressureLines) && enabled(kPressureShading));
    vh::EnableWindow(vh::GetDlgItem(&dialog, kCrackGroup), enabled(kCrackLine) && enabled(kCrackShading));
}

// False keeps the dialog open. The order matters: every size is validated before anything is
// stored, so one bad size leaves the view flags and label sizes as they were.
bool Apply(vh::Dialog& dialog, PreferencesRun& run) {
    for (const SizeCombo& combo : kSizes)
        if (!ValidateDialogField(&dialog, combo.control, IsSizeText, kAnyValue, kSizeNotANumber))
            return false;
    // This can still refuse, so it comes before the flags and sizes are written.
    if (!ApplyPreferenceFont(&dialog, kFontControls, run.working, kConvertQuestion)) return false;
    for (const PreferenceItem& item : kItems)
        g_resultSettings.viewFlags[item.flag] = Checked(dialog, item.control) ? 1 : 0;
    for (const SizeCombo& combo : kSizes)
        ResultLabelSizeAt(combo.slot) = ReadLabelSize(&dialog, combo.control);
    // The redraw comes last so that it finds the new flags and sizes in place.
    RedrawChangedDrawing(true);
    return true;
}

// Tells the message handler which commands come from a combo and not from a check box.
bool IsSizeCombo(int id) {
    for (const SizeCombo& combo : kSizes)
        if (combo.control == id) return true;
    return false;
}

}  // namespace

int RunSlopePreferencesDialog(vh::Window* owner, const SlopeResultProblem& problem, bool dataFileLoaded) {
    // The handler captures this local by reference, which works because DialogBoxParam returns
    // only after the dialog has ended. The font starts zeroed and is handed to InitPreferenceFont.
    PreferencesRun run{problem, dataFileLoaded, {}};
    return vh::DialogBoxParam(IDD_SLOPE_PREFERENCES, owner,
                              [&run](vh::Dialog& dialog, unsigned message, vh::WPARAM wParam, vh::LPARAM) {
                                  if (message == WM_INITDIALOG) {
                                      Init(dialog, run);
                                      return vh::LRESULT{1};
                                  }
                                  if (message != WM_COMMAND) return vh::LRESULT{0};
                                  const int id = static_cast<int>(vh::LOWORD(wParam));
                                  const unsigned code = vh::HIWORD(wParam);
                                  // Combos are handled before the switch so that their
                                  // notifications never reach the BN_CLICKED test or the
                                  // interlock. Codes other than a new selection are taken without
                                  // action.
                                  if (IsSizeCombo(id)) {
                                      if (code == CBN_SELCHANGE) ShowChosenLabelSize(&dialog, id);
                                      return vh::LRESULT{1};
                                  }
                                  switch (id) {
                                      case 642:
                                          if (code == BN_CLICKED)
                                              ChoosePreferenceFont(&dialog, kFontControls, run.working);
                                          return vh::LRESULT{1};
                                      case IDOK:
                                          // When Apply refuses, the dialog stays open with the
                                          // entries still in its controls.
                                          if (Apply(dialog, run)) vh::EndDialog(&dialog, IDOK);
                                          return vh::LRESULT{1};
                                      case IDCANCEL:
                                          vh::EndDialog(&dialog, 0);
                                          return vh::LRESULT{1};
                                      default:
                                          // Check boxes have no case of their own and arrive here.
                                          // Only clicks count; ApplyInterlock ignores ids it has
                                          // no rule for.
                                          if (code != BN_CLICKED) return vh::LRESULT{0};
                                          ApplyInterlock(dialog, id);
                                          return vh::LRESULT{1};
                                  }
                              });
}

}  // namespace vh::slope
