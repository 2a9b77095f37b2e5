/*
 * Checks the reader of .BRV slope data files from both sides: a bad file must give result 0 and
 * exactly one logged message, and a good one must give 1, no message and the expected numbers in a
 * SlopeSolverProblem. Fixtures are read as they stand through ReadFixture, or are first altered on
 * disk and then handed to ReadSlopeDataFile by path. MessageLog gathers the messages, whose id,
 * text and caption the tests compare. Tests that look up wording with LoadResString call
 * UseSolverStrings beforehand. The strength model test needs no file: it feeds StoreSoilColumns a
 * record built in memory.
 */
#include "slope/solve/data_file_reader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/base/string_table.h"
#include "slope/solve/soil_columns.h"
#include "tests/slope/solve/solve_test_support.h"
#include "testsupport/test_folder.h"
#include "testsupport/whole_file.h"

namespace vh::slope {
namespace {

using test::MessageLog;
using test::ReadFixture;

// Strips leading spaces only, so tabs and trailing characters such as a line end stay. A text of
// nothing but spaces gives an empty string; without that case substr would be called with npos and
// throw.
std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first);
}

// One fixture per message of the reader: the file is refused with that one message, and the messages
// that name a line name the line the file went wrong on.
struct RefusedFile {
    // Fixture file name, also used as the trace label when a case fails.
    const char* fixture;
    int stringId;      // 0: a box with its own text
    // Must be set when stringId is 0, because that branch compares it without a null check. With a
    // nonzero id, null leaves the wording unchecked and only the id counts.
    const char* text;  // the message's text, or the box's
    // Null is a demand too: the logged message must then carry an empty text.
    const char* line;  // the start of the offending line after its leading blanks (1751 only)
};

