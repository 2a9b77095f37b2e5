/*
 * Draws the boundary conditions of the stress display's nodes and works out the value each one has
 * at a single elapsed time. The drawing takes that time once from the last step, then passes each
 * direction's function number and stored value through StressBoundaryValue before
 * DrawStressNodeSymbol gets the result. Node i of the problem and entry i of the condition table
 * describe the same node, so the two tables must stay in step.
 */
#include "stress/contour/stress_node_conditions.h"

#include <vector>

#include "framework/page/page_state.h"
#include "framework/page/view_surface.h"
#include "numerics/function_point.h"
#include "numerics/function_spline.h"
#include "stress/files/stress_problem_codes.h"
#include "stress/symbols/stress_symbols.h"

using namespace vh::contourcore;

namespace vh::stress {

namespace {

constexpr vh::ColorRef kConditionRed = 0x020000FF;
constexpr vh::ColorRef kConditionGreen = 0x02007F00;
constexpr vh::ColorRef kConditionWhite = 0x02FFFFFF;
constexpr vh::ColorRef kConditionBlack = 0x02000000;

}  // namespace

// Function numbers count from 1, so function 3 is entry 2, and 0 or a number past the table means
// the stored value holds. The entry must also carry the same number, or the stored value is used.
// Points lie flat as x, y pairs: six floats are three points.
float StressBoundaryValue(const StressResultTables& tables, int function, float stored, double time) {
    if (function < 1 || static_cast<std::size_t>(function) > tables.boundaryFunctions.size()) return stored;
    const StressBoundaryFunction& f = tables.boundaryFunctions[static_cast<std::size_t>(function - 1)];
    const std::size_t count = f.points.size() / 2;
    if (f.number != function || count < 2) return stored;
    if (f.kind == kNodalXSpring || f.kind == kNodalYSpring) {
        // A spring ignores the time: y values 0, 0, 500 give 500 at any step. When all are 0 the
        // result is 0, not the stored value.
        for (std::size_t i = 0; i < count; ++i)
            if (f.points[2 * i + 1] != 0.0f) return f.points[2 * i + 1];
        return 0.0f;
    }
    // The spline is fitted on a local copy because the table is const here. The fit must come
    // before the evaluation, which is given the same array.
    std::vector<vh::numerics::FunctionPoint> points(count);
    for (std::size_t i = 0; i < count; ++i) {
        points[i].x = f.points[2 * i];
        points[i].y = f.points[2 * i + 1];
    }
    const int n = static_cast<int>(count);
    vh::numerics::Weighted_Spline(points.data(), n, f.exponent);
    return vh::numerics::EvaluateFunctionSpline(points.data(), n, static_cast<float>(time));
}

double ShownBoundaryTime(const ResultProblem& problem) {
    return problem.steps.empty() ? 0.0 : problem.steps.back().elapsedTime;
}

int DrawStressNodeConditions(vh::DeviceContext& dc, int pageFlag, const ResultProblem& problem,
                             const StressResultTables& tables, bool shown, bool monochrome) {
    if (!shown) return 0;
    const vh::framework::WorldToPageMapping toPage(pageFlag);
    const vh::ColorRef red = monochrome ? kConditionBlack : kConditionRed;
    const vh::ColorRef green = monochrome ? kConditionBlack : kConditionGreen;
    const vh::Pen previousPen = dc.SelectPen(vh::Pen{PS_SOLID, 1, red});
    const vh::Brush previousBrush = dc.SelectBrush(vh::Brush{BS_SOLID, red, HS_HORIZONTAL, {}});
    // Handed to DrawStressNodeSymbol so that it can change the pen and brush itself. This is why
    // the caller's pen and brush are kept first and selected again after the loop.
    const auto useSolid = [&dc](vh::ColorRef outline, vh::ColorRef fill) {
        dc.SelectPen(vh::Pen{PS_SOLID, 1, outline});
        dc.SelectBrush(vh::Brush{BS_SOLID, fill, HS_HORIZONTAL, {}});
    };
    const int unit = StressSymbolUnit(), length = GetBoundarySymbolSize(), half = unit / 2;
    const double time = ShownBoundaryTime(problem);
    int drawn = 0;
    // The shorter table bounds the loop, which keeps index i valid in both.
    const std::size_t count = std::min(problem.nodes.size(), tables.nodes.size());
    for (std::size_t i = 0; i < count; ++i) {
        const ResultNode& node = problem.nodes[i];
        const StressNodeConditions& c = tables.nodes[i];
        // Entries numbered 0 are passed over. A node with no condition in either direction still
        // goes on when its rotation is fixed, for the circle below.
        if (node.number == 0 ||
            (c.xType == kNoNodeCondition && c.yType == kNoNodeCondition && !c.fixedRotation))
            continue;
        const vh::Point p = toPage(node.x, node.y);
        drawn +=
            DrawStressNodeSymbol(dc, p, c.xType, StressBoundaryValue(tables, c.xFunction, c.xValue, time),
                                 true, half, length, red, green, useSolid);
        drawn +=
            DrawStressNodeSymbol(dc, p, c.yType, StressBoundaryValue(tables, c.yFunction, c.yValue, time),
                                 false, half, length, red, green, useSolid);
        if (c.fixedRotation) {
            // The fixed rotation keeps its colour on a monochrome device.
            useSolid(kConditionRed, kConditionWhite);
            // The radius is two symbol units: a unit of 3 gives a circle 12 across, centred on the
            // node.
            const int r = 2 * unit;
            dc.Ellipse(p.x - r, p.y + r, p.x + r, p.y - r);
            ++drawn;
        }
    }
    dc.SelectBrush(previousBrush);
    dc.SelectPen(previousPen);
    return drawn;
}

}  // namespace vh::stress
