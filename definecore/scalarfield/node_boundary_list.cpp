/*
 * Shows a modal, read-only list of the nodes in use whose rows are painted here, not by the list
 * control. RunNodeBoundaryList parks the product in g_listProduct while the dialog runs. On
 * WM_INITDIALOG the node table is copied and each row gets its node number as item data; on
 * WM_DRAWITEM that number leads back to the record in the copy, and the product turns it into cell
 * texts. OK and Cancel both free the copy and close.
 */
#include "definecore/scalarfield/node_boundary_list.h"

#include <new>

#include "definecore/meshtables/mesh_tables.h"
#include "definecore/problem/framework_names.h"
#include "definecore/problem/problem_state.h"
#include "framework/app/app_windows.h"
#include "framework/app/view_mouse.h"
#include "framework/core/messages.h"
#include "platform/base/format.h"
#include "platform/gdi/device_context.h"
#include "platform/ui/backend.h"
#include "platform/ui/list_row.h"
#include "platform/ui/window.h"

namespace vh::definecore {

namespace {

constexpr int kNodeList = 240;
constexpr int kNodeListHeading = 1001;

// The nodes as the dialog opened; the rows are painted from it.
std::vector<NodeRecord> g_nodeCopy;
// The helpers below dereference this without a test, so they may run only while
// RunNodeBoundaryList has the dialog open.
const NodeBoundaryListProduct* g_listProduct = nullptr;

// The list opens at the view's left edge, where it leaves the drawing on the right in sight.
void PlaceNodeListAtViewLeft(vh::Dialog& dialog) {
    if (!g_viewWindow) return;
    const vh::Rect view = vh::ScreenRect(g_viewWindow);
    const vh::Rect own = dialog.WindowRect();
    dialog.Move(
        vh::FitOnDesktop(vh::Rect{view.left, view.top, view.left + own.Width(), view.top + own.Height()}));
}

// The row of node `number` (record n in slot n - 1 of the copy), in the highlight colours when selected;
// nothing for 0 or a number above the copy's count.
void PaintRow(const vh::DrawItemInfo& item, int number, int dialogBaseUnit) {
    if (!item.dc || number < 1 || number > static_cast<int>(g_nodeCopy.size()) || !g_listProduct->cells)
        return;
    vh::DeviceContext& dc = *item.dc;
    const int saved = vh::BeginListRowText(item);
    const std::vector<std::string> cells =
        g_listProduct->cells(g_nodeCopy[static_cast<std::size_t>(number - 1)]);
    // Multiplying before dividing keeps the quarter fractions: 30 quarters at a base unit of 7
    // give 210 / 4 = 52 pixels, not 7 * 7 = 49. The extra last entry, the end of the last column,
    // has no cell and is not painted.
    const std::vector<int>& quarters = g_listProduct->columnQuarters;
    for (std::size_t c = 0; c < cells.size() && c < quarters.size(); ++c)
        dc.TextOut(item.rect.left + quarters[c] * dialogBaseUnit / 4, item.rect.top, cells[c]);
    dc.RestoreDC(saved);
    if (item.focused) dc.DrawFocusRect(item.rect);
}

bool InitNodeList(vh::Dialog& dialog) {
    const std::vector<int>& quarters = g_listProduct->columnQuarters;
    // Tab stops are the inner column edges only: {0, 24, 60, 100} gives 24 and 60. With two
    // entries or fewer none would remain.
    if (vh::Control* heading = vh::GetDlgItem(&dialog, kNodeListHeading); heading && quarters.size() > 2)
        heading->SetTabStops({quarters.begin() + 1, quarters.end() - 1});
    // Runs before the placement, which measures the window as the product leaves it.
    if (g_listProduct->prepare) g_listProduct->prepare(dialog);
    PlaceNodeListAtViewLeft(dialog);
    try {
        g_nodeCopy = g_nodes.Slots();
    } catch (const std::bad_alloc&) {
        ReportNotEnoughMemory();
        return false;
    }
    vh::Control* list = vh::GetDlgItem(&dialog, kNodeList);
    if (!list) return true;
    list->ResetContent();
    for (const NodeRecord& n : g_nodeCopy) {
        // Unused slots get no row but stay in the copy, so that record n remains in slot n - 1.
        if (n.number == 0) continue;
        const int row = list->AddString(vh::Format("%5d", n.number));
        list->SetItemData(row, n.number);
    }
    return true;
}

vh::LRESULT NodeBoundaryListDlgProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam,
                                    vh::LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            if (!InitNodeList(dialog)) vh::EndDialog(&dialog, 0);
            return 1;
        case WM_DRAWITEM: {
            const auto& item = *reinterpret_cast<const vh::DrawItemInfo*>(lParam);
            vh::Control* list = vh::GetDlgItem(&dialog, kNodeList);
            // An empty owner-drawn list box asks for item -1 to show its focus; there is no node
            // to look up.
            if (!list || item.row < 0) return 1;
            PaintRow(item, static_cast<int>(list->ItemData(item.row)), vh::ActiveBackend().DialogCell().cx);
            return 1;
        }
        case WM_COMMAND:
            if (vh::LOWORD(wParam) == IDCANCEL || vh::LOWORD(wParam) == IDOK) {
                // The swap gives the memory back, which clear() would not. A row painted after
                // this finds a count of 0 and draws nothing.
                std::vector<NodeRecord>().swap(g_nodeCopy);
                vh::EndDialog(&dialog, 0);
                return 1;
            }
            return 0;
        default:
            return 0;
    }
}

}  // namespace

void RunNodeBoundaryList(const NodeBoundaryListProduct& product) {
    EndModeAndReleaseCapture();
    g_listProduct = &product;
    vh::DialogBoxParam(kNodeBoundaryListDialog, g_viewWindow, NodeBoundaryListDlgProc);
    g_listProduct = nullptr;
}

}  // namespace vh::definecore
