/*
 * Turns a click into a particle number, and successive numbers into shaded bands. PickParticle
 * only reads the display's paths; ChooseParticleForShading keeps the pending particle in the
 * choice between calls and edits the display's shadingRegions. Particle numbers are path indexes
 * plus one, which leaves 0 free for none.
 */
#include "transport/contour/particle_shading_pick.h"

#include <algorithm>
#include <cmath>

namespace vh::transport {

namespace {

// The distance of the point from the segment, in units of the tolerances (1 at their edge).
double ScaledSegmentDistance(double x, double y, const TransportPathPoint& a, const TransportPathPoint& b,
                             double tx, double ty) {
    // Dividing each axis by its own tolerance lets one plain distance serve both.
    const double ax = a.x / tx, ay = a.y / ty, bx = b.x / tx, by = b.y / ty, px = x / tx, py = y / ty;
    const double dx = bx - ax, dy = by - ay;
    const double length = dx * dx + dy * dy;
    // Coincident ends give length 0, so t = 0 avoids the division. Tolerances 2, a (0,0), b (10,0)
    // and point (4,1) give t = 10 / 25 = 0.4, distance 0.5.
    double t = length > 0 ? ((px - ax) * dx + (py - ay) * dy) / length : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

}  // namespace

int PickParticle(const TransportDisplay& display, double x, double y, double toleranceX, double toleranceY) {
    // The negated form refuses a NaN tolerance too.
    if (!(toleranceX > 0) || !(toleranceY > 0)) return 0;
    int best = 0;
    double bestDistance = 1.0;
    for (std::size_t p = 0; p < display.paths.size(); ++p) {
        for (const TransportPathPoint& point : display.paths[p]) {
            const double d = std::hypot((point.x - x) / toleranceX, (point.y - y) / toleranceY);
            // A point exactly at the edge counts, and a tie goes to the later particle.
            if (d <= bestDistance) bestDistance = d, best = static_cast<int>(p + 1);
        }
    }
    if (best != 0) return best;
    // bestDistance is still 1 here, since it changes only together with best.
    for (std::size_t p = 0; p < display.paths.size(); ++p) {
        const std::vector<TransportPathPoint>& path = display.paths[p];
        for (std::size_t i = 1; i < path.size(); ++i) {
            const double d = ScaledSegmentDistance(x, y, path[i - 1], path[i], toleranceX, toleranceY);
            if (d <= bestDistance) bestDistance = d, best = static_cast<int>(p + 1);
        }
    }
    return best;
}

bool ChooseParticleForShading(TransportDisplay& display, ParticleShadingChoice& choice, int picked) {
    if (picked < 1 || picked > static_cast<int>(display.paths.size())) return false;
    if (choice.first == 0 || choice.first == picked) {
        choice.first = picked;
        return false;
    }
    std::vector<ParticleShadingRegion>& regions = display.shadingRegions;
    const auto same = std::find_if(regions.begin(), regions.end(), [&](const ParticleShadingRegion& r) {
        return (r.firstParticle == choice.first && r.secondParticle == picked) ||
               (r.firstParticle == picked && r.secondParticle == choice.first);
    });
    if (same != regions.end())
        regions.erase(same);
    else
        regions.push_back({choice.first, picked});
    // Going on, picks 1, 2, 3 toggle bands 1-2 and 2-3; otherwise 3 starts a new pair.
    choice.first = choice.continuously ? picked : 0;
    return true;
}

}  // namespace vh::transport
