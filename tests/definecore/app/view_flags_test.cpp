#include "definecore/app/view_flags.h"

#include <gtest/gtest.h>

using namespace vh::definecore;

namespace {

TEST(ViewFlags, ObjectsAndTheirNumbersAreCoupled) {
    struct Step {
        bool numbersToggle;
        int objects;  // expected after the step
        int numbers;
    };
    // Nodes on with numbers on; hide nodes, show them, show numbers, hide numbers, hide nodes, show
    // numbers while nodes are hidden.
    const Step steps[] = {
        {false, 0, 0}, {false, 1, 0}, {true, 1, 1}, {true, 1, 0}, {false, 0, 0}, {true, 1, 1},
    };
    ResetViewFlags();
    for (const Step& s : steps) {
        if (s.numbersToggle) {
            ToggleNumbersFlag(kViewNodes, kViewNodeNumbers);
        } else {
            ToggleObjectsFlag(kViewNodes, kViewNodeNumbers);
        }
        EXPECT_EQ(g_viewFlags[kViewNodes], s.objects);
        EXPECT_EQ(g_viewFlags[kViewNodeNumbers], s.numbers);
    }
    EXPECT_EQ(g_viewFlags[kViewElements], 1);  // the other pair is left alone
}

TEST(ViewFlags, PlainTogglesFlipAndFlagsOutsideTheTableAreIgnored) {
    ResetViewFlags();
    ToggleViewFlag(kViewPictures);
    EXPECT_EQ(g_viewFlags[kViewPictures], 0);
    ToggleViewFlag(kViewPictures);
    EXPECT_EQ(g_viewFlags[kViewPictures], 1);
    ToggleViewFlag(0);
    ToggleViewFlag(kViewFlagCount + 1);
    ToggleObjectsFlag(kViewFlagCount + 1, kViewNodes);
    for (int i = 1; i <= kViewFlagCount; ++i) EXPECT_EQ(g_viewFlags[i], 1) << i;
}

}  // namespace