// Wording is given once for an id that several rows share: 1651 has it in the first row and 1751
// in the row for the unknown tail line, and the other rows of those ids leave it null. Limits are
// held from both sides: slices_151.brv is refused here while slices_150.brv stands among the
// accepted files further down, so a limit moved either way fails a test.
const RefusedFile kRefusedFiles[] = {
    {"no_fileinfo.brv", 1651,
     "Data file not compatible with present version.\nUpdate file with Bravik DEFINE.", nullptr},
    {"version_3_9.brv", 1651, nullptr, nullptr},
    {"analysis_short.brv", 1651, nullptr, nullptr},
    {"grid_short.brv", 1651, nullptr, nullptr},
    {"cut_short.brv", 1550, "End of the reading file.", nullptr},
    {"unknown_tail_line.brv", 1751, "Cannot read Bravik data (.BRV) file.  Line:\n", "BOGUS 12"},
    {"slices_0.brv", 1658, "The number of slices cannot be 0.", nullptr},
    {"slices_151.brv", 1659, "The number of slices exceeds the maximum limit.", nullptr},
    {"soil_count_0.brv", 1660, "At least one soil must be defined.", nullptr},
    {"soil_count_51.brv", 1661, "The number of soils exceeds the maximum limit.", nullptr},
    {"soil_model_14.brv", 0, "Invalid strength model number.", nullptr},
    {"point_count_0.brv", 1700, "At least one point must be defined.", nullptr},
    {"line_count_0.brv", 1712, "At least one line must be defined.", nullptr},
    {"line_points_0.brv", 1714, "The number of points within a line cannot be 0.", nullptr},
    {"line_points_51.brv", 1715, "The number of point within a line exceeds the maximum limit.", nullptr},
    {"lines_51.brv", 1717, "The number of lines exceeds the maximum limit.", nullptr},
    {"tension_option_3.brv", 1848,
     "Invalid Tension Crack option.\nVerify and save data file with Bravik DEFINE.", nullptr},
    {"tension_angle_left_to_right.brv", 1854,
     "For left to right slope, tension crack angle must be between 100 to 135 degrees.", nullptr},
    {"tension_angle_right_to_left.brv", 1855,
     "For right to left slope, tension crack angle must be between 45 to 80 degrees.", nullptr},
    {"grid_corner_0.brv", 1847, "The number of points defining the slip surface grid of centers cannot be 0.",
     nullptr},
    {"grid_left_angle_left_to_right.brv", 1860,
     "For left to right slope, left projection angle must be between 100 to 135 degrees.", nullptr},
    {"grid_left_angle_right_to_left.brv", 1861,
     "For right to left slope, left projection angle must be between 120 to 180 degrees.", nullptr},
    {"grid_right_angle_left_to_right.brv", 1862,
     "For left to right slope, right projection angle must be between 0 to 60 degrees.", nullptr},
    {"grid_right_angle_right_to_left.brv", 1863,
     "For right to left slope, right projection angle must be between 45 to 80 degrees.", nullptr},
    {"radius_corner_0.brv", 1846, "The number of points defining the slip surface radius lines cannot be 0.",
     nullptr},
    {"axis_missing.brv", 1626, "Axis is not defined.\nVerify data in Bravik DEFINE.", nullptr},
    {"limit_reversed.brv", 1850, "Invalid Slip Surface Limit.", nullptr},
    {"slip_none.brv", 1829, "No Slip Surface (fully specified) is specified.", nullptr},
    {"block_corner_0.brv", 1845, "The number of points defining a slip surface block cannot be 0.", nullptr},
    {"block_left_left_to_right.brv", 1856,
     "For left to right slope, left block projection angle must be between 100 to 135 degrees.", nullptr},
    {"block_left_right_to_left.brv", 1857,
     "For right to left slope, left block projection angle must be between 120 to 180 degrees.", nullptr},
    {"block_right_left_to_right.brv", 1858,
     "For left to right slope, right block projection angle must be between 0 to 60 degrees.", nullptr},
    {"block_right_right_to_left.brv", 1859,
     "For right to left slope, right block projection angle must be between 45 to 80 degrees.", nullptr},
    {"pogh_51.brv", 0, "Too many grid points for head.", nullptr},
    {"pogp_51.brv", 0, "Too many grid points for pore water pressure.", nullptr},
    {"pogr_51.brv", 0, "Too many grid points for Ru coefficient.", nullptr},
    {"pbound_51.brv", 1718, "The number of points within a pressure boundary line exceeds the maximum limit.",
     nullptr},
    {"nodes_out_of_sequence.brv", 1624, "Node numbers not in sequence.\nVerify data in Bravik DEFINE.",
     nullptr},
    {"elements_out_of_sequence.brv", 1625, "Element numbers not in sequence.\nVerify data in Bravik DEFINE.",
     nullptr},
    // Numbers that would index a table or size one outside its bounds.
    {"soil_number_0.brv", 1751, nullptr, "0 +1.8000e+001"},
    {"poru_soil_0.brv", 1751, nullptr, "0 +2.0000e-001"},
    {"pora_soil_51.brv", 1751, nullptr, "51 +0.0000e+000"},
    {"piez_soil_51.brv", 1751, nullptr, "51     2"},
    {"sfunction_number_0.brv", 1751, nullptr, "0     2 +0.0000e+000"},
    {"soil_function_0.brv", 1751, nullptr, "+0.0000e+000 +0.0000e+000 +0.0000e+000 +0.0000e+000   0   0"},
    {"soil_function_negative.brv", 1751, nullptr,
     "+0.0000e+000 +0.0000e+000 +0.0000e+000 +0.0000e+000  -1   0"},
    {"radius_increments_negative.brv", 1751, nullptr, "5     6     5     6    -3"},
    {"block_surfaces_too_many.brv", 1751, nullptr, "7     8     9  1000  1000"},
    {"element_node_99.brv", 1751, nullptr, "1     1     2     3    99"},
    {"element_order_10.brv", 1751, nullptr, "2     6     5     2     3     0     0     0     0    10"},
};

// Goes through the table with a fresh log per fixture, so the count of one message belongs to that
// file alone. Checks are EXPECT rather than ASSERT for the same reason the loop uses continue:
// ASSERT would return from the whole test at the first bad row.
TEST(SlopeDataFileReader, RefusesEachBadFileWithItsOneMessage) {
    test::UseSolverStrings();
    for (const RefusedFile& c : kRefusedFiles) {
        SCOPED_TRACE(c.fixture);
        MessageLog log;
        // Neither of the reader's results, so a value that was never set cannot pass for a
        // refusal.
        int result = -1;
        ReadFixture(c.fixture, kReadProblem, log, result);
        EXPECT_EQ(result, 0);
        EXPECT_EQ(log.shown.size(), 1u);
        // A failed case must not end the table: the cases after it still run.
        if (log.shown.size() != 1) continue;
        const auto& shown = log.shown[0];
        EXPECT_EQ(shown.stringId, c.stringId);
        // A message without a string id carries its whole wording in the log entry, so text and
        // caption are compared directly and the string table is left out.
        if (c.stringId == 0) {
            EXPECT_EQ(shown.text, c.text);
            EXPECT_EQ(shown.caption, "error");
            continue;
        }
        if (c.text) {
            // The wording is looked up by id because the log entry's own text holds just the part
            // that varies, such as the offending line.
            EXPECT_EQ(vh::LoadResString(c.stringId), c.text);
        }
        if (c.line) {
            // Searching backwards from position 0 can match at position 0 only, so a result of 0
            // means "starts with". A shown line "    51     2" followed by more still matches "51
            // 2", while the same digits further along the line do not.
            EXPECT_EQ(Trimmed(shown.text).rfind(c.line, 0), 0u) << "line: " << shown.text;
        } else {
            EXPECT_EQ(shown.text, "");
        }
    }
}

