#include "definecore/sketch/flux_section_pick.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "definecore/problem/problem_state.h"
#include "framework/page/page_state.h"
#include "framework/page/view_surface.h"

using namespace vh::framework;

namespace vh::definecore {

namespace {

constexpr std::int64_t kPickSquared = 400;  // 20 page units

// The foot of the perpendicular from p onto the segment, when it lies on the segment.
bool FootOnSegment(double px, double py, double x1, double y1, double x2, double y2, double* fx, double* fy) {
    if (x1 == x2) {
        *fx = x1;
        *fy = py;
    } else if (y1 == y2) {
        *fx = px;
        *fy = y1;
    } else {
        const double w = (y2 - y1) / (x2 - x1);
        const double a = -1 / w;
        const double b = py - a * px;
        *fx = (y1 - w * x1 - b) / (a - w);
        *fy = b + a * *fx;
    }
    return *fx >= std::min(x1, x2) && *fx <= std::max(x1, x2) && *fy >= std::min(y1, y2) &&
           *fy <= std::max(y1, y2);
}

}  // namespace

int FindNearestFluxSectionSegment(double* x, double* y, int* section, int* segment) {
    if (g_fluxSections.Count() == 0) return -1;
    *section = -1;
    *segment = -1;
    const vh::Point p = WorldToPage(static_cast<float>(*x), static_cast<float>(*y), 1);
    std::int64_t best = std::numeric_limits<std::int64_t>::max();
    vh::Point foot;
    const auto& sections = g_fluxSections.Slots();
    for (std::size_t s = 0; s < sections.size(); ++s) {
        if (sections[s].number == 0) continue;
        const auto& segments = sections[s].segments;
        for (std::size_t k = 0; k < segments.size(); ++k) {
            const vh::Point a = WorldToPage(segments[k].x1, segments[k].y1, 1);
            const vh::Point b = WorldToPage(segments[k].x2, segments[k].y2, 1);
            double fx = 0, fy = 0;
            if (!FootOnSegment(p.x, p.y, a.x, a.y, b.x, b.y, &fx, &fy)) continue;
            const vh::Point f{static_cast<int>(fx), static_cast<int>(fy)};
            const std::int64_t dx = static_cast<std::int64_t>(f.x) - p.x;
            const std::int64_t dy = static_cast<std::int64_t>(f.y) - p.y;
            if (dx * dx + dy * dy >= best) continue;
            best = dx * dx + dy * dy;
            foot = f;
            *section = static_cast<int>(s);
            *segment = static_cast<int>(k);
        }
    }
    if (*section < 0 || best > kPickSquared) return 0;
    PageToWorld(foot.x, foot.y, x, y, 1);
    MoveCursorToPagePoint(foot);
    return 1;
}

}  // namespace vh::definecore
