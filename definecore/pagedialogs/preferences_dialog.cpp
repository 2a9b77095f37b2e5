/*
 * Lets the user choose which objects the drawing shows, the label sizes and the text font. Checks
 * builds one table of check boxes and view flags, which both InitPreferences and ApplyPreferences
 * walk, so a box is read back into the flag it was filled from. The active product adds rows to
 * that table and sees each message after initialisation before the shared code does. Font edits
 * stay in g_fontWorking and box changes stay in the dialog until OK, which applies them and
 * redraws.
 */
#include "definecore/pagedialogs/preferences_dialog.h"

#include <vector>

#include "definecore/app/define_view_flags.h"
#include "definecore/problem/framework_names.h"
#include "definecore/problem/further_object_tables.h"
#include "framework/defaults/view_fonts.h"
#include "framework/dialogs/field_validation.h"
#include "framework/preferences/drawing_redraw.h"
#include "framework/preferences/preference_font.h"
#include "framework/zoomdialogs/dialog_placement.h"
#include "framework/zoomdialogs/preference_fields.h"

using namespace vh::framework;

namespace vh::definecore {

namespace {

constexpr int kMsgNotRealAboveZero = 1052;
constexpr int kConvertFontsQuestion = 1720;
constexpr PreferenceFontControls kFontControls = {IDC_PREF_FONT_NAME, IDC_PREF_CONVERT_FONTS};

// The check boxes with the running product's flags they set (0 when it has none). A product's dialog may
// lack a shared one, which then leaves its flag alone.
std::vector<PreferenceCheck> Checks(const vh::Dialog& dialog) {
    const DefineViewFlagNumbers f = ViewFlagNumbers();
    const PreferenceControlIds ids = ActiveDefineTraits().PreferenceControls();
    const vh::framework::SharedObjectFlags shared = ActiveDefineTraits().ViewFlags().SharedObjects();
    std::vector<PreferenceCheck> checks = {
        {IDC_PREF_NODES, f.nodes},
        {IDC_PREF_NODE_NUMBERS, f.nodeNumbers},
        {IDC_PREF_ELEMENTS, f.elements},
        {ids.elementNumbers, f.elementNumbers},
        {ids.boundaryConditions, f.boundaryConditions},
        {IDC_PREF_INFINITE_SYMBOLS, f.infiniteElements},
        {IDC_PREF_MATERIAL_COLOURS, f.materialColours},
        {IDC_PREF_FLUX_SECTIONS, f.fluxSections},
        {IDC_PREF_SKETCH_OBJECTS, shared.sketchObjects},
        {IDC_PREF_AXES, shared.axes},
        {ids.pictures, shared.pictures},
    };
    // Without a flag for initial conditions no row is added; CoupleChecks uses the same test
    // before treating the two condition boxes as exclusive.
    if (f.initialConditions != 0) checks.push_back({ids.initialConditions, f.initialConditions});
    // The product's further objects have their check boxes beside the shared ones.
    for (const FurtherObjectKind& k : ActiveFurtherTables().kinds) {
        // A control number of 0 marks a kind that has no check box.
        if (k.preferenceControl != 0) checks.push_back({k.preferenceControl, k.viewFlag});
    }
    for (const PreferenceCheck& c : ActiveDefineTraits().OwnPreferenceChecks()) checks.push_back(c);
    // This runs after every source has added its rows, so it covers the product's boxes too. A row
    // left in for a missing box would have no state to read, and ApplyPreferences would still set
    // its flag from it.
    std::erase_if(checks, [&dialog](const PreferenceCheck& c) { return dialog.Item(c.control) == nullptr; });
    return checks;
}

// Pairs a combo box with its index in g_fontSizes. Opening, validation and OK all loop over
// kSizes, so a new size needs a row here as well as a case in PreferencesDlgProc.
struct SizeCombo {
    int control;
    int size;
};
constexpr SizeCombo kSizes[] = {
    {IDC_PREF_NODE_NUMBER_SIZE, kNodeNumberFontSize},
    {IDC_PREF_ELEMENT_NUMBER_SIZE, kElementNumberFontSize},
    {IDC_PREF_AXES_SIZE, kAxisFontSize},
};

// The copy of the text font the Font... button edits; the drawing's changes only on OK.
vh::LogFont g_fontWorking;

void InitPreferences(vh::Dialog& dialog) {
    CentreDialogOverView(&dialog);
    // Loads the working font as well as its controls, so it must run before the Font... button can
    // be used.
    InitPreferenceFont(&dialog, kFontControls, g_fontWorking);
    for (const PreferenceCheck& c : Checks(dialog))
        vh::CheckDlgButton(&dialog, c.control, ViewFlagShown(c.flag) ? 1 : 0);
    for (const SizeCombo& combo : kSizes) FillLabelSizeCombo(&dialog, combo.control, g_fontSizes[combo.size]);
}

// Numbers are shown only with their objects; initial and boundary conditions share the node symbols, so
// only one of them is shown.
void CoupleChecks(vh::Dialog& dialog, int id) {
    const PreferenceControlIds ids = ActiveDefineTraits().PreferenceControls();
    // This is the state after the click. For example, checking node numbers also checks nodes, and
    // unchecking nodes clears node numbers, but unchecking node numbers leaves nodes on.
    const bool on = vh::IsDlgButtonChecked(&dialog, id) != 0;
    // Only checking a box clears its partner, so both condition boxes may be off together.
    if (ViewFlagNumbers().initialConditions != 0 && on) {
        if (id == ids.initialConditions) vh::CheckDlgButton(&dialog, ids.boundaryConditions, 0);
        if (id == ids.boundaryConditions) vh::CheckDlgButton(&dialog, ids.initialConditions, 0);
    }
    if (id == IDC_PREF_NODE_NUMBERS && on) vh::CheckDlgButton(&dialog, IDC_PREF_NODES, 1);
    if (id == IDC_PREF_NODES && !on) vh::CheckDlgButton(&dialog, IDC_PREF_NODE_NUMBERS, 0);
    if (id == ids.elementNumbers && on) vh::CheckDlgButton(&dialog, IDC_PREF_ELEMENTS, 1);
    if (id == IDC_PREF_ELEMENTS && !on) vh::CheckDlgButton(&dialog, ids.elementNumbers, 0);
}

// Whether a click on the box changes another box.
bool CoupledCheck(int id) {
    const PreferenceControlIds ids = ActiveDefineTraits().PreferenceControls();
    // Must list each box that CoupleChecks reacts to, since a box missing here never reaches it.
    // Some of these numbers come from the product at run time and so cannot be case labels in the
    // switch.
    return id == IDC_PREF_NODES || id == IDC_PREF_NODE_NUMBERS || id == IDC_PREF_ELEMENTS ||
           id == ids.elementNumbers || id == ids.boundaryConditions || id == ids.initialConditions;
}

bool ApplyPreferences(vh::Dialog& dialog) {
    // All sizes are validated before anything is stored, because a later failure would leave the
    // preferences half applied.
    for (const SizeCombo& combo : kSizes)
        if (!ValidateDialogField(&dialog, combo.control, IsValidReal, kAboveZero, kMsgNotRealAboveZero))
            return false;
    // This step can also refuse, so it comes before the flags and sizes are written; the dialog
    // then stays open.
    if (!ApplyPreferenceFont(&dialog, kFontControls, g_fontWorking, kConvertFontsQuestion)) return false;
    vh::framework::ViewFlagTable flags = ActiveDefineTraits().ViewFlags();
    for (const PreferenceCheck& c : Checks(dialog))
        flags.Set(c.flag, vh::IsDlgButtonChecked(&dialog, c.control) ? 1 : 0);
    // The two number steps have no control in the shared table; each OK sets them to 1, whatever
    // they were before.
    flags.Set(ViewFlagNumbers().nodeNumberStep, 1);
    flags.Set(ViewFlagNumbers().elementNumberStep, 1);
    for (const SizeCombo& combo : kSizes) g_fontSizes[combo.size] = ReadLabelSize(&dialog, combo.control);
    // The product's own settings are applied after the shared ones and before the redraw, so that
    // a single redraw shows both.
    ActiveDefineTraits().ApplyPreferences(dialog);
    RedrawChangedDrawing(true);
    return true;
}

}  // namespace

vh::LRESULT PreferencesDlgProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam, vh::LPARAM lParam) {
    DefineTraits& product = ActiveDefineTraits();
    if (message == WM_INITDIALOG) {
        InitPreferences(dialog);
        // The product runs after the shared controls are filled and may adjust them. Its result is
        // ignored here, and the message counts as handled.
        product.PreferencesDialogMessage(dialog, message, wParam, lParam);
        return 1;
    }
    // Only -1 passes the message on to the shared code. Any other result, including 0, ends the
    // handling, so a product can take over even OK or Cancel.
    if (const vh::LRESULT own = product.PreferencesDialogMessage(dialog, message, wParam, lParam); own != -1)
        return own;
    if (message != WM_COMMAND) return 0;
    const int id = static_cast<int>(vh::LOWORD(wParam));
    const unsigned code = vh::HIWORD(wParam);
    // Coupled boxes are handled before the switch; notifications from them other than clicks are
    // swallowed.
    if (CoupledCheck(id)) {
        if (code == BN_CLICKED) CoupleChecks(dialog, id);
        return 1;
    }
    switch (id) {
        case IDC_PREF_NODE_NUMBER_SIZE:
        case IDC_PREF_ELEMENT_NUMBER_SIZE:
        case IDC_PREF_AXES_SIZE:
            if (code == CBN_SELCHANGE) ShowChosenLabelSize(&dialog, id);
            return 1;
        case IDC_PREF_FONT:
            if (code == BN_CLICKED) ChoosePreferenceFont(&dialog, kFontControls, g_fontWorking);
            return 1;
        case IDOK:
            // When ApplyPreferences returns false the dialog stays open with the user's entries.
            if (ApplyPreferences(dialog)) vh::EndDialog(&dialog, IDOK);
            return 1;
        case IDCANCEL:
            vh::EndDialog(&dialog, 0);
            return 1;
        default:
            return 0;
    }
}

int RunPreferencesDialog(vh::Window* owner) {
    return vh::DialogBoxParam(IDD_PREFERENCES, owner, PreferencesDlgProc);
}

}  // namespace vh::definecore
