// The consolidation exchange's block: the master lays it out for its system and mesh, the partner takes
// it only as laid out for its own mesh and never an equation outside the system.
#include "solvecore/consolidation_exchange.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ipc/session_id.h"

using namespace vh::solvecore;

namespace {

// Two nodes of x, y and pore pressure: six equations, every pair coupled.
struct MasterBlock {
    MasterBlock() {
        // For each j the indices 0 to j are listed, so start becomes 0, 1, 3, 6, 10, 15, 21 and
        // rows ends with 21 entries. start holds one entry more than there are equations, the last
        // being the size of rows.
        std::vector<int32_t> start = {0}, rows;
        for (int j = 0; j < 6; ++j) {
            for (int i = 0; i <= j; ++i) rows.push_back(i);
            start.push_back(static_cast<int32_t>(rows.size()));
        }
        system.LayOut(6, start, rows);
        for (int n = 0; n < 2; ++n) {
            vh::fe::NodeDofRecord record;
            record.dofsPerNode = 3;
            // Equations count from 0: node 0 holds 0, 1, 2 and node 1 holds 3, 4, 5, so 6 is the
            // first number outside the system.
            record.equation[vh::fe::kFieldX] = 3 * n;
            record.equation[vh::fe::kFieldY] = 3 * n + 1;
            record.equation[vh::fe::kFieldPorePressure] = 3 * n + 2;
            nodes.push_back(record);
        }
        // The system and the nodes must be complete by here, since the regions are sized from
        // them.
        block =
            vh::SharedBlock::Create(vh::MakeSessionId(), "cons", ConsolidationRegions(system, nodes.size()));
        // If the block could not be created, laidOut stays false and nothing is dereferenced; the
        // test asserts it before touching view.
        laidOut = block && LayOutConsolidationExchange(*block, system, nodes, view);
    }
    vh::linalg::SparseUnsymmetricSystem system;
    std::vector<vh::fe::NodeDofRecord> nodes;
    std::unique_ptr<vh::SharedBlock> block;
    // Leads into block's memory: a write through it changes what the partner opens, and it is
    // usable only while block lives.
    ConsolidationExchangeView view;
    bool laidOut = false;
};

}  // namespace

TEST(ConsolidationExchange, ThePartnerTakesOnlyABlockLaidOutForItsMeshAndItsSystem) {
    struct Case {
        const char* name;
        std::size_t partnerNodes;
        // Runs on the master's view after the layout and before the partner opens the block.
        std::function<void(ConsolidationExchangeView&)> tamper;
        bool taken;
    };
    const Case cases[] = {
        {"as laid out", 2, [](ConsolidationExchangeView&) {}, true},
        {"another mesh", 3, [](ConsolidationExchangeView&) {}, false},
        {"a pore pressure past the last equation", 2,
         [](ConsolidationExchangeView& v) { v.nodeEquations[1].equation[vh::fe::kFieldPorePressure] = 6; },
         false},
        {"a negative x equation", 2,
         [](ConsolidationExchangeView& v) { v.nodeEquations[0].equation[vh::fe::kFieldX] = -7; }, false},
        {"more equations than the regions hold", 2,
         [](ConsolidationExchangeView& v) { v.key->equationCount = 7; }, false},
        {"a negative equation count", 2, [](ConsolidationExchangeView& v) { v.key->equationCount = -1; },
         false},
    };
    for (const Case& k : cases) {
        // Built anew for each case, so that one case's tampering cannot reach the next.
        MasterBlock master;
        ASSERT_TRUE(master.laidOut) << k.name;
        EXPECT_EQ(master.view.key->equationCount, 6);
        k.tamper(master.view);
        ConsolidationExchangeView view;
        std::vector<PartnerNodeEquations> equations;
        std::string why;
        EXPECT_EQ(OpenConsolidationExchange(*master.block, k.partnerNodes, view, equations, &why), k.taken)
            << k.name;
        if (k.taken) {
            ASSERT_EQ(equations.size(), 2u);
            EXPECT_EQ(equations[1].x, 3);
            EXPECT_EQ(equations[1].porePressure, 5);
            // The partner keeps its copy: what the master writes later cannot move an index.
            master.view.nodeEquations[1].equation[vh::fe::kFieldPorePressure] = 1000;
            EXPECT_EQ(equations[1].porePressure, 5);
        } else {
            // A refusal must give its reason and leave both outputs empty, so that a caller cannot
            // go on with a half-opened exchange.
            EXPECT_FALSE(why.empty()) << k.name;
            EXPECT_TRUE(equations.empty()) << k.name;
            EXPECT_EQ(view.key, nullptr) << k.name;
        }
    }
}