// A fixture with one piece of its text replaced, written to the test's own folder.
std::string EditedFixture(const std::string& fixture, const std::string& from, const std::string& to) {
    // Replaces the first match only, so the searched text must be long enough to single out the
    // intended record. The stored fixture is left untouched; the edited copy keeps its file name
    // in a test folder.
    std::string text = vh::test::ReadWholeFile(test::SlopeFixture(fixture));
    const std::size_t at = text.find(from);
    // EXPECT is needed here because ASSERT can be used only in functions that return void. When
    // the text is not found the file is written unedited and the test is already marked as failed,
    // with the missing text in the output.
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    const std::string path = vh::test::MakeTestFolder("slope_reader_") + "/" + fixture;
    vh::test::WriteWholeFile(path, text);
    return path;
}

// Damage that the file's layout alone does not show: a missing section the analysis needs, records
// matched by their numbers, values that are no finite numbers or lie outside their range. Each is refused
// with its message and, where a line is to blame, that line.
TEST(SlopeDataFileReader, RefusesADamagedFileThatWouldReadAsAnotherProblem) {
    test::UseSolverStrings();
    // One piece of damage: replace `from` by `to` in the fixture, then expect this id and, unless
    // `line` is null, this start of the reported line. An empty `to` deletes the text.
    struct Case {
        const char* name;
        const char* fixture;
        const char* from;
        const char* to;
        int stringId;
        const char* line;  // the start of the line the message names, after its blanks
    };
    // The search texts must match the fixture byte for byte, with their blanks and \r\n pairs. The
    // base file has 11 points, which makes both a record numbered 12 and a grid corner naming 19
    // out of range. The weight 1.8e+039 fits a double but not a float, whose largest value is
    // about 3.4e+038. The crack case writes 50 where the fraction for half full is 0.5. Dropping
    // the whole LINE section gives 1712, the same message as a line count of zero.
    const Case cases[] = {
        {"the data file of another product", "base.brv", " BRAVIK 4.23", " WENDAL 4.23", 1751, "WENDAL 4.23"},
        {"no LINE section", "base.brv",
         " LINE           2\r\n     1     4\r\n     1\r\n     2\r\n     3\r\n     4\r\n     2     2\r\n     "
         "5\r\n     6\r\n",
         "", 1712, nullptr},
        {"a point record deleted that a line names", "base.brv", "     3 +2.0000e+001 +5.0000e+000\r\n", "",
         1751, "3"},
        {"a point record given twice", "base.brv", "     3 +2.0000e+001 +5.0000e+000",
         "     2 +2.0000e+001 +5.0000e+000", 1751, "2 +2.0000e+001"},
        {"a point record numbered beyond the count", "base.brv", "    11 +3.0000e+001", "    12 +3.0000e+001",
         1751, "12 +3.0000e+001"},
        {"a point x that is no number", "base.brv", "     4 +3.0000e+001", "     4 nan", 1751, "4 nan"},
        {"a grid corner that names no point", "base.brv", "     7     8     9     3     4",
         "     7     8    19     3     4", 1751, "7     8    19"},
        {"a unit weight beyond a float's range", "base.brv", "     1 +1.8000e+001", "     1 +1.8000e+039",
         1751, "1 +1.8000e+039"},
        {"a crack half full written as a percentage", "base.brv",
         "     0 +0.0000e+000 +0.0000e+000 +0.0000e+000     0",
         "     0 +9.8100e+000 +5.0000e+001 +0.0000e+000     0", 1751, "0 +9.8100e+000 +5.0000e+001"},
        {"a node x that is no number", "dam_heads.brv", "     2 +0.0000e+000 +1.0000e+000",
         "     2 nan +1.0000e+000", 1751, "2 nan"},
        {"a node y that is infinite", "dam_heads.brv", "     2 +0.0000e+000 +1.0000e+000",
         "     2 +0.0000e+000 -inf", 1751, "2 +0.0000e+000 -inf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SlopeSolverProblem problem;
        // The problem is new in each round and only its path is filled in, so nothing read from an
        // earlier case can hide a failure in this one.
        problem.dataFilePath = EditedFixture(c.fixture, c.from, c.to);
        MessageLog log;
        EXPECT_EQ(ReadSlopeDataFile(problem, kReadProblem, log), 0);
        // The entry is indexed next, so a wrong count has to stop here. Unlike in the fixture
        // table above, this ends the test and the remaining cases do not run.
        ASSERT_EQ(log.shown.size(), 1u);
        EXPECT_EQ(log.shown[0].stringId, c.stringId);
        if (c.line) {
            EXPECT_EQ(Trimmed(log.shown[0].text).rfind(c.line, 0), 0u) << "line: " << log.shown[0].text;
        } else {
            EXPECT_EQ(log.shown[0].text, "");
        }
    }
}

// How full the crack is stands in the file as a fraction of its depth, as the DEFINE program keeps it.
TEST(SlopeDataFileReader, TakesTheCrackWaterAsAFractionOfTheCrack) {
    SlopeSolverProblem problem;
    // Of the replaced values, the second is the water's unit weight (9.81) and the third is how
    // full the crack is (0.5). The same record with 50 in the third place is refused in the
    // damaged-file test.
    problem.dataFilePath = EditedFixture("base.brv", "     0 +0.0000e+000 +0.0000e+000 +0.0000e+000     0",
                                         "     0 +9.8100e+000 +5.0000e-001 +0.0000e+000     0");
    MessageLog log;
    ASSERT_EQ(ReadSlopeDataFile(problem, kReadProblem, log), 1);
    EXPECT_FLOAT_EQ(problem.tensionWaterFraction, 0.5f);
    EXPECT_FLOAT_EQ(problem.tensionWaterUnitWeight, 9.81f);
}

// A file that is not there, and a FIFO in the data file's place (which never holds the open), are each
// refused with the message that names the file.
TEST(SlopeDataFileReader, AFileThatCannotBeOpenedIsSaidWithItsName) {
    test::UseSolverStrings();
    const std::string folder = vh::test::MakeTestFolder("slope_open_");
    const std::string fifo = folder + "/fifo.brv";
    // Opening a FIFO for reading normally blocks until some process opens it for writing, and
    // nothing here does. A reader that opened it the plain way would hang this test rather than
    // fail it.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& path : {folder + "/no_such_file.brv", fifo}) {
        SCOPED_TRACE(path);
        SlopeSolverProblem problem;
        problem.dataFilePath = path;
        MessageLog log;
        EXPECT_EQ(ReadSlopeDataFile(problem, kReadProblem, log), 0);
        ASSERT_EQ(log.shown.size(), 1u);
        EXPECT_EQ(log.shown[0].stringId, 1731);
        // The path is logged behind a line break because it is shown under the wording of 1731,
        // which is checked separately below.
        EXPECT_EQ(log.shown[0].text, "\n" + path);
    }
    EXPECT_EQ(vh::LoadResString(1731), "Cannot open Data file.");
    // Removes the FIFO along with its folder. The folder stays behind if one of the ASSERT checks
    // above ends the test early.
    std::filesystem::remove_all(folder);
}

