/*
 * Fits the drawing page to a slope problem by enclosing its points and mesh nodes in one
 * rectangle. Both tables feed the same Extents, and the units passed along with the box are
 * derived from the water unit weight. With no point or node in use it returns 0 and leaves the
 * page alone.
 */
#include "framework/page/page_fit.h"

#include <algorithm>

#include "slope/define/problem_file_hooks.h"
#include "slope/files/slope_problem.h"

namespace vh::slope {

namespace {

struct Extents {
    bool any = false;
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;

    template <class Table>
    void Add(const Table& table) {
        for (const auto& record : table.Slots()) {
            if (record.number == 0) continue;
            // The first record in use sets all four bounds, so the initial zeros never stretch the
            // box to the origin.
            if (!any) {
                xMin = xMax = record.x;
                yMin = yMax = record.y;
                any = true;
            }
            xMin = std::min<double>(xMin, record.x);
            xMax = std::max<double>(xMax, record.x);
            yMin = std::min<double>(yMin, record.y);
            yMax = std::max<double>(yMax, record.y);
        }
    }
};

}  // namespace

int FitPageToSlopeProblem(const SlopeProblem& problem) {
    Extents e;
    e.Add(problem.points);
    e.Add(problem.meshNodes);
    if (!e.any) return 0;
    return vh::framework::FitPageToMesh(vh::framework::UnitsOfUnitWeight(problem.settings.waterUnitWeight),
                                        e.xMin, e.yMin, e.xMax, e.yMax);
}

}  // namespace vh::slope
