#include "tests/definecore/product/geometryshaped/geometry_verify.h"

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "definecore/problem/problem_state.h"
#include "platform/base/format.h"
#include "tests/definecore/product/geometryshaped/geometry_tables.h"

namespace vh::geometryfixture {

GeometryVerifyLog VerifyGeometryProblem() {
    GeometryVerifyLog log;
    GeometryTables* tables = ActiveGeometryTables();
    if (!tables) return log;
    const auto error = [&log](std::string line) {
        log.lines.push_back(std::move(line));
        ++log.errors;
    };
    bool changed = false;
    std::set<int> used;
    std::vector<int> deleted;
    for (GeometryPolyline& line : tables->polylines.Slots()) {
        if (line.number == 0) continue;
        for (std::int32_t p : line.points)
            if (!tables->points.InUse(p))
                error(vh::Format("Polyline %d names point %d, which does not exist.", line.number, p));
        const auto missing = std::remove_if(line.points.begin(), line.points.end(),
                                            [&](std::int32_t p) { return !tables->points.InUse(p); });
        changed = changed || missing != line.points.end();
        line.points.erase(missing, line.points.end());
        if (line.points.size() < 2) {
            error(vh::Format("Polyline %d has fewer than two points and is deleted.", line.number));
            deleted.push_back(line.number);
            continue;
        }
        used.insert(line.points.begin(), line.points.end());
    }
    // Deleting trims the free slots at the table's end: not while the table is walked.
    for (int number : deleted) tables->polylines.Delete(number);
    changed = changed || !deleted.empty();
    for (const GeometryPoint& p : tables->points.Slots()) {
        if (p.number == 0 || used.count(p.number) != 0) continue;
        log.lines.push_back(vh::Format("Point %d lies on no polyline.", p.number));
        ++log.warnings;
    }
    if (changed) vh::definecore::g_modified = 1;
    log.lines.push_back(vh::Format("%d errors, %d warnings", log.errors, log.warnings));
    return log;
}

}  // namespace vh::geometryfixture