// The counterpart to the refusals: a check made too strict shows up here. Both the result and the
// empty log matter, since a message on a file that is then accepted would also be wrong.
TEST(SlopeDataFileReader, AcceptsWhatTheDefineProgramWrites) {
    const char* accepted[] = {"base.brv",
                              "version_4_0.brv",
                              "slices_150.brv",
                              "grid_angles_used.brv",
                              "grid_single_point.brv",
                              "slip_surfaces.brv",
                              "block_surfaces.brv",
                              "tension_line.brv",
                              "soil_shear_normal.brv",
                              "sfunction_two.brv",
                              "mesh_stress_method.brv",
                              "mesh_after_seismic_bishop.brv"};
    for (const char* fixture : accepted) {
        SCOPED_TRACE(fixture);
        MessageLog log;
        int result = -1;
        ReadFixture(fixture, kReadProblem, log, result);
        EXPECT_EQ(result, 1);
        EXPECT_TRUE(log.shown.empty());
    }
}

TEST(SlopeDataFileReader, TakesTheOptionsAndTablesOfAWholeFile) {
    MessageLog log;
    // Starts at the refusal value, so only a result actually set to 1 lets the test go on.
    int result = 0;
    // A full read of the base file, compared number by number. Mind the different index bases
    // below: points, soilLines and piezometricLines start at 0, while soils are addressed by their
    // number from 1.
    const SlopeSolverProblem p = ReadFixture("base.brv", kReadProblem, log, result);
    ASSERT_EQ(result, 1);
    EXPECT_EQ(p.method, 1);
    EXPECT_EQ(p.poreOption, 2);
    EXPECT_EQ(p.slipOption, 1);
    EXPECT_FLOAT_EQ(p.waterUnitWeight, 9.81f);
    // Compared exactly, since the sign is a whole number that a float holds without rounding.
    EXPECT_EQ(p.directionSign, -1.0f);
    EXPECT_EQ(p.sliceCount, 30);
    EXPECT_EQ(p.trialCount, 1000);
    // Only the start of the title and an upper bound on its length are fixed, so the rest of the
    // title line may change without breaking the test.
    EXPECT_EQ(p.title.rfind("Slope fixture", 0), 0u);
    EXPECT_LE(p.title.size(), 54u);
    // The last nonzero lambda among values 2-6 is the fifth.
    EXPECT_EQ(p.lambdaCount, 5);
    EXPECT_EQ(p.soilCount, 2);

    // A point at x = 0 moves off the value that marks an empty slot.
    ASSERT_EQ(p.points.size(), 11u);
    // Index 0 is point number 1.
    EXPECT_FLOAT_EQ(p.points[0].x, 0.0001f);

    // The ground line, its empty slots repeating its last point, extended by its width on both sides.
    ASSERT_EQ(p.soilLines.size(), 2u);
    // Slots 1 to 50 hold the line's points and slots 0 and 51 its extensions. This line has four
    // points, so slot 3 is point 3 at x = 20 and slot 50 repeats point 4 at (30, 5).
    const PolylineSlots& ground = p.soilLines[0];
    EXPECT_FLOAT_EQ(ground[3].x, 20.0f);
    EXPECT_FLOAT_EQ(ground[50].x, 30.0f);
    EXPECT_FLOAT_EQ(ground[50].y, 5.0f);
    // The width is 30 - 0.0001 = 29.9999, which puts the ends at -29.9998 and 59.9999. The shifted
    // first point enters the width as well, so the ends are not exactly -30 and 60. The tolerance
    // leaves room for float rounding in these sums.
    EXPECT_NEAR(ground[0].x, 0.0001f - 29.9999f, 1e-4);
    EXPECT_NEAR(ground[51].x, 30.0f + 29.9999f, 1e-4);

    // Two soils each with their piezometric line, in reading order.
    ASSERT_EQ(p.piezometricLines.size(), 2u);
    EXPECT_EQ(p.soils[1].piezometricLine, 1);
    EXPECT_EQ(p.soils[2].piezometricLine, 2);
    EXPECT_FLOAT_EQ(p.piezometricLines[0][2].y, 4.0f);
    // Unused slots of a piezometric line repeat its last point too, as in the ground line.
    EXPECT_FLOAT_EQ(p.piezometricLines[0][50].y, 4.0f);

    EXPECT_FLOAT_EQ(p.soils[1].ru, 0.2f);
    EXPECT_EQ(p.soils[2].ruFlag, 1);

    // Grid corners (8, 20), (16, 20), (8, 28) in 3 by 4 increments.
    EXPECT_FLOAT_EQ(p.grid.xStep, 8.0f / 3.0f);
    EXPECT_FLOAT_EQ(p.grid.yStep, 2.0f);
    EXPECT_EQ(p.radius.radii.size(), 3u);
    EXPECT_FLOAT_EQ(p.limitLeft, 0.5f);
    EXPECT_FLOAT_EQ(p.limitRight, 29.5f);
    EXPECT_FLOAT_EQ(p.seismicHorizontal, 0.1f);
    EXPECT_FLOAT_EQ(p.seismicVertical, -0.05f);
}

