/*
 * Turns data already held in the display into text rows: mass sums over a selection of elements,
 * and the values of one path point. NearestPathPoint turns a click into a pick, and that pick is
 * later handed back for the title and the rows. Picks are plain indexes, so the rows resolve them
 * against the paths on each call. Nothing here changes the display.
 */
#include "transport/contour/transport_information_rows.h"

#include <cmath>
#include <cstddef>

#include "contourcore/results/field_information_rows.h"
#include "platform/base/string_table.h"

using vh::contourcore::InformationRow;

namespace vh::transport {

namespace {

constexpr int kStrXCoordinate = 481;
constexpr int kStrYCoordinate = 482;
constexpr int kStrTotalSystemMass = 520;
constexpr int kStrSystemMassInFluids = 521;
constexpr int kStrSystemMassOnSolids = 522;
constexpr int kStrIn = 523;
constexpr int kStrSelectedElements = 524;
constexpr int kStrSelectedTotalMass = 525;
constexpr int kStrSelectedMassInFluids = 526;
constexpr int kStrSelectedMassOnSolids = 527;
constexpr int kStrParticle = 530;
constexpr int kStrElapsedTime = 531;
constexpr int kStrTotalDistance = 532;
constexpr int kStrAverageSpeed = 533;

// Returns null when either index is out of range, which covers the default pick of -1. The pointer
// leads into display.paths and holds only until a load replaces those vectors.
const TransportPathPoint* PointOf(const TransportDisplay& display, const PathPointPick& pick) {
    if (pick.particle < 0 || static_cast<std::size_t>(pick.particle) >= display.paths.size()) return nullptr;
    const std::vector<TransportPathPoint>& path = display.paths[static_cast<std::size_t>(pick.particle)];
    if (pick.point < 0 || static_cast<std::size_t>(pick.point) >= path.size()) return nullptr;
    return &path[static_cast<std::size_t>(pick.point)];
}

}  // namespace

std::vector<std::string> MassAccumulationRows(const TransportDisplay& display,
                                              const std::vector<int>& selected) {
    std::vector<std::string> rows{InformationRow(kStrTotalSystemMass, display.systemMass[0]),
                                  InformationRow(kStrSystemMassInFluids, display.systemMass[1]),
                                  InformationRow(kStrSystemMassOnSolids, display.systemMass[2])};
    if (selected.empty()) return rows;
    // Summed in double so that many small element masses do not lose digits against a large
    // running sum.
    double sums[3] = {};
    for (int element : selected) {
        if (element < 0 || static_cast<std::size_t>(element) >= display.elementMasses.size()) continue;
        const ElementMassTotals& mass = display.elementMasses[static_cast<std::size_t>(element)];
        sums[0] += mass.total;
        sums[1] += mass.fluid;
        sums[2] += mass.solid;
    }
    rows.push_back(vh::LoadResString(kStrIn) + std::to_string(selected.size()) +
                   vh::LoadResString(kStrSelectedElements));
    rows.push_back(InformationRow(kStrSelectedTotalMass, sums[0]));
    rows.push_back(InformationRow(kStrSelectedMassInFluids, sums[1]));
    rows.push_back(InformationRow(kStrSelectedMassOnSolids, sums[2]));
    return rows;
}

PathPointPick NearestPathPoint(const TransportDisplay& display, double x, double y, double toleranceX,
                               double toleranceY) {
    PathPointPick nearest;
    // The squared distance of the pick so far; it means nothing until nearest.particle is 0 or
    // more.
    double best = 0;
    for (std::size_t particle = 0; particle < display.paths.size(); ++particle) {
        const std::vector<TransportPathPoint>& path = display.paths[particle];
        for (std::size_t point = 0; point < path.size(); ++point) {
            const double dx = path[point].x - x;
            const double dy = path[point].y - y;
            // The tolerances form a box, tested per axis with its edges included. With both at 2,
            // offsets (2, 1) stay in with a squared distance of 5, while (2.1, 0) is dropped
            // although its 4.41 is nearer.
            if (std::fabs(dx) > toleranceX || std::fabs(dy) > toleranceY) continue;
            const double distance = dx * dx + dy * dy;
            // On equal distances the first point found stays, so the lower particle and then the
            // earlier point win.
            if (nearest.particle >= 0 && distance >= best) continue;
            nearest = {static_cast<int>(particle), static_cast<int>(point)};
            best = distance;
        }
    }
    return nearest;
}

std::string ParticleInformationTitle(const PathPointPick& pick) {
    // The pick is not checked here: the default pick would give the number 0, so a caller needs a
    // found point first.
    return vh::LoadResString(kStrParticle) + std::to_string(pick.particle + 1);
}

std::vector<std::string> ParticleInformationRows(const TransportDisplay& display, const PathPointPick& pick) {
    const TransportPathPoint* point = PointOf(display, pick);
    if (!point) return {};
    return {InformationRow(kStrElapsedTime, point->elapsedTime), InformationRow(kStrXCoordinate, point->x),
            InformationRow(kStrYCoordinate, point->y), InformationRow(kStrTotalDistance, point->distance),
            InformationRow(kStrAverageSpeed, point->averageSpeed)};
}

}  // namespace vh::transport
