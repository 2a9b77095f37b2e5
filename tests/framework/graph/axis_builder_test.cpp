/*
 * Checks how an axis is turned into graph objects. A spec from BottomSpec is adjusted and given to
 * a draw call, which returns 1 when all was drawn, 0 when numbers had to be left out and -1 when
 * nothing was made, and which fills AxisObjects with the ids of the parts. The tests then look the
 * parts up in the shared object store and compare texts, lines and boxes. DrawAxesFrame takes the
 * four sides at once and replaces what it built before on the same layer.
 */
#include "framework/graph/axis_builder.h"

#include "graph_test_support.h"

using namespace vh::framework;

namespace {

using graph_test::BottomSpec;
using graph_test::GraphTest;

TEST(AxisNumbers, DecimalsFollowTheStepAndNegativeZeroLosesItsSign) {
    struct Case {
        double value;
        int decimals;
    } decimals[] = {{0.25, 2}, {2, 0}, {0.125, 3}, {0.0001, 3}, {1.5, 1}, {-0.5, 1}, {100, 0}};
    // The 3 is the upper limit: 0.0001 would need four decimals and gets three.
    for (const Case& c : decimals) EXPECT_EQ(SignificantDecimals(c.value, 3), c.decimals) << c.value;

    struct Text {
        double value;
        int decimals;
        const char* text;
    } texts[] = {{-0.001, 2, "0.00"}, {-0.4, 0, "0"},    {-1.25, 2, "-1.25"},
                 {0.25, 2, "0.25"},   {3, 7, "3.00000"}, {-0.0, 1, "0.0"}};
    // The sign goes when the rounded text is zero: -0.001 with two decimals is 0.00, but -1.25
    // keeps its minus. The decimals stop at five, as the 3 with seven asked for shows.
    for (const Text& t : texts) EXPECT_EQ(AxisNumberText(t.value, t.decimals), t.text) << t.value;
}

TEST_F(GraphTest, AnAxisIsAGroupOfTicksNumbersAndTitle) {
    // Five divisions of 0 to 10 give a step of 2, and so six numbers and six ticks.
    AxisSpec spec = BottomSpec(0, 10, 5, "Distance");
    AxisObjects out;
    ASSERT_EQ(DrawHorizontalAxis(0, 0, 40, 30, spec, 1, out), 1);
    const GraphObject* group = FindGraphObject(out.group);
    const GraphObject* ticks = FindGraphObject(out.ticks);
    const GraphObject* numbers = FindGraphObject(out.numbers);
    const GraphObject* title = FindGraphObject(out.title);
    ASSERT_TRUE(group && ticks && numbers && title);
    EXPECT_EQ(out.grid, -1);
    EXPECT_EQ(group->parent, 0);
    for (const GraphObject* child : {ticks, numbers, title}) {
        EXPECT_EQ(child->parent, out.group);
        EXPECT_EQ(child->isOpen, 0);
    }
    EXPECT_EQ(g_graphObjects.current, 0);  // the builder leaves nothing open
    EXPECT_EQ(Texts(out.numbers), (std::vector<std::string>{"0", "2", "4", "6", "8", "10"}));
    EXPECT_EQ(Texts(out.title), (std::vector<std::string>{"Distance"}));
    // five pieces of the axis line and six ticks pointing up from it
    ASSERT_EQ(ticks->lines.size(), 11u);
    int upTicks = 0;
    for (const GraphLine& l : ticks->lines)
        if (l.x1 == l.x2 && l.y1 == 0 && l.y2 == 1) ++upTicks;
    EXPECT_EQ(upTicks, 6);
    // the numbers sit below the axis, the title below the numbers, centred on them
    EXPECT_LT(numbers->box.yMax, 0);
    EXPECT_LT(title->box.yMax, numbers->box.yMin + 0.01f);
    EXPECT_NEAR((title->box.xMin + title->box.xMax) / 2, (numbers->box.xMin + numbers->box.xMax) / 2, 0.05);
    // the group's box holds all of it
    EXPECT_LE(group->box.yMin, title->box.yMin);
    EXPECT_GE(group->box.xMax, ticks->box.xMax);
}

TEST_F(GraphTest, NumbersInThousandsOrThousandthsAreScaledByAPowerOfAThousand) {
    struct Case {
        const char* name;
        double max;
        const char* title;
        std::vector<std::string> numbers;
        const char* titleText;
    } cases[] = {
        {"thousands", 5000, "Time", {"0", "1", "2", "3", "4", "5"}, "Time (x  1000)"},
        {"thousandths", 0.5, "Head", {"0", "100", "200", "300", "400", "500"}, "Head (x 0.001)"},
        {"no title: the factor alone", 5000, "", {"0", "1", "2", "3", "4", "5"}, " (x  1000)"},
    };
    // At 5000 the numbers are divided by 1000, at 0.5 multiplied by 1000, and the title names the
    // factor that leads back to the real value. The factor is five characters wide, hence the two
    // blanks before 1000.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetGraphObjects();
        AxisSpec spec = BottomSpec(0, c.max, 5, c.title);
        AxisObjects out;
        ASSERT_EQ(DrawHorizontalAxis(0, 0, 40, 30, spec, 1, out), 1);
        EXPECT_EQ(Texts(out.numbers), c.numbers);
        EXPECT_EQ(Texts(out.title), std::vector<std::string>{c.titleText});
    }
}

