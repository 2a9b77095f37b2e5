/*
 * Checks the geometry tables and repairs them in place, writing each finding to a log that ends
 * with the counts. The polylines come first: they lose missing points, are deleted when too short,
 * and otherwise record the points they use. The points are then measured and compared with that
 * record, so the order of the two passes matters. Without geometry tables the result is empty,
 * with no line of counts.
 */
#include "tests/definecore/product/geometryshaped/geometry_verify.h"

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "definecore/problem/problem_state.h"
#include "definecore/verifycore/data_range.h"
#include "definecore/verifycore/verify_log.h"
#include "platform/base/format.h"
#include "tests/definecore/product/geometryshaped/geometry_tables.h"

namespace vh::geometryfixture {

namespace {

constexpr int kPrecisionWarning = 1393;

}  // namespace

GeometryVerifyLog VerifyGeometryProblem() {
    GeometryVerifyLog result;
    GeometryTables* tables = ActiveGeometryTables();
    if (!tables) return result;
    // The shared log of Verify, as every DEFINE product's Verify writes into it.
    vh::definecore::VerifyLog log([&result](const std::string& line) { result.lines.push_back(line); });
    const auto error = [&log](const std::string& line) {
        log.Line(line);
        log.CountError();
    };
    bool changed = false;
    std::set<int> used;
    std::vector<int> deleted;
    for (GeometryPolyline& line : tables->polylines.Slots()) {
        if (line.number == 0) continue;
        // Each missing name is reported before the removal below loses it; a point named twice
        // counts as two errors.
        for (std::int32_t p : line.points)
            if (!tables->points.InUse(p))
                error(vh::Format("Polyline %d names point %d, which does not exist.", line.number, p));
        const auto missing = std::remove_if(line.points.begin(), line.points.end(),
                                            [&](std::int32_t p) { return !tables->points.InUse(p); });
        // Asked before the erase, which invalidates the iterator.
        changed = changed || missing != line.points.end();
        line.points.erase(missing, line.points.end());
        if (line.points.size() < 2) {
            error(vh::Format("Polyline %d has fewer than two points and is deleted.", line.number));
            deleted.push_back(line.number);
            continue;
        }
        // Reached only by lines that are kept, so points used solely by a deleted line are warned
        // of as lone.
        used.insert(line.points.begin(), line.points.end());
    }
    // Deleting trims the free slots at the table's end: not while the table is walked.
    for (int number : deleted) tables->polylines.Delete(number);
    changed = changed || !deleted.empty();
    vh::definecore::DataExtent extent;
    for (const GeometryPoint& p : tables->points.Slots()) {
        if (p.number == 0) continue;
        // Lone points count towards the extent too, so one far away can affect the range check.
        extent.Add(p.x, p.y);
        if (used.count(p.number) != 0) continue;
        log.Line(vh::Format("Point %d lies on no polyline.", p.number));
        log.CountWarning();
    }
    vh::definecore::CheckExtentPrecision(extent, log, kPrecisionWarning);
    // Only repairs mark the problem as modified; warnings leave it as it was.
    if (changed) vh::definecore::g_modified = 1;
    result.errors = log.ErrorCount();
    result.warnings = log.WarningCount();
    log.Line(vh::Format("%d errors, %d warnings", result.errors, result.warnings));
    return result;
}

}  // namespace vh::geometryfixture
