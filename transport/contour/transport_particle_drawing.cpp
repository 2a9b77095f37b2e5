/*
 * Draws the two particle layers: filled bands between pairs of paths, and the paths themselves
 * with markers at their ends. Both functions return at once unless their layer is shown in a
 * particle display. Each converts world points to page units through one mapping and puts its pen
 * and brush changes between SaveDC and RestoreDC, so the caller's device state comes back. Paths
 * are clipped and thinned into polylines here, while bands go to the device as whole polygons.
 */
#include "transport/contour/transport_particle_drawing.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "framework/page/page_state.h"

namespace vh::transport {

namespace {

constexpr vh::ColorRef kPathColour = 0x000000C0;       // dark red
constexpr vh::ColorRef kSelectionColour = 0x00FF8000;  // the particle picked first: blue

// Compares the box around both points, grown by `widen`, with the clip; touching edges count as
// meeting. The clip's edges are sorted first, so either direction of the vertical axis works. A
// slanting segment can pass without crossing the clip, which costs only a needless draw.
bool BoxMeetsClip(vh::Point a, vh::Point b, int widen, const vh::Rect& clip) {
    const int left = std::min(a.x, b.x) - widen, right = std::max(a.x, b.x) + widen;
    const int low = std::min(a.y, b.y) - widen, high = std::max(a.y, b.y) + widen;
    const int clipLeft = std::min(clip.left, clip.right), clipRight = std::max(clip.left, clip.right);
    const int clipLow = std::min(clip.top, clip.bottom), clipHigh = std::max(clip.top, clip.bottom);
    return right >= clipLeft && left <= clipRight && high >= clipLow && low <= clipHigh;
}

void Marker(vh::DeviceContext& dc, vh::Point at, int half) {
    // GDI leaves out the right and bottom edges of the bounding rectangle, so the added 1 keeps
    // the marker centred: half 5 at 100 covers 95 to 105.
    dc.Ellipse(at.x - half, at.y - half, at.x + half + 1, at.y + half + 1);
}

}  // namespace

int TransportSymbolSize(float zoom) {
    // The product is cut to a whole number before the limits apply: zoom 1.5 gives 10, 0.5 gives 3
    // and so 5, and 3 gives 21 and so 15.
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
        // Particles are numbered from 1. A number of 0 wraps to a huge index here, so the one
        // upper bound below rejects it as well.
        const auto first = static_cast<std::size_t>(region.firstParticle - 1);
        const auto second = static_cast<std::size_t>(region.secondParticle - 1);
        if (first >= display.paths.size() || second >= display.paths.size()) continue;
        polygon.clear();
        for (const TransportPathPoint& p : display.paths[first]) polygon.push_back(toPage(p.x, p.y));
        // The second path runs backwards so that the outline goes out along one path and returns
        // along the other; in forward order the closing edges could cross.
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
    // Each stretch of a path inside the clip goes as one polyline. A point within a device pixel of the
    // last one kept adds nothing the device can show (a path has a point every eighth of an element, many
    // to a pixel in a whole view); the stretch's last point is always kept.
    const vh::Rect pixel = dc.DPtoLP(vh::Rect{0, 0, 1, 1});
    // The size of one device pixel in page units, less 1 because the tests below keep only moves
    // greater than it. A pixel of 10 units gives 9, so a move of 10 is kept; a pixel of one unit
    // gives 0, so only repeated points are dropped.
    const int pixelX = std::max(std::abs(pixel.right - pixel.left), 1) - 1;
    const int pixelY = std::max(std::abs(pixel.bottom - pixel.top), 1) - 1;
    std::vector<vh::Point> run;
    // False while `last` holds a newer point than the run's end; drawRun then appends it so that
    // the line reaches its true end.
    bool lastKept = true;
    vh::Point last{};
    const auto drawRun = [&] {
        if (!lastKept) run.push_back(last);
        if (run.size() >= 2) dc.Polyline(run.data(), static_cast<int>(run.size()));
        run.clear();
        lastKept = true;
    };
    for (std::size_t particle = 0; particle < display.paths.size(); ++particle) {
        const std::vector<TransportPathPoint>& path = display.paths[particle];
        if (path.empty()) continue;
        dc.SelectPen(static_cast<int>(particle) + 1 == highlighted ? chosen : plain);
        vh::Point previous = toPage(path[0].x, path[0].y);
        if (BoxMeetsClip(previous, previous, half, clip)) Marker(dc, previous, half);
        for (std::size_t i = 1; i < path.size(); ++i) {
            const vh::Point next = toPage(path[i].x, path[i].y);
            if (!BoxMeetsClip(previous, next, 1, clip)) {
                drawRun();
            } else if (run.empty()) {
                // The stretch starts at the previous point, even one outside the clip, so the line
                // enters from the edge.
                run = {previous, next};
                lastKept = true;
                // The stretch's first move may be within the pixel too.
                if (std::abs(next.x - previous.x) <= pixelX && std::abs(next.y - previous.y) <= pixelY) {
                    run.pop_back();
                    last = next;
                    lastKept = false;
                }
            } else if (std::abs(next.x - run.back().x) > pixelX || std::abs(next.y - run.back().y) > pixelY) {
                run.push_back(next);
                lastKept = true;
            } else {
                // The move is measured from the last kept point, not the previous one, so a slow
                // creep still adds up to a kept point.
                last = next;
                lastKept = false;
            }
            previous = next;
        }
        // A path that ends inside the clip leaves its stretch open; undrawn, it would run on into
        // the next particle's path.
        drawRun();
        // The particle's position at the step shown.
        if (path.size() > 1 && BoxMeetsClip(previous, previous, half, clip)) Marker(dc, previous, half);
    }
    dc.RestoreDC(saved);
}

}  // namespace vh::transport