// Runs one record through StoreSoilColumns under different models and checks which parameter lands
// in which column. The record's numbers stay the same throughout; only model and advanced change
// between cases.
TEST(SlopeDataFileReader, MapsEachStrengthModelToItsSoilColumns) {
    SoilRecord r;
    r.unitWeight = 18;
    r.unitWeightDev = 1;
    r.unitWeightAbove = 17;
    r.unitWeightAboveDev = 0.5f;
    // Parameter i is 10 * i and its deviation is i, so a wrong mapping shows which slot was taken:
    // 40 came from p[4] and 4 in a deviation column from pDev[4]. The parameters are filled from
    // index 1.
    for (int i = 1; i <= 7; ++i) {
        r.p[i] = static_cast<float>(10 * i);
        r.pDev[i] = static_cast<float>(i);
    }
    r.phiB = 15;
    r.f1 = 3;
    r.f2 = 4;
    r.cPhiCorrelation = -0.5f;
    r.phiPhi2Correlation = 0.25f;

    struct Case {
        int model;
        int advanced;
        // A plain function pointer, so the lambdas below must capture nothing. They cannot see the
        // record and therefore compare with literal numbers.
        void (*check)(const SoilColumns&);
    };
    const Case cases[] = {
        {1, 1,
         [](const SoilColumns& s) {
             EXPECT_EQ(s.cohesion, 10);
             EXPECT_EQ(s.phi, 20);
             // Model 1 has no second angle of its own, so phi2 takes the value of phi, from p[2].
             EXPECT_EQ(s.phi2, 20);
             EXPECT_EQ(s.phiB, 15);
             EXPECT_EQ(s.cPhiCorrelation, -0.5f);
             EXPECT_EQ(s.function1, 3);
             EXPECT_EQ(s.unitWeightAbove, 17);
         }},
        {1, 0,
         [](const SoilColumns& s) {
             // The same model with the advanced flag off: phiB and the function number are
             // dropped, although the record still holds 15 and 3. The weight above falls back to
             // the ordinary weight, 18 with deviation 1, instead of the record's 17 and 0.5.
             EXPECT_EQ(s.phiB, 0);
             EXPECT_EQ(s.function1, 0);
             EXPECT_EQ(s.unitWeightAbove, 18);
             EXPECT_EQ(s.unitWeightAboveDev, 1);
         }},
        {2, 0,
         [](const SoilColumns& s) {
             EXPECT_EQ(s.cohesion, 10);
             // Set to zero although p[2] holds 20, as this model takes only its cohesion from the
             // record.
             EXPECT_EQ(s.phi, 0);
         }},
        {4, 1,
         [](const SoilColumns& s) {
             // Zero has to be written, not just left alone, since the column held 99 before the
             // call. The function number stays 0 here even with the advanced flag on.
             EXPECT_EQ(s.cohesion, 0);
             EXPECT_EQ(s.function1, 0);
         }},
        {5, 1,
         [](const SoilColumns& s) {
             // Here phi2 has its own parameter, p[3], unlike in model 1 where it copies phi.
             EXPECT_EQ(s.phi2, 30);
             EXPECT_EQ(s.normalBreak, 40);
             EXPECT_EQ(s.normalBreakDev, 4);
             EXPECT_EQ(s.phiPhi2Correlation, 0.25f);
             EXPECT_TRUE(s.normalStressDependent);
         }},
        {7, 0,
         [](const SoilColumns& s) {
             EXPECT_EQ(s.cohesionRate, 20);
             EXPECT_EQ(s.cohesionMax, 30);
             EXPECT_EQ(s.datum, 40);
         }},
        {8, 0,
         [](const SoilColumns& s) {
             EXPECT_EQ(s.verticalCohesion, 20);
             EXPECT_EQ(s.phi, 30);
             EXPECT_EQ(s.verticalPhi, 40);
         }},
        {9, 1,
         [](const SoilColumns& s) {
             // Two function numbers are in play: f2 gives the shear-normal function and f1 the
             // general one.
             EXPECT_EQ(s.shearNormalFunction, 4);
             EXPECT_TRUE(s.usesShearNormalFunction);
             EXPECT_EQ(s.function1, 3);
         }},
        {10, 0,
         [](const SoilColumns& s) {
             EXPECT_EQ(s.anisotropicFunction, 4);
             // The function number is kept with the advanced flag off, whereas model 1 clears it
             // in that case.
             EXPECT_EQ(s.function1, 3);
             EXPECT_EQ(s.phi2, 20);
         }},
        {12, 1,
         [](const SoilColumns& s) {
             // The first two parameters swap roles compared with model 1: p[1] is phi and p[2] is
             // cohesion. The later columns come from p[5], p[6] and p[7].
             EXPECT_EQ(s.phi, 10);
             EXPECT_EQ(s.cohesion, 20);
             EXPECT_EQ(s.undrainedRate, 50);
             EXPECT_EQ(s.cohesionRatio, 60);
             EXPECT_EQ(s.datum, 70);
             EXPECT_EQ(s.datumDev, 7);
             EXPECT_TRUE(s.normalStressDependent);
         }},
        {13, 1,
         [](const SoilColumns& s) {
             EXPECT_EQ(s.tauSigmaRatio, 10);
             EXPECT_EQ(s.function1, 3);
         }},
    };
    for (const Case& c : cases) {
        // Joins both inputs into one number for the failure output: model 12 with advanced 1
        // prints 121, model 1 with advanced 0 prints 10.
        SCOPED_TRACE(c.model * 10 + c.advanced);
        r.model = c.model;
        r.advanced = c.advanced;
        // A new object for each case, so a column set by one model cannot satisfy the check of the
        // next.
        SoilColumns s;
        s.cohesion = 99;  // what a soil held before is replaced
        StoreSoilColumns(r, s);
        EXPECT_EQ(s.model, c.model);
        c.check(s);
    }
}

