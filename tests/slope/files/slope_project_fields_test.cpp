// The project label's fields of a slope problem in both programs, and the direction and seismic rules that
// must agree with the solver's.
#include "slope/files/slope_project_fields.h"

#include <gtest/gtest.h>

#include "tests/slope/files/slope_file_test_support.h"

namespace vh::slope {
namespace {

using SlopeProjectFieldsTest = test::SlopeFileTest;

// Reads fields from number 1 until SlopeProjectField refuses one, so the length of the result is
// itself the field count. Field n lands at index n - 1, and its caption must be 404 + n: 405 for
// the first, 415 for the eleventh.
std::vector<std::string> Values(const SlopeProblem& problem, const std::string& path) {
    std::vector<std::string> values;
    vh::framework::ProjectLabelField field;
    for (int n = 1; SlopeProjectField(problem, path, n, field, kDefineProjectFieldIds); ++n) {
        EXPECT_EQ(field.captionId, 404u + static_cast<unsigned>(n));
        values.push_back(field.value);
    }
    return values;
}

TEST_F(SlopeProjectFieldsTest, ElevenFieldsDescribeTheProblem) {
    SlopeProblem problem = test::NewProblem();
    SlopeProblemSettings& s = problem.settings;
    s.description = "Dam shoulder";
    s.comments = "Rapid drawdown";
    s.savedDate = "03/14/99";
    s.savedTime = "10:20";
    s.method = AnalysisMethod::Spencer;
    s.slipOption = SlipSurfaceOption::BlockSpecified;
    s.poreOption = PorePressureOption::RuCoefficients;
    problem.tensionCrack.option = TensionCrackOption::Line;
    s.direction = 1;
    s.seismic = {0.1f, 0, 0, 0};
    // Field 3 shows only the last part of the path, and field 11 names the horizontal coefficient
    // alone because the vertical one is 0.
    EXPECT_EQ(Values(problem, "/data/slopes/dam.brv"),
              (std::vector<std::string>{"Dam shoulder", "Rapid drawdown", "dam.brv", "03/14/99", "10:20",
                                        "Spencer", "Right to Left", "Block Specified", "Ru Coefficients",
                                        "Tension Crack Line", "Horizontal"}));
    EXPECT_EQ(Values(problem, "")[2], "(untitled)");
    vh::framework::ProjectLabelField field;
    // 12 and 0 are the neighbours of the valid range 1 to 11. The loop in Values relies on 12
    // being refused to come to its end.
    EXPECT_FALSE(SlopeProjectField(problem, "", 12, field, kDefineProjectFieldIds));
    EXPECT_FALSE(SlopeProjectField(problem, "", 0, field, kDefineProjectFieldIds));
}

// The solver runs the slip right to left only for direction 1, and applies a coefficient of either sign.
TEST_F(SlopeProjectFieldsTest, DirectionAndSeismicCoefficientsFollowTheSolver) {
    // The digits in the last two names are field numbers, read below at indexes 6 and 10.
    struct Case {
        int direction;
        float horizontal, vertical;
        const char* direction7;
        const char* seismic11;
    };
    // Directions 0, 2 and -1 all read Left to Right. A coefficient counts by its size, so -0.1 is
    // shown, while 1e-7 and -1e-7 are too small and give (none).
    const Case cases[] = {
        {0, 0, 0, "Left to Right", "(none)"},
        {1, 0, -0.1f, "Right to Left", "Vertical"},
        {2, 0.15f, -0.05f, "Left to Right", "Horizontal and Vertical"},
        {-1, -0.2f, 0, "Left to Right", "Horizontal"},
        {0, 1e-7f, -1e-7f, "Left to Right", "(none)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seismic11);
        SlopeProblem problem = test::NewProblem();
        problem.settings.direction = c.direction;
        // The horizontal coefficient is the first of the four values and the vertical one the
        // third.
        problem.settings.seismic = {c.horizontal, 0, c.vertical, 0};
        const std::vector<std::string> values = Values(problem, "");
        EXPECT_EQ(values[6], c.direction7);
        EXPECT_EQ(values[10], c.seismic11);
    }
}

}  // namespace
}  // namespace vh::slope
