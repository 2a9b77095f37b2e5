#pragma once
// Small meshes written out node by node, on the built-in page at zoom 1 (picking tolerance 0.4 m).
#include <gtest/gtest.h>

#include <initializer_list>

#include "definecore/problem/records.h"

class AttributesTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    static void Node(int number, float x, float y, int boundaryType = 0, float value = 0, int function = 0);
    // Corners (counter-clockwise) then mid-side nodes; corner 4 = 0 for a triangle.
    static void Element(int number, std::initializer_list<int> nodes, int material = 1);
    // Material 1 takes part in the analysis, material 2 not.
    static void TwoMaterials();
    static const vh::definecore::NodeRecord& N(int number);
    static const vh::definecore::ElementRecord& E(int number);
};
