/*
 * Fills and paints a modal list of element sides that carry boundary conditions.
 * RunEdgeBoundaryList opens the dialog, its WM_INITDIALOG fills the list with tab-separated rows,
 * and WM_DRAWITEM later paints each row from that stored text. Rows and columns come either from
 * the scalar-field tables or from a product's own description, held in a static pointer for as
 * long as the modal call runs. Heads and rows take their column starts from the same source, so
 * the two stay aligned.
 */
#include "definecore/scalarfield/edge_boundary_list.h"

#include <iterator>

#include "definecore/meshtables/mesh_tables.h"
#include "definecore/problem/framework_names.h"
#include "definecore/problem/problem_state.h"
#include "definecore/scalarfield/scalar_field_rules.h"
#include "definecore/scalarfield/scalar_fields.h"
#include "framework/app/app_windows.h"
#include "framework/app/view_mouse.h"
#include "framework/product/product_traits.h"
#include "framework/zoomdialogs/dialog_placement.h"
#include "platform/base/format.h"
#include "platform/gdi/device_context.h"
#include "platform/ui/backend.h"
#include "platform/ui/list_row.h"
#include "platform/ui/window.h"

namespace vh::definecore {

namespace {

constexpr int kList = 240;

constexpr int kHeadingFirst = 1001;
constexpr int kHeadingSecond = 1002;
// Column starts in quarters of the dialog font's average character, shared by the heads and the rows,
// so that the widest value ("-1.2345e+006") keeps clear of the next column.
constexpr int kColumnQuarters[] = {0, 27, 57, 84, 114, 169, 209};

// The field products' sides: those with a boundary, their value and functions.
std::vector<std::string> FieldRows() {
    // With no active rules the modifier column is still written; it is dropped only when the rules
    // say that sides have no modifier function.
    const ScalarFieldRules* rules = ActiveScalarFieldRules();
    const bool withModifier = rules == nullptr || rules->SideHasModifierFunction();
    std::vector<std::string> rows;
    for (const EdgeRecord& edge : g_edges)
        if (ScalarFields(edge).hasBoundary != 0) rows.push_back(EdgeBoundaryRow(edge, withModifier));
    return rows;
}

// The list the open dialog shows: the field products' unless a product gave its own.
const EdgeBoundaryListProduct*& ListedProduct() {
    // Not owned, and null outside the overload that takes a product. Returning a reference to the
    // pointer lets that overload set and clear it.
    static const EdgeBoundaryListProduct* product = nullptr;
    return product;
}

// A product's columns replace the built-in ones as a whole. The vector needs at least one entry,
// because FillList and DrawRow both drop the first.
std::vector<int> ColumnQuarters() {
    const EdgeBoundaryListProduct* product = ListedProduct();
    if (product) return product->columnQuarters;
    return std::vector<int>(std::begin(kColumnQuarters), std::end(kColumnQuarters));
}

void FillList(vh::Dialog& dialog) {
    // The column heads stand over the list's columns.
    const std::vector<int> quarters = ColumnQuarters();
    // The heads get the starts as quarters of a character, without the first one, whereas DrawRow
    // needs pixels and converts them through EdgeBoundaryTabStops.
    for (int heading : {kHeadingFirst, kHeadingSecond})
        if (vh::Control* c = vh::GetDlgItem(&dialog, heading))
            c->SetTabStops(std::vector<int>(quarters.begin() + 1, quarters.end()));
    vh::Control* list = vh::GetDlgItem(&dialog, kList);
    if (!list) return;
    list->ResetContent();
    // Rows and columns fall back separately: a product without a rows function gets the field rows
    // laid out in its own columns.
    const EdgeBoundaryListProduct* product = ListedProduct();
    for (const std::string& row : product && product->rows ? product->rows() : FieldRows())
        list->AddString(row);
}

void DrawRow(vh::Dialog& dialog, const vh::DrawItemInfo& item) {
    vh::Control* list = vh::GetDlgItem(&dialog, kList);
    // A negative row stands for no row, so there is no text to fetch or paint.
    if (!list || !item.dc || item.row < 0) return;
    vh::DeviceContext& dc = *item.dc;
    const int saved = vh::BeginListRowText(item);
    const int height = dc.GetTextMetrics().height;
    // Centres the text in the row: with top 20, bottom 36 and a text height of 13 it starts at (56
    // - 13) / 2 = 21.
    const int top = (item.rect.top + item.rect.bottom - height) / 2;
    std::vector<int> stops = EdgeBoundaryTabStops(vh::ActiveBackend().DialogCell().cx);
    stops.erase(stops.begin());  // the first column starts at the left edge
    dc.TabbedTextOut(item.rect.left, top, list->RowText(item.row), stops, item.rect.left);
    dc.RestoreDC(saved);
    // The focus frame comes after RestoreDC, so it is not drawn with the settings made for the
    // row's text.
    if (item.focused) dc.DrawFocusRect(item.rect);
}

}  // namespace

std::string EdgeBoundaryRow(const EdgeRecord& e, bool withModifier) {
    const ScalarEdgeFields& f = ScalarFields(e);
    std::string row = vh::Format("%d%c%d%c%d%c%d%c%11.4e%c%d", e.node1, '\t', e.node2, '\t', e.element1, '\t',
                                 e.element2, '\t', f.value, '\t', f.boundaryFunction);
    if (withModifier) row += vh::Format("%c%d", '\t', f.modifierFunction);
    return row;
}

// Integer division drops the fraction: with u = 8 the start 27 becomes 54 pixels, with u = 7 it
// becomes 189 / 4 = 47.
std::vector<int> EdgeBoundaryTabStops(int u) {
    std::vector<int> stops;
    for (int quarters : ColumnQuarters()) stops.push_back(quarters * u / 4);
    return stops;
}

vh::LRESULT EdgeBoundaryListDlgProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam,
                                    vh::LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            vh::framework::CentreDialogOverView(&dialog);
            FillList(dialog);
            return 1;
        case WM_DRAWITEM:
            DrawRow(dialog, *reinterpret_cast<const vh::DrawItemInfo*>(lParam));
            return 1;
        case WM_COMMAND:
            // The list changes nothing, so OK and Cancel close it alike with result 0.
            if (vh::LOWORD(wParam) == IDCANCEL || vh::LOWORD(wParam) == IDOK) {
                vh::EndDialog(&dialog, 0);
                return 1;
            }
            return 0;
        default:
            return 0;
    }
}

void RunEdgeBoundaryList() {
    EndModeAndReleaseCapture();
    vh::DialogBoxParam(kEdgeBoundaryListDialog, g_viewWindow, EdgeBoundaryListDlgProc);
}

// The product is kept by address, not copied. That is enough because the dialog is modal: the
// inner call returns after it has closed, and the pointer is then cleared so that the plain
// command lists the field rows again.
void RunEdgeBoundaryList(const EdgeBoundaryListProduct& product) {
    ListedProduct() = &product;
    RunEdgeBoundaryList();
    ListedProduct() = nullptr;
}

}  // namespace vh::definecore