TEST_F(GraphTest, ALongTitleKeepsAllItsCharactersAndTheFactor) {
    const std::string title(79, 'T');
    AxisSpec spec = BottomSpec(0, 5000, 5, title);
    AxisObjects out;
    ASSERT_EQ(DrawHorizontalAxis(0, 0, 40, 30, spec, 1, out), 1);
    // The 79 characters and the ten of the factor text make 89; neither part may be cut to make
    // room for the other.
    EXPECT_EQ(Texts(out.title), std::vector<std::string>{title + " (x  1000)"});
}

TEST_F(GraphTest, StepsGiveTheirDecimalsToEveryNumber) {
    AxisSpec spec = BottomSpec(0, 1, 4);
    AxisObjects out;
    ASSERT_EQ(DrawHorizontalAxis(0, 0, 40, 30, spec, 1, out), 1);
    // The step of 0.25 needs two decimals, which the whole numbers 0 and 1 then take too.
    EXPECT_EQ(spec.decimals, 2);
    EXPECT_EQ(Texts(out.numbers), (std::vector<std::string>{"0.00", "0.25", "0.50", "0.75", "1.00"}));
}

TEST_F(GraphTest, NumbersTooCloseToFitAreThinned) {
    AxisSpec spec = BottomSpec(0, 100, 100);
    AxisObjects out;
    // A hundred divisions on a width of 10 put the ticks 0.1 apart, too close for numbers of
    // height 1. The result 0 tells that some were left out, while the axis itself is made.
    EXPECT_EQ(DrawHorizontalAxis(0, 0, 10, 30, spec, 1, out), 0);
    const GraphObject* numbers = FindGraphObject(out.numbers);
    ASSERT_NE(numbers, nullptr);
    ASSERT_GT(numbers->texts.size(), 1u);
    EXPECT_LT(numbers->texts.size(), 101u);
    EXPECT_EQ(numbers->texts.front().text, "0");
    // The x of a text is its left edge, so each number must start to the right of where the one
    // before it ends.
    for (size_t i = 1; i < numbers->texts.size(); ++i) {
        const GraphTextSize before = MeasureGraphText(numbers->texts[i - 1].text, 1);
        EXPECT_GT(numbers->texts[i].x, numbers->texts[i - 1].x + before.width) << i;
    }
    // every tick is still drawn
    EXPECT_EQ(FindGraphObject(out.ticks)->lines.size(), 201u);
}

TEST_F(GraphTest, AReversedAxisRunsItsNumbersTheOtherWay) {
    AxisSpec spec = BottomSpec(10, 0, 5);
    AxisObjects out;
    ASSERT_EQ(DrawHorizontalAxis(0, 0, 40, 30, spec, 1, out), 1);
    EXPECT_EQ(Texts(out.numbers), (std::vector<std::string>{"10", "8", "6", "4", "2", "0"}));
}

TEST_F(GraphTest, AxesThatCannotBeBuiltMakeNothing) {
    struct Case {
        const char* name;
        AxisSpec spec;
    } cases[] = {
        {"no divisions", BottomSpec(0, 10, 0)},
        {"zero width", BottomSpec(5, 5, 4)},
        {"numbers beyond the axis",
         [] {
             // The numbers would begin at -5, outside the axis from 0 to 10.
             AxisSpec s = BottomSpec(0, 10, 5);
             s.numberStart = -5;
             return s;
         }()},
        {"ticks reversed",
         [] {
             AxisSpec s = BottomSpec(0, 10, 5);
             std::swap(s.tickStart, s.tickEnd);
             return s;
         }()},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        AxisObjects out;
        EXPECT_EQ(DrawHorizontalAxis(0, 0, 40, 30, c.spec, 1, out), -1);
        EXPECT_EQ(out.group, -1);
        // A refused axis must leave no half-built group behind. The count covers the whole store,
        // so leftovers of earlier cases would show as well.
        EXPECT_EQ(UsedObjects(), 0);
    }
}

