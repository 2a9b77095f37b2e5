#include <gtest/gtest.h>

#include "definecore/app/define_view_flags.h"
#include "definecore/app/visible_objects.h"
#include "definecore/problem/further_object_tables.h"
#include "framework/product/product_traits.h"
#include "seepage/define/problem/water_table_records.h"
#include "seepage/define/seepage_define_shell.h"
#include "seepage/define/seepage_further_tables.h"
#include "seepage/define/view/seepage_view_flags.h"

using namespace vh::definecore;
using namespace vh::seepage;

namespace {

// The seepage flags as the shared tools switch them: through the installed product's traits.
class ViewFlags : public ::testing::Test {
  protected:
    void SetUp() override { vh::framework::SetProductTraits(&traits_); }
    void TearDown() override { vh::framework::SetProductTraits(nullptr); }

  private:
    SeepageDefineShellTraits traits_;
};

TEST_F(ViewFlags, ObjectsAndTheirNumbersAreCoupled) {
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

TEST_F(ViewFlags, PlainTogglesFlipAndFlagsOutsideTheTableAreIgnored) {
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

// The water table is one of the objects the view shows, counted only while its flag is on.
TEST_F(ViewFlags, TheWaterTableIsVisibleOnlyWhileTheViewShowsIt) {
    SetFurtherObjectTables(SeepageFurtherTables());
    for (int i = 1; i <= kViewFlagCount; ++i) g_viewFlags[i] = 0;
    g_waterTableLines.Clear();
    g_viewFlags[kViewWaterTable] = 1;
    EXPECT_FALSE(AnyVisibleObjects());
    g_waterTableLines.Reset(1);
    EXPECT_TRUE(AnyVisibleObjects());
    g_viewFlags[kViewWaterTable] = 0;
    EXPECT_FALSE(AnyVisibleObjects());
    g_waterTableLines.Clear();
    ResetViewFlags();
    SetFurtherObjectTables(NoFurtherObjectTables());
}

}  // namespace
