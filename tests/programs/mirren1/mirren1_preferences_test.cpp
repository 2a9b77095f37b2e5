// View / Preferences of Mirren DEFINE addressed by its own numbers of the check boxes, as a script written
// for this program addresses them: each box shows and sets its own object.
#include <gtest/gtest.h>

#include "tests/programs/mirren1/mirren1_session.h"
#include "transport/define/shell/transport_view_flags.h"

using namespace vh::transport;

namespace {

using Mirren1 = Mirren1Session;

TEST_F(Mirren1, EachPreferencesBoxSetsItsOwnObject) {
    struct Case {
        const char* name;
        const char* script;
        int elementNumbers, boundary, initial, pictures;
    } cases[] = {
        {"294 hides the element numbers", "check 294 0\n", 0, 1, 0, 1},
        {"286 shows the initial conditions in place of the boundary conditions", "check 286 1\n", 1, 0, 1, 1},
        {"287 hides the boundary conditions", "check 287 0\n", 1, 0, 0, 1},
        {"288 hides the pictures", "check 288 0\n", 1, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start("command 141\n" + std::string(c.script) + "click 1\n");
        for (int flag = 1; flag <= kTransportViewFlagCount; ++flag) g_transportViewFlags[flag] = 1;
        g_transportViewFlags[kViewInitialConditions] = 0;
        RunAll();
        EXPECT_EQ(g_transportViewFlags[kViewElementNumbers], c.elementNumbers) << log_.str();
        EXPECT_EQ(g_transportViewFlags[kViewElements], 1);
        EXPECT_EQ(g_transportViewFlags[kViewBoundaryConditions], c.boundary);
        EXPECT_EQ(g_transportViewFlags[kViewInitialConditions], c.initial);
        EXPECT_EQ(g_transportViewFlags[kViewPictures], c.pictures);
        // The new view is a change to the problem: leaving it is answered No.
        Continue("answer no\n");
        EXPECT_TRUE(Close());
    }
}

}  // namespace
