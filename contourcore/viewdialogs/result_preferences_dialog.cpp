/*
 * Edits the drawing font, the view flags and the label sizes, driven by tables that pair each
 * control with its flag or size slot. Opening copies the current values into the controls and a
 * working font; OK checks the sizes, stores everything, generates contours that are now needed but
 * absent, and redraws. The active product sees each message too and may handle it itself. Controls
 * a product's template lacks are skipped, and their settings keep their values.
 */
#include "contourcore/viewdialogs/result_preferences_dialog.h"

#include "contourcore/contours/contour_state.h"
#include "contourcore/fieldcontours/contour_refresh.h"
#include "contourcore/fieldproduct/field_product.h"
#include "contourcore/problem/result_settings.h"
#include "contourcore/product/result_product.h"
#include "contourcore/viewdialogs/view_dialog_messages.h"
#include "framework/dialogs/field_validation.h"
#include "framework/preferences/drawing_redraw.h"
#include "framework/preferences/preference_font.h"
#include "framework/zoomdialogs/dialog_placement.h"
#include "framework/zoomdialogs/preference_fields.h"

using namespace vh::framework;

namespace vh::contourcore {

namespace {

constexpr int kConvertFontsQuestion = 1470;
constexpr PreferenceFontControls kFontControls = {IDC_RPREF_FONT_NAME, IDC_RPREF_CONVERT_FONTS};

struct PreferenceCheck {
    int control;
    ResultViewFlag flag;
};
constexpr PreferenceCheck kChecks[] = {
    {IDC_RPREF_NODES, kResultViewNodes},
    {IDC_RPREF_NODE_NUMBERS, kResultViewNodeNumbers},
    {IDC_RPREF_ELEMENTS, kResultViewElements},
    {IDC_RPREF_ELEMENT_NUMBERS, kResultViewElementNumbers},
    {IDC_RPREF_BOUNDARY_CONDITIONS, kResultViewBoundaryConditions},
    {IDC_RPREF_INFINITE_SYMBOLS, kResultViewInfiniteSymbols},
    {IDC_RPREF_MATERIAL_COLOURS, kResultViewMaterialColours},
    {IDC_RPREF_CONTOUR_SHADING, kResultViewContourShading},
    {IDC_RPREF_CONTOUR_LINES, kResultViewContourLines},
    {IDC_RPREF_FREEZE_THAW_LINE, kResultViewFreezeThawLine},
    {IDC_RPREF_VECTORS, kResultViewVectors},
    {IDC_RPREF_FLOW_PATHS, kResultViewFlowPaths},
    {IDC_RPREF_FLUX_SECTIONS, kResultViewFluxSections},
    {IDC_RPREF_SKETCH_OBJECTS, kResultViewSketchObjects},
    {IDC_RPREF_AXES, kResultViewAxes},
    {IDC_RPREF_PICTURES, kResultViewPictures},
};

struct SizeCombo {
    int control;
    ResultLabelSize slot;
};
constexpr SizeCombo kSizes[] = {
    {IDC_RPREF_NODE_NUMBER_SIZE, kLabelSizeNodeNumbers},
    {IDC_RPREF_ELEMENT_NUMBER_SIZE, kLabelSizeElementNumbers},
    {IDC_RPREF_CONTOUR_SIZE, kLabelSizeContours},
    {IDC_RPREF_FLUX_SIZE, kLabelSizeFluxes},
    {IDC_RPREF_AXES_SIZE, kLabelSizeAxes},
};

// A check that clears or sets another when it is clicked: numbers are shown only with their objects,
// and material colours and contour shading exclude each other.
struct CheckRule {
    int clicked;
    bool whenChecked;
    int other;
    int otherState;
};
// Each exclusion and each dependency needs a row for either direction. Checking node numbers also
// checks nodes, and clearing nodes clears the numbers; clearing contour shading, however, does not
// bring material colours back.
constexpr CheckRule kCheckRules[] = {
    {IDC_RPREF_NODES, false, IDC_RPREF_NODE_NUMBERS, 0},
    {IDC_RPREF_ELEMENTS, false, IDC_RPREF_ELEMENT_NUMBERS, 0},
    {IDC_RPREF_NODE_NUMBERS, true, IDC_RPREF_NODES, 1},
    {IDC_RPREF_ELEMENT_NUMBERS, true, IDC_RPREF_ELEMENTS, 1},
    {IDC_RPREF_MATERIAL_COLOURS, true, IDC_RPREF_CONTOUR_SHADING, 0},
    {IDC_RPREF_CONTOUR_SHADING, true, IDC_RPREF_MATERIAL_COLOURS, 0},
};

// A size is any number, but not a blank field.
int IsSizeText(const char* text, int) {
    // Stays true for an empty text as well, since the loop then makes no pass. One character other
    // than a space or tab is enough to hand the text to IsValidReal.
    bool blank = true;
    for (const char* c = text; *c; ++c)
        if (*c != ' ' && *c != '\t') blank = false;
    return !blank && IsValidReal(text, kAnyValue);
}

// The copy of the drawing font that Font... edits; the drawing's changes only on OK.
vh::LogFont g_fontWorking;

void InitPreferences(vh::Dialog& dialog) {
    CentreDialogOverView(&dialog);
    InitPreferenceFont(&dialog, kFontControls, g_fontWorking);
    // A product shows in its own way what it has no check box for.
    for (const PreferenceCheck& c : kChecks)
        if (dialog.Item(c.control)) vh::CheckDlgButton(&dialog, c.control, IsResultViewShown(c.flag) ? 1 : 0);
    for (const SizeCombo& combo : kSizes)
        FillLabelSizeCombo(&dialog, combo.control, ResultLabelSizeAt(combo.slot));
}

// Makes a single pass over the rules of the clicked box, so a box changed by a rule does not set
// off rules of its own here. True means the box has rules, even if none of them fitted its new
// state.
bool ApplyCheckRule(vh::Dialog& dialog, int id) {
    bool known = false;
    const bool on = vh::IsDlgButtonChecked(&dialog, id) != 0;
    for (const CheckRule& rule : kCheckRules) {
        if (rule.clicked != id) continue;
        known = true;
        if (on == rule.whenChecked) vh::CheckDlgButton(&dialog, rule.other, rule.otherState);
    }
    return known;
}

// Contour lines or shading asked for that were never generated.
bool ContoursMissing() {
    // With no levels set, empty contours are the expected result and nothing is missing.
    if (g_contours.settings.levelCount <= 0) return false;
    // Lines and shading are tested apart, because either may have been generated while the other
    // was switched off.
    return (IsResultViewShown(kResultViewContourLines) && g_contours.lines.empty()) ||
           (IsResultViewShown(kResultViewContourShading) && g_contours.bands.empty());
}

// The sizes are checked before anything is stored, so a bad one leaves the settings as they were
// and the dialog open. The font follows, as it can also refuse; the flags and sizes are written
// only after both have passed.
bool ApplyPreferences(vh::Dialog& dialog) {
    // A product without flux sections has no size for their labels in its dialog: that size stays as it is.
    for (const SizeCombo& combo : kSizes)
        if (dialog.Item(combo.control) &&
            !ValidateDialogField(&dialog, combo.control, IsSizeText, kAnyValue, kMsgDataNotReal))
            return false;
    if (!ApplyPreferenceFont(&dialog, kFontControls, g_fontWorking, kConvertFontsQuestion)) return false;
    for (const PreferenceCheck& c : kChecks)
        if (dialog.Item(c.control))
            g_resultSettings.viewFlags[c.flag] = vh::IsDlgButtonChecked(&dialog, c.control) ? 1 : 0;
    for (const SizeCombo& combo : kSizes)
        if (dialog.Item(combo.control)) ResultLabelSizeAt(combo.slot) = ReadLabelSize(&dialog, combo.control);
    ActiveFieldProductTraits().ApplyPreferences(dialog);
    // Has to come after the flags are stored, because ContoursMissing asks what is shown now.
    // Contours that already exist keep their levels.
    if (ContoursMissing()) RegenerateContoursWithDefaultLevels();
    RedrawChangedDrawing(true);
    return true;
}

}  // namespace

vh::LRESULT ResultPreferencesDlgProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam,
                                     vh::LPARAM lParam) {
    FieldResultProductTraits& product = ActiveFieldProductTraits();
    if (message == WM_INITDIALOG) {
        InitPreferences(dialog);
        // The product is called after the shared controls are filled, so it can add to or adjust
        // them. Its answer is ignored here.
        product.PreferencesDialogMessage(dialog, message, wParam, lParam);
        return 1;
    }
    // An answer of -1 means the product left the message alone; any other value, 0 included, ends
    // the handling here.
    if (const vh::LRESULT own = product.PreferencesDialogMessage(dialog, message, wParam, lParam); own != -1)
        return own;
    if (message != WM_COMMAND) return 0;
    const int id = static_cast<int>(vh::LOWORD(wParam));
    const unsigned code = vh::HIWORD(wParam);
    switch (id) {
        case IDC_RPREF_NODE_NUMBER_SIZE:
        case IDC_RPREF_ELEMENT_NUMBER_SIZE:
        case IDC_RPREF_CONTOUR_SIZE:
        case IDC_RPREF_FLUX_SIZE:
        case IDC_RPREF_AXES_SIZE:
            if (code == CBN_SELCHANGE) ShowChosenLabelSize(&dialog, id);
            return 1;
        case IDC_RPREF_FONT:
            if (code == BN_CLICKED) ChoosePreferenceFont(&dialog, kFontControls, g_fontWorking);
            return 1;
        case IDOK:
            // A refused field or font keeps the dialog open for correction.
            if (ApplyPreferences(dialog)) vh::EndDialog(&dialog, IDOK);
            return 1;
        case IDCANCEL:
            vh::EndDialog(&dialog, 0);
            return 1;
        default:
            // Only a click on a box with rules counts as handled. The other check boxes need no
            // action now, since ApplyPreferences reads their state on OK.
            return code == BN_CLICKED && ApplyCheckRule(dialog, id) ? 1 : 0;
    }
}

int RunResultPreferencesDialog(vh::Window* owner) {
    return vh::DialogBoxParam(IDD_RESULT_PREFERENCES, owner, ResultPreferencesDlgProc);
}

}  // namespace vh::contourcore
