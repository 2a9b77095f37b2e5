// The convergence graph opens beside the solver's window, never over its Start, Stop and Halt Iteration
// buttons, and on the screen whole, at 1024x768 as on a larger screen.
#include "solvecore/graph_window_placement.h"

#include <gtest/gtest.h>

namespace vh::solvecore {
namespace {

bool Overlap(const vh::Rect& a, const vh::Rect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool Inside(const vh::Rect& inner, const vh::Rect& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

TEST(ConvergenceGraphPlacement, BesideTheSolversWindowAndOnTheScreen) {
    const vh::Rect large{0, 0, 1280, 1024}, small{0, 0, 1024, 768};
    struct Case {
        const char* name;
        vh::Rect desktop, owner;
        vh::Size graph;
        vh::Rect expected;
    } cases[] = {
        {"room on the right", large, {80, 80, 600, 560}, {520, 480}, {600, 80, 1120, 560}},
        {"narrowed to the room on the right at 1024x768",
         small,
         {80, 80, 600, 560},
         {520, 480},
         {600, 80, 1024, 560}},
        {"room on the left", small, {500, 100, 1000, 400}, {300, 300}, {200, 100, 500, 400}},
        {"lowered to stay on the screen", small, {80, 500, 400, 700}, {300, 400}, {400, 368, 700, 768}},
        {"under a window as wide as the screen", small, {0, 100, 1024, 400}, {500, 300}, {0, 400, 500, 700}},
        {"above a window as wide as the screen", small, {0, 400, 1024, 700}, {500, 300}, {0, 100, 500, 400}},
        // The stress solver's window at 1024x768, moved to the left edge to make room for its partner: the
        // graph is narrower than the smallest wanted, but beside the window.
        {"narrower still beside a window with no room around",
         small,
         {0, 61, 716, 656},
         {716, 575},
         {716, 61, 1024, 636}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const vh::Rect r = ConvergenceGraphPlacement(c.owner, c.graph, c.desktop);
        EXPECT_EQ(r, c.expected);
        EXPECT_FALSE(Overlap(r, c.owner));
        EXPECT_TRUE(Inside(r, c.desktop));
    }
}

// A window that leaves no room for the smallest graph anywhere: the graph goes beside it on the roomier
// side as far as the screen lets it, whole and on the screen.
TEST(ConvergenceGraphPlacement, WithoutRoomAnywhereItStaysOnTheScreen) {
    const vh::Rect desktop{0, 0, 1024, 768};
    const vh::Rect r = ConvergenceGraphPlacement({80, 50, 1000, 700}, {400, 300}, desktop);
    EXPECT_EQ(r, (vh::Rect{0, 50, 400, 350}));
    EXPECT_TRUE(Inside(r, desktop));
}

}  // namespace
}  // namespace vh::solvecore
