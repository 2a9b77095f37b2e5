// Buttons a program hides on a bar, and the separators that are left with nothing to separate.
#include "framework/app/bar_hiding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/backend.h"
#include "platform/ui/commands.h"
#include "platform/ui/ui_resources.h"

namespace vh::framework {
namespace {

// A separator stays only after a shown button since the last one kept; the bar's last entry is left
// alone.
TEST(BarHiding, SeparatorsWithNothingToSeparateAreHidden) {
    struct Case {
        std::vector<int> buttons;
        std::set<int> hidden;
        std::set<std::size_t> redundant;
    };
    const Case cases[] = {
        {{1, 0, 0, 2, 0, 3, 4, 0, 5, 0}, {}, {2}},
        {{1, 0, 0, 2, 0, 3, 4, 0, 5, 0}, {1, 3, 4}, {1, 2, 7}},
        {{0, 1, 0, 2}, {}, {0}},
        {{1, 0, 2, 0, 3}, {2}, {3}},
        {{1, 0, 2}, {1, 2}, {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.buttons) + " " + ::testing::PrintToString(c.hidden));
        EXPECT_EQ(RedundantSeparators(c.buttons, c.hidden), c.redundant);
    }
}

// On a frame: the button hidden takes its separator with it, and both come back together.
TEST(BarHiding, AFramesBarDropsTheButtonAndItsSeparator) {
    StartUi();
    std::string error;
    ASSERT_TRUE(LoadUiResourcesFromFolder(VH_FIXTURES "/ui", error)) << error;
    vh::Window* frame = vh::CreateWindow(1, nullptr, nullptr, vh::Rect{0, 0, 640, 480});
    ASSERT_TRUE(vh::AddWindowToolBar(frame, 603));  // 101, separator, 104
    const auto shown = [frame] {
        std::string entries;
        for (std::size_t place = 0; place < 3; ++place)
            entries += vh::IsToolBarEntryShown(frame, 603, place) ? "+" : "-";
        return entries;
    };
    ShowBarButtonsBut(frame, 603, {101});
    EXPECT_EQ(shown(), "--+");
    ShowBarButtonsBut(frame, 603, {104});
    EXPECT_EQ(shown(), "++-");  // the rule looks back, never ahead
    ShowBarButtonsBut(frame, 603, {});
    EXPECT_EQ(shown(), "+++");
    ShowBarButtonsBut(frame, 601, {101});  // a bar the frame lacks
    EXPECT_EQ(shown(), "+++");
    vh::DestroyWindow(frame);
    ShutdownUi();
}

}  // namespace
}  // namespace vh::framework
