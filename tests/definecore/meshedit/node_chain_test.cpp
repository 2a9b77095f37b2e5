// Chains of nodes picked with Shift in Modify Objects: each further Shift press selects the nodes on the
// straight run from the chain's last node; without Ctrl only the last run stays selected.
#include "definecore/meshedit/node_chain.h"

#include "definecore/app/modify_kinds.h"
#include "definecore/meshedit/mesh_modify_hooks.h"
#include "definecore/meshtables/mesh_tables.h"
#include "definecore/problem/framework_names.h"
#include "framework/app/mode_state.h"
#include "framework/modify/object_kinds.h"
#include "framework/modify/selection_state.h"
#include "platform/ui/messages.h"
#include "tests/definecore/mesh/mesh_test_support.h"

using namespace vh::definecore;

namespace {

class NodeChainTest : public mesh_test::MeshTest {
  protected:
    void SetUp() override {
        MeshTest::SetUp();
        ResetViewModeState();
        ResetModifySelectionState();
        // The nodes among Modify Objects' kinds, as a product's mesh layer installs them.
        vh::framework::SetModifyObjectKinds(MeshProblemObjectKinds());
        // A 5 x 3 grid of nodes one unit apart; node (i, j) is number 3 i + j + 1.
        for (int i = 0; i < 5; ++i)
            for (int j = 0; j < 3; ++j) Node(static_cast<float>(i), static_cast<float>(j));
    }
    static int At(int i, int j) { return 3 * i + j + 1; }

    void ShiftPress(int node, unsigned extraKeys = 0) {
        const NodeRecord& n = g_nodes.Slot(node);
        ExtendNodeChainSelection(node - 1, n.x, n.y, MK_SHIFT | MK_LBUTTON | extraKeys);
    }

    std::vector<int> Selected() {
        std::vector<int> numbers;
        for (const NodeRecord& n : g_nodes.Slots())
            if (n.number != 0 && n.selected) numbers.push_back(n.number);
        return numbers;
    }
};

TEST_F(NodeChainTest, EachRunReplacesTheLastUnlessCtrlIsHeld) {
    ShiftPress(At(0, 0));
    EXPECT_EQ(Selected(), std::vector<int>({At(0, 0)}));
    EXPECT_EQ(g_linePickPending, 1);

    ShiftPress(At(4, 2));  // the run passes through (2, 1) as well
    EXPECT_EQ(Selected(), std::vector<int>({At(0, 0), At(2, 1), At(4, 2)}));

    ShiftPress(At(4, 0));  // the right-hand column, from the chain's last node
    EXPECT_EQ(Selected(), std::vector<int>({At(4, 0), At(4, 1), At(4, 2)}));

    ShiftPress(At(0, 0), MK_CONTROL);  // the bottom row, added
    EXPECT_EQ(Selected(),
              std::vector<int>({At(0, 0), At(1, 0), At(2, 0), At(3, 0), At(4, 0), At(4, 1), At(4, 2)}));
    EXPECT_EQ(g_dragActive, 0);  // a press that continues a chain drags nothing
    EXPECT_EQ(g_modifySelection.selectionExists, 1);
}

TEST_F(NodeChainTest, APressOnNoNodeEndsTheChain) {
    ShiftPress(At(1, 1));
    ExtendNodeChainSelection(-1, 9, 9, MK_SHIFT);
    EXPECT_EQ(g_linePickPending, 0);
    EXPECT_EQ(Selected(), std::vector<int>({At(1, 1)}));
    // A slot past the table is no node either.
    ShiftPress(At(1, 1));
    ExtendNodeChainSelection(g_nodes.Count(), 0, 0, MK_SHIFT);
    EXPECT_EQ(g_linePickPending, 0);
}

}  // namespace
