#include "seepage/define/node_boundary_list.h"

#include <iterator>
#include <new>
#include <vector>

#include "definecore/problem/framework_names.h"
#include "definecore/problem/problem_state.h"
#include "framework/app/app_windows.h"
#include "framework/app/view_mouse.h"
#include "framework/core/messages.h"
#include "platform/base/format.h"
#include "platform/ui/backend.h"
#include "platform/ui/window.h"
#include "seepage/define/draw/node_boundary_list_item.h"
#include "seepage/define/problem/seepage_settings.h"

using namespace vh::definecore;

namespace vh::seepage {

namespace {

constexpr int kList = 240;
constexpr int kConcentrationHeading = 309;
constexpr int kHeading = 1001;

// The nodes as the dialog opened; the rows are painted from it.
std::vector<NodeRecord> g_nodeCopy;

bool IsDensityDependent() {
    return g_analysisKind == kAnalysisDensityDependent;
}

// The list opens at the view's left edge, where it leaves the drawing on the right in sight.
void PlaceAtViewLeft(vh::Dialog& dialog) {
    if (!g_viewWindow) return;
    const vh::Rect view = vh::ScreenRect(g_viewWindow);
    const vh::Rect own = dialog.WindowRect();
    dialog.Move(
        vh::FitOnDesktop(vh::Rect{view.left, view.top, view.left + own.Width(), view.top + own.Height()}));
}

bool InitList(vh::Dialog& dialog) {
    if (vh::Control* heading = vh::GetDlgItem(&dialog, kHeading))
        heading->SetTabStops(
            {std::begin(kNodeBoundaryColumnQuarters) + 1, std::end(kNodeBoundaryColumnQuarters) - 1});
    if (!IsDensityDependent()) vh::ShowDlgItem(&dialog, kConcentrationHeading, false);
    PlaceAtViewLeft(dialog);
    try {
        g_nodeCopy = g_nodes.Slots();
    } catch (const std::bad_alloc&) {
        ReportNotEnoughMemory();
        return false;
    }
    vh::Control* list = vh::GetDlgItem(&dialog, kList);
    if (!list) return true;
    list->ResetContent();
    for (const NodeRecord& n : g_nodeCopy) {
        if (n.number == 0) continue;
        const int row = list->AddString(vh::Format("%5d", n.number));
        list->SetItemData(row, n.number);
    }
    return true;
}

}  // namespace

vh::LRESULT NodeBoundaryListDlgProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam,
                                    vh::LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            if (!InitList(dialog)) vh::EndDialog(&dialog, 0);
            return 1;
        case WM_DRAWITEM: {
            const auto& item = *reinterpret_cast<const vh::DrawItemInfo*>(lParam);
            vh::Control* list = vh::GetDlgItem(&dialog, kList);
            if (!list || item.row < 0) return 1;
            DrawNodeBoundaryListItem(item, static_cast<int>(list->ItemData(item.row)), g_nodeCopy,
                                     vh::ActiveBackend().DialogCell().cx, g_analysisView == kViewPlan,
                                     IsDensityDependent());
            return 1;
        }
        case WM_COMMAND:
            if (vh::LOWORD(wParam) == IDCANCEL || vh::LOWORD(wParam) == IDOK) {
                std::vector<NodeRecord>().swap(g_nodeCopy);
                vh::EndDialog(&dialog, 0);
                return 1;
            }
            return 0;
        default:
            return 0;
    }
}

void RunNodeBoundaryList() {
    EndModeAndReleaseCapture();
    vh::DialogBoxParam(kNodeBoundaryListDialog, g_viewWindow, NodeBoundaryListDlgProc);
}

}  // namespace vh::seepage
