#include "framework/zoomdialogs/dialog_placement.h"

#include "dialog_test_support.h"
#include "framework/zoomdialogs/zoom_dialog.h"
#include "platform/ui/window.h"

using namespace vh::framework;

namespace {

using zoomdialogs_test::DialogTest;

vh::Dialog* OpenZoomDialog() {
    return vh::CreateDialogParam(
        IDD_ZOOM, nullptr, [](vh::Dialog&, unsigned, vh::WPARAM, vh::LPARAM) { return vh::LRESULT{0}; });
}

// The headless desktop is 1280 x 1024.
TEST_F(DialogTest, DialogsOpenOverTheViewAndStayOnTheDesktop) {
    vh::Window* viewWindow = vh::CreateWindow(2, nullptr, nullptr, vh::Rect{100, 100, 700, 500});
    SetDialogPlacementView(viewWindow);
    vh::Dialog* dialog = OpenZoomDialog();
    ASSERT_NE(dialog, nullptr);
    vh::Rect before = vh::ScreenRect(dialog);

    CentreDialogOverView(dialog);
    vh::Rect r = vh::ScreenRect(dialog);
    EXPECT_EQ(r.Width(), before.Width());  // moved, not resized
    EXPECT_NEAR((r.left + r.right) / 2.0, 400, 1);
    EXPECT_NEAR((r.top + r.bottom) / 2.0, 300, 1);

    PlaceDialogAtViewRight(dialog);
    r = vh::ScreenRect(dialog);
    EXPECT_EQ(r.right, 700);
    EXPECT_EQ(r.top, 100);

    viewWindow->Move(vh::Rect{1100, 950, 1500, 1250});  // mostly off the desktop's bottom-right
    PlaceDialogAtViewRight(dialog);
    r = vh::ScreenRect(dialog);
    EXPECT_EQ(r.right, 1280);
    EXPECT_EQ(r.bottom, 1024);

    viewWindow->Move(vh::Rect{-600, -500, -100, -100});  // off the top-left
    CentreDialogOverView(dialog);
    r = vh::ScreenRect(dialog);
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, 0);

    SetDialogPlacementView(nullptr);  // no view: the dialog stays where it is
    CentreDialogOverView(dialog);
    EXPECT_EQ(vh::ScreenRect(dialog), r);
    vh::DestroyWindow(dialog);
    vh::DestroyWindow(viewWindow);
}

// A window that explains a dialog, or a dialog over the drawing it edits, goes to the corner that hides
// nothing of what it must leave in sight, away from the click when it can.
TEST(CornerClearOf, TakesTheFirstCornerThatHidesNothingElseTheOneThatHidesLeast) {
    const vh::Rect screen{0, 0, 1024, 768};
    const vh::Size window{400, 380};
    // A tool dialog standing at the top right, 300 wide and 300 high.
    const vh::Rect toolDialog{724, 0, 1024, 300};
    const struct {
        const char* name;
        vh::Point away;
        std::vector<vh::Rect> avoid;
        vh::Rect expected;
    } cases[] = {
        {"click at the bottom left, nothing to avoid: the top right", {100, 700}, {}, {614, 10, 1014, 390}},
        {"click at the bottom left, the dialog at the top right: the bottom right is still free of it",
         {100, 700},
         {toolDialog},
         {614, 378, 1014, 758}},
        {"click at the bottom left, a dialog down the whole right side: the top left",
         {100, 700},
         {{724, 0, 1024, 768}},
         {10, 10, 410, 390}},
        {"every corner hides some: the least",
         {500, 400},
         {{0, 0, 1024, 100}, {0, 700, 1024, 768}},
         {614, 378, 1014, 758}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CornerClearOf(screen, window, c.avoid, c.away, 10), c.expected) << c.name;
}

// Points and lines of the drawing are rectangles of no size: one the dialog would stand on still counts.
TEST(CornerClearOf, APointCountsThoughItHasNoArea) {
    const vh::Rect view{0, 0, 800, 600};
    const std::vector<vh::Rect> crest{{700, 50, 700, 50}};
    EXPECT_EQ(CornerClearOf(view, vh::Size{200, 100}, crest, vh::Point{0, 600}, 0),
              (vh::Rect{600, 500, 800, 600}));
}

}  // namespace
