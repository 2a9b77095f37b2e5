#pragma once
// Empty problem tables, a fixed picking tolerance and recorded message boxes for the mesh operations.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "definecore/mesh/region_mesh.h"
#include "definecore/problem/problem_state.h"

namespace mesh_test {

struct Point {
    float x, y;
};

class MeshTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // A used node at the end of the table; its number.
    int Node(float x, float y);
    // An element of the given corners (corner 4 may be 0), appended; its number.
    int Element(std::vector<int> corners, std::vector<int> midSide = {});
    // The clicked corners of a region as the tool leaves them: four slots at the end of the node table,
    // the fourth free for a triangle.
    vh::definecore::MeshRegion Corners(const std::vector<Point>& corners);

    std::vector<std::string> messages;
};

// Twice the signed area of an element's corner polygon (positive counter-clockwise).
double TwiceSignedArea(const vh::definecore::ElementRecord& element);
int CornerCount(const vh::definecore::ElementRecord& element);
int UsedCount(const std::vector<vh::definecore::NodeRecord>& nodes);
int UsedCount(const std::vector<vh::definecore::ElementRecord>& elements);

}  // namespace mesh_test
