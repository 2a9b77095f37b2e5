// The particle paths on the recording context: each stretch of a path inside the clip one polyline, a
// point within a device pixel of the last one kept left out (the stretch's last point kept), and the
// start and current points marked.
#include "transport/contour/transport_particle_drawing.h"

#include <gtest/gtest.h>

#include <vector>

#include "framework/page/page_state.h"
#include "platform/gdi/recording_dc.h"

using namespace vh::transport;

namespace {

TEST(TransportParticleDrawing, EachStretchOfAPathInsideTheClipIsOnePolylineOfTheVisiblePoints) {
    vh::framework::ResetPageState();
    vh::framework::UpdatePageMapping();
    const auto page = [](float x, float y) { return vh::framework::WorldToPage(x, y, 0); };
    const vh::Point a = page(0, 0);
    const float unit = 1.0f / static_cast<float>(page(1, 0).x - a.x);  // a logical unit, in world units
    ASSERT_LT(unit, 0.1f);

    TransportDisplay display;
    display.kind = TransportDisplayKind::Particle;
    // Along x: a move of one logical unit (within the pixel of a tenth of a millimetre's units), moves to
    // x = 1 and 2, two points far right of the clip, back to x = 3 and a last move within the pixel.
    const std::vector<float> xs = {0, 1.2f * unit, 1, 2, 500, 600, 3, 3 + 1.2f * unit};
    display.paths.resize(1);
    for (float x : xs) display.paths[0].push_back({x, 0, 0, 0, 0});
    const vh::Rect clip{a.x - 1000, a.y - 1000, page(10, 0).x, a.y + 1000};

    vh::RecordingDc dc(vh::DeviceInfo{800, 600, 96, 96});
    dc.SetMapMode(MM_LOMETRIC);
    DrawParticlePaths(dc, clip, 0, display, true);
    std::vector<vh::DrawOp> ops;
    std::vector<std::vector<vh::Point>> lines;
    for (const vh::DrawCall& call : dc.Calls()) {
        ops.push_back(call.op);
        if (call.op == vh::DrawOp::Polyline) lines.push_back(call.points);
    }
    EXPECT_EQ(ops, (std::vector<vh::DrawOp>{vh::DrawOp::Ellipse, vh::DrawOp::Polyline, vh::DrawOp::Polyline,
                                            vh::DrawOp::Ellipse}));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], (std::vector<vh::Point>{a, page(1, 0), page(2, 0), page(500, 0)}));
    EXPECT_EQ(lines[1], (std::vector<vh::Point>{page(600, 0), page(3, 0), page(3 + 1.2f * unit, 0)}));

    // Not shown, or not the particle display: nothing.
    vh::RecordingDc none(vh::DeviceInfo{800, 600, 96, 96});
    DrawParticlePaths(none, clip, 0, display, false);
    display.kind = TransportDisplayKind::Concentration;
    DrawParticlePaths(none, clip, 0, display, true);
    EXPECT_EQ(none.CallCount(), 0u);
}

}  // namespace
