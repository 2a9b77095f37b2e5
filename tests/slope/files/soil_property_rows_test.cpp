// The rows a soil is listed by in both slope programs: per strength model, which rows appear, under which
// caption of each program, and which include key each row answers to.
#include "slope/files/soil_property_rows.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/slope/files/slope_file_test_support.h"

namespace vh::slope {
namespace {

// One strength model under one set of options, with the caption ids each program must list and the
// include key of each row. The three lists run in parallel: the same position in each belongs to
// the same row.
struct ModelCase {
    const char* name;
    StrengthModel model;
    PorePressureOption option;
    bool advanced;
    bool probabilistic;
    // Its sign picks the caption of the limiting row in the datum model: 0.5 gives 531 and -0.5
    // gives 534 in the DEFINE program, both under key 13.
    float rate;  // the second strength parameter
    std::vector<unsigned> define;
    std::vector<unsigned> contour;
    std::vector<int> keys;
};

using SoilPropertyRowsTest = test::SlopeFileTest;

// Keeps the row order, so comparing the result checks the order of the rows as well as their
// presence.
std::vector<unsigned> Captions(const std::vector<SoilPropertyRow>& rows) {
    std::vector<unsigned> ids;
    for (const SoilPropertyRow& r : rows) ids.push_back(r.captionId);
    return ids;
}

// Builds a problem whose soil is number 1. Ru is included and a second function is set whatever
// the case, so a list without such a row shows that the model or the pore option leaves it out.
SlopeProblem ProblemWithSoil(const ModelCase& c) {
    SlopeProblem problem = test::NewProblem();
    problem.settings.poreOption = c.option;
    problem.settings.probabilistic = c.probabilistic ? 1 : 0;
    SlopeSoilRecord soil;
    soil.number = 1;
    soil.name = "Clay";
    soil.model = c.model;
    soil.advanced = c.advanced ? 1 : 0;
    soil.unitWeight = 18;
    // The rate takes the second place and the rest is fixed. With -0.5 as the rate the values all
    // differ, so one listed under the wrong caption is noticed.
    soil.parameters = {5, c.rate, 40, 12, 1, 2, 3};
    soil.ruIncluded = 1;
    soil.secondFunction = 2;
    problem.soils.Append(soil);
    return problem;
}

// Pore rows take keys 7 and 8 in the order they appear, not by kind: the pore-air pressure,
// caption 480, has key 7 when it stands alone, 8 after one other pore row and 0 after two.
// Strength models can share a key: 12 covers both 525 of the depth model and 530 of the datum
// model, so one mask bit governs either.
TEST_F(SoilPropertyRowsTest, EveryModelListsItsRowsUnderBothProgramsCaptions) {
    using M = StrengthModel;
    using P = PorePressureOption;
    // Advanced rows, with captions from 5543 up, stand between the strength rows and the pore
    // rows. Their number depends on the model: five for the bilinear soil, two for combined
    // S=f(datum), though both cases are advanced and probabilistic.
    const ModelCase cases[] = {
        {"Mohr-Coulomb",
         M::MohrCoulomb,
         P::None,
         false,
         false,
         30,
         {470, 471, 472, 473, 515, 516, 480},
         {470, 471, 472, 473, 612, 613, 480},
         {1, 2, 3, 4, 5, 6, 7}},
        {"Undrained",
         M::Undrained,
         P::None,
         false,
         false,
         0,
         {470, 471, 472, 473, 518, 480},
         {470, 471, 472, 473, 615, 480},
         {1, 2, 3, 4, 5, 7}},
        {"No strength",
         M::NoStrength,
         P::RuCoefficients,
         false,
         false,
         0,
         {470, 471, 472, 473, 479, 480},
         {470, 471, 472, 473, 479, 480},
         {1, 2, 3, 4, 7, 8}},
        {"Bedrock has no unit weight",
         M::Bedrock,
         P::None,
         false,
         false,
         0,
         {470, 471, 472, 480},
         {470, 471, 472, 480},
         {1, 2, 3, 7}},
        {"Bilinear, advanced and probabilistic",
         M::Bilinear,
         P::RuCoefficients,
         true,
         true,
         30,
         {470, 471, 472, 473, 519, 520, 521, 522, 5543, 5544, 5545, 5548, 5547, 479, 480},
         {470, 471, 472, 473, 616, 617, 618, 619, 5543, 5544, 5545, 5548, 5547, 479, 480},
         {1, 2, 3, 4, 5, 6, 9, 10, 27, 28, 29, 31, 30, 7, 8}},
        {"S=f(depth), decreasing",
         M::DepthDependent,
         P::None,
         false,
         false,
         -0.5f,
         {470, 471, 472, 473, 524, 525, 528, 480},
         {470, 471, 472, 473, 621, 622, 624, 480},
         {1, 2, 3, 4, 11, 12, 13, 7}},
        {"S=f(datum), increasing",
         M::DatumDependent,
         P::None,
         false,
         false,
         0.5f,
         {470, 471, 472, 473, 529, 530, 531, 532, 480},
         {470, 471, 472, 473, 626, 627, 628, 629, 480},
         {1, 2, 3, 4, 14, 12, 13, 15, 7}},
        // The minimum replaces the maximum; the datum keeps its caption in both programs.
        {"S=f(datum), decreasing",
         M::DatumDependent,
         P::None,
         false,
         false,
         -0.5f,
         {470, 471, 472, 473, 529, 530, 534, 532, 480},
         {470, 471, 472, 473, 626, 627, 630, 629, 480},
         {1, 2, 3, 4, 14, 12, 13, 15, 7}},
        {"Anisotropic strength, advanced",
         M::AnisotropicStrength,
         P::None,
         true,
         false,
         0,
         {470, 471, 472, 473, 3517, 3518, 3519, 3520, 5543, 5544, 480},
         {470, 471, 472, 473, 632, 633, 634, 635, 5543, 5544, 480},
         {1, 2, 3, 4, 16, 17, 18, 19, 27, 28, 7}},
        // Three pore rows and two keys left: the pore-air pressure is listed but never shown.
        {"Shear/normal function under piezometric lines",
         M::ShearNormalFunction,
         P::PiezometricLines,
         false,
         false,
         0,
         {470, 471, 472, 473, 474, 478, 465, 480},
         {470, 471, 472, 473, 474, 478, 481, 480},
         {1, 2, 3, 4, 20, 7, 8, 0}},
        {"Anisotropic function, advanced and probabilistic",
         M::AnisotropicFunction,
         P::None,
         true,
         true,
         0,
         {470, 471, 472, 473, 3521, 3522, 5543, 5544, 5549, 5546, 5547, 480},
         {470, 471, 472, 473, 638, 639, 5543, 5544, 5549, 5546, 5547, 480},
         {1, 2, 3, 4, 5, 6, 27, 28, 32, 33, 30, 7}},
        {"Combined S=f(depth)",
         M::CombinedDepth,
         P::None,
         false,
         false,
         -1,
         {470, 471, 472, 473, 3502, 3503, 3504, 3505, 3506, 3507, 480},
         {470, 471, 472, 473, 640, 641, 642, 643, 644, 645, 480},
         {1, 2, 3, 4, 6, 11, 21, 22, 23, 24, 7}},
        {"Combined S=f(datum), advanced",
         M::CombinedDatum,
         P::None,
         true,
         true,
         -1,
         {470, 471, 472, 473, 3508, 3509, 3510, 3511, 3512, 3513, 3514, 5543, 5545, 480},
         {470, 471, 472, 473, 646, 647, 648, 649, 650, 651, 652, 5543, 5545, 480},
         {1, 2, 3, 4, 6, 14, 21, 25, 23, 24, 15, 27, 29, 7}},
        {"S=f(overburden)",
         M::OverburdenDependent,
         P::None,
         false,
         false,
         0,
         {470, 471, 472, 473, 3523, 480},
         {470, 471, 472, 473, 653, 480},
         {1, 2, 3, 4, 26, 7}},
    };
    for (const ModelCase& c : cases) {
        SCOPED_TRACE(c.name);
        const SlopeProblem problem = ProblemWithSoil(c);
        const std::vector<SoilPropertyRow> rows = SoilPropertyRows(problem, 1, kDefineSoilCaptions);
        EXPECT_EQ(Captions(rows), c.define);
        // The same problem goes through the other program's caption table. The number of rows has
        // to match and only the ids may differ, as with 515 against 612 for the cohesion.
        EXPECT_EQ(Captions(SoilPropertyRows(problem, 1, kContourSoilCaptions)), c.contour);
        std::vector<int> keys;
        for (const SoilPropertyRow& r : rows) keys.push_back(r.fieldKey);
        EXPECT_EQ(keys, c.keys);
    }
}

TEST_F(SoilPropertyRowsTest, ASoilOrModelOutsideItsRangeHasNoRows) {
    // The three expected lists stay empty, since this test uses the case only to build its soil.
    ModelCase c{"", StrengthModel::MohrCoulomb, PorePressureOption::None, false, false, 0, {}, {}, {}};
    SlopeProblem problem = ProblemWithSoil(c);
    // Soils count from 1, so with one soil in the table 0 and 2 are the nearest numbers outside
    // the range.
    EXPECT_TRUE(SoilPropertyRows(problem, 0, kDefineSoilCaptions).empty());
    EXPECT_TRUE(SoilPropertyRows(problem, 2, kDefineSoilCaptions).empty());
    // The soil itself exists now, so the empty list comes from the model number alone.
    problem.soils.Slot(1).model = static_cast<StrengthModel>(14);
    EXPECT_TRUE(SoilPropertyRows(problem, 1, kDefineSoilCaptions).empty());
}

TEST_F(SoilPropertyRowsTest, ListTheValuesWithDeviationsOfAProbabilisticProblem) {
    // The falling rate of -0.5 makes the third strength row the minimum, and piezometric lines
    // together with the included Ru bring all three pore rows into the list.
    ModelCase c{
        "", StrengthModel::DatumDependent, PorePressureOption::PiezometricLines, false, true, -0.5f, {}, {},
        {}};
    SlopeProblem problem = ProblemWithSoil(c);
    // A reference into the table, so the changes below, the cleared name among them, reach the
    // problem without storing the record again.
    SlopeSoilRecord& soil = problem.soils.Slot(1);
    soil.unitWeightDeviation = 0.5f;
    // Index 2 belongs to the third parameter, 40, whose row then reads 40 (SD=4). The other
    // parameters keep a deviation of 0 and read SD=0.
    soil.parameterDeviations[2] = 4;
    soil.piezometricLine = 2;
    soil.ru = 0.25f;
    // The deviation of Ru comes first and that of the piezometric line second, the reverse of the
    // row order: 0.75 shows on the line and 0.125 on Ru.
    problem.settings.poreDeviations = {0.125f, 0.75f};
    const std::vector<SoilInformationRow> rows = SoilInformationRows(problem, 1, kDefineSoilCaptions);
    // The name row has no caption, and the soil number that heads SoilPropertyRows is not listed
    // here. The pore-air pressure carries no SD even in a probabilistic problem.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"", "Clay"},
        {"Soil Model", "S=f(datum)"},
        {"Unit Weight", "18 (SD=0.5)"},
        {"C - Datum", "5 (SD=0)"},
        {"Rate of Increase", "-0.5 (SD=0)"},
        {"C - Minimum", "40 (SD=4)"},
        {"Datum (elevation)", "12 (SD=0)"},
        {"Piezometric Line #", "2 (SD=0.75)"},
        {"Ru", "0.25 (SD=0.125)"},
        {"Pore-Air Pressure", "0"},
    };
    // This check ends the test on a mismatch, because the loop counts by rows and would read past
    // the end of expected if rows were longer.
    ASSERT_EQ(rows.size(), expected.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].caption, expected[i].first) << i;
        EXPECT_EQ(rows[i].value, expected[i].second) << i;
    }
    // Without a name there is no name row, and a deterministic problem shows no deviations.
    soil.name.clear();
    problem.settings.probabilistic = 0;
    const std::vector<SoilInformationRow> plain = SoilInformationRows(problem, 1, kDefineSoilCaptions);
    // With the name row gone the others move up by one: the model comes first and the unit weight
    // second, now without its (SD=0.5).
    EXPECT_EQ(plain.front().caption, "Soil Model");
    EXPECT_EQ(plain[1].value, "18");
}

}  // namespace
}  // namespace vh::slope
