/*
 * Draws the marked nodes of the problem, each with a boundary symbol or a plain black rectangle,
 * and with its number when asked. The view flags choose among the three, and nothing is drawn when
 * all are off. Text settings are made once before the loop; then each node tries its boundary
 * symbol first and falls back to the rectangle when none was drawn.
 */
#include <algorithm>

#include "definecore/meshtables/mesh_tables.h"
#include "definecore/problem/framework_names.h"
#include "definecore/problem/problem_state.h"
#include "definecore/scalarfield/scalar_fields.h"
#include "framework/defaults/view_fonts.h"
#include "platform/base/format.h"
#include "seepage/define/draw/problem_layers.h"
#include "seepage/define/problem/seepage_settings.h"
#include "seepage/define/view/seepage_view_flags.h"
#include "seepage/files/boundary_kinds.h"

using namespace vh::definecore;

namespace vh::seepage {

namespace {

// Zero pressure counts as a head here, so it gets the red circle too.
bool IsHeadKind(int kind) {
    return kind == kBoundaryHead || kind == kBoundaryHeadNoOutflow || kind == kBoundaryHeadVolume ||
           kind == kBoundaryHeadVolumeNoOutflow || kind == kBoundaryZeroPressure;
}

// Heads are red circles, unit fluxes dark green and nodal fluxes blue triangles; a boundary the solver
// reviews is filled white. False for a kind that has no symbol.
bool DrawBoundarySymbol(DrawingPass& pass, const NodeRecord& node, vh::Point p, bool densityDependent) {
    const int kind = ScalarFields(node).boundaryType;
    const int s = pass.Sizes().symbol;
    const bool reviewed = ScalarFields(node).review != 0;
    vh::DeviceContext& dc = pass.Dc();
    if (IsHeadKind(kind)) {
        const vh::ColorRef red = pass.Coloured(kRed);
        const vh::ColorRef fill = reviewed ? kWhite : red;
        int r = s;
        // A head with a concentration gets a black outline and a radius larger by a quarter,
        // rounded: a symbol size of 8 gives 10. The fill still tells whether the boundary is
        // reviewed.
        if (densityDependent && ScalarFields(node).concentration != 0) {
            pass.UsePen(vh::Pen{PS_SOLID, pass.Sizes().concentrationPenWidth, kBlack});
            pass.UseBrush(vh::Brush{BS_SOLID, fill, HS_HORIZONTAL, {}});
            r += RoundedQuotient(s, 4);
        } else {
            pass.UseSolid(red, fill);
        }
        dc.Ellipse(p.x - r, p.y + r, p.x + r, p.y - r);
        return true;
    }
    vh::ColorRef colour = 0;
    if (kind == kBoundaryUnitFlux || kind == kBoundaryUnitFluxElevation)
        colour = pass.Coloured(kDarkGreen);
    else if (kind == kBoundaryNodalFlux)
        colour = pass.Coloured(kBlue);
    else
        return false;
    pass.UseSolid(colour, reviewed ? kWhite : colour);
    const vh::Point triangle[3] = {{p.x - s, p.y - s}, {p.x + s, p.y - s}, {p.x, p.y + s}};
    dc.Polygon(triangle, 3);
    return true;
}

}  // namespace

void DrawNodeLayer(DrawingPass& pass) {
    const bool boundaries = g_viewFlags[kViewBoundaryConditions] != 0;
    const bool nodes = g_viewFlags[kViewNodes] != 0;
    const bool numbers = g_viewFlags[kViewNodeNumbers] != 0;
    if (!boundaries && !nodes && !numbers) return;
    // Held to at least 1 because the loop takes the remainder by it, and a step of 0 would divide
    // by zero. A step of 5 labels nodes 5, 10, 15 and so on.
    const int step = std::max(1, g_viewFlags[kViewNodeNumberStep]);
    const bool densityDependent = g_analysisKind == kAnalysisDensityDependent;
    const int hx = pass.Sizes().halfX, hy = pass.Sizes().halfY;

    vh::DeviceContext& dc = pass.Dc();
    if (numbers) {
        pass.UseFont(pass.NumberFont(vh::definecore::g_fontSizes[vh::definecore::kNodeNumberFontSize]));
        dc.SetTextColor(kBlack);
        dc.SetTextAlign(TA_LEFT | TA_BOTTOM);
        dc.SetBkMode(TRANSPARENT);
    }
    const std::vector<NodeRecord>& table = g_nodes.Slots();
    for (std::size_t i = 0; i < table.size(); ++i) {
        const NodeRecord& node = table[i];
        if (node.number == 0) continue;
        // The pass is asked by node number, which is the slot's place counted from 1.
        const int number = static_cast<int>(i) + 1;
        if (!pass.NodeMarked(number)) continue;
        const vh::Point p = pass.NodePosition(number);
        // A kind without a symbol gives false here, so the node still gets its rectangle when
        // nodes are shown.
        const bool symbol = boundaries && ScalarFields(node).boundaryType != 0 &&
                            DrawBoundarySymbol(pass, node, p, densityDependent);
        if (!symbol && nodes) {
            pass.UseSolid(kBlack, kBlack);
            dc.Rectangle(p.x - hx, p.y + hy, p.x + hx, p.y - hy);
        }
        // The text is aligned by its lower left corner, which is set on a corner of the node's
        // rectangle so that the number starts beside it.
        if (numbers && number % step == 0) dc.TextOut(p.x + hx, p.y + hy, vh::DecimalText(number).View());
    }
}

}  // namespace vh::seepage
