// The factor-of-safety and slice-force files as the CONTOUR problem reads them: the tables they fill, the
// critical surfaces of the summary, and every malformed file refused with the line it stopped at.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "framework/core/text_file.h"
#include "platform/base/file_save.h"
#include "platform/base/format.h"
#include "slope/contour/result_open.h"
#include "slope/files/factor_file_reader.h"
#include "slope/files/slice_force_file_reader.h"

namespace vh::slope {
namespace {

// One iteration row of the factor file. The column widths matter to the malformed cases below,
// which search for exact text: slip 4 at x = 12 gives "   4     12.000", and a changed width would
// leave their search without a match.
std::string Row(int slip, float x, float y, float r, int iteration, float lambda, float moment, float force) {
    return vh::Format(" %3d%11.3f%11.3f%11.3f%6d%11.4f%11.3f%11.3f\r\n", slip, x, y, r, iteration, lambda,
                      moment, force);
}

// A method's summary: its heading, then one line with each value in front of its caption. A slip
// of 0 stands for a summary that names no surface.
std::string Summary(const char* heading, float x, float y, float r, float factor, int slip) {
    return std::string(heading) + "\r\n" +
           vh::Format(" %12.4f=X-COOR.%12.4f=Y-COOR.%12.4f=RADIUS %10.3f=F.S. %5d=SLIP#\r\n", x, y, r, factor,
                      slip);
}

constexpr const char* kRule =
    "==============================================================================\r\n";

// The heading lines down to the rule. The number of radii is fixed at 2 and the side function at
// 1; the method and the surface count are what the reader's checks are tried with.
std::string Head(int method, int surfaces) {
    return "Title\r\nComments\r\n12/14/26\r\n12:00\r\n" +
           vh::Format("%2d=METHOD %4d=NO. OF SLIP SURFACES %4d=NO. OF RADII %4d=%s\r\n", method, surfaces, 2,
                      1, "SIDE FUNCTION TYPE") +
           " SLIP heads\r\n  NO. heads\r\n" + kRule;
}

constexpr const char* kSummaryHead =
    " \r\n ----------------------------------------\r\n | SUMMARY OF MINIMUM FACTORS OF SAFETY |\r\n"
    " ----------------------------------------\r\n";

// A Bishop search over a grid of 2 × 1 centres with two radii each: factors by surface.
std::string BishopFile(const std::vector<float>& factors, int slips = 1) {
    std::string text = Head(1, static_cast<int>(factors.size()));
    for (std::size_t i = 0; i < factors.size(); ++i) {
        // Two radii share a centre: surfaces 1 and 2 lie at x = 10 with radii 5 and 6, surfaces 3
        // and 4 at x = 12 with the same radii.
        const float x = i < 2 ? 10.0f : 12.0f;
        const int slip = static_cast<int>(i) + 1;
        // The offsets tell where a factor came from. For a factor of 1.0 the first row holds 1.1
        // and 1.2, the second 1.0 and 1.3; the reader takes Ordinary 1.1 from the first row's
        // moment column, and Bishop 1.0 and Janbu 1.3 from the second row. The 1.2 belongs to none
        // of the three.
        text +=
            Row(slip, x, 20, 5.0f + static_cast<float>(i % 2), 1, 0, factors[i] + 0.1f, factors[i] + 0.2f);
        text += Row(slip, x, 20, 5.0f + static_cast<float>(i % 2), 5, 0, factors[i], factors[i] + 0.3f);
    }
    text += kSummaryHead;
    // The summaries are fixed and do not follow the factors passed in: they give surface 1's
    // centre and radius, and 1.0 as the Bishop minimum. A test that needs another minimum must
    // edit the text.
    text += Summary(" ORDINARY", 10, 20, 5, 1.1f, slips ? 1 : 0);
    text += Summary(" BISHOP", 10, 20, 5, 1.0f, slips ? 1 : 0);
    text += Summary(" JANBU", 10, 20, 5, 1.3f, slips ? 1 : 0);
    return text + " \r\n NORMAL TERMINATION OF BRAVIK\r\n";
}

class ResultFilesTest : public testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = testing::TempDir() + "slope_results_XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        // One x increment and no y increment give 2 × 1 centres, and one radius increment gives
        // two radii: the four surfaces that BishopFile writes for four factors.
        problem_.settings.slipOption = SlipSurfaceOption::GridAndRadius;
        problem_.grid.corners.xIncrements = 1;
        problem_.grid.corners.yIncrements = 0;
        problem_.radius.increments = 1;
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::string Write(const std::string& name, const std::string& bytes) {
        const std::string path = folder_ + "/" + name;
        // The stream is a temporary that is destroyed at the end of this statement, so the bytes
        // are flushed and the file closed before the path is handed to a reader. An older file of
        // the same name is replaced.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
        return path;
    }