TEST(SlopeDataFileReader, OptionsModeStopsAfterTheAnalysisLine) {
    MessageLog log;
    int result = 0;
    // The full read refuses this very file with 1658. Getting 1 and an empty log in options mode
    // shows that the slice count is not checked there, while the method from the analysis line is
    // already in place.
    const SlopeSolverProblem p = ReadFixture("slices_0.brv", kReadOptions, log, result);
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(log.shown.empty());
    EXPECT_EQ(p.method, 1);
    EXPECT_EQ(p.sliceCount, 0);
    EXPECT_TRUE(p.points.empty());
}

TEST(SlopeDataFileReader, ProjectionAnglesAreCheckedOnlyWhenUsed) {
    // base.brv holds both flags 0 with both angles 0, as the DEFINE program writes an unused projection;
    // grid_angles_used.brv holds both flags on with angles in range.
    for (const char* fixture : {"base.brv", "grid_angles_used.brv"}) {
        SCOPED_TRACE(fixture);
        MessageLog log;
        int result = 0;
        const SlopeSolverProblem p = ReadFixture(fixture, kReadProblem, log, result);
        EXPECT_EQ(result, 1);
        EXPECT_TRUE(log.shown.empty());
        // One expression covers both files: the flag must be zero for base.brv and nonzero for the
        // other. Without it the second file could pass with its angles never taken in.
        EXPECT_EQ(p.grid.activeFlag != 0, std::string(fixture) != "base.brv");
    }
}

