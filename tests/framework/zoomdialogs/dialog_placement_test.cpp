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

}  // namespace
