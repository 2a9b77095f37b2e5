// Each result layout written through its writer and read back through the display's reader, and the
// malformed files the readers refuse with the line that failed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/number_parse.h"
#include "seepage/files/result_file_layouts.h"
#include "seepage/files/result_file_readers.h"
#include "testsupport/test_folder.h"
#include "testsupport/whole_file.h"

using namespace vh::seepage;

namespace {

// Writes seepage result files in memory, saves them to a test folder and reads them back, then
// feeds the readers damaged files typed by hand. The result writers send their lines to this sink,
// which copies each one and ends it with CR LF; the fixture puts the collected text on disk and
// returns the path for a reader to open. The writers need an order: the head of the file first,
// then the rows, and for flux files the section summaries before the element titles and rows. The
// readers report how the reading went, and for a malformed file they also give the line that
// failed.
class TextSink : public ResultLineSink {
  public:
    bool Line(std::string_view text) override {
        text_.append(text).append("\r\n");
        return true;
    }
    const std::string& Text() const { return text_; }

  private:
    std::string text_;
};

// The head shared by the files made through the writers. Its elapsed time of 86400 prints as
// +8.6400E+004 without loss, so the tests can compare it exactly after reading.
SeepageResultHeader StepHeader() {
    SeepageResultHeader header;
    header.title = "Earth dam";
    header.comments = "Toe drain";
    header.savedDate = "12/14/2026";
    header.savedTime = "18:40:00";
    header.step = 3;
    header.elapsedTime = 86400.0;
    return header;
}

class ResultFilesRoundTrip : public ::testing::Test {
  protected:
    void SetUp() override {
        // Set before a test writes or reads anything, since the expected texts and the files typed
        // by hand use a point as the decimal sign.
        vh::UseCNumberFormat();
        folder_ = vh::test::MakeTestFolder("seepage_files_");
    }
    // The case tables write under one name again and again, so each call has to replace the whole
    // earlier file.
    std::string Write(const std::string& name, const std::string& bytes) {
        const std::string path = folder_ + "/" + name;
        vh::test::WriteWholeFile(path, bytes);
        return path;
    }
    std::string folder_;
};

// Nodes are numbered from 1 in the order of the vectors, and fluxes must be at least as long as
// heads. Each row gets 0.5 as its Sum_Volume. The sink copies the text at once, so one row buffer
// serves all nodes.
std::string HeadFile(const std::vector<float>& heads, const std::vector<float>& fluxes) {
    TextSink sink;
    EXPECT_TRUE(WriteSeepageResultHead(sink, StepHeader(), SeepageResultKind::Head));
    vh::FixedRow row;
    for (std::size_t i = 0; i < heads.size(); ++i) {
        sink.Line(SeepageHeadRow(row, static_cast<int>(i + 1), heads[i], fluxes[i], 0.5));
    }
    return sink.Text();
}

TEST_F(ResultFilesRoundTrip, HeadFileGivesBackTimeHeadsAndFluxesPerNode) {
    const std::vector<float> heads = {12.5f, -3.25f, 1e-7f, 1234567.0f};
    const std::vector<float> fluxes = {0.125f, 0.0f, -2.5e-5f, 7.0f};
    const std::string text = HeadFile(heads, fluxes);
    EXPECT_NE(text.find("3   +8.6400E+004  = Step Number, Elapsed time\r\n   \r\n"
                        "Node#  Head           Flux(Q)        Sum_Volume\r\n" +
                        std::string(50, '=') + "\r\n    1 +1.250000E+001 +1.250000E-001 +5.000000E-001 \r\n"),
              std::string::npos)
        << text;
    SeepageHeadValues values;
    std::string failed;
    ASSERT_EQ(ReadSeepageHeadFile(Write("dam.h03", text), 4, values, failed), ResultFileRead::Read) << failed;
    EXPECT_EQ(values.elapsedTime, 86400.0f);
    // Rows carry seven significant digits, just enough for 1234567, so the values are compared
    // with float tolerance instead of exactly.
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(values.heads[i], heads[i]);
        EXPECT_FLOAT_EQ(values.fluxes[i], fluxes[i]);
    }
}