    // Puts the text through a real file and descriptor, as the program would read it. Successive
    // calls reuse the name "result", so a test can read many texts one after another.
    template <class Read>
    int ReadText(const std::string& bytes, Read read) {
        const int fd = vh::OpenRegularFileForReading(Write("result", bytes), vh::ReadRules{});
        vh::framework::FileReader reader(fd);
        const int result = read(reader);
        vh::CloseFile(fd);
        return result;
    }

    // The tables and the failure are members of the fixture, so after several reads they tell of
    // the latest one; check them before reading again.
    int ReadFactors(const std::string& bytes, float version = 4.23f) {
        return ReadText(bytes, [&](vh::framework::FileReader& r) {
            return ReadFactorOfSafetyFile(r, problem_, version, tables_, failure_);
        });
    }

    std::string folder_;
    SlopeProblem problem_;
    SlipSurfaceTables tables_;
    ResultFileFailure failure_;
};

TEST_F(ResultFilesTest, ASearchFillsTheSurfacesTheirCentresAndTheSummarysCriticalSurfaces) {
    ASSERT_EQ(ReadFactors(BishopFile({1.5f, 1.2f, 1.0f, 1.4f})), 1) << failure_.line;
    ASSERT_EQ(tables_.surfaces.size(), 4u);
    ASSERT_EQ(tables_.centres.size(), 2u);
    EXPECT_EQ(tables_.centres[1].number, 2);
    EXPECT_FLOAT_EQ(tables_.centres[1].x, 12.0f);
    EXPECT_EQ(tables_.surfaces[2].centre, 2);
    EXPECT_FLOAT_EQ(tables_.surfaces[2].bishop, 1.0f);
    EXPECT_FLOAT_EQ(tables_.surfaces[2].ordinary, 1.1f);
    EXPECT_FLOAT_EQ(tables_.surfaces[2].janbu, 1.3f);
    EXPECT_FLOAT_EQ(tables_.surfaces[1].radius, 6.0f);
    // The slip number in the summary decides, not the rows: surface 3 has the factor 1.0 and
    // surface 1 has 1.5, yet the summary names surface 1 and that is kept.
    EXPECT_EQ(tables_.critical[1].number, 1);
    EXPECT_FLOAT_EQ(tables_.critical[1].factor, 1.0f);
    // A Bishop file ends after the Janbu summary: the fourth slot is left empty.
    EXPECT_EQ(tables_.critical[3].number, 0);
    // The least Bishop factor of each centre: 1.2 out of 1.5 and 1.2, then 1.0 out of 1.0 and 1.4.
    EXPECT_EQ(BuildCentreMinima(tables_, 1), (std::vector<float>{1.2f, 1.0f}));
}

TEST_F(ResultFilesTest, ASummaryWithoutSlipNumbersNamesTheFirstSurfaceOfTheLeastFactor) {
    // Surfaces 2 and 3 both have the summary's factor 1.0, and the first of them is taken. The
    // summary's radius of 5 is surface 1's, so its coordinates do not decide the choice.
    ASSERT_EQ(ReadFactors(BishopFile({1.5f, 1.0f, 1.0f, 1.4f}, 0)), 1) << failure_.line;
    EXPECT_EQ(tables_.critical[1].number, 2);
}

TEST_F(ResultFilesTest, TheOwnMethodsRowsAndTheGleLambdaRowsAreKept) {
    problem_.settings.method = AnalysisMethod::GeneralLimitEquilibrium;
    // The file holds a single surface, so the grid is cut down to one centre.
    problem_.grid.corners.xIncrements = 0;
    std::string text = Head(4, 1);
    // The first row is the starting iteration and does not count as a lambda row. The second, with
    // lambda 0, is entry 0 of the GLE record, which is why moment[0] is 1.4 and not 1.5.
    text += Row(1, 10, 20, 5, 1, 0, 1.5f, 1.6f) + Row(1, 10, 20, 5, 4, 0, 1.4f, 1.3f);
    text += Row(1, 10, 20, 5, 3, 0.1f, 1.25f, 1.35f) + Row(1, 10, 20, 5, 3, 0.2f, 1.3f, 1.3f);
    const std::string summary = kSummaryHead + Summary(" O", 10, 20, 5, 1.5f, 1) +
                                Summary(" B", 10, 20, 5, 1.4f, 1) + Summary(" J", 10, 20, 5, 1.3f, 1) +
                                Summary(" GLE", 10, 20, 5, 1.3f, 1);
    ASSERT_EQ(ReadFactors(text + summary), 1) << failure_.line;
    ASSERT_EQ(tables_.gle.size(), 1u);
    EXPECT_FLOAT_EQ(tables_.gle[0].moment[0], 1.4f);
    EXPECT_FLOAT_EQ(tables_.gle[0].moment[2], 1.3f);
    // Of the three lambda rows, moment and force agree at 1.3 in the one for 0.2, which is also
    // the last; its lambda and factor become the surface's own.
    EXPECT_FLOAT_EQ(tables_.surfaces[0].lambda, 0.2f);
    EXPECT_FLOAT_EQ(SlotFactor(tables_, 0, 3), 1.3f);
    EXPECT_EQ(tables_.critical[3].number, 1);

    // More lambda rows than the GLE holds: the file is refused at the row that has no place.
    std::string longer =
        Head(4, 1) + Row(1, 10, 20, 5, 1, 0, 1.5f, 1.6f) + Row(1, 10, 20, 5, 4, 0, 1.4f, 1.3f);
    // With the lambda 0 row before them these make eight. Those for 0 to 0.6 fill the seven
    // places, so the row for 0.7 is the one refused and named.
    for (int k = 1; k <= 7; ++k) longer += Row(1, 10, 20, 5, 3, 0.1f * k, 1.3f, 1.3f);
    EXPECT_EQ(ReadFactors(longer + summary), 0);
    EXPECT_NE(failure_.line.find("0.7000"), std::string::npos) << failure_.line;
}

TEST_F(ResultFilesTest, MalformedFactorFilesAreRefusedAtTheirLine) {
    const std::string good = BishopFile({1.5f, 1.2f, 1.0f, 1.4f});
    // Changes the first match alone, in a copy. If the text sought is not there, find gives npos
    // and replace throws, so a case whose pattern has gone stale fails loudly instead of reading
    // an unchanged file.
    const auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    struct Case {
        const char* name;
        std::string text;
        int message;
        std::string line;  // a part of the line named
    };
    // The patterns are long enough to pick one place. "RADIUS      1.000" matches the Bishop
    // summary and not the Ordinary one with 1.100, and "      1.000      1.300" is surface 3's
    // second row. Moving surface 4 to x = 14 makes a third centre where the grid has two.
    const Case cases[] = {
        {"another method", replaced(" 1=METHOD", " 2=METHOD"), kResultsNotCompatible, "METHOD"},
        {"a row of another surface", replaced("   2     10.000", "   3     10.000"), kCannotReadResultLine,
         "   3"},
        {"a surface without its second row",
         good.substr(0, good.find("   4     12.000")) + Row(4, 12, 20, 6, 1, 0, 1, 1), kCannotReadResultLine,
         ""},
        {"a centre more than the grid holds",
         replaced("   4     12.000     20.000", "   4     14.000     20.000"), kCannotReadResultLine,
         "14.000"},
        {"a summary without a minimum",
         replaced("      5.0000=RADIUS      1.000", "      0.0000=RADIUS      1.000"), kNoMinimumComputed,
         "RADIUS"},
        {"a summary naming a surface the file lacks",
         replaced("1.000=F.S.     1=SLIP#", "1.000=F.S.     9=SLIP#"), kCannotReadResultLine, "SLIP#"},
        {"a factor that is no number", replaced("      1.000      1.300", "        nan      1.300"),
         kCannotReadResultLine, "nan"},
        {"a file cut inside the line it ends with", good.substr(0, good.find("=SLIP#", good.find("JANBU"))),
         kCannotReadResultLine, "=F.S."},
        {"a surface count below 0", replaced("   4=NO. OF SLIP", "  -4=NO. OF SLIP"), kCannotReadResultLine,
         "-4"},
        // The search over no surface named surface 1 of an empty table as the critical one.
        {"no surface and a summary naming none", BishopFile({}, 0), kNoMinimumComputed, "SLIP#"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReadFactors(c.text), 0);
        EXPECT_EQ(failure_.message, c.message);
        // Finding an empty text gives position 0, so a case with an empty line part checks the
        // message and leaves the named line open.
        EXPECT_NE(failure_.line.find(c.line), std::string::npos) << failure_.line;
    }
}

// A slice-force file of three slices for a Bishop search, in the layout of version-3 data files.
std::string ForceFile(const char* geometryRow2 = nullptr) {
    std::string text = "Title\r\nComments\r\n12/14/26\r\n12:00\r\n \r\n \r\n heads\r\n" + std::string(kRule);
    text += "     1.000000e+001  2.000000e+001  5.000000e+000       1         1\r\n \r\n heads\r\n" +
            std::string(kRule);
    // A geometry row holds the slice number, then x, top and bottom at the left side, the same at
    // the right side, and the mid height. Slice 1 starts with top and bottom both at 10, the end
    // without height, and its right side 7, 11, 8 is the left side of slice 2.
    text +=
        "  1  6.000000e+000  1.000000e+001  1.000000e+001  7.000000e+000  1.100000e+001  8.000000e+000  "
        "1.500000e+000\r\n";
    // A replacement row comes without its line end, which is added here.
    text += geometryRow2 ? std::string(geometryRow2) + "\r\n"
                         : "  2  7.000000e+000  1.100000e+001  8.000000e+000  8.000000e+000  1.200000e+001  "
                           "9.000000e+000  3.000000e+000\r\n";
    text +=
        "  3  8.000000e+000  1.200000e+001  9.000000e+000  9.000000e+000  1.300000e+001  1.000000e+001  "
        "1.000000e+000\r\n";
    // A value is ten times the slice plus its column counted from 0, so 36 is slice 3, column 6.
    // It does not tell the table, because the tables repeat the same numbers.
    const auto table = [&](const char* heading, int columns) {
        text += std::string(" \r\n") + heading + "\r\n heads\r\n" + kRule;
        for (int s = 1; s <= 3; ++s) {
            text += vh::Format("%3d", s);
            for (int c = 0; c < columns; ++c) text += vh::Format(" %12.4e", s * 10.0 + c);
            text += "\r\n";
        }
    };
    // The order and the widths are the file's layout: two tables without a heading, of 7 and 8
    // values a slice, then the methods' tables, of which the Ordinary one has 4 values and the
    // others 8.
    table("", 7);
    table("", 8);
    table("Ordinary_Method_Fm=  0.953     Applied_Lambda=  0.0000", 4);
    table("Bishop_Method_Fm=  0.985       Applied_Lambda=  0.0000", 8);
    table("Janbu_Method_Ff=  0.948        Applied_Lambda=  0.0000", 8);
    return text;
}

TEST_F(ResultFilesTest, TheSliceForceFileGivesTheOutlineSlicesAndForcesOfTheCriticalSurface) {
    SliceForceTables forces;
    const auto read = [&](const std::string& text) {
        return ReadText(text, [&](vh::framework::FileReader& r) {
            return ReadSliceForceFile(r, problem_, 4.23f, forces, failure_);
        });
    };
    ASSERT_EQ(read(ForceFile()), 1) << failure_.line;
    ASSERT_EQ(forces.slices.size(), 3u);
    // Left end without height, three slice ends, the right top.
    const auto& outline = forces.surface.boundaries;
    ASSERT_EQ(outline.size(), 5u);
    EXPECT_FLOAT_EQ(outline[0].y, 10.0f);
    EXPECT_EQ(outline[3].tag, 3);
    EXPECT_FLOAT_EQ(outline[4].y, 13.0f);
    EXPECT_FLOAT_EQ(forces.slices[1][kXLeft], 7.0f);
    EXPECT_FLOAT_EQ(forces.slices[1][kYRight], 9.0f);
    EXPECT_FLOAT_EQ(forces.slices[2][kAnchorModifier], 36.0f);
    EXPECT_FLOAT_EQ(forces.slices[0][kWeight], 10.0f);
    EXPECT_FLOAT_EQ(forces.slices[1][kCohesion + 1], 23.0f);
    EXPECT_FLOAT_EQ(forces.factor[1], 0.985f);
    EXPECT_EQ(forces.surface.number, 1);

    // Seven numbers on a geometry row: the mid height from the four corners.
    ASSERT_EQ(read(ForceFile("  2  7.0 11.0 8.0 8.0 12.0 9.0")), 1) << failure_.line;
    EXPECT_FLOAT_EQ(forces.surface.boundaries[2].midHeight, 3.0f);

    // An empty file gives -1, apart from the 0 of a refused one, so that a caller can tell a
    // search without a minimum from a damaged file.
    EXPECT_EQ(read(""), -1);
    EXPECT_EQ(failure_.message, kNoMinimumComputed);

    // A slice numbered beyond the rows read names no slice.
    EXPECT_EQ(read(ForceFile("  9  7.0 11.0 8.0 8.0 12.0 9.0 3.0")), 0);
    // The problem keeps this method for the rest of the test, so this check has to stay last: a
    // Bishop file read after it would be refused too.
    problem_.settings.method = AnalysisMethod::Spencer;
    EXPECT_EQ(read(ForceFile()), 0);
    EXPECT_EQ(failure_.message, kResultsNotCompatible);
}

TEST_F(ResultFilesTest, MalformedSliceForceFilesAreRefusedAndNodePressuresGoToTheirNodes) {
    // With this pore pressure option the reader goes on to a table of node pressures after the
    // slices, and its count is held against the two nodes stored here.
    problem_.settings.poreOption = PorePressureOption::SeepageHeads;
    problem_.meshNodes.Reset(2);
    problem_.meshNodes.Store(SlopeMeshNode{1, 0, 0, {}});
    problem_.meshNodes.Store(SlopeMeshNode{2, 1, 0, {}});
    // The count and the rows are given apart, so a case can announce more nodes than it lists.
    const auto nodes = [](int count, const char* rows) {
        return vh::Format(" \r\nNumber_of_Node_with_Pore_Water_Pressure= %5d\r\nNode#      PWP\r\n", count) +
               std::string(kRule) + rows;
    };
    SliceForceTables forces;
    const auto read = [&](const std::string& text) {
        return ReadText(text, [&](vh::framework::FileReader& r) {
            return ReadSliceForceFile(r, problem_, 4.23f, forces, failure_);
        });
    };
    ASSERT_EQ(read(ForceFile() + nodes(2, "    2  1.5000e+001\r\n    1  9.0000e+000\r\n")), 1)
        << failure_.line;
    // The rows came as node 2, then node 1; the pressures are stored by node number and not in
    // file order.
    EXPECT_EQ(forces.nodePressures, (std::vector<float>{9.0f, 15.0f}));

    const std::string good = ForceFile();
    struct Case {
        const char* name;
        std::string text;
        int message;
        std::string line;
    };
    const Case cases[] = {
        {"another mesh", good + nodes(3, "    1 0\r\n    2 0\r\n    3 0\r\n"), kMeshChanged, "= "},
        {"fewer node rows than nodes", good + nodes(2, "    1 0\r\n"), kCannotReadResultLine, ""},
        // Node 1 would be left without its pressure.
        {"a node beyond the mesh", good + nodes(2, "    2 15\r\n    7 9\r\n"), kCannotReadResultLine,
         "    7 9"},
        {"a node twice", good + nodes(2, "    2 15\r\n    2 9\r\n"), kCannotReadResultLine, "    2 9"},
        {"a letter in a slice's Bishop row",
         [&] {
             std::string text = good;
             // The search starts at the Bishop heading because the other tables hold the same
             // number. It finds slice 2's fourth value, and the 11 characters put in keep the
             // columns in place.
             const std::size_t at = text.find("2.3000e+001", text.find("Bishop_Method"));
             text.replace(at, 11, "x.3000e+001");
             return text;
         }(),
         kCannotReadResultLine, "x.3000e+001"},
        {"a Janbu row numbered as another slice's",
         [&] {
             std::string text = good;
             // The line break in the pattern ties the match to the start of a row, so it is the
             // slice number that changes and not a digit inside a value.
             const std::size_t at = text.find("\n  2", text.find("Janbu_Method"));
             text.replace(at, 4, "\n  3");
             return text;
         }(),
         kCannotReadResultLine, "  3 "},
        {"two slices' geometry rows swapped", ForceFile("  3  7.0 11.0 8.0 8.0 12.0 9.0 3.0"),
         kCannotReadResultLine, "  3  7.0 11.0 8.0 8.0 12.0 9.0 3.0"},
        {"a table without its rule", good.substr(0, good.find("Ordinary")) + "Ordinary_Method_Fm=  0.953\r\n",
         kCannotReadResultLine, ""},
        {"an Ordinary row of three values",
         [&] {
             std::string text = good + nodes(2, "");
             // The whole row is replaced up to its line end, leaving three values where the table
             // has four. The missing one must not be taken from the row below.
             const std::size_t at = text.find("  2", text.find("Ordinary_Method"));
             text.replace(at, text.find("\r\n", at) - at, "  2  1.0 2.0 3.0");
             return text;
         }(),
         kCannotReadResultLine, "  2  1.0 2.0 3.0"},
        // The last field of a row read up to a letter in it: "0.x745" gave 0.
        {"a letter inside a Janbu row's last value",
         [&] {
             std::string text = good;
             const std::size_t row = text.find("\n  2", text.find("Janbu_Method"));
             // The last value of a row takes up the 11 characters before the line end, and the
             // replacement is as long, so nothing but the value itself changes.
             const std::size_t end = text.find("\r\n", row + 1);
             text.replace(end - 11, 11, "     0.x745");
             return text;
         }(),
         kCannotReadResultLine, "0.x745"},
        {"a letter after a node's pressure", good + nodes(2, "    1 0\r\n    2 1.5x\r\n"),
         kCannotReadResultLine, "    2 1.5x"},
        {"a weight that is no number",
         [&] {
             std::string text = good;
             // Starting 600 characters before the Ordinary heading lands in the first table
             // without a heading, beyond its slice 1 row. The next 1.0000e+001 is then slice 1's
             // first value in the second table. The distance depends on the length of these
             // tables: change them and it must be worked out again.
             const std::size_t at = text.find("1.0000e+001", text.find("Ordinary_Method") - 600);
             text.replace(at, 11, "        inf");
             return text;
         }(),
         kCannotReadResultLine, "inf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(read(c.text), 0);
        EXPECT_EQ(failure_.message, c.message);
        EXPECT_NE(failure_.line.find(c.line), std::string::npos) << failure_.line;
    }
}

TEST(ResultFileNames, TheExtensionFollowsTheLastDotOfTheFileNameNeverOfAFolder) {
    EXPECT_EQ(SlopeResultFilePath("/p/dam.brv", kFactorFileExtension), "/p/dam.FAC");
    // The one dot here is in the folder's name. Cutting at the last dot of the whole path would
    // give "/p.FRC"; instead the extension is added to the name that has none.
    EXPECT_EQ(SlopeResultFilePath("/p.v2/dam", kSliceForceFileExtension), "/p.v2/dam.FRC");
    EXPECT_EQ(SlopeResultFilePath("/p/dam.old.brv", kFactorFileExtension), "/p/dam.old.FAC");
}

// The zero-pressure line is traced over the mesh of another product's pore pressures, and only for data
// files from version 3.0 on.
TEST(ZeroPressureLine, IsTracedForMeshPressuresOfVersionThreeOn) {
    const struct {
        float version;
        PorePressureOption option;
        bool traced;
    } cases[] = {
        {4.23f, PorePressureOption::SeepageHeads, true},
        {3.0f, PorePressureOption::StressPressures, true},
        {2.99f, PorePressureOption::SeepageHeads, false},
        {2.0f, PorePressureOption::StressPressures, false},
        {4.23f, PorePressureOption::PiezometricLines, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.version << " " << static_cast<int>(c.option));
        // The problem is otherwise empty, so the answer rests on the version and the pore pressure
        // option. The pair 3.0 and 2.99 fixes the limit, with 3.0 itself included.
        SlopeResultProblem problem;
        problem.version = c.version;
        problem.data.settings.poreOption = c.option;
        EXPECT_EQ(TracesZeroPressureLine(problem), c.traced);
    }
}

// A search whose least factor is a code found no critical surface: its slice-force file stays empty, and
// says so.
TEST_F(ResultFilesTest, AnEmptySliceForceFileBesideNoComputedMinimumTellsThatNoneWasComputed) {
    const std::string data = Write("slope.brv",
                                   " FILEINFO\r\n BRAVIK 4.23\r\n ANALYSIS\r\n 1 1 1 9.81 0 0\r\n GRID\r\n"
                                   " 0 0 0 1 0 0 0 0 0\r\n RADIUS\r\n 0 0 0 0 1 0 0\r\n");
    std::string factors = BishopFile({999, 999, 999, 999});
    // The first match is the Bishop summary, as the Ordinary one holds 1.100. The rows alone are
    // not enough: with 1.000 left in the summary, the empty slice-force file would count as
    // unreadable. Both texts are 15 characters long, so the line keeps its columns.
    const std::size_t at = factors.find("     1.000=F.S.");
    ASSERT_NE(at, std::string::npos);
    factors.replace(at, 15, "   999.000=F.S.");
    Write("slope.fac", factors);
    Write("slope.frc", "");
    SlopeResultProblem problem;
    ResultLoadOutcome outcome;
    // The load still succeeds: the state of the slice-force file is told in its own fields of the
    // outcome and does not undo the factor results.
    ASSERT_EQ(LoadSlopeResultProblem(problem, data, outcome), 1) << outcome.failure.line;
    EXPECT_TRUE(outcome.forcesEmpty);
    EXPECT_FALSE(outcome.forcesUnreadable);
    EXPECT_EQ(outcome.forcesFailure.message, kNoMinimumComputed);
}

TEST_F(ResultFilesTest, AProblemLoadsItsResultsUnderTheNamesTheSolverWritesAndRefusesAnotherGrid) {
    const std::string data = Write("slope.brv",
                                   " FILEINFO\r\n BRAVIK 4.23\r\n ANALYSIS\r\n 1 1 1 9.81 0 0\r\n GRID\r\n"
                                   " 0 0 0 1 0 0 0 0 0\r\n RADIUS\r\n 0 0 0 0 1 0 0\r\n");
    // The result files are written here with small-letter extensions, while SlopeResultFilePath
    // gives capitals, so the load has to find this spelling as well.
    Write("slope.fac", BishopFile({1.5f, 1.2f, 1.0f, 1.4f}));
    Write("slope.frc", "");
    SlopeResultProblem problem;
    ResultLoadOutcome outcome;
    ASSERT_EQ(LoadSlopeResultProblem(problem, data, outcome), 1)
        << static_cast<int>(outcome.failedAt) << " " << outcome.failure.line;
    // Beside the minimum of the factor file an empty slice-force file has lost the critical surface's
    // slices: it is named as unreadable, not taken for a search that found no minimum.
    EXPECT_FALSE(outcome.forcesEmpty);
    EXPECT_TRUE(outcome.forcesUnreadable);
    EXPECT_NE(outcome.forcesPath.find("slope.frc"), std::string::npos) << outcome.forcesPath;
    EXPECT_TRUE(problem.cells.empty());  // one row of centres has no cells
    // The surface shown for the Bishop slot is the critical one named by the summary, not surface
    // 3 with the least factor in the rows.
    EXPECT_EQ(problem.shown[1].number, 1);

    // The grid of the data file has more centres than the factor file.
    Write("slope.brv",
          " FILEINFO\r\n BRAVIK 4.23\r\n ANALYSIS\r\n 1 1 1 9.81 0 0\r\n GRID\r\n"
          " 0 0 0 1 1 0 0 0 0\r\n RADIUS\r\n 0 0 0 0 1 0 0\r\n");
    // The same problem is loaded again on purpose. The grid now asks for 2 × 2 centres and the
    // factor file has two, and the refusal must also leave none of the four surfaces of the first
    // load behind.
    EXPECT_EQ(LoadSlopeResultProblem(problem, data, outcome), 0);
    EXPECT_EQ(outcome.failedAt, ResultLoadStage::FactorFile);
    EXPECT_NE(outcome.failure.line.find("2 x 2"), std::string::npos) << outcome.failure.line;
    EXPECT_TRUE(problem.surfaces.surfaces.empty());
}

}  // namespace
}  // namespace vh::slope
