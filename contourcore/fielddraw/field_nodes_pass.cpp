/*
 * Draws the nodes of a result problem: boundary symbols, squares, node numbers and the marks of
 * picked nodes. DrawFieldNodes reads the view switches and the mode once, sets up the text state,
 * then goes through the nodes in a single loop. Each node drawn gets its symbol first, its number
 * next and its pick mark last, so that the mark inverts what is already there.
 */
#include "contourcore/fielddraw/field_layers.h"
#include "contourcore/problem/result_problem.h"
#include "contourcore/problem/result_settings.h"
#include "framework/app/mode_state.h"
#include "framework/defaults/view_fonts.h"
#include "platform/base/format.h"

using vh::framework::kBlack;
using vh::framework::kBlue;
using vh::framework::kDarkGreen;
using vh::framework::kRed;
using vh::framework::kWhite;

namespace vh::contourcore {

namespace {

bool IsCircleType(int type) {
    return type == 1 || type == 4 || type == 6 || type == 7 || type == 8;
}

// Head-type boundaries are red circles, flux boundaries (type 2) blue triangles and every other type a
// dark-green triangle; a boundary the solver reviews is hollow. Black outlines and black or white fills
// on a two-colour device.
void DrawBoundarySymbol(FieldPass& field, const ResultNode& node, vh::Point p) {
    DrawingPass& pass = field.pass;
    const int type = node.boundaryType;
    const vh::ColorRef colour = field.Coloured(IsCircleType(type) ? kRed : type == 2 ? kBlue : kDarkGreen);
    pass.UseSolid(colour, node.workingFlag != 0 ? kWhite : colour);
    const int sx = pass.Sizes().symbol, sy = pass.Sizes().symbol;
    if (IsCircleType(type)) {
        pass.Dc().Ellipse(p.x - sx, p.y + sy, p.x + sx, p.y - sy);
        return;
    }
    // With p at (100, 100) and a symbol size of 5 the corners are (95, 95), (100, 105) and (105,
    // 95).
    const vh::Point triangle[3] = {{p.x - sx, p.y - sy}, {p.x, p.y + sy}, {p.x + sx, p.y - sy}};
    pass.Dc().Polygon(triangle, 3);
}

}  // namespace

void DrawFieldNodes(FieldPass& field) {
    const bool boundaries = IsResultViewShown(kResultViewBoundaryConditions);
    const bool squares = IsResultViewShown(kResultViewNodes);
    const bool numbers = IsResultViewShown(kResultViewNodeNumbers);
    const int mode = vh::framework::g_currentMode;
    const bool picks = mode == kModeGraphNodes || mode == kModeNodeInformation;
    if (!boundaries && !squares && !numbers && !picks) return;

    DrawingPass& pass = field.pass;
    vh::DeviceContext& dc = pass.Dc();
    pass.UseFont(pass.NumberFont(vh::framework::g_fontSizes[vh::framework::kNodeNumberFontSize]));
    dc.SetBkMode(OPAQUE);
    dc.SetTextAlign(TA_LEFT | TA_BOTTOM);
    dc.SetTextColor(kBlack);
    const int hx = pass.Sizes().halfX, hy = pass.Sizes().halfY;
    const int s = pass.Sizes().symbol;
    const std::vector<ResultNode>& nodes = g_resultProblem.nodes;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const ResultNode& node = nodes[i];
        if (node.number == 0) continue;
        // Nodes are addressed by their place in the list, counted from 1; this is also the number
        // printed, not node.number.
        const int number = static_cast<int>(i) + 1;
        if (!pass.NodeMarked(number)) continue;
        const vh::Point p = pass.NodePosition(number);
        // A boundary symbol takes the place of the square; while boundary conditions are hidden,
        // such a node gets a square like the others.
        if (boundaries && node.boundaryType != 0) {
            DrawBoundarySymbol(field, node, p);
        } else if (squares) {
            pass.UseSolid(kBlack, kBlack);
            dc.Rectangle(p.x - hx, p.y + hy, p.x + hx, p.y - hy);
        }
        if (numbers) {
            // A filled text background could cover the symbol beside the number.
            const int bk = dc.SetBkMode(TRANSPARENT);
            dc.TextOut(p.x + hx, p.y + hy, vh::DecimalText(number).View());
            dc.SetBkMode(bk);
        }
        if (picks && node.graphMark != 0) {
            // Inverted, so that drawing it again takes it away.
            const int rop = dc.SetROP2(R2_NOT);
            // Without an outline only the interior is inverted; R2_NOT takes no account of the
            // brush colour.
            pass.UsePen(vh::Pen{PS_NULL, 0, kBlack});
            pass.UseBrush(vh::Brush{BS_SOLID, kBlack, HS_HORIZONTAL, {}});
            // Reaches two units beyond the symbol: a size of 5 spans p.x - 7 to p.x + 7.
            dc.Rectangle(p.x - s - 2, p.y + s + 2, p.x + s + 2, p.y - s - 2);
            // Left at R2_NOT, the next node's symbol would be inverted instead of coloured.
            dc.SetROP2(rop);
        }
    }
}

}  // namespace vh::contourcore
