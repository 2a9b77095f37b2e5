/*
 * Checks the search for the element side nearest to a point, on meshes of a single element. A
 * small view converts between world and page units and records where the cursor is sent. MakeMesh
 * fills the global tables and the edge list, and FindNearestEdge then has to return the side, move
 * the point onto it and place the cursor there.
 */
#include "definecore/edgelist/edge_pick.h"

#include <gtest/gtest.h>

#include <cmath>

#include "definecore/edgelist/edge_list.h"
#include "definecore/meshtables/mesh_tables.h"
#include "definecore/problem/new_problem.h"
#include "definecore/problem/problem_state.h"

using namespace vh::definecore;

namespace {

// Ten page units per world unit and a pick distance of 20 page units.
class TenToOneView : public EdgePickView {
  public:
    void WorldToPage(float x, float y, int& pageX, int& pageY) const override {
        pageX = static_cast<int>(std::lround(x * 10.0));
        pageY = static_cast<int>(std::lround(y * 10.0));
    }
    // Dividing by 10.0 keeps the fraction; an integer division would lose it.
    void PageToWorld(int pageX, int pageY, double& x, double& y) const override {
        x = pageX / 10.0;
        y = pageY / 10.0;
    }
    // At ten page units per world unit this is a distance of 2 in the world.
    int PickDistance() const override { return 20; }
    void MoveCursorToPage(int pageX, int pageY) override {
        cursorX = pageX;
        cursorY = pageY;
    }
    // Negative start values show that the cursor has not been moved yet.
    int cursorX = -1, cursorY = -1;
};

// Nodes are numbered from 1 in the order given, and three corners leave the fourth at 0, which
// makes a triangle.
void MakeMesh(std::initializer_list<std::pair<float, float>> corners) {
    ASSERT_EQ(NewProblem(1, 0), 1);
    ElementRecord element;
    int k = 0;
    for (auto [x, y] : corners) {
        NodeRecord node;
        node.x = x;
        node.y = y;
        element.nodes[k++] = g_nodes.Append(node);
    }
    g_elements.Append(element);
    ASSERT_EQ(BuildEdgeList(true, false, nullptr, 0), 0);
}

TEST(FindNearestEdge, PicksBySideAndMovesThePointOntoIt) {
    // Sides of the square in list order: 0 bottom (1-2), 1 left (1-4), 2 right (2-3), 3 top (3-4).
    MakeMesh({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    struct Case {
        const char* name;
        double x, y;
        int result, position;
        double movedX, movedY;
    };
    // At y = 2 the distance is exactly 20 page units and still counts; at 2.1 it is 21. The point
    // (10.5, -0.5) is only about 7 units from the corner, but its foot lies outside both sides. At
    // (1, 1) two sides are 10 units away, and the earlier one in the list wins.
    const Case cases[] = {
        {"near the bottom", 5, 1, 1, 0, 5, 0},
        {"exactly at the pick distance", 5, 2, 1, 0, 5, 0},
        {"just beyond it", 5, 2.1, 0, -1, 5, 2.1},
        {"feet beyond both sides' ends", 10.5, -0.5, 0, -1, 10.5, -0.5},
        {"equally near two sides", 1, 1, 1, 0, 1, 0},
        {"near the right", 9.5, 7, 1, 2, 10, 7},
    };
    for (const Case& c : cases) {
        TenToOneView view;
        double x = c.x, y = c.y;
        int position = -1;
        EXPECT_EQ(FindNearestEdge(x, y, position, view), c.result) << c.name;
        EXPECT_EQ(position, c.position) << c.name;
        EXPECT_DOUBLE_EQ(x, c.movedX) << c.name;
        EXPECT_DOUBLE_EQ(y, c.movedY) << c.name;
        if (c.result == 1) {
            EXPECT_EQ(view.cursorX, static_cast<int>(std::lround(c.movedX * 10))) << c.name;
            EXPECT_EQ(view.cursorY, static_cast<int>(std::lround(c.movedY * 10))) << c.name;
        }
    }
}

TEST(FindNearestEdge, SlopingSideAndEmptyList) {
    MakeMesh({{0, 0}, {10, 0}, {0, 10}});
    TenToOneView view;
    double x = 6, y = 6;
    int position = -1;
    // The foot of (6, 6) on the side from (10, 0) to (0, 10) is (5, 5), about 14 page units away;
    // the other two sides are 60 away.
    ASSERT_EQ(FindNearestEdge(x, y, position, view), 1);
    EXPECT_EQ(g_edges[position].node1, 2);
    EXPECT_EQ(g_edges[position].node2, 3);
    EXPECT_DOUBLE_EQ(x, 5.0);
    EXPECT_DOUBLE_EQ(y, 5.0);

    g_edges.clear();
    // An empty list gives -1, distinct from the 0 for no side within reach.
    EXPECT_EQ(FindNearestEdge(x, y, position, view), -1);
}

}  // namespace
