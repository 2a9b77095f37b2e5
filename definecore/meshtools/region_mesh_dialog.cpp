/*
 * Runs the dialog that sets how a picked region is divided and generates its mesh. Opening it
 * copies the corners, the table counts and the current settings into g_state, so that a trial mesh
 * can be taken out and Cancel can put everything back. Apply and OK share one path: remove the
 * earlier trial, check the fields, take them into g_regionMeshSettings, confirm a large count and
 * generate. Apply leaves the result as a preview, while OK commits it and closes. While the user
 * edits, the fields enable, park and correct each other, and the side in focus is highlighted in
 * the view.
 */
#include "definecore/meshtools/region_mesh_dialog.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "definecore/mesh/region_mesh.h"
#include "definecore/meshtables/mesh_tables.h"
#include "definecore/meshtools/material_list.h"
#include "definecore/meshtools/region_corner_pick.h"
#include "definecore/problem/framework_names.h"
#include "definecore/problem/problem_state.h"
#include "framework/app/app_windows.h"
#include "framework/core/messages.h"
#include "framework/dialogs/dialog_fields.h"
#include "framework/dialogs/field_validation.h"
#include "framework/zoomdialogs/dialog_placement.h"
#include "platform/base/format.h"
#include "platform/base/message_box.h"
#include "platform/base/string_table.h"

using namespace vh::framework;