// Velocity and material files share one row shape: element, point and four values. The input is
// read in file order, first the step line, then everything through the rule, then row by row.
// Element 2, point 3 comes back as 1, -3, 3e-9 and 0.375. After the eight rows the next call
// returns 0, which marks a proper end, not an error.
TEST_F(ResultFilesRoundTrip, GaussPointRowsOfVelocityAndMaterialFilesReadBackInOrder) {
    for (const SeepageResultKind kind : {SeepageResultKind::Velocity, SeepageResultKind::Material}) {
        TextSink sink;
        ASSERT_TRUE(WriteSeepageResultHead(sink, StepHeader(), kind));
        vh::FixedRow row;
        for (int e = 1; e <= 2; ++e) {
            for (int g = 1; g <= 4; ++g)
                sink.Line(SeepageGaussPointRow(row, e, g, e * 0.5, -g, 1e-9 * g, 0.375));
        }
        SeepageResultInput in;
        ASSERT_TRUE(in.Open(Write("dam.x03", sink.Text())));
        float time = 0;
        ASSERT_TRUE(in.ReadStepLine(time));
        EXPECT_EQ(time, 86400.0f);
        ASSERT_TRUE(in.SkipThroughRule());
        SeepageGaussPointValues read;
        for (int e = 1; e <= 2; ++e) {
            for (int g = 1; g <= 4; ++g) {
                ASSERT_EQ(NextSeepageGaussPointRow(in, read), 1) << in.Line();
                EXPECT_EQ(read.element, e);
                EXPECT_EQ(read.point, g);
                EXPECT_FLOAT_EQ(read.values[0], e * 0.5f);
                EXPECT_FLOAT_EQ(read.values[1], -g);
                EXPECT_FLOAT_EQ(read.values[2], 1e-9f * g);
                EXPECT_FLOAT_EQ(read.values[3], 0.375f);
            }
        }
        EXPECT_EQ(NextSeepageGaussPointRow(in, read), 0);
    }
}

// A section's total is the sum of its three parts: 0.75 + 0.125 + 0 = 0.875 for section 1. Section
// 2 adds up to -2 + 0.5 + 0.25 = -1.25, so its summary turns all signs round and prints 1.25 with
// the parts 2, -0.5 and -0.25.
TEST_F(ResultFilesRoundTrip, FluxFileGivesEachSectionTheAmountPassingIt) {
    TextSink sink;
    ASSERT_TRUE(WriteSeepageResultHead(sink, StepHeader(), SeepageResultKind::Flux));
    ASSERT_TRUE(WriteSeepageFluxSummary(sink, 1, 0.75f, 0.125f, 0.0f));
    ASSERT_TRUE(WriteSeepageFluxSummary(sink, 2, -2.0f, 0.5f, 0.25f));  // drawn against the flow
    ASSERT_TRUE(WriteSeepageFluxElementTitles(sink));
    vh::FixedRow row;
    sink.Line(SeepageFluxElementRow(row, 1, 7, 0.75f, 0.125f, 0.0f));
    sink.Line(SeepageFluxElementRow(row, 2, 9, -2.0f, 0.5f, 0.25f));
    EXPECT_NE(sink.Text().find("Section     2 :   1.2500E+000   2.0000E+000  -5.0000E-001  -2.5000E-001\r\n"),
              std::string::npos)
        << sink.Text();
    // The size of the vector tells the reader how many sections to expect. The -1 makes an entry
    // that was left unfilled stand out.
    std::vector<float> totals(2, -1.0f);
    std::string failed;
    ASSERT_EQ(ReadSeepageFluxTotals(Write("dam.f03", sink.Text()), totals, failed), ResultFileRead::Read)
        << failed;
    EXPECT_FLOAT_EQ(totals[0], 0.875f);
    EXPECT_FLOAT_EQ(totals[1], 1.25f);
}

