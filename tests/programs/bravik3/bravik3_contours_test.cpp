// Bravik CONTOUR's factor-of-safety contours: Draw Contours proposes levels over the centres' range,
// Apply draws the levels typed and Cancel takes them back; Contour Labels puts a value on the segment
// clicked and takes it off again, the labels outlive a save and a reopening, and new levels clear them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "contourcore/contours/level_choice.h"
#include "contourcore/problem/result_problem.h"
#include "platform/base/format.h"
#include "slope/contour/shell/draw_contours_dialog.h"
#include "tests/programs/bravik3/bravik3_session.h"

using namespace vh::slope;

namespace {

class Bravik3Contours : public Bravik3Solved {
  protected:
    const SlopeResultProblem& Problem() const { return Traits().Problem(); }
    int Labelled() const {
        int n = 0;
        for (const auto& level : Problem().contours)
            for (const auto& s : level) n += s.labelled != 0;
        return n;
    }
    // The mouse steps of a click at the middle of the longest segment of the first level that has one.
    std::string ClickOnALine(int& level, int& segment) const {
        level = segment = -1;
        float longest = -1;
        for (std::size_t k = 0; k < Problem().contours.size() && level < 0; ++k)
            for (std::size_t s = 0; s < Problem().contours[k].size(); ++s) {
                const auto& g = Problem().contours[k][s];
                const float length = std::hypot(g.x2 - g.x1, g.y2 - g.y1);
                if (length > longest) {
                    longest = length;
                    segment = static_cast<int>(s);
                }
                if (s + 1 == Problem().contours[k].size()) level = static_cast<int>(k);
            }
        const auto& g =
            Problem().contours[static_cast<std::size_t>(level)][static_cast<std::size_t>(segment)];
        const std::string at = vh::Format("%.4f %.4f", static_cast<double>((g.x1 + g.x2) / 2),
                                          static_cast<double>((g.y1 + g.y2) / 2));
        return "mouse press " + at + "\nmouse release " + at + "\n";
    }
};

TEST(CentreFactorRange, TheCodesAreNoValues) {
    float lo = 0, hi = 0;
    EXPECT_TRUE(CentreFactorRange({1.5f, 999.0f, 0.9f, 994.0f, 2.25f}, lo, hi));
    EXPECT_FLOAT_EQ(lo, 0.9f);
    EXPECT_FLOAT_EQ(hi, 2.25f);
    EXPECT_FALSE(CentreFactorRange({999.0f, 995.0f, 990.0f}, lo, hi));
    EXPECT_FALSE(CentreFactorRange({}, lo, hi));
}

TEST_F(Bravik3Contours, DrawContoursProposesLevelsAppliesThemAndCancelTakesThemBack) {
    Start("command 102\nfile " + Data("homogeneous") + "\nanswer ok\ncommand 151\nclick 1\n");
    RunAll();
    float lo = 0, hi = 0;
    ASSERT_TRUE(CentreFactorRange(Problem().centreMinima, lo, hi)) << log_.str();
    vh::contourcore::ContourLevels proposed;
    vh::contourcore::ChooseContourLevels(lo, hi, &proposed);
    ASSERT_GT(proposed.levelCount, 0);
    EXPECT_EQ(Problem().levels.count, proposed.levelCount) << log_.str();
    EXPECT_FLOAT_EQ(Problem().levels.first, proposed.first);
    EXPECT_FLOAT_EQ(Problem().levels.increment, proposed.increment);
    ASSERT_EQ(static_cast<int>(Problem().contours.size()), proposed.levelCount);
    EXPECT_EQ(vh::contourcore::g_resultProblem.document.modified, 1);

    // Cancel after Apply puts back the levels the dialog found; OK keeps the levels typed.
    const vh::slope::ContourLevels before = Problem().levels;
    UseScript("command 151\nset 2024 3\nset 2023 1.1\nset 2068 0.2\nclick 2088\nclick 2\n");
    RunAll();
    EXPECT_EQ(Problem().levels.count, before.count) << log_.str();
    EXPECT_FLOAT_EQ(Problem().levels.first, before.first);
    EXPECT_EQ(static_cast<int>(Problem().contours.size()), before.count);
    UseScript("command 151\nset 2024 3\nset 2023 1.1\nset 2068 0.2\nclick 1\n");
    RunAll();
    EXPECT_EQ(Problem().levels.count, 3) << log_.str();
    EXPECT_FLOAT_EQ(Problem().levels.first, 1.1f);
    EXPECT_FLOAT_EQ(Problem().levels.increment, 0.2f);
    EXPECT_EQ(Problem().contours.size(), 3u);

    // A count that is no number is refused with its message, and nothing changes.
    UseScript("command 151\nset 2024 -2\nclick 1\nanswer ok\nclick 2\n");
    RunAll();
    EXPECT_NE(log_.str().find("Data value must be a valid floating point number >= 0."), std::string::npos)
        << log_.str();
    EXPECT_EQ(Problem().levels.count, 3);
}

TEST_F(Bravik3Contours, ALabelTogglesOnItsSegmentSurvivesTheDrawingFileAndNewLevelsClearIt) {
    Start("command 102\nfile " + Data("homogeneous") + "\nanswer ok\ncommand 151\nclick 1\n");
    RunAll();
    ASSERT_FALSE(Problem().contours.empty()) << log_.str();
    int level = -1, segment = -1;
    const std::string click = ClickOnALine(level, segment);
    UseScript("command 152\n" + click);
    RunAll();
    ASSERT_EQ(Labelled(), 1) << log_.str();
    EXPECT_EQ(Problem().contours[static_cast<std::size_t>(level)][static_cast<std::size_t>(segment)].labelled,
              1);
    // A click on the label takes it off; another puts it back.
    UseScript(click);
    RunAll();
    EXPECT_EQ(Labelled(), 0);
    UseScript(click + "key escape\ncommand 104\ncommand 102\nfile " + Data("homogeneous") + "\nanswer ok\n");
    RunAll();
    ASSERT_EQ(Labelled(), 1) << log_.str();
    EXPECT_EQ(Problem().contours[static_cast<std::size_t>(level)][static_cast<std::size_t>(segment)].labelled,
              1);

    // New levels are new lines: no label is kept.
    UseScript("command 151\nclick 1\n");
    RunAll();
    EXPECT_FALSE(Problem().contours.empty());
    EXPECT_EQ(Labelled(), 0);
}

}  // namespace