namespace vh::definecore {

namespace {

constexpr int kTypeList = 1036;
constexpr int kSecondaryBox = 1037;
constexpr int kPicture = 1055;
constexpr int kSide1Count = 1010;
constexpr int kSide1Ratio = 1012;
constexpr int kSide2Count = 1018;
constexpr int kSide2Ratio = 1021;
constexpr int kMaterialList = 229;
constexpr int kQuadOrderList = 1040;
constexpr int kTriangleOrderList = 232;
constexpr int kThicknessField = 231;
constexpr int kApplyButton = 400;
constexpr int kFirstPatternName = 1860;  // "Quadrilateral", "Transitional", "Quad. / Tri."
constexpr int kConfirmText = 61205;
constexpr int kNotRealAboveZeroMessage = 1052;
constexpr int kNotIntegerAboveZeroMessage = 1055;
constexpr char kWarningCaption[] = "Warning";

// A field that shows 1 while disabled and gets its own value back when enabled again.
struct ParkedField {
    int id = 0;
    bool enabled = true;
    std::string kept;
};

// Lives for one run of the dialog; InitDialog replaces all of it.
struct RegionDialogState {
    MeshRegion region;
    // Counts when the dialog opened, with the four transient node slots included.
    RegionTableCounts opening;
    RegionMeshSettings atOpening;  // what Cancel puts back
    // True while a mesh generated by Apply sits in the tables uncommitted.
    bool preview = false;
    std::string picture;
    // Used by index: 0 is the Side 2 count, 1 the Side 1 ratio, 2 the Side 2 ratio.
    ParkedField parked[3] = {{kSide2Count, true, {}}, {kSide1Ratio, true, {}}, {kSide2Ratio, true, {}}};
};
RegionDialogState g_state;

bool IsTriangle() {
    return g_state.region.cornerCount == 3;
}

RegionPattern CurrentPattern(vh::Dialog& dialog) {
    // A triangle has a single pattern, and its list holds that one entry at index 0, so the list
    // is not asked.
    if (IsTriangle()) return RegionPattern::QuadTriangle;
    const vh::Control* types = dialog.Item(kTypeList);
    return types && types->CurSel() == 1 ? RegionPattern::Transitional : RegionPattern::Quadrilateral;
}

void ShowPicture(vh::Dialog& dialog) {
    const bool secondary = vh::IsDlgButtonChecked(&dialog, kSecondaryBox) != 0;
    std::string name;
    switch (CurrentPattern(dialog)) {
        case RegionPattern::Quadrilateral:
            name = secondary ? "QUAD8" : "QUAD4";
            break;
        case RegionPattern::Transitional:
            name = secondary ? "TRI6" : "TRI3";
            break;
        case RegionPattern::QuadTriangle:
            name = secondary ? "MIXED8" : "MIXED4";
            break;
    }
    // Switching to the picture already shown is skipped.
    if (name == g_state.picture) return;
    g_state.picture = name;
    vh::SetDlgItemText(&dialog, kPicture, name);
}

void SetParked(vh::Dialog& dialog, ParkedField& field, bool enable) {
    // Only a change of state moves text. Parking an already disabled field again would replace the
    // kept value with the 1 it shows.
    if (enable != field.enabled) {
        if (enable) {
            vh::SetDlgItemText(&dialog, field.id, field.kept);
        } else {
            field.kept = vh::GetDlgItemText(&dialog, field.id);
            vh::SetDlgItemText(&dialog, field.id, field.id == kSide2Count ? "1" : vh::Format("%1.5g", 1.0));
        }
        field.enabled = enable;
    }
    vh::EnableDlgItem(&dialog, field.id, enable);
}

void EnableFields(vh::Dialog& dialog) {
    const RegionPattern pattern = CurrentPattern(dialog);
    const bool transitional = pattern == RegionPattern::Transitional;
    vh::EnableDlgItem(&dialog, kTypeList, pattern != RegionPattern::QuadTriangle);
    vh::EnableDlgItem(&dialog, kQuadOrderList, !transitional);
    vh::EnableDlgItem(&dialog, kTriangleOrderList, pattern != RegionPattern::Quadrilateral);
    // Must come before the counts are read, because it changes what the Side 2 count shows: 1 when
    // parked, the user's own value when restored.
    SetParked(dialog, g_state.parked[0], !transitional);
    const int u = vh::GetDlgItemInt(&dialog, kSide1Count);
    const int v = vh::GetDlgItemInt(&dialog, kSide2Count);
    SetParked(dialog, g_state.parked[1], u > 1);
    // A ratio is open only for a side with a count above 1. A Side 2 count of 1 therefore parks
    // its ratio at 1, and raising the count to 5 brings the old ratio back.
    SetParked(dialog, g_state.parked[2], !transitional && v > 1);
}

// A count below 1 becomes 1; a triangle's Side 2 count rises to a whole multiple of its Side 1 count.
void NormaliseCounts(vh::Dialog& dialog) {
    int u = vh::GetDlgItemInt(&dialog, kSide1Count);
    int v = vh::GetDlgItemInt(&dialog, kSide2Count);
    if (u <= 0) u = 1;
    if (v <= 0) v = 1;
    // With Side 1 at 4 and Side 2 at 10 the remainder is 2, so Side 2 becomes 4 * (2 + 1) = 12.
    // The product is formed in long long and limited to kMaxSlots before it is narrowed to int.
    if (IsTriangle() && v % u != 0)
        v = static_cast<int>(std::min<long long>(1LL * u * (v / u + 1), kMaxSlots));
    vh::SetDlgItemInt(&dialog, kSide1Count, u);
    vh::SetDlgItemInt(&dialog, kSide2Count, v);
    g_regionMeshSettings.side1Count = u;
    // A parked count shows 1, which must not overwrite the user's setting.
    if (g_state.parked[0].enabled) g_regionMeshSettings.side2Count = v;
}

int SideOfField(const vh::Window* field) {
    if (!field) return 0;
    switch (field->Id()) {
        case kSide1Count:
        case kSide1Ratio:
            return 1;
        case kSide2Count:
        case kSide2Ratio:
            return 2;
        default:
            return 0;
    }
}

void HighlightSideOfFocus(vh::Dialog& dialog) {
    const vh::Window* focus = vh::GetFocus();
    // Focus outside this dialog's own fields counts as no side, which clears the highlight.
    const int side = focus && focus->Parent() == &dialog ? SideOfField(focus) : 0;
    // Repaints only when the side changes, as moving from a side's count to its ratio does not.
    if (side == g_regionPick.highlightedSide) return;
    g_regionPick.highlightedSide = side;
    RepaintView();
}

void InitDialog(vh::Dialog& dialog) {
    g_state = RegionDialogState{};
    g_state.region.cornerCount = g_regionPick.regionCorners;
    // The corners are copied, so generating does not depend on g_regionPick.
    for (int c = 0; c < 4; ++c) g_state.region.cornerNodes[c] = g_regionPick.cornerNodes[c];
    g_state.opening =
        RegionTableCounts{g_nodes.Count(), g_elements.Count(), static_cast<int>(g_edges.size())};
    g_regionGenerationBase = g_state.opening;
    // Copied before NormaliseCounts below can write to the settings, so Cancel restores them
    // untouched.
    g_state.atOpening = g_regionMeshSettings;
    g_regionPick.highlightedSide = 0;
    PlaceDialogAtViewRight(&dialog);

    const RegionMeshSettings& s = g_regionMeshSettings;
    vh::Control* types = dialog.Item(kTypeList);
    if (types) {
        if (IsTriangle()) {
            // The third pattern name is the only choice for a triangle; the first two belong to
            // quadrilaterals.
            types->AddString(vh::LoadResString(kFirstPatternName + 2));
            types->SetCurSel(0);
        } else {
            types->AddString(vh::LoadResString(kFirstPatternName));
            types->AddString(vh::LoadResString(kFirstPatternName + 1));
            types->SetCurSel(s.pattern == kPatternQuadrilateral ? 0 : 1);
        }
    }
    vh::CheckDlgButton(&dialog, kSecondaryBox, s.secondaryNodes ? 1 : 0);
    FillMaterialList(dialog.Item(kMaterialList), s.material);
    if (vh::Control* quad = dialog.Item(kQuadOrderList)) {
        quad->AddString(vh::Format("%3d", 4));
        quad->AddString(vh::Format("%3d", 9));
        // A stored order that is not in the list falls back to the first row, here 4; the triangle
        // list does the same with 3.
        if (!SelectListNumber(quad, s.quadOrder)) quad->SetCurSel(0);
    }
    if (vh::Control* triangle = dialog.Item(kTriangleOrderList)) {
        triangle->AddString(vh::Format("%3d", 3));
        triangle->AddString(vh::Format("%3d", 1));
        if (!SelectListNumber(triangle, s.triangleOrder)) triangle->SetCurSel(0);
    }
    vh::SetDlgItemText(&dialog, kThicknessField, vh::Format("%1.5g", s.thickness));
    vh::SetDlgItemInt(&dialog, kSide1Count, s.side1Count);
    vh::SetDlgItemInt(&dialog, kSide2Count, s.side2Count);
    // Needs both counts in their fields, since a triangle's Side 2 depends on Side 1.
    NormaliseCounts(dialog);
    vh::SetDlgItemText(&dialog, kSide1Ratio, vh::Format("%1.5g", s.side1Ratio));
    vh::SetDlgItemText(&dialog, kSide2Ratio, vh::Format("%1.5g", s.side2Ratio));
    // Comes after all fields are filled, because disabling one parks the text it shows at that
    // moment.
    EnableFields(dialog);
    ShowPicture(dialog);
    vh::SetFocus(types);
}

// Cuts the tables back to the generation base, so a second Apply replaces the first mesh rather
// than adding to it. Without a preview it does nothing.
void RemovePreview() {
    if (!g_state.preview) return;
    CutTablesBackTo(g_regionGenerationBase);
    g_state.preview = false;
}

bool ValidFields(vh::Dialog& dialog) {
    // The chain stops at the first field that fails, so one problem is reported at a time. Parked
    // fields show 1 and so hold a value above zero.
    return ValidateDialogField(&dialog, kThicknessField, IsValidReal, kAboveZero, kNotRealAboveZeroMessage) &&
           ValidateDialogField(&dialog, kSide1Count, IsValidInteger, kAboveZero,
                               kNotIntegerAboveZeroMessage) &&
           ValidateDialogField(&dialog, kSide2Count, IsValidInteger, kAboveZero,
                               kNotIntegerAboveZeroMessage) &&
           ValidateDialogField(&dialog, kSide1Ratio, IsValidReal, kAboveZero, kNotRealAboveZeroMessage) &&
           ValidateDialogField(&dialog, kSide2Ratio, IsValidReal, kAboveZero, kNotRealAboveZeroMessage);
}

void TakeSettings(vh::Dialog& dialog) {
    RegionMeshSettings& s = g_regionMeshSettings;
    // A triangle leaves the stored pattern alone, so the choice made for quadrilaterals survives
    // it.
    if (!IsTriangle())
        s.pattern = CurrentPattern(dialog) == RegionPattern::Quadrilateral ? kPatternQuadrilateral
                                                                           : kPatternTransitional;
    s.secondaryNodes = vh::IsDlgButtonChecked(&dialog, kSecondaryBox) != 0;
    s.material = static_cast<std::uint8_t>(SelectedListNumber(dialog.Item(kMaterialList)));
    s.quadOrder = static_cast<std::uint8_t>(SelectedListNumber(dialog.Item(kQuadOrderList)));
    s.triangleOrder = static_cast<std::uint8_t>(SelectedListNumber(dialog.Item(kTriangleOrderList)));
    s.thickness = static_cast<float>(GetDlgItemFloat(&dialog, kThicknessField));
    s.side1Count = vh::GetDlgItemInt(&dialog, kSide1Count);
    s.side1Ratio = static_cast<float>(GetDlgItemFloat(&dialog, kSide1Ratio));
    s.side2Ratio = static_cast<float>(GetDlgItemFloat(&dialog, kSide2Ratio));
    // A count the pattern does not use keeps the value the user gave it.
    const ParkedField& side2 = g_state.parked[0];
    // A parked count is read from its kept text: "6" gives 6 although the field shows 1, and text
    // that is no number gives 0, raised to 1.
    s.side2Count =
        side2.enabled ? vh::GetDlgItemInt(&dialog, kSide2Count) : std::max(1, std::atoi(side2.kept.c_str()));
}

// From 10000 elements on the user is asked first; the count never wraps, however large the fields.
bool ConfirmElementCount(vh::Dialog& dialog) {
    // Counts from the global settings, so TakeSettings must have run before.
    const long long count = RegionElementCountOf(g_state.region.cornerCount, g_regionMeshSettings);
    if (count < kConfirmElementCount) return true;
    const std::string text = vh::Format("%lld %s", count, vh::LoadResString(kConfirmText).c_str());
    return vh::ShowMessageBox(&dialog, text, kWarningCaption, MB_ICONEXCLAMATION | MB_YESNO) == IDYES;
}

void FinishRegion() {
    g_regionPick = RegionPick{};
}

// Apply and OK: the fields checked and taken, then the mesh generated (and on OK committed).
void Generate(vh::Dialog& dialog, bool commit) {
    // Goes first so that the new mesh starts from the tables without the old one.
    RemovePreview();
    // Pressing Enter can start OK while a side field still has the focus, before its EN_KILLFOCUS
    // has corrected the counts.
    if (SideOfField(vh::GetFocus()) != 0) NormaliseCounts(dialog);
    if (!ValidFields(dialog)) return;
    TakeSettings(dialog);
    // Answering No leaves the dialog open with the settings already taken; Cancel still puts the
    // old ones back.
    if (!ConfirmElementCount(dialog)) return;
    if (!GenerateRegionMesh(g_state.region, g_regionMeshSettings)) return;
    if (!commit) {
        // Recorded only after generation succeeded, so RemovePreview and Cancel know there is a
        // mesh to take out.
        g_state.preview = true;
        RepaintView();
        return;
    }
    FinishRegion();
    // Told how many transient slots the pick added to the node table.
    CommitRegionMesh(kRegionTransientSlots);
    g_modified = 1;
    RepaintView();
    vh::EndDialog(&dialog, 1);
}

void Cancel(vh::Dialog& dialog) {
    RegionTableCounts before = g_state.preview ? g_regionGenerationBase : g_state.opening;
    // Both sets of counts include the transient slots, so these are taken off as well: a table of
    // 120 nodes was 124 at opening and returns to 120.
    before.nodes -= kRegionTransientSlots;
    CutTablesBackTo(before);
    FinishRegion();
    g_regionMeshSettings = g_state.atOpening;
    RepaintView();
    vh::EndDialog(&dialog, 0);
}

void OnEditNotification(vh::Dialog& dialog, int id, unsigned code) {
    if (code == EN_SETFOCUS) {
        // Selects the whole text, so typing replaces the value.
        if (vh::Control* field = dialog.Item(id)) field->SetEditSelection(0, -1);
        HighlightSideOfFocus(dialog);
    } else if (code == EN_KILLFOCUS) {
        // Counts are corrected when the field is left, not while a number is half typed.
        if (id == kSide1Count || id == kSide2Count) NormaliseCounts(dialog);
        HighlightSideOfFocus(dialog);
    } else if (code == EN_CHANGE && (id == kSide1Count || id == kSide2Count)) {
        // While typing, only the enabling follows the counts, so a ratio opens as soon as its
        // count exceeds 1.
        EnableFields(dialog);
    }
}

}  // namespace

vh::LRESULT RegionMeshDlgProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam, vh::LPARAM) {
    if (message == WM_INITDIALOG) {
        InitDialog(dialog);
        // InitDialog has set the focus itself; returning 0 keeps the dialog from moving it to the
        // default control.
        return 0;
    }
    if (message != WM_COMMAND) return 0;
    const int id = static_cast<int>(vh::LOWORD(wParam));
    const unsigned code = vh::HIWORD(wParam);
    switch (id) {
        case kTypeList:
            if (code == CBN_SELCHANGE) {
                EnableFields(dialog);
                ShowPicture(dialog);
            }
            return 1;
        case kSecondaryBox:
            // The box changes the picture but not which fields are enabled.
            ShowPicture(dialog);
            return 1;
        case kSide1Count:
        case kSide1Ratio:
        case kSide2Count:
        case kSide2Ratio:
            OnEditNotification(dialog, id, code);
            return 1;
        case kApplyButton:
            Generate(dialog, false);
            return 1;
        case IDOK:
            Generate(dialog, true);
            return 1;
        case IDCANCEL:
            Cancel(dialog);
            return 1;
        default:
            return 0;
    }
}

int RunRegionMeshDialog() {
    // Gives 1 after a committed mesh and 0 after Cancel, the values passed to EndDialog.
    return vh::DialogBoxParam(kRegionMeshDialog, g_viewWindow, RegionMeshDlgProc);
}

}  // namespace vh::definecore