// A flux file of two sections damaged in each way that would otherwise show a total that is not the
// section's: each is refused with the line where the damage shows.
TEST_F(ResultFilesRoundTrip, FluxFileThatDoesNotGiveEachSectionItsOwnTotalIsRefused) {
    const std::string top =
        "t\r\nc\r\nd\r\ntm\r\n3   +1.0000E+000  = Step Number, Elapsed time\r\n  \r\n"
        "Flux Summary Data:   Total       Seepage       Storage       Gravity\r\n===\r\n  \r\n";
    const std::string one = "Section     1 :   1.5000E+000 1 0 0\r\n  \r\n";
    const std::string two = "Section     2 :   2.5000E+000 2 0 0\r\n  \r\n";
    const std::string rows =
        "Section  Element     Total       Seepage       Storage       Gravity\r\n===\r\n"
        "   1        7    +1.5000E+000\r\n   2        9    +2.5000E+000\r\n";
    struct Case {
        const char* what;
        std::string bytes;
        const char* failedLine;
    };
    // A missing section shows only when the summaries are over, so that case names the rule under
    // the element titles, while a repeated or unknown number is refused on its own line. 1e39 is a
    // valid number but exceeds the float range of about 3.4e38. The last case has the same three
    // fields as the accepted rows and lacks only the closing line break.
    const Case cases[] = {
        {"section 2 missing", top + one + rows, "==="},
        {"section 1 twice", top + one + one + two + rows, "Section     1 :   1.5000E+000 1 0 0"},
        {"a section of another problem", top + one + two + "Section     3 :   1.0E+000 1 0 0\r\n" + rows,
         "Section     3 :   1.0E+000 1 0 0"},
        {"section 0", top + "Section     0 :   1.0E+000 1 0 0\r\n" + one + two + rows,
         "Section     0 :   1.0E+000 1 0 0"},
        {"a total that is no number", top + one + "Section     2 :   nan 1 0 0\r\n" + rows,
         "Section     2 :   nan 1 0 0"},
        {"an infinite total", top + one + "Section     2 :   1e39 1 0 0\r\n" + rows,
         "Section     2 :   1e39 1 0 0"},
        {"a line that names no section", top + one + "garbage\r\n" + two + rows, "garbage"},
        {"cut before the element rows' rule", top + one + two + "Section  Element", "Section  Element"},
        {"cut inside the last element row", top + one + two + rows + "   2        9    +2.5",
         "   2        9    +2.5"},
    };
    for (const Case& c : cases) {
        std::vector<float> totals(2, -1.0f);
        std::string failed;
        EXPECT_EQ(ReadSeepageFluxTotals(Write("bad.f03", c.bytes), totals, failed), ResultFileRead::Malformed)
            << c.what;
        EXPECT_EQ(failed, c.failedLine) << c.what;
    }
    // The same summaries in another order, each followed by its blank line, give each its own total.
    std::vector<float> totals(2, -1.0f);
    std::string failed;
    ASSERT_EQ(ReadSeepageFluxTotals(Write("moved.f03", top + two + one + rows), totals, failed),
              ResultFileRead::Read)
        << failed;
    EXPECT_EQ(totals, (std::vector<float>{1.5f, 2.5f}));
}

// A head file down to its rule, to which the cases add their rows. The rule is three characters
// long where the writer makes fifty, so a reader must not depend on its length.
const char kHeadTop[] =
    "t\r\nc\r\nd\r\ntm\r\n1   +1.0000E+000  = Step Number, Elapsed time\r\n   \r\n"
    "Node#  Head           Flux(Q)        Sum_Volume\r\n===\r\n";

