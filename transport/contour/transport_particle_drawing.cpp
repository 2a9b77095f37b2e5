#include "transport/contour/transport_particle_drawing.h"

#include <algorithm>
#include <vector>

#include "framework/page/page_state.h"

namespace vh::transport {

namespace {

constexpr vh::ColorRef kPathColour = 0x000000C0;       // dark red
constexpr vh::ColorRef kSelectionColour = 0x00FF8000;  // the particle picked first: blue

bool BoxMeetsClip(vh::Point a, vh::Point b, int widen, const vh::Rect& clip) {
    const int left = std::min(a.x, b.x) - widen, right = std::max(a.x, b.x) + widen;
    const int low = std::min(a.y, b.y) - widen, high = std::max(a.y, b.y) + widen;
    const int clipLeft = std::min(clip.left, clip.right), clipRight = std::max(clip.left, clip.right);
    const int clipLow = std::min(clip.top, clip.bottom), clipHigh = std::max(clip.top, clip.bottom);
    return right >= clipLeft && left <= clipRight && high >= clipLow && low <= clipHigh;
}

void Marker(vh::DeviceContext& dc, vh::Point at, int half) {
    dc.Ellipse(at.x - half, at.y - half, at.x + half + 1, at.y + half + 1);
}

}  // namespace

int TransportSymbolSize(float zoom) {
    return std::clamp(static_cast<int>(7.0f * zoom), 5, 15);
}

void DrawParticleShading(vh::DeviceContext& dc, const vh::Rect&, int pageFlag,
                         const TransportDisplay& display, bool shown) {
    if (!shown || display.kind != TransportDisplayKind::Particle || display.shadingRegions.empty()) return;
    const vh::framework::WorldToPageMapping toPage(pageFlag);
    const int saved = dc.SaveDC();
    const bool monochrome = dc.GetDeviceCaps(NUMCOLORS) == 2;
    dc.SelectPen(vh::Pen{PS_NULL, 1, 0});
    dc.SelectBrush(monochrome ? vh::Brush{BS_HATCHED, 0, HS_DIAGCROSS}
                              : vh::Brush{BS_SOLID, display.shadingColour, 0});
    std::vector<vh::Point> polygon;
    for (const ParticleShadingRegion& region : display.shadingRegions) {
        const auto first = static_cast<std::size_t>(region.firstParticle - 1);
        const auto second = static_cast<std::size_t>(region.secondParticle - 1);
        if (first >= display.paths.size() || second >= display.paths.size()) continue;
        polygon.clear();
        for (const TransportPathPoint& p : display.paths[first]) polygon.push_back(toPage(p.x, p.y));
        for (auto p = display.paths[second].rbegin(); p != display.paths[second].rend(); ++p)
            polygon.push_back(toPage(p->x, p->y));
        if (polygon.size() >= 3) dc.Polygon(polygon.data(), static_cast<int>(polygon.size()));
    }
    dc.RestoreDC(saved);
}

void DrawParticlePaths(vh::DeviceContext& dc, const vh::Rect& clip, int pageFlag,
                       const TransportDisplay& display, bool shown, int highlighted) {
    if (!shown || display.kind != TransportDisplayKind::Particle) return;
    const vh::framework::WorldToPageMapping toPage(pageFlag);
    const int half = TransportSymbolSize(vh::framework::g_zoom);
    const int saved = dc.SaveDC();
    dc.SetBkMode(OPAQUE);
    dc.SelectPen(vh::Pen{PS_SOLID, 1, kPathColour});
    dc.SelectBrush(vh::Brush{BS_SOLID, kPathColour, 0});
    const vh::Pen plain{PS_SOLID, 1, kPathColour};
    const vh::Pen chosen{PS_SOLID, 5, kSelectionColour};
    for (std::size_t particle = 0; particle < display.paths.size(); ++particle) {
        const std::vector<TransportPathPoint>& path = display.paths[particle];
        if (path.empty()) continue;
        dc.SelectPen(static_cast<int>(particle) + 1 == highlighted ? chosen : plain);
        vh::Point previous = toPage(path[0].x, path[0].y);
        if (BoxMeetsClip(previous, previous, half, clip)) Marker(dc, previous, half);
        for (std::size_t i = 1; i < path.size(); ++i) {
            const vh::Point next = toPage(path[i].x, path[i].y);
            if (BoxMeetsClip(previous, next, 1, clip)) {
                dc.MoveTo(previous.x, previous.y);
                dc.LineTo(next.x, next.y);
            }
            previous = next;
        }
        // The particle's position at the step shown.
        if (path.size() > 1 && BoxMeetsClip(previous, previous, half, clip)) Marker(dc, previous, half);
    }
    dc.RestoreDC(saved);
}

}  // namespace vh::transport
