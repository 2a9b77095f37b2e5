/*
 * Fills the global result problem, view settings and page state with a contoured square mesh, then
 * places a device context's window over it. ShowContouredSquare has to run first, since
 * PrepareContouredSquareView converts world coordinates by the page mapping.
 */
#include "bench/support/contoured_square_view.h"

#include "bench/support/square_result_mesh.h"
#include "contourcore/fieldcontours/element_contours.h"
#include "contourcore/problem/result_problem.h"
#include "contourcore/problem/result_settings.h"
#include "framework/defaults/view_fonts.h"
#include "framework/page/page_state.h"

namespace vh::bench {

void ShowContouredSquare(int side) {
    using namespace vh::contourcore;
    ResultProblem& p = g_resultProblem;
    BuildSquareResultMesh(side, SquareNodes::WobbledWithField, p.nodes, p.elements, p.materials);
    ChooseTwentyLevels(p.nodes);
    // Flags count from 1; clearing them first leaves only contour lines and shading shown.
    for (int flag = 1; flag <= kResultViewFlagCount; ++flag) g_resultSettings.viewFlags[flag] = 0;
    g_resultSettings.viewFlags[kResultViewContourLines] = 1;
    g_resultSettings.viewFlags[kResultViewContourShading] = 1;
    const ContourMesh mesh{p.nodes, p.elements, p.materials};
    GenerateContours(mesh, true, true);

    vh::framework::ResetPageState();
    vh::framework::ResetViewFonts();
    vh::framework::g_horizontalScale = vh::framework::g_verticalScale = 500;
    vh::framework::UpdatePageMapping();
}

void PrepareContouredSquareView(vh::DeviceContext& dc) {
    dc.SetMapMode(MM_LOMETRIC);
    const vh::Point corner = vh::framework::WorldToPage(0, 100, 0);
    // MM_LOMETRIC units are 0.1 mm with y upwards, so 20 units leave a 2 mm margin left of and
    // above the corner.
    dc.SetWindowOrg(corner.x - 20, corner.y + 20);
}

}  // namespace vh::bench