// Each file names a node outside the two-node table, names one twice, leaves one out, leaves a row short,
// holds a value that is no finite number, is of another kind or ends early: refused with the line that
// failed, never taken as an index nor as heads of 0.
TEST_F(ResultFilesRoundTrip, MalformedHeadFilesAreRefusedWithTheirLine) {
    struct Case {
        const char* name;
        std::string top;
        std::string rows;
        std::string failedLine;
    };
    // Only the column titles differ from a head file. The rows used with it would pass as nodes 1
    // and 2 with head 1 and flux 1, so the titles are what gives the file away, and the title line
    // is the one reported.
    const std::string velocityTop =
        "t\r\nc\r\nd\r\ntm\r\n1   +1.0000E+000  = Step Number, Elapsed time\r\n   \r\n"
        "Elem# Pnt#  Velocity X     Velocity Y     Gradient X     Gradient Y \r\n===\r\n";
    // The reader is told to expect two nodes. A node that is absent shows only at the end of the
    // file, so those cases name the last line read; a bad number, value or repeated node is named
    // where it stands. The nan elapsed time is refused at the step line, before any row is
    // reached.
    const Case cases[] = {
        {"negative node", kHeadTop, "   -1 +1.0E+000 +0.0E+000\r\n", "   -1 +1.0E+000 +0.0E+000"},
        {"node zero", kHeadTop, "    0 +1.0E+000 +0.0E+000\r\n", "    0 +1.0E+000 +0.0E+000"},
        {"node past the table", kHeadTop, "    1 1 0\r\n    3 1 0\r\n", "    3 1 0"},
        {"flux missing", kHeadTop, "    1 +1.0E+000\r\n", "    1 +1.0E+000"},
        {"ends before the last node", kHeadTop, "    1 1 0\r\n", "    1 1 0"},
        {"a row deleted", kHeadTop, "    2 1 0\r\n", "    2 1 0"},
        {"a node twice", kHeadTop, "    2 1 0\r\n    2 1 0\r\n    1 1 0\r\n", "    2 1 0"},
        {"head nan", kHeadTop, "    1 nan 0\r\n    2 1 0\r\n", "    1 nan 0"},
        {"head infinite", kHeadTop, "    1 1 0\r\n    2 -inf 0\r\n", "    2 -inf 0"},
        {"head beyond single precision", kHeadTop, "    1 1e39 0\r\n    2 1 0\r\n", "    1 1e39 0"},
        {"flux nan", kHeadTop, "    1 1 nan\r\n    2 1 0\r\n", "    1 1 nan"},
        {"elapsed time nan", "t\r\nc\r\nd\r\ntm\r\n1 nan\r\n   \r\nNode#  Head  Flux(Q)\r\n===\r\n",
         "    1 1 0\r\n    2 1 0\r\n", "1 nan"},
        {"a velocity file", velocityTop, "    1    1 1 0 0 0\r\n    2    1 1 0 0 0\r\n",
         "Elem# Pnt#  Velocity X     Velocity Y     Gradient X     Gradient Y "},
    };
    for (const Case& c : cases) {
        SeepageHeadValues values;
        std::string failed;
        EXPECT_EQ(ReadSeepageHeadFile(Write("bad.h01", c.top + c.rows), 2, values, failed),
                  ResultFileRead::Malformed)
            << c.name;
        EXPECT_EQ(failed, c.failedLine) << c.name;
    }
    SeepageHeadValues values;
    std::string failed;
    // This file stops before its step line and counts as malformed. A path with no file behind it
    // gives CannotOpen, a separate result.
    EXPECT_EQ(ReadSeepageHeadFile(Write("none.h01", "t\r\nc\r\n"), 2, values, failed),
              ResultFileRead::Malformed);
    EXPECT_EQ(ReadSeepageHeadFile(folder_ + "/missing.h01", 2, values, failed), ResultFileRead::CannotOpen);
}

// Rows are matched by their node numbers, not by their place: a file whose last row came first gives every
// node its own head.
TEST_F(ResultFilesRoundTrip, HeadRowsInAnotherOrderGiveEachNodeItsOwnHead) {
    SeepageHeadValues values;
    std::string failed;
    // Node 3 comes first in the file, yet its head of 30 ends up at index 2. The rows have no
    // Sum_Volume column, so number, head and flux are enough for a row.
    ASSERT_EQ(ReadSeepageHeadFile(Write("moved.h01", kHeadTop + std::string("    3 30 3\r\n    1 10 1\r\n"
                                                                            "    2 20 2\r\n")),
                                  3, values, failed),
              ResultFileRead::Read)
        << failed;
    EXPECT_EQ(values.heads, (std::vector<float>{10, 20, 30}));
    EXPECT_EQ(values.fluxes, (std::vector<float>{1, 2, 3}));
}

// A summary line with an '=' holds its total from character 28 on; a shorter one is refused instead of
// being read past its end.
TEST_F(ResultFilesRoundTrip, FluxLineWithAnEqualsSignIsReadAtItsColumnOnlyWhenItReachesIt) {
    const std::string top = "t\r\nc\r\nd\r\ntm\r\n1 0\r\n  \r\nFlux\r\n=====\r\n";
    std::vector<float> totals(1, 0.0f);
    std::string failed;
    // The padding zeros carry the number across the column where reading starts. Starting at any
    // of them or at the 2 gives the same 2.5. The short line below has only 11 characters.
    ASSERT_EQ(ReadSeepageFluxTotals(Write("old.f01", top + "Section 1 = x  0000000000002.5\r\n=====\r\n"),
                                    totals, failed),
              ResultFileRead::Read)
        << failed;
    EXPECT_FLOAT_EQ(totals[0], 2.5f);
    EXPECT_EQ(ReadSeepageFluxTotals(Write("short.f01", top + "Section 1 =\r\n=====\r\n"), totals, failed),
              ResultFileRead::Malformed);
    EXPECT_EQ(failed, "Section 1 =");
    // This summary has its total, but the file ends without the rule that closes the summaries, so
    // it is refused as cut off.
    EXPECT_EQ(ReadSeepageFluxTotals(Write("open.f01", top + "Section 1 : 1 2 3 4\r\n"), totals, failed),
              ResultFileRead::Malformed);
}

}  // namespace
