/*
 * Checks a shared block holding one record per integration point and one per node. The master
 * sizes the regions from its mesh, creates the block and lays it out; the partner then opens it
 * against its own element and node counts, and gets a view only when they agree with the layout.
 * Both views lead into the same memory, so they are usable only while the block lives.
 */
#include "solvecore/density_exchange.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace vh::solvecore;

namespace {

// Two elements of four and three integration points over five nodes, as the master lays them out.
const std::vector<int> kPoints = {4, 3};
constexpr std::size_t kNodes = 5;

std::unique_ptr<vh::SharedBlock> MasterBlock(const std::vector<int>& points, std::size_t nodes,
                                             DensityExchangeView& view) {
    std::size_t total = 0;
    for (int n : points) total += static_cast<std::size_t>(n);
    auto block = vh::SharedBlock::Create(vh::MakeSessionId(), "density", DensityRegions(total, nodes));
    // A block that cannot be laid out is dropped, so callers need to check only the returned
    // pointer before using view.
    if (block && !LayOutDensityExchange(*block, points, nodes, view)) block.reset();
    return block;
}

TEST(DensityExchange, ThePartnerFindsTheMastersLayoutForItsOwnMesh) {
    DensityExchangeView master;
    auto block = MasterBlock(kPoints, kNodes, master);
    ASSERT_TRUE(block);
    // Seven points of 20 bytes and five nodes of 16. Elements, points and nodes count from 1, so
    // points[4], the first after element 1's four, is element 2, point 1.
    EXPECT_EQ(master.Word(kWordPointBytes), 7 * 20);
    EXPECT_EQ(master.Word(kWordNodeBytes), 5 * 16);
    EXPECT_EQ(master.points[4].element, 2);
    EXPECT_EQ(master.points[4].point, 1);
    EXPECT_EQ(master.nodes[4].node, 5);

    DensityExchangeView partner;
    ASSERT_TRUE(OpenDensityExchange(*block, kPoints, kNodes, partner));
    partner.nodes[2].head = 12.5f;
    master.nodes[2].concentration = 0.25f;
    EXPECT_EQ(master.nodes[2].head, 12.5f);
    EXPECT_EQ(partner.nodes[2].concentration, 0.25f);
}

// Whatever the partner's mesh is not, the block is refused before anything is written into it.
TEST(DensityExchange, APartnerOfAnotherMeshOrATamperedBlockIsRefused) {
    // The elements {3, 4} also make seven points, so the sizes agree and only the records differ:
    // points[3] is element 1, point 4 in the block, but element 2, point 1 for the partner.
    struct Case {
        const char* name;
        std::vector<int> points;
        std::size_t nodes;
        void (*tamper)(DensityExchangeView&);
    } cases[] = {
        {"one node more", kPoints, kNodes + 1, nullptr},
        {"one node fewer", kPoints, kNodes - 1, nullptr},
        {"same points, other elements", {3, 4}, kNodes, nullptr},
        {"one point more", {4, 4}, kNodes, nullptr},
        {"a third element", {4, 3, 1}, kNodes, nullptr},
        {"point size word", kPoints, kNodes, [](DensityExchangeView& v) { v.Word(kWordPointBytes) += 20; }},
        {"node size word", kPoints, kNodes, [](DensityExchangeView& v) { v.Word(kWordNodeBytes) = -16; }},
        {"a record of another element", kPoints, kNodes,
         [](DensityExchangeView& v) { v.points[6].element = 1; }},
        {"a node out of order", kPoints, kNodes, [](DensityExchangeView& v) { v.nodes[0].node = 2; }},
    };
    for (const Case& c : cases) {
        DensityExchangeView master;
        auto block = MasterBlock(kPoints, kNodes, master);
        ASSERT_TRUE(block) << c.name;
        // Null where the partner's mesh is what differs; the block then stays as laid out.
        if (c.tamper) c.tamper(master);
        DensityExchangeView partner;
        EXPECT_FALSE(OpenDensityExchange(*block, c.points, c.nodes, partner)) << c.name;
        EXPECT_EQ(partner.control, nullptr) << c.name;
        // The two cases that damage records are picked by words in their names, so renaming one
        // would silently drop this check. It uses the master's own kPoints, which leaves the
        // tampering as the sole cause of failure.
        if (std::string(c.name).find("record") != std::string::npos ||
            std::string(c.name).find("node out of order") != std::string::npos) {
            EXPECT_FALSE(DensityRecordsInOrder(master, kPoints)) << c.name;
        }
    }
}

TEST(DensityExchange, ABlockWithoutTheExchangesRegionsIsNoExchange) {
    auto block = vh::SharedBlock::Create(vh::MakeSessionId(), "density", {{"turn", 64}});
    ASSERT_TRUE(block);
    DensityExchangeView view;
    EXPECT_FALSE(LayOutDensityExchange(*block, kPoints, kNodes, view));
    EXPECT_FALSE(OpenDensityExchange(*block, kPoints, kNodes, view));
}

}  // namespace
