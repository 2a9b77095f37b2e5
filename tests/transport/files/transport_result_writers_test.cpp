// Each transport result file written whole by its writer, put on disk and read back through the display's
// readers into the values it was written from; the flux and particle files also byte for byte against
// files written by hand after the layouts; and a disk that fills part-way fails every writer.
#include "transport/files/transport_result_writers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/base/number_parse.h"
#include "testsupport/test_folder.h"
#include "testsupport/whole_file.h"

using namespace vh::transport;

namespace written_files {

// Keeps all that a writer sends in memory, with the line ends the readers expect, so the text can
// be compared byte for byte and then put on disk. It accepts every line and only adds to its text,
// so each file written needs a sink of its own.
class FileText : public ResultLineSink {
  public:
    bool Line(std::string_view line) override {
        text_.append(line).append("\r\n");
        return true;
    }
    std::string text_;
};

// Stands for a disk with room for a given number of lines, so a test can choose the line at which
// writing starts to fail.
class FullDisk : public ResultLineSink {
  public:
    explicit FullDisk(int lines) : left_(lines) {}
    // The count is tested before it drops: with 3, the first three lines are accepted and the
    // fourth is refused. It goes on below zero, so once refused, every later line is refused too.
    bool Line(std::string_view) override { return left_-- > 0; }

