/*
 * Runs the dialog in which elements are typed in as numbers. Opening it copies the element table
 * into g_keyIn.copy, and the list holds the numbers of the records there. Copy checks the fields
 * and writes one record, Delete frees numbers, and selecting a single row brings its record back
 * into the fields. The table changes only at OK, after which the edge list is rebuilt; Cancel
 * drops the copy. Rows are painted from the copy, at columns fitted to the font and the heads.
 */
#include "definecore/meshtools/keyin_elements_dialog.h"

#include <utility>

#include "definecore/app/define_view_flags.h"
#include "definecore/edgelist/edge_list.h"
#include "definecore/meshattributes/infinite_element_orientation.h"
#include "definecore/meshattributes/infinite_elements.h"
#include "definecore/meshtables/mesh_tables.h"
#include "definecore/meshtools/keyin_copy.h"
#include "definecore/meshtools/keyin_list.h"
#include "definecore/meshtools/material_list.h"
#include "definecore/problem/define_traits.h"
#include "definecore/problem/framework_names.h"
#include "definecore/problem/problem_state.h"
#include "framework/app/app_windows.h"
#include "framework/core/messages.h"
#include "framework/dialogs/dialog_fields.h"
#include "framework/dialogs/field_validation.h"
#include "framework/product/product_traits.h"
#include "framework/zoomdialogs/dialog_placement.h"
#include "platform/base/format.h"
#include "platform/base/string_table.h"
#include "platform/gdi/device_context.h"
#include "platform/ui/list_row.h"

using namespace vh::framework;

