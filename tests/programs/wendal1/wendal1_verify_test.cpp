// Tools/Verify/Sort in Wendal DEFINE on a bundled example: the dialog opens from the menu, the run ends
// with the frame usable again, and a second run over the sorted problem changes nothing.
#include <algorithm>
#include <filesystem>

#include "definecore/meshtables/mesh_tables.h"
#include "definecore/problem/problem_state.h"
#include "platform/ui/dialog.h"
#include "tests/programs/wendal1/wendal1_session.h"

namespace {

class Wendal1Verify : public Wendal1Session {};

TEST_F(Wendal1Verify, VerifyAndSortRunsFromTheMenuAndASecondRunChangesNothing) {
    const std::string file = folder_ + "/dam.wnd";
    std::filesystem::copy_file(std::string(VH_FIXTURES) + "/../../examples/seepage/dam.wnd", file);
    const std::string run = "command 221\nclick 580\nwait run-end\nclick 1\n";
    Start(run, file);
    while (Step()) {
    }
    EXPECT_EQ(log_.str().find("error:"), std::string::npos) << log_.str();
    EXPECT_EQ(log_.str().find("disabled"), std::string::npos) << log_.str();
    EXPECT_TRUE(vh::ModalDialogs().empty());
    EXPECT_TRUE(g_frameWindow->IsEnabled());
    // Numbered up each column, the columns from left to right.
    const auto& nodes = g_nodes.Slots();
    EXPECT_TRUE(std::is_sorted(nodes.begin(), nodes.end(), [](const NodeRecord& a, const NodeRecord& b) {
        return a.x != b.x ? a.x < b.x : a.y < b.y;
    }));

    g_modified = 0;
    Continue(run);
    while (Step()) {
    }
    EXPECT_EQ(log_.str().find("error:"), std::string::npos) << log_.str();
    EXPECT_EQ(g_modified, 0);
}

}  // namespace