  private:
    int left_;
};

std::string Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

// Fills what every kind of file has in its head. The masses and the particle count are left as the
// type sets them, and a test whose file states them must set them itself.
TransportResultHeader Header(int step, double time) {
    TransportResultHeader header;
    header.title = "Plume below a pond";
    header.comments = "";
    header.savedDate = "26/12/16";
    header.savedTime = "08:00:00";
    header.step = step;
    header.elapsedTime = time;
    return header;
}

// The five arrays run side by side, index 0 holding node 1. Each has three entries, which is also
// the node count the test gives the reader.
const float kConcentration[] = {0.5f, -1.234567e-3f, 1.0f};
const float kMassFlux[] = {0.0f, 0.02f, 0.0f};
const float kSumMass[] = {0.0f, 0.4f, 0.0f};
const float kHead[] = {12.0f, 10.0f, 11.5f};
const float kWaterFlux[] = {0.0f, 0.03f, -0.125f};

// Two elements, of 1 and 4 points; each point's reals numbered after the element and point.
int Points(int e, TransportPointRow* rows) {
    // The caller's buffer must have room for four rows. The count returned tells the writer how
    // many of them to use.
    const int count = e == 0 ? 1 : 4;
    for (int g = 0; g < count; ++g) {
        rows[g].element = e + 1;
        rows[g].point = g + 1;
        // For element 2, point 3 and k = 3 this gives 1.0 + 0.75 - 0.003 = 1.747. Neighbouring
        // columns differ by 0.001, far more than the tolerance the values are compared with, so
        // swapped columns or points cannot pass.
        for (int k = 0; k < 6; ++k) rows[g].reals[k] = (e + 1) * 0.5 + (g + 1) * 0.25 - k * 1e-3;
    }
    return count;
}

// The path through most tests is the same: a writer fills a FileText, Put stores its bytes, and
// the reader must return the values the writer was given.
class TransportResultWriters : public ::testing::Test {
  protected:
    void SetUp() override {
        // Set before any number is written or parsed, since the expected texts are compared to the
        // byte and depend on how numbers are formatted.
        vh::UseCNumberFormat();
        folder_ = vh::test::MakeTestFolder("transport_writers_");
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }
    // The readers take a path, so text held in memory has to go through a real file first.
    std::string Put(const std::string& name, const std::string& bytes) {
        const std::string path = folder_ + "/" + name;
        vh::test::WriteWholeFile(path, bytes);
        return path;
    }
    std::string folder_;
};

TEST_F(TransportResultWriters, AConcentrationFileIsReadBackIntoTheNodesItWasWrittenFrom) {
    FileText out;
    ASSERT_TRUE(WriteTransportConcentrationFile(out, Header(10, 100.0),
                                                {kConcentration, kMassFlux, kSumMass, kHead, kWaterFlux}));
    TransportConcentrationValues values;
    std::string failed;
    ASSERT_EQ(ReadTransportConcentrationFile(Put("a.c10", out.text_), 3, values, failed),
              vh::framework::ResultFileRead::Read)
        << failed;
    EXPECT_FLOAT_EQ(values.elapsedTime, 100.0f);
    for (int i = 0; i < 3; ++i) {
        const auto& n = values.nodes[static_cast<std::size_t>(i)];
        EXPECT_FLOAT_EQ(n[kColumnConcentration], kConcentration[i]) << i;
        EXPECT_FLOAT_EQ(n[kColumnMassFlux], kMassFlux[i]) << i;
        EXPECT_FLOAT_EQ(n[kColumnSumMass], kSumMass[i]) << i;
        EXPECT_FLOAT_EQ(n[kColumnTotalHead], kHead[i]) << i;
        EXPECT_FLOAT_EQ(n[kColumnWaterFlux], kWaterFlux[i]) << i;
        // Unlike a row that stops after its concentration, a written row has all five columns, so
        // every node must come back whole.
        EXPECT_TRUE(values.whole[static_cast<std::size_t>(i)]) << i;
    }
}

// One source of rows serves all four kinds; they differ in how many reals a row holds, four or
// six, and in what the head states.
TEST_F(TransportResultWriters, EveryPointFileIsReadBackRowByRowWithItsHead) {
    struct Case {
        TransportResultKind kind;
        int reals;
    };
    const Case cases[] = {{TransportResultKind::PecletCourant, 4},
                          {TransportResultKind::Dispersion, 6},
                          {TransportResultKind::Mass, 6},
                          {TransportResultKind::ParticleProperty, 4}};
    for (const Case& c : cases) {
        // Names the kind in each failure message, as the checks below are the same for all four.
        SCOPED_TRACE(TransportResultLetter(c.kind));
        TransportResultHeader header = Header(123, 2.5e3);
        header.fluidMass = 2.5;
        header.solidMass = 0.125;
        header.particleCount = 3;
        FileText out;
        // The writer calls Points once for each of the two elements, so the file holds 1 + 4 = 5
        // rows.
        ASSERT_TRUE(WriteTransportPointFile(out, header, c.kind, 2, Points));
        TransportResultInput in;
        TransportFileHead head;
        std::string failed;
        const std::string name = std::string("a.") + TransportResultLetter(c.kind) + "123";
        ASSERT_EQ(OpenTransportResultFile(in, Put(name, out.text_), c.kind, head, failed),
                  vh::framework::ResultFileRead::Read)
            << failed;
        EXPECT_EQ(head.step.step, 123);
        EXPECT_DOUBLE_EQ(head.step.elapsedTime, 2.5e3);
        if (c.kind == TransportResultKind::Mass) {
            EXPECT_DOUBLE_EQ(head.fluidMass, 2.5);
            EXPECT_DOUBLE_EQ(head.solidMass, 0.125);
        }
        TransportPointRow expected[kMaxTransportElementPoints];
        for (int e = 0; e < 2; ++e) {
            // Points depends on its arguments alone, so calling it again gives the very rows the
            // writer received.
            const int count = Points(e, expected);
            for (int g = 0; g < count; ++g) {
                TransportPointRow row;
                ASSERT_EQ(NextTransportPointRow(in, c.kind, row, c.reals), 1) << in.Line();
                EXPECT_EQ(row.element, e + 1);
                EXPECT_EQ(row.point, g + 1);
                // The mass file's total is the fluid and solid masses' sum, whatever the row held.
                for (int k = 0; k < c.reals; ++k) {
                    // For element 1, point 1 the source holds 0.749 in this column, but the file
                    // must state 0.748 + 0.747 = 1.495. A writer copying the column through would
                    // fail here.
                    const double want = c.kind == TransportResultKind::Mass && k == 1
                                            ? expected[g].reals[2] + expected[g].reals[3]
                                            : expected[g].reals[k];
                    // The tolerance is relative, since the file keeps a limited number of digits.
                    // It would be zero for a wanted value of zero, so Points must not produce one.
                    EXPECT_NEAR(row.reals[k], want, 1e-6 * std::abs(want)) << e << ' ' << g << ' ' << k;
                }
            }
        }
        TransportPointRow row;
        // All five rows are read; anything but 0 here would mean that the writer left an extra or
        // broken row at the end.
        EXPECT_EQ(NextTransportPointRow(in, c.kind, row, c.reals), 0);
    }
}

TEST_F(TransportResultWriters, TheFluxFileIsWrittenAsTheLayoutHasItAndReadBack) {
    std::vector<TransportSectionSums> sections(2);
    // The four sums are the advective, dispersive, stored and decayed parts. The total is not
    // given: the writer adds it up, 4 + 2 + 0.5 + 0.5 = 7.
    sections[0].sums = {4.0, 2.0, 0.5, 0.5};
    // One crossing, at element 3, gives the single row under the second rule. Section 2 has none
    // and so appears in the summary only.
    sections[0].crossings = {{3, {4.0, 2.0, 0.5, 0.5}}};
    // Drawn against the flow: the summary states what passes, every part negated.
    sections[1].sums = {-2.0, 1.0, 0.0, 0.0};
    FileText out;
    ASSERT_TRUE(WriteTransportFluxFile(out, Header(7, 100.0), sections));
    const std::string expected = Lines(
        {"Plume below a pond", "", "26/12/16", "08:00:00", "7   +1.0000E+002 = Step Number, Elapsed time",
         "  ", "Flux Summary Data:   Total       Advection    Dispersion      Stored        Decayed",
         std::string(85, '='), "  ",
         "Section     1 :   7.0000E+000   4.0000E+000   2.0000E+000   5.0000E-001   5.0000E-001", "  ",
         "Section     2 :   1.0000E+000   2.0000E+000  -1.0000E+000  -0.0000E+000  -0.0000E+000", "  ",
         "Section  Element     Total       Advection    Dispersion      Stored        Decayed",
         std::string(85, '='),
         "   1        3     7.0000E+000   4.0000E+000   2.0000E+000   5.0000E-001   5.0000E-001 "});
    EXPECT_EQ(out.text_, expected);
    std::vector<TransportSectionFluxes> fluxes;
    std::string failed;
    ASSERT_EQ(ReadTransportFluxFile(Put("a.q07", out.text_), 2, fluxes, failed),
              vh::framework::ResultFileRead::Read)
        << failed;
    EXPECT_FLOAT_EQ(fluxes[0][0], 7.0f);
    EXPECT_FLOAT_EQ(fluxes[1][1], 2.0f);
}

TEST_F(TransportResultWriters, AParticleFileNumbersEachPathsPointsAndSkipsAParticleWithoutThem) {
    std::vector<std::vector<TransportParticleRow>> paths(3);
    // The rows' own numbers and speed are not what the file states.
    paths[0] = {{9, 9, 9, 1.0, 2.0, 4, 0.0, 0.0, 7.0}, {9, 9, 9, 4.0, 6.0, 5, 10.0, 5.0, 7.0}};
    // Index 1 stays empty, and this path must still be numbered 3 in the file. Its speed is 1 /
    // 30, written as 3.3333E-002.
    paths[2] = {{0, 0, 0, 7.0, 8.0, 0, 30.0, 1.0, 0.0}};
    TransportResultHeader header = Header(3, 30.0);
    // The step line states this count, and the reader compares it with the number of particles it
    // is asked for.
    header.particleCount = 3;
    FileText out;
    ASSERT_TRUE(WriteTransportParticleFile(out, header, paths));
    const std::string expected = Lines(
        {"Plume below a pond", "", "26/12/16", "08:00:00",
         "3   +3.0000E+001 3 = Step #, Elapsed time, # of Particles", "   ",
         "Particle  Point/Total  Coord_X       Coord_Y     Element  Elapsed_Time  Distance      Ave_Speed",
         std::string(97, '='),
         "    1       1     2   +1.0000E+000  +2.0000E+000     4   +0.0000E+000  +0.0000E+000  "
         "+0.0000E+000",
         "    1       2     2   +4.0000E+000  +6.0000E+000     5   +1.0000E+001  +5.0000E+000  "
         "+5.0000E-001",
         "    3       1     1   +7.0000E+000  +8.0000E+000     0   +3.0000E+001  +1.0000E+000  "
         "+3.3333E-002"});
    EXPECT_EQ(out.text_, expected);
    // A run's paths always hold the point a particle stood at: a file without a particle's block is one
    // that lost it, and the display refuses it; with a block for every particle it reads back.
    TransportParticleStep step;
    std::string failed;
    EXPECT_EQ(ReadTransportParticleFile(Put("a.p03", out.text_), 3, step, failed),
              vh::framework::ResultFileRead::Malformed);
    paths[1] = {{0, 0, 0, 5.0, 5.0, 2, 30.0, 0.0, 0.0}};
    // A new sink, because out still holds the first file and would put the second one after it.
    FileText whole;
    ASSERT_TRUE(WriteTransportParticleFile(whole, header, paths));
    ASSERT_EQ(ReadTransportParticleFile(Put("b.p03", whole.text_), 3, step, failed),
              vh::framework::ResultFileRead::Read)
        << failed;
    ASSERT_EQ(step.paths.size(), 3u);
    EXPECT_EQ(step.paths[0].size(), 2u);
    ASSERT_EQ(step.paths[1].size(), 1u);
    ASSERT_EQ(step.paths[2].size(), 1u);
    EXPECT_FLOAT_EQ(step.paths[2][0].x, 7.0f);
}

TEST_F(TransportResultWriters, ADiskThatFillsPartWayFailsEveryWriter) {
    // Small inputs that still need more than nine lines from each writer, so that even the largest
    // limit below runs out before the file is done.
    std::vector<TransportSectionSums> sections(1);
    sections[0].crossings = {{1, {}}};
    std::vector<std::vector<TransportParticleRow>> paths = {{{}, {}}};
    // 0 refuses the very first line and 3 stops inside the title. 8 and 9 let the head or most of
    // it through: the particle file is 8 lines of head and 2 rows, so with 9 only its last row is
    // refused, and that must still fail the writer.
    for (int lines : {0, 3, 8, 9}) {
        SCOPED_TRACE(lines);
        // One sink for each writer, as a shared one would be used up by the first and would fail
        // the others at once.
        FullDisk a(lines), b(lines), c(lines), d(lines);
        EXPECT_FALSE(WriteTransportConcentrationFile(
            a, Header(1, 1.0), {kConcentration, kMassFlux, kSumMass, kHead, kWaterFlux}));
        EXPECT_FALSE(WriteTransportPointFile(b, Header(1, 1.0), TransportResultKind::Dispersion, 2, Points));
        EXPECT_FALSE(WriteTransportFluxFile(c, Header(1, 1.0), sections));
        EXPECT_FALSE(WriteTransportParticleFile(d, Header(1, 1.0), paths));
    }
    // A source that ends the writing, and a kind that is no point file.
    FileText out;
    // FileText never refuses a line, so the false can only come from the source's negative count.
    EXPECT_FALSE(WriteTransportPointFile(out, Header(1, 1.0), TransportResultKind::Mass, 1,
                                         [](int, TransportPointRow*) { return -1; }));
    // Here the source is a good one and the sink accepts everything; the kind alone must make the
    // writer fail, since a concentration file has rows by node and not by element and point.
    EXPECT_FALSE(WriteTransportPointFile(out, Header(1, 1.0), TransportResultKind::Concentration, 2, Points));
}

}  // namespace written_files
