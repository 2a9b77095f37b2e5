/*
 * Fills the stress controls of the Preferences dialog, answers their messages and takes their
 * state on OK. The yield colour is staged in g_preferences: Initialise copies it from the tables,
 * ChooseYieldColour changes the copy, WM_DRAWITEM paints it, and ApplyStressPreferences writes it
 * back. Initialise must therefore have run before the apply. The other choices live in the
 * controls themselves until then, and end in the view flags of g_resultSettings.
 */
#include "stress/contour/stress_preferences.h"

#include "contourcore/problem/result_problem.h"
#include "contourcore/problem/result_settings.h"
#include "contourcore/viewdialogs/result_preferences_dialog.h"
#include "framework/defaults/custom_colours.h"
#include "platform/base/string_table.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/gdi_types.h"
#include "platform/ui/common_dialogs.h"
#include "stress/contour/stress_contour_traits.h"

using namespace vh::contourcore;

namespace vh::stress {

namespace {

// A list row is also an index into kShadingFlags and an offset from this string: row 3 shows
// string 4128, stands for the yield shading flag and equals kYieldRow. Reordering one means
// reordering all three.
constexpr int kStrFirstShading = 4125;  // Material Color, Displacement Color, Contour Color, Yield Conditions
constexpr int kYieldRow = 3;

// The shadings in the list's order: one at a time.
constexpr int kShadingFlags[] = {kResultViewMaterialColours, kStressViewDisplacementShading,
                                 kResultViewContourShading, kStressViewYieldShading};

// Pairs a check box with its view flag. Initialise and ApplyStressPreferences both walk the same
// table, so a new pair is shown and taken without further code.
struct ViewItemCheck {
    int control;
    int flag;
};
constexpr ViewItemCheck kItemChecks[] = {
    {IDC_SPREF_STRUCTURAL, kStressViewStructural},
    {IDC_SPREF_BODY_LOAD, kStressViewBodyLoad},
    {IDC_SPREF_FILL_STEPS, kStressViewFillSteps},
};

struct PreferencesState {
    std::uint32_t yieldColour = 0;  // as Set... left it; the display's only on OK
};
// One copy serves the whole module. Each WM_INITDIALOG reseeds it, so a colour picked and then
// cancelled does not come back the next time.
PreferencesState g_preferences;

// Initialise and ApplyStressPreferences must both use this test, as it decides how many rows the
// list has.
bool SeveralSteps() {
    return g_resultProblem.steps.size() > 1;
}

// Gives -1 without the list control, which callers must treat as no row.
int ChosenRow(vh::Dialog& dialog) {
    const vh::Control* list = dialog.Item(IDC_SPREF_SHADING_LIST);
    return list ? list->CurSel() : -1;
}

// The yield colour is offered only with the yield shading chosen.
void ShowYieldColour(vh::Dialog& dialog) {
    const bool yield = ChosenRow(dialog) == kYieldRow;
    vh::ShowDlgItem(&dialog, IDC_SPREF_YIELD_COLOUR, yield);
    vh::ShowDlgItem(&dialog, IDC_SPREF_SET_YIELD_COLOUR, yield);
}

void Initialise(vh::Dialog& dialog, const StressResultTables& tables) {
    g_preferences.yieldColour = tables.yieldColour;
    const std::int32_t* flags = g_resultSettings.viewFlags;
    for (const ViewItemCheck& c : kItemChecks) vh::CheckDlgButton(&dialog, c.control, flags[c.flag] ? 1 : 0);
    vh::Control* list = dialog.Item(IDC_SPREF_SHADING_LIST);
    if (!list) return;
    list->ResetContent();
    // Several steps have no single field to shade or displace: only the materials' colours.
    const int rows = SeveralSteps() ? 1 : 4;
    for (int r = 0; r < rows; ++r) list->AddString(vh::LoadResString(kStrFirstShading + r));
    // The first flag set, in list order, becomes the chosen row. With none set the box is left
    // unticked and row 0 is still selected. With several steps only row 0 is looked at, so an
    // active contour shading shows as an unticked box.
    int shown = -1;
    for (int r = 0; r < rows && shown < 0; ++r)
        if (flags[kShadingFlags[r]]) shown = r;
    vh::CheckDlgButton(&dialog, IDC_SPREF_SHADING, shown >= 0 ? 1 : 0);
    list->SetCurSel(shown >= 0 ? shown : 0);
    if (vh::Control* swatch = dialog.Item(IDC_SPREF_YIELD_COLOUR)) swatch->AddString("");
    if (SeveralSteps())
        for (const int id : {IDC_RPREF_CONTOUR_LINES, IDC_RPREF_VECTORS})
            vh::EnableDlgItem(&dialog, id, false);
    // Has to follow SetCurSel, because the visibility of the yield controls is read from the
    // chosen row.
    ShowYieldColour(dialog);
}

// The custom colours go into the request and come back only on OK. Cancelling leaves both them and
// the staged yield colour as they were.
void ChooseYieldColour(vh::Dialog& dialog) {
    vh::ColourDialogRequest request;
    request.owner = &dialog;
    request.colour = vh::PlainColor(g_preferences.yieldColour);
    for (int i = 0; i < vh::framework::kCustomColourCount; ++i)
        request.customColours[i] = vh::framework::g_customColours[i];
    if (!vh::RunColourDialog(request)) return;
    for (int i = 0; i < vh::framework::kCustomColourCount; ++i)
        vh::framework::g_customColours[i] = request.customColours[i];
    g_preferences.yieldColour = vh::PlainColor(request.colour);
    // The new colour shows only once the swatch is repainted, when WM_DRAWITEM reads the staged
    // value.
    if (vh::Control* swatch = dialog.Item(IDC_SPREF_YIELD_COLOUR)) vh::InvalidateRect(swatch, nullptr);
}

}  // namespace

vh::LRESULT StressPreferencesMessage(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam,
                                     vh::LPARAM lParam, StressResultTables& tables) {
    if (message == WM_INITDIALOG) {
        Initialise(dialog, tables);
        return 1;
    }
    if (message == WM_DRAWITEM) {
        const auto& item = *reinterpret_cast<const vh::DrawItemInfo*>(lParam);
        if (item.controlId != IDC_SPREF_YIELD_COLOUR || !item.dc) return -1;
        item.dc->FillRect(item.rect, vh::Brush{BS_SOLID, vh::PlainColor(g_preferences.yieldColour), 0, {}});
        return 1;
    }
    if (message != WM_COMMAND) return -1;
    const int id = static_cast<int>(vh::LOWORD(wParam));
    const unsigned code = vh::HIWORD(wParam);
    switch (id) {
        case IDC_SPREF_SHADING_LIST:
            if (code == CBN_SELCHANGE) {
                // Picking a row also ticks the shading box, since ApplyStressPreferences ignores
                // the row while the box is clear.
                vh::CheckDlgButton(&dialog, IDC_SPREF_SHADING, 1);
                ShowYieldColour(dialog);
            }
            return 1;
        case IDC_SPREF_SET_YIELD_COLOUR:
            if (code == BN_CLICKED) ChooseYieldColour(dialog);
            return 1;
        case IDC_SPREF_FILL_STEPS:
            // The fill steps and the element numbers label the same places: one at a time, on the elements.
            if (code == BN_CLICKED && vh::IsDlgButtonChecked(&dialog, id)) {
                vh::CheckDlgButton(&dialog, IDC_RPREF_ELEMENTS, 1);
                vh::CheckDlgButton(&dialog, IDC_RPREF_ELEMENT_NUMBERS, 0);
            }
            return 1;
        case IDC_RPREF_ELEMENT_NUMBERS:
            if (code == BN_CLICKED && vh::IsDlgButtonChecked(&dialog, id))
                vh::CheckDlgButton(&dialog, IDC_SPREF_FILL_STEPS, 0);
            return -1;
        // Counterpart of the fill steps case: ticking those ticks the elements, so unticking the
        // elements has to clear them. The -1 still lets the shared dialog handle its own control.
        case IDC_RPREF_ELEMENTS:
            if (code == BN_CLICKED && !vh::IsDlgButtonChecked(&dialog, id))
                vh::CheckDlgButton(&dialog, IDC_SPREF_FILL_STEPS, 0);
            return -1;
        default:
            return -1;
    }
}

void ApplyStressPreferences(vh::Dialog& dialog, StressResultTables& tables) {
    std::int32_t* flags = g_resultSettings.viewFlags;
    for (const ViewItemCheck& c : kItemChecks)
        flags[c.flag] = vh::IsDlgButtonChecked(&dialog, c.control) ? 1 : 0;
    const int rows = SeveralSteps() ? 1 : 4;
    // With several steps only the material colours are offered; the other shadings keep their state.
    for (int r = 0; r < rows; ++r) flags[kShadingFlags[r]] = 0;
    // The offered flags are all 0 by now, so at most one of them is set again. With one step, a
    // ticked box and row 2, only the contour shading ends up on; with the box clear, none does.
    const int row = ChosenRow(dialog);
    if (vh::IsDlgButtonChecked(&dialog, IDC_SPREF_SHADING) && row >= 0 && row < rows)
        flags[kShadingFlags[row]] = 1;
    tables.yieldColour = g_preferences.yieldColour;
}

}  // namespace vh::stress