TEST_F(GraphTest, WithoutNumbersTheTitleSitsAgainstTheTicks) {
    AxisSpec spec = BottomSpec(0, 10, 5, "X");
    // An empty number range switches the numbers off. This is no failure: the result is still 1
    // and the id of the numbers stays -1.
    spec.numberEnd = spec.numberStart;
    AxisObjects out;
    ASSERT_EQ(DrawHorizontalAxis(0, 0, 40, 30, spec, 1, out), 1);
    EXPECT_EQ(out.numbers, -1);
    const GraphObject* title = FindGraphObject(out.title);
    ASSERT_NE(title, nullptr);
    EXPECT_LT(title->box.yMax, 0.01f);
    EXPECT_GT(title->box.yMin, -4.0f);  // two gaps and its height below the line
}

TEST_F(GraphTest, VerticalAxesWriteTheirTitleUpwardsOutsideTheNumbers) {
    AxisSpec spec = BottomSpec(0, 20, 4, "Elevation");
    spec.side = kAxisLeft;
    AxisObjects out;
    ASSERT_EQ(DrawVerticalAxis(0, 0, 40, 30, spec, 1, out), 1);
    EXPECT_EQ(Texts(out.numbers), (std::vector<std::string>{"0", "5", "10", "15", "20"}));
    const GraphObject* numbers = FindGraphObject(out.numbers);
    const GraphObject* title = FindGraphObject(out.title);
    ASSERT_TRUE(numbers && title);
    EXPECT_LT(numbers->box.xMax, 0);
    EXPECT_EQ(title->texts[0].angle, 90);
    EXPECT_LE(title->box.xMax, numbers->box.xMin + 0.01f);
    // Written upwards, it ends at its anchor and lies below and right of it, centred in its box.
    const GraphText& text = title->texts[0];
    // Turned by 90 degrees, the text takes up its height along x and its width along y. The
    // margins left and right of it in the box must be equal, and so must those above and below.
    const GraphTextSize size = MeasureGraphText(text.text, text.height);
    EXPECT_NEAR(text.x - title->box.xMin, title->box.xMax - (text.x + size.height), 1e-3);
    EXPECT_NEAR(title->box.yMax - text.y, (text.y - size.width) - title->box.yMin, 1e-3);
    // ticks point right into the plot
    int ticks = 0;
    for (const GraphLine& l : FindGraphObject(out.ticks)->lines) {
        // Passes over the pieces of the axis line, which run vertically; the ticks are horizontal.
        if (l.y1 != l.y2) continue;
        EXPECT_EQ(l.x1, 0);
        EXPECT_EQ(l.x2, 1);
        ++ticks;
    }
    EXPECT_EQ(ticks, 5);
}

TEST_F(GraphTest, AFrameReplacesTheAxesItBuiltBeforeOnItsLayer) {
    auto build = [] {
        // The right and top sides have no divisions, so they produce no objects, yet the other two
        // sides are still drawn.
        AxisSpec left = BottomSpec(0, 30, 3, "Y"), right = BottomSpec(0, 30, 0);
        AxisSpec top = BottomSpec(0, 40, 0), bottom = BottomSpec(0, 40, 4, "X");
        left.side = kAxisLeft;
        right.side = kAxisRight;
        top.side = kAxisTop;
        DrawAxesFrame(0, 0, 40, 30, left, right, top, bottom, 1, 1);
    };
    build();
    const int once = UsedObjects();
    EXPECT_EQ(once, 8);  // two axes of four objects each; the sides without divisions make none
    // The cache keeps the object ids by layer and then by side; sides that drew nothing hold -1.
    EXPECT_GT(g_axisLabelCache.sides[1][0].group, 0);
    EXPECT_EQ(g_axisLabelCache.sides[1][1].group, -1);
    EXPECT_EQ(g_axisLabelCache.sides[1][2].group, -1);
    EXPECT_GT(g_axisLabelCache.sides[1][3].title, 0);
    // The second build must remove the objects of the first, or the count would rise from 8 to 16.
    build();
    EXPECT_EQ(UsedObjects(), once);
}

}  // namespace