TEST(SlopeDataFileReader, ASinglePointGridHasFiniteZeroSteps) {
    MessageLog log;
    int result = 0;
    const SlopeSolverProblem p = ReadFixture("grid_single_point.brv", kReadProblem, log, result);
    ASSERT_EQ(result, 1);
    // A grid shrunk to one centre has no width or height, so a slope or step computed as a plain
    // quotient could be 0 / 0, which is NaN. Finiteness is tested apart from the value so that a
    // failure tells NaN or infinity from an ordinary wrong number.
    for (float v : {p.grid.xStep, p.grid.yStep, p.grid.bottomSlope, p.grid.leftInverseSlope}) {
        EXPECT_TRUE(std::isfinite(v));
        EXPECT_EQ(v, 0.0f);
    }
}

TEST(SlopeDataFileReader, TheMeshIsReadOnlyWhenTheAnalysisNeedsIt) {
    struct Case {
        const char* fixture;
        std::size_t nodes, elements;
    };
    // The type is spelled out in each element because a range-for cannot deduce it from bare
    // nested braces. The first file must succeed with both tables empty, and the second must give
    // the 4 nodes and 1 element.
    for (const Case& c :
         {Case{"mesh_after_seismic_bishop.brv", 0, 0}, Case{"mesh_stress_method.brv", 4, 1}}) {
        SCOPED_TRACE(c.fixture);
        MessageLog log;
        int result = 0;
        const SlopeSolverProblem p = ReadFixture(c.fixture, kReadProblem, log, result);
        EXPECT_EQ(result, 1);
        EXPECT_EQ(p.nodes.size(), c.nodes);
        EXPECT_EQ(p.elements.size(), c.elements);
    }
}

