#include <cmath>

#include "definecore/meshtables/mesh_tables.h"
#include "definecore/problem/problem_state.h"
#include "definecore/verify/verify_checks.h"
#include "definecore/verifycore/verify_log.h"

namespace vh::definecore {

namespace {

constexpr int kFluxSectionWarning[2] = {1376, 1377};
constexpr int kWaterTableSection[2] = {1382, 1383};
// How far off a segment's line a node may lie and still be on it, as a part of the segment's length.
constexpr double kOnLineTolerance = 1e-4;

bool Between(double value, double a, double b) {
    return a <= b ? value >= a && value <= b : value >= b && value <= a;
}

// On the segment: inside its box, ends included, and off its line by at most the tolerance part of the
// segment's length. The cross product of the segment and the offset from its start is the distance
// from the line times the length, so the test scales with the segment and holds for any slope,
// vertical included.
bool OnSegment(const NodeRecord& node, const LineSegment& s) {
    const double x = node.x, y = node.y;
    if (!Between(x, s.x1, s.x2) || !Between(y, s.y1, s.y2)) return false;
    const double dx = static_cast<double>(s.x2) - s.x1, dy = static_cast<double>(s.y2) - s.y1;
    const double cross = dx * (y - s.y1) - dy * (x - s.x1);
    return std::fabs(cross) <= kOnLineTolerance * (dx * dx + dy * dy);
}

}  // namespace

int VerifyFluxSections(VerifyLog& log) {
    for (const FluxSectionRecord& section : g_fluxSections.Slots()) {
        if (section.number == 0) continue;
        for (const LineSegment& segment : section.segments) {
            if (log.CheckStop()) return 0;
            for (const NodeRecord& node : g_nodes.Slots()) {
                if (node.number == 0 || !OnSegment(node, segment)) continue;
                log.LogMessage(kFluxSectionWarning[0], section.number, kFluxSectionWarning[1], node.number);
                log.CountWarning();
                if (!log.Pump()) return 0;
            }
        }
    }
    return 1;
}

int VerifyWaterTableSegments(VerifyLog& log, const std::vector<LineSegment>& segments) {
    if (segments.empty()) return 1;
    const bool increasing = segments.front().x2 >= segments.front().x1;
    for (std::size_t j = 1; j < segments.size(); ++j) {
        const LineSegment& s = segments[j];
        if (increasing ? s.x2 >= s.x1 : s.x2 <= s.x1) continue;
        log.LogError(static_cast<int>(j) + 1, kWaterTableSection[0], kWaterTableSection[1]);
        log.CountError();
        if (!log.Pump()) return 0;
    }
    return 1;
}

}  // namespace vh::definecore