namespace vh::definecore {

namespace {

constexpr int kNumberField = 220;
constexpr int kFirstNodeField = 221;  // 221 to 228: nodes 1 to 8
constexpr int kNode4Field = 224;
constexpr int kNode8Field = 228;
constexpr int kMaterialList = 229;
constexpr int kOrderList = 230;
constexpr int kThicknessField = 231;
constexpr int kXInfinityList = 600;
constexpr int kYInfinityList = 601;
constexpr int kCopyButton = 241;
constexpr int kDeleteButton = 242;
constexpr int kDeleteAllButton = 243;
constexpr int kColumnHeads = 244;
constexpr int kElementList = 240;
constexpr int kFirstInfinityText = 420;  // "(none)", "Positive", "Negative"
constexpr int kNoMaterialsMessage = 1161;
constexpr int kNotRealAboveZeroMessage = 1052;
constexpr int kNotIntegerAboveZeroMessage = 1055;
constexpr int kNotIntegerZeroOrAboveMessage = 1056;
constexpr int kNodeNotFoundMessage = 1086;
constexpr int kNodeTwiceMessage = 1090;
constexpr int kNotIntegerMessage = 1054;

// List index of a stored direction and back: 0 none, 1 positive, 2 negative (-1).
int InfinityIndex(int direction) {
    return direction > 0 ? 1 : (direction < 0 ? 2 : 0);
}
// Anything but 1 and 2 gives 0, so a list without a selection stores no infinity.
std::int8_t InfinityDirection(int index) {
    return static_cast<std::int8_t>(index == 1 ? 1 : (index == 2 ? -1 : 0));
}

// One state serves every opening: InitDialog sets the copy, the column unit, the fitted flag and
// the head widths anew, while productValue stays as SetKeyInElementValue left it.
struct KeyInElements {
    KeyInElementValue productValue;   // as the product installed it
    std::vector<ElementRecord> copy;  // record n in slot n - 1
    int columnUnit = 0;
    bool columnsFitted = false;   // to the font of the rows, at the first row painted
    std::vector<int> headWidths;  // of the column heads, in pixels
};
KeyInElements g_keyIn;

bool HasProductValue() {
    return g_keyIn.productValue.field != 0;
}

// The thickness column is the narrowest for its cell: 50 quarter units.
constexpr char kWidestCell[] = "-0.0000e+000";
// Must match the room the thickness has in ElementListColumns: 275 to 325, or 273 to 323 with a
// product value.
constexpr int kThicknessQuarterUnits = 50;
// The heads' gap to the next column, as the cells keep theirs.
constexpr int kHeadGapPixels = 6;

std::vector<int> Columns() {
    return ColumnsFittedToHeads(ElementListColumns(g_keyIn.columnUnit, HasProductValue()), g_keyIn.headWidths,
                                kHeadGapPixels);
}

vh::Control& List(vh::Dialog& dialog) {
    return *dialog.Item(kElementList);
}

void FocusField(vh::Dialog& dialog, int id) {
    if (vh::Control* field = dialog.Item(id)) {
        field->SetEditSelection(0, -1);
        vh::SetFocus(field);
    }
}

void FillInfinityList(vh::Dialog& dialog, int id) {
    vh::Control* list = dialog.Item(id);
    if (!list) return;
    list->ResetContent();
    // The three texts must keep the order InfinityIndex uses, because PaintElementRow also finds a
    // text by adding that index to the first one.
    for (int i = 0; i < 3; ++i) list->AddString(vh::LoadResString(kFirstInfinityText + i));
    list->SetCurSel(0);
}

// Node 4 decides the kind: a quadrilateral has node 8 and the orders 4 and 9, a triangle neither.
void ShowNode4Kind(vh::Dialog& dialog) {
    // A blank or unreadable node 4 reads as 0 and so counts as a triangle.
    const bool quadrilateral = vh::GetDlgItemInt(&dialog, kNode4Field) != 0;
    vh::EnableDlgItem(&dialog, kNode8Field, quadrilateral);
    if (!quadrilateral) vh::SetDlgItemText(&dialog, kNode8Field, "");
    FillIntegrationOrderList(dialog.Item(kOrderList), quadrilateral);
}

bool InitDialog(vh::Dialog& dialog) {
    CentreDialogOverView(&dialog);
    if (!dialog.Item(kElementList)) return false;
    if (!TakeKeyInCopy(dialog, g_elements.Slots(), g_keyIn.copy)) return false;
    if (FillMaterialList(dialog.Item(kMaterialList), 0) == 0) {
        ShowResourceMessage(&dialog, kNoMaterialsMessage);
        vh::EndDialog(&dialog, 0);
        return false;
    }
    // The columns and their heads stand where the rows will be painted, also while the list is empty.
    g_keyIn.columnUnit = FittedColumnUnit(kWidestCell, kThicknessQuarterUnits);
    // The unit above was found before any row was painted; DrawRow measures once more with the
    // row's own device context.
    g_keyIn.columnsFitted = false;
    // Has to come before Columns(), which fits the columns to these widths.
    g_keyIn.headWidths = ColumnHeadWidths(dialog.Item(kColumnHeads));
    SetColumnHeadStops(dialog.Item(kColumnHeads), Columns());
    for (const ElementRecord& element : g_keyIn.copy) {
        if (element.number != 0) InsertNumberRow(List(dialog), element.number);
    }
    // The fields start with no node 4, hence as a triangle: orders 1 and 3 with 3 selected, and
    // node 8 disabled below.
    FillIntegrationOrderList(dialog.Item(kOrderList), false);
    FillInfinityList(dialog, kXInfinityList);
    FillInfinityList(dialog, kYInfinityList);
    vh::EnableDlgItem(&dialog, kNode8Field, false);
    vh::SetDlgItemText(&dialog, kThicknessField, vh::Format("%11.4e", 1.0));
    if (HasProductValue()) vh::SetDlgItemText(&dialog, g_keyIn.productValue.field, "0");
    FocusField(dialog, kNumberField);
    return true;
}

void ShowSelection(vh::Dialog& dialog) {
    const std::vector<int> numbers = SelectedNumbers(List(dialog));
    vh::EnableDlgItem(&dialog, kCopyButton, numbers.size() <= 1);
    if (numbers.size() != 1 || numbers[0] < 1 || numbers[0] > static_cast<int>(g_keyIn.copy.size())) return;
    const ElementRecord& e = g_keyIn.copy[static_cast<std::size_t>(numbers[0] - 1)];
    vh::SetDlgItemText(&dialog, kNumberField, vh::Format("%d", numbers[0]));
    for (int k = 0; k < kElementNodeSlots; ++k)
        vh::SetDlgItemText(&dialog, kFirstNodeField + k, vh::Format("%1d", e.nodes[k]));
    vh::SetDlgItemText(&dialog, kThicknessField, vh::Format("%11.4e", e.thickness));
    if (HasProductValue())
        vh::SetDlgItemText(&dialog, g_keyIn.productValue.field,
                           vh::Format("%d", g_keyIn.productValue.get(e)));
    // A material or order the lists do not hold ends the filling there.
    if (!SelectListNumber(dialog.Item(kMaterialList), e.material)) return;
    // Has to stand between the nodes and the order. For a triangle it blanks the 0 just written to
    // node 8, and it fills the list with the right orders first: a stored 9 would not be found
    // among 1 and 3.
    ShowNode4Kind(dialog);
    if (!SelectListNumber(dialog.Item(kOrderList), e.integrationOrder)) return;
    if (vh::Control* x = dialog.Item(kXInfinityList)) x->SetCurSel(InfinityIndex(e.xInfinity));
    if (vh::Control* y = dialog.Item(kYInfinityList)) y->SetCurSel(InfinityIndex(e.yInfinity));
}

// Checks run from form to meaning: the text of the fields first, then the nodes against g_nodes
// and each other, last the product's own rule. The first failure ends the checking, and no record
// has been touched by then.
bool ValidFields(vh::Dialog& dialog) {
    if (!ValidateDialogField(&dialog, kNumberField, IsValidInteger, kAboveZero, kNotIntegerAboveZeroMessage))
        return false;
    // GrowKeyInCopy relies on this bound: the copy is resized to the number typed, so a huge one
    // would ask for that many records.
    if (vh::GetDlgItemInt(&dialog, kNumberField) > kMaxGrowableSlots) {
        ShowResourceMessage(&dialog, kNotIntegerAboveZeroMessage);
        FocusField(dialog, kNumberField);
        return false;
    }
    for (int k = 0; k < kElementNodeSlots; ++k) {
        if (!ValidateDialogField(&dialog, kFirstNodeField + k, IsValidInteger, kZeroOrAbove,
                                 kNotIntegerZeroOrAboveMessage))
            return false;
    }
    if (!ValidateDialogField(&dialog, kThicknessField, IsValidReal, kAboveZero, kNotRealAboveZeroMessage))
        return false;
    const int valueField = g_keyIn.productValue.field;
    if (valueField != 0 &&
        !ValidateDialogField(&dialog, valueField, IsValidInteger, kAnyValue, kNotIntegerMessage))
        return false;
    // Every node named exists and is named once.
    int nodes[kElementNodeSlots];
    for (int k = 0; k < kElementNodeSlots; ++k) nodes[k] = vh::GetDlgItemInt(&dialog, kFirstNodeField + k);
    for (int k = 0; k < kElementNodeSlots; ++k) {
        // 0 means no node, so several zeros are no repetition.
        if (nodes[k] == 0) continue;
        if (!g_nodes.InUse(nodes[k])) {
            ShowResourceMessage(&dialog, kNodeNotFoundMessage);
            FocusField(dialog, kFirstNodeField + k);
            return false;
        }
        // Each pair is compared once and the later field gets the focus: with nodes 5, 7, 5 that
        // is the field of node 3.
        for (int later = k + 1; later < kElementNodeSlots; ++later) {
            if (nodes[later] != nodes[k]) continue;
            ShowResourceMessage(&dialog, kNodeTwiceMessage);
            FocusField(dialog, kFirstNodeField + later);
            return false;
        }
    }
    if (valueField != 0) {
        if (const int refused = g_keyIn.productValue.refusal(vh::GetDlgItemInt(&dialog, valueField))) {
            ShowResourceMessage(&dialog, refused);
            FocusField(dialog, valueField);
            return false;
        }
    }
    return true;
}

void CopyRow(vh::Dialog& dialog) {
    if (!ValidFields(dialog)) return;
    const int number = vh::GetDlgItemInt(&dialog, kNumberField);
    if (!GrowKeyInCopy(dialog, g_keyIn.copy, number)) return;
    vh::Control& list = List(dialog);
    const int row = FindNumberRow(list, number);
    // Reached only after the checks and the growth succeeded, so a refused entry leaves the list
    // whole. The old row goes because a new one is inserted below, else the number would be listed
    // twice.
    if (row >= 0) list.DeleteString(row);
    ElementRecord& e = g_keyIn.copy[static_cast<std::size_t>(number - 1)];
    // A number not in the list starts from a default record; a listed one keeps the fields this
    // dialog does not set.
    if (row < 0) e = ElementRecord{};
    e.number = number;
    for (int k = 0; k < kElementNodeSlots; ++k) e.nodes[k] = vh::GetDlgItemInt(&dialog, kFirstNodeField + k);
    e.material = static_cast<std::uint8_t>(SelectedListNumber(dialog.Item(kMaterialList)));
    e.integrationOrder = static_cast<std::uint8_t>(SelectedListNumber(dialog.Item(kOrderList)));
    e.thickness = static_cast<float>(GetDlgItemFloat(&dialog, kThicknessField));
    const vh::Control* x = dialog.Item(kXInfinityList);
    const vh::Control* y = dialog.Item(kYInfinityList);
    e.xInfinity = InfinityDirection(x ? x->CurSel() : 0);
    e.yInfinity = InfinityDirection(y ? y->CurSel() : 0);
    if (HasProductValue())
        g_keyIn.productValue.set(e, vh::GetDlgItemInt(&dialog, g_keyIn.productValue.field));
    SelectOnlyRow(list, InsertNumberRow(list, number));
    // Exactly one row is selected now. A selection made by the program sends no LBN_SELCHANGE, so
    // ShowSelection does not run and the button is set here.
    vh::EnableDlgItem(&dialog, kCopyButton, true);
    FocusField(dialog, kNumberField);
}

void DeleteRows(vh::Dialog& dialog, bool all) {
    DeleteKeyInRows(List(dialog), g_keyIn.copy, all);
    // Deleting sends no LBN_SELCHANGE either, so a button disabled for several selected rows is
    // enabled here.
    vh::EnableDlgItem(&dialog, kCopyButton, true);
}

void Accept(vh::Dialog& dialog) {
    // On failure the dialog stays open with the copy intact, so the typed rows are not lost.
    if (!WriteBackKeyInCopy(dialog, g_keyIn.copy, g_elements.Slots())) return;
    g_modified = 1;
    UpdateInfiniteElementPole();
    // Comes after the table is written, since the edges are built from its elements.
    RebuildEdgeListKeepingBoundaries();
    ActiveDefineTraits().EdgeBoundariesRemoved();
    RepaintView();
    // Swapping with an empty vector gives the memory back; clear() would keep the capacity until
    // the next opening.
    std::vector<ElementRecord>().swap(g_keyIn.copy);
    vh::EndDialog(&dialog, 1);
}

void DrawRow(vh::Dialog& dialog, const vh::DrawItemInfo& item) {
    // A list box without items can ask for row -1 to be drawn.
    if (!item.dc || item.row < 0) return;
    if (!g_keyIn.columnsFitted) {
        g_keyIn.columnsFitted = true;
        const int unit = FittedColumnUnit(*item.dc, kWidestCell, kThicknessQuarterUnits);
        // The unit only grows here, at the first row painted; the heads are then moved to the new
        // stops so they stay over their cells.
        if (unit > g_keyIn.columnUnit) {
            g_keyIn.columnUnit = unit;
            SetColumnHeadStops(dialog.Item(kColumnHeads), Columns());
        }
    }
    PaintElementRow(item, static_cast<int>(List(dialog).ItemData(item.row)), g_keyIn.copy, Columns());
    FrameListRow(item, true);
}

}  // namespace

void SetKeyInElementValue(KeyInElementValue value) {
    g_keyIn.productValue = std::move(value);
}

std::vector<int> ElementListColumns(int dialogBaseUnit, bool withProductValue) {
    const int u = dialogBaseUnit - 2;
    std::vector<int> columns;
    // Ten columns, 6 units apart: the number, eight nodes and the material. With a base unit of
    // 10, u is 8 and they stand at 0, 48, 96 and so on up to 432.
    for (int k = 0; k <= 9; ++k) columns.push_back(k * 24 * u / 4);
    // In quarter units: the order, the thickness, the product's value when it has one, the infinities.
    static constexpr int kShared[] = {248, 275, 325, 370};
    static constexpr int kWithValue[] = {248, 273, 323, 344, 378};
    // At u = 8 the order stands at 496 and the thickness at 550, or at 546 with a product value,
    // whose column follows at 646. Multiplying before dividing by 4 keeps the quarters until the
    // end.
    if (withProductValue) {
        for (int at : kWithValue) columns.push_back(u * at / 4);
    } else {
        for (int at : kShared) columns.push_back(u * at / 4);
    }
    return columns;
}

void PaintElementRow(const vh::DrawItemInfo& item, int number, const std::vector<ElementRecord>& copy,
                     const std::vector<int>& columns) {
    if (!item.dc || number < 1 || number > static_cast<int>(copy.size())) return;
    const ElementRecord& e = copy[static_cast<std::size_t>(number - 1)];
    vh::DeviceContext& dc = *item.dc;
    const int saved = dc.SaveDC();
    dc.SetTextColor(vh::FillListRow(item));
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextAlign(TA_LEFT | TA_TOP);
    std::vector<std::string> cells = {vh::Format("%5d", number)};
    for (int node : e.nodes) cells.push_back(vh::Format("%d", node));
    cells.push_back(vh::Format("%d", e.material));
    cells.push_back(vh::Format("%d", e.integrationOrder));
    cells.push_back(vh::Format("%11.4e", e.thickness));
    // The cells must follow the order of ElementListColumns, and the columns passed in have to be
    // made with the same choice about the product value, or the infinities land one column off.
    if (HasProductValue()) cells.push_back(vh::Format("%d", g_keyIn.productValue.get(e)));
    cells.push_back(vh::LoadResString(kFirstInfinityText + InfinityIndex(e.xInfinity)));
    cells.push_back(vh::LoadResString(kFirstInfinityText + InfinityIndex(e.yInfinity)));
    for (std::size_t i = 0; i < cells.size() && i < columns.size(); ++i)
        dc.TextOut(item.rect.left + columns[i], item.rect.top, cells[i]);
    dc.RestoreDC(saved);
}

vh::LRESULT KeyInElementsDlgProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam, vh::LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            InitDialog(dialog);
            // FALSE tells Windows to keep the focus InitDialog gave to the number field.
            return 0;
        case WM_DRAWITEM:
            DrawRow(dialog, *reinterpret_cast<const vh::DrawItemInfo*>(lParam));
            return 1;
        case WM_COMMAND:
            break;
        default:
            return 0;
    }
    switch (vh::LOWORD(wParam)) {
        case kElementList:
            if (vh::HIWORD(wParam) == LBN_SELCHANGE) ShowSelection(dialog);
            return 1;
        case kNode4Field:
            // EN_CHANGE also comes when the program writes the field, as ShowSelection does.
            if (vh::HIWORD(wParam) == EN_CHANGE) ShowNode4Kind(dialog);
            return 1;
        case kCopyButton:
            CopyRow(dialog);
            return 1;
        case kDeleteButton:
        case kDeleteAllButton:
            DeleteRows(dialog, vh::LOWORD(wParam) == kDeleteAllButton);
            return 1;
        case IDOK:
            Accept(dialog);
            return 1;
        case IDCANCEL:
            std::vector<ElementRecord>().swap(g_keyIn.copy);
            vh::EndDialog(&dialog, 0);
            return 1;
        default:
            return 0;
    }
}

void RunKeyInElements(int elementsFlag) {
    // Only Accept ends the dialog with 1; after Cancel or a failed opening the view flags stay as
    // they were.
    if (vh::DialogBoxParam(kKeyInElementsDialog, g_viewWindow, KeyInElementsDlgProc) != 1) return;
    ShowViewFlags(&elementsFlag, 1);
}

}  // namespace vh::definecore
