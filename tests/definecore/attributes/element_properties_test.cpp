/*
 * Tests how a mouse gesture chooses elements and how the checked boxes of the element settings are
 * then written into them. ElementsOfGesture returns slots counted from 0, while E takes numbers
 * counted from 1, so slot 2 is element 3. The settings are global: SetUp resets them, and a test
 * fills in the boxes it needs before it applies a gesture.
 */
#include "definecore/meshattributes/element_properties.h"

#include <gtest/gtest.h>

#include "attributes_test_mesh.h"
#include "definecore/meshattributes/element_gestures.h"
#include "definecore/problem/problem_state.h"

using namespace vh::definecore;

namespace {

// Two squares side by side (elements 1 and 2) and a triangle on top of the first (element 3).
class ElementPropertiesTest : public AttributesTest {
  protected:
    void SetUp() override {
        AttributesTest::SetUp();
        ResetElementToolSettings();
        Node(1, 0, 0);
        Node(2, 4, 0);
        Node(3, 8, 0);
        Node(4, 0, 4);
        Node(5, 4, 4);
        Node(6, 8, 4);
        Node(7, 2, 7);
        Element(1, {1, 2, 5, 4});
        Element(2, {2, 3, 6, 5});
        Element(3, {4, 5, 7, 0});
    }
};

TEST_F(ElementPropertiesTest, ClickAndRectangleChooseTheirElements) {
    struct Case {
        const char* what;
        ElementGesture gesture;
        std::vector<int> slots;
    };
    // The last field tells a rectangle from a click. A click needs both points in the same
    // element; a rectangle needs the whole element inside, bounds included. At a right edge of 7.9
    // the second square, which reaches 8, is left out.
    const Case cases[] = {
        {"click", {1, 1, 1.05, 1.02, false}, {0}},
        {"press and release in different elements", {1, 1, 5, 1, false}, {}},
        {"drag within one element", {0.5, 0.5, 3.5, 3.5, true}, {}},
        {"rectangle over the squares", {-1, -1, 8, 4.5, true}, {0, 1}},
        {"click outside every element", {9, 9, 9, 9, false}, {}},
        {"rectangle with the triangle's corners on its bounds", {0, 0, 4, 7, true}, {0, 2}},
        {"rectangle cutting the second square", {-1, -1, 7.9, 8, true}, {0, 2}},
    };
    for (const Case& c : cases) EXPECT_EQ(ElementsOfGesture(c.gesture), c.slots) << c.what;
}

TEST_F(ElementPropertiesTest, OrdersGoOnlyToTheirShapeAndNothingHappensWithNoBoxChecked) {
    const ElementGesture everything{-1, -1, 9, 9, true};
    EXPECT_EQ(ApplyElementPropertiesGesture(everything), 0);
    EXPECT_EQ(g_modified, 0);

    g_elementPropertySettings.applyQuadrilateralOrder = true;
    g_elementPropertySettings.quadrilateralOrder = 9;
    g_elementPropertySettings.applyThickness = true;
    g_elementPropertySettings.thickness = 2.5f;
    // The triangle is counted too, because the thickness box applies to it even though the
    // quadrilateral order does not.
    EXPECT_EQ(ApplyElementPropertiesGesture(everything), 3);
    EXPECT_EQ(E(1).integrationOrder, 9);
    EXPECT_EQ(E(3).integrationOrder, 3) << "a triangle keeps its order";
    EXPECT_EQ(E(3).thickness, 2.5f);
    EXPECT_EQ(E(1).material, 1) << "the material box is off";
    EXPECT_EQ(g_modified, 1);

    // Fresh settings switch the earlier boxes off again, so order 9 and thickness 2.5 play no part
    // below.
    g_elementPropertySettings = ElementPropertySettings{};
    g_elementPropertySettings.applyTriangleOrder = true;
    g_elementPropertySettings.triangleOrder = 1;
    g_elementPropertySettings.applyMaterial = true;
    g_elementPropertySettings.material = 2;
    // The point (2, 5) lies above the first square's top edge at y 4, inside the triangle.
    EXPECT_EQ(ApplyElementPropertiesGesture(ElementGesture{2, 5, 2, 5, false}), 1);
    EXPECT_EQ(E(3).integrationOrder, 1);
    EXPECT_EQ(E(3).material, 2);
    EXPECT_EQ(E(1).material, 1);
}

}  // namespace