// Four files are read in turn into separate problems but share one log, so the empty-log check at
// the very end covers all of them.
TEST(SlopeDataFileReader, SlipSurfacesBlocksCrackLineAndFunctions) {
    MessageLog log;
    int result = 0;
    const SlopeSolverProblem slip = ReadFixture("slip_surfaces.brv", kReadProblem, log, result);
    ASSERT_EQ(result, 1);
    ASSERT_EQ(slip.slipSurfaces.size(), 2u);
    // Points 2, 3, 4, 11 in slots 0..3; the slots after repeat the last point.
    const PolylineSlots& second = slip.slipSurfaces[1];
    // Slip surfaces begin at slot 0, while a soil line keeps that slot for its extension.
    EXPECT_FLOAT_EQ(second[0].x, 10.0f);
    EXPECT_FLOAT_EQ(second[3].y, 4.0f);
    // Slot 51 is the last point again, (30, 4), so a slip surface is not lengthened the way soil
    // and crack lines are.
    EXPECT_FLOAT_EQ(second[51].x, 30.0f);
    EXPECT_FLOAT_EQ(second[51].y, 4.0f);
    EXPECT_TRUE(slip.axisDefined);
    EXPECT_FLOAT_EQ(slip.axis.y, 28.0f);

    const SlopeSolverProblem block = ReadFixture("block_surfaces.brv", kReadProblem, log, result);
    ASSERT_EQ(result, 1);
    // (2 + 1)(1 + 1)(2 + 1) on the left, (1 + 1)(0 + 1)(0 + 1) on the right.
    EXPECT_EQ(block.blockSurfaceCount, 36);
    EXPECT_EQ(block.blockBases.size(), 36u);
    EXPECT_EQ(block.blockTops.size(), 36u);
    EXPECT_FLOAT_EQ(block.leftBlock.angleStep, 10.0f);
    // With zero increments the step must come out as 0 and not as a division by zero.
    EXPECT_EQ(block.rightBlock.angleStep, 0.0f);
    EXPECT_EQ(block.rightBlock.yStep, 0.0f);

    const SlopeSolverProblem crack = ReadFixture("tension_line.brv", kReadProblem, log, result);
    ASSERT_EQ(result, 1);
    EXPECT_EQ(crack.tensionOption, 2);
    // Points 2 (10, 10) and 9 (8, 28), extended by the crack line's own width (-2).
    EXPECT_FLOAT_EQ(crack.tensionLine[2].y, 28.0f);
    EXPECT_FLOAT_EQ(crack.tensionLine[50].x, 8.0f);
    EXPECT_FLOAT_EQ(crack.tensionLine[0].x, 12.0f);
    EXPECT_FLOAT_EQ(crack.tensionLine[51].x, 6.0f);

    const SlopeSolverProblem functions = ReadFixture("sfunction_two.brv", kReadProblem, log, result);
    ASSERT_EQ(result, 1);
    ASSERT_EQ(functions.shearNormalFunctions.size(), 2u);
    EXPECT_EQ(functions.shearNormalFunctions[1].points.size(), 3u);
    EXPECT_FLOAT_EQ(functions.shearNormalFunctions[1].points[2].y, 150.0f);
    EXPECT_TRUE(log.shown.empty());
}

TEST(SlopeDataFileReader, MorePointsThanTheTableHoldsAreRefused) {
    // The base file with its POINT section grown to 1001 points.
    std::ifstream in(test::SlopeFixture("base.brv"), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::string file = text.str();
    const std::string header = " POINT         11\r\n";
    const auto at = file.find(header);
    ASSERT_NE(at, std::string::npos);
    std::string points = " POINT       1012\r\n";
    // Numbers go on from the base file's 11 points, so the 1001 new records bring the section to
    // the 1012 that its header states. All of them may sit at the same place because the test is
    // about the count.
    for (int n = 12; n <= 1012; ++n) {
        char line[64];
        std::snprintf(line, sizeof line, " %5d +1.0000e+000 +1.0000e+000\r\n", n);
        points += line;
    }
    // `points` holds the new header followed by the new records. Its first line replaces the old
    // header here, and the rest goes in just before the LINE section, behind the 11 existing
    // records. The 2 takes in the \r\n itself.
    file.replace(at, header.size(), points.substr(0, points.find("\r\n") + 2));
    const auto next = file.find(" LINE");
    file.insert(next, points.substr(points.find("\r\n") + 2));
    const auto path = std::filesystem::temp_directory_path() / "slope_points_1012.brv";
    // The stream is a temporary, closed at the end of this statement, so the file is fully written
    // before the reader opens it.
    std::ofstream(path, std::ios::binary) << file;

    test::UseSolverStrings();
    MessageLog log;
    SlopeSolverProblem p;
    p.dataFilePath = path.string();
    EXPECT_EQ(ReadSlopeDataFile(p, kReadProblem, log), 0);
    ASSERT_EQ(log.shown.size(), 1u);
    EXPECT_EQ(log.shown[0].stringId, 1711);
    EXPECT_EQ(vh::LoadResString(1711), "The number of points exceeds the maximum limit.");
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace vh::slope
