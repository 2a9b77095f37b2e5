/*
 * Describes seepage's columns, cells and dialog set-up to the shared node list and runs it.
 */
#include "seepage/define/node_boundary_list.h"

#include <iterator>

#include "definecore/scalarfield/node_boundary_list.h"
#include "platform/ui/window.h"
#include "seepage/define/draw/node_boundary_list_item.h"
#include "seepage/define/problem/seepage_settings.h"

namespace vh::seepage {

namespace {

constexpr int kConcentrationHeading = 309;

bool IsDensityDependent() {
    return g_analysisKind == kAnalysisDensityDependent;
}

}  // namespace

void RunNodeBoundaryList() {
    // Built once, at the first call. The functions capture nothing and read the view and analysis
    // kind when they are called, so later changes of either still show in the list.
    static const vh::definecore::NodeBoundaryListProduct product{
        {std::begin(kNodeBoundaryColumnQuarters), std::end(kNodeBoundaryColumnQuarters)},
        [](const definecore::NodeRecord& node) {
            return NodeBoundaryCells(node, g_analysisView == kViewPlan, IsDensityDependent());
        },
        [](vh::Dialog& dialog) {
            // Other analyses have no concentration to show, so its heading is hidden.
            if (!IsDensityDependent()) vh::ShowDlgItem(&dialog, kConcentrationHeading, false);
        }};
    vh::definecore::RunNodeBoundaryList(product);
}

}  // namespace vh::seepage
