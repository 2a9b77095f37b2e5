// Each thermal result file written whole by its writer and compared with a file written by hand after the
// layout, read back through the readers and written again to the same bytes; the malformed files the
// readers refuse with the line that failed.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/base/number_parse.h"
#include "testsupport/test_folder.h"
#include "testsupport/whole_file.h"
#include "thermal/files/thermal_result_layouts.h"
#include "thermal/files/thermal_result_readers.h"
#include "thermal/files/thermal_result_writers.h"

using namespace vh::thermal;

namespace {

const std::string kFixtures = std::string(VH_FIXTURES) + "/thermal/";

// Step and elapsed time keep their defaults, which suits the hand-written files of step 0; tests
// of a later step set both themselves.
ThermalResultHeader SlabHeader() {
    ThermalResultHeader header;
    header.title = "Slab cooling";
    header.comments = "Two elements";
    header.savedDate = "26/12/14";
    header.savedTime = "10:00:00";
    return header;
}

// The lines as the line writer puts them on disk.
class FileText : public ResultLineSink {
  public:
    // Takes any number of lines. The text is built with CR LF so that it can be compared directly
    // with a file read in binary.
    bool Line(std::string_view line) override {
        text_.append(line).append("\r\n");
        return true;
    }
    void Add(std::string_view line) { Line(line); }
    void Add(const std::vector<std::string>& lines) {
        for (const std::string& line : lines) Line(line);
    }
    const std::string& Text() const { return text_; }

  private:
    std::string text_;
};

// A disk that fills after `lines` lines.
class FullDisk : public ResultLineSink {
  public:
    // With 2 the first and second lines are taken, and the third and all later ones are refused:
    // the count goes on falling below 0 and never recovers.
    explicit FullDisk(int lines) : left_(lines) {}
    bool Line(std::string_view) override { return left_-- > 0; }

  private:
    int left_;
};

class ThermalResultFiles : public ::testing::Test {
  protected:
    // The number format is set before anything is written or parsed, so that the texts do not
    // depend on the locale of the machine running the tests.
    void SetUp() override {
        vh::UseCNumberFormat();
        folder_ = vh::test::MakeTestFolder("thermal_files_");
    }
    // Returns the path, so that a test can hand the call straight to a reader.
    std::string Write(const std::string& name, const std::string& bytes) {
        const std::string path = folder_ + "/" + name;
        vh::test::WriteWholeFile(path, bytes);
        return path;
    }
    std::string folder_;
};

// One value per node, node n at index n - 1. Both arrays have to agree with the hand-written
// slab.t00, as the test of the writers compares every byte.
const float kTemperatures[] = {10, 8, 6, 10, 8, 6};
const float kHeatFluxes[] = {0.25f, 0, -0.25f, 0, 0, 0};

// Element and point count from 1, as in the file. Slots without a value keep what a new row holds.
// The list is not checked against the size of the row, so it must not be longer.
ThermalPointRow PointRow(int e, int p, std::initializer_list<float> values) {
    ThermalPointRow row;
    row.element = e;
    row.point = p;
    int q = 0;
    for (float v : values) row.values[q++] = v;
    return row;
}

// The slab's gradient and material rows: element e (from 0) has four points.
int SlabPointRows(int e, ThermalPointRow* rows, bool material) {
    // Points count from 1 and slots from 0. The values differ between the two elements, so rows
    // given to the wrong element show, and the first row of each kind is checked again by the test
    // that reads the rows back.
    for (int p = 1; p <= 4; ++p) {
        rows[p - 1] =
            material
                ? PointRow(e + 1, p, {9.5f, e == 0 ? 2.0f : 0.5f, 0.01f, e == 0 ? 0.3f : 0.1f, 2.0e6f})
                : PointRow(e + 1, p, {e == 0 ? 1e-3f : 1e-5f, e == 0 && p == 1 ? 0.0f : 2e-4f, 2.0f, 0.0f});
    }
    // The writer learns from this how many of the slots are filled.
    return 4;
}

std::vector<ThermalSectionSums> SlabSections() {
    // The sums have to match their parts by hand, as nothing here adds them up: 0.75 + 0.75 = 1.5
    // in the first section. The second has -0.75 and 0.25, a net of -0.5, which the file shows as
    // 0.5 with the signs of both parts turned.
    std::vector<ThermalSectionSums> sections(2);
    sections[0] = {1.5f, 0.0f, {{1, 0.75f, 0.0f}, {2, 0.75f, 0.0f}}};
    sections[1] = {-0.75f, 0.25f, {{2, -0.75f, 0.25f}}};  // drawn against the heat flow
    return sections;
}

TEST_F(ThermalResultFiles, EveryWriterWritesTheBytesOfItsHandWrittenFile) {
    // The slab has six nodes. The initial file below gets six temperatures of 5 and no heat fluxes
    // at all, which its writer must accept.
    const std::vector<float> temperatures(std::begin(kTemperatures), std::end(kTemperatures));
    const std::vector<float> fluxes(std::begin(kHeatFluxes), std::end(kHeatFluxes));
    FileText t, tin, g, r, j;
    ASSERT_TRUE(WriteThermalTemperatureFile(t, SlabHeader(), temperatures, fluxes));
    ASSERT_TRUE(WriteThermalInitialTemperatureFile(tin, SlabHeader(), std::vector<float>(6, 5.0f), {}));
    // The writer calls the source with the element counted from 0, while the rows themselves carry
    // it counted from 1.
    ASSERT_TRUE(
        WriteThermalPointFile(g, SlabHeader(), ThermalResultKind::Gradient, 2,
                              [](int e, ThermalPointRow* rows) { return SlabPointRows(e, rows, false); }));
    ASSERT_TRUE(
        WriteThermalPointFile(r, SlabHeader(), ThermalResultKind::Material, 2,
                              [](int e, ThermalPointRow* rows) { return SlabPointRows(e, rows, true); }));
    ASSERT_TRUE(WriteThermalFluxFile(j, SlabHeader(), SlabSections()));
    const struct {
        const char* name;
        const FileText& written;
    } files[] = {{"slab.t00", t}, {"slab.tin", tin}, {"slab.g00", g}, {"slab.r00", r}, {"slab.j00", j}};
    // The name is added to the message, since the loop would not otherwise tell which of the five
    // files differs.
    for (const auto& file : files) {
        EXPECT_EQ(file.written.Text(), vh::test::ReadWholeFile(kFixtures + file.name)) << file.name;
    }
}

// What the readers take from a file is all its writer needs to write it again, byte for byte: the display
// and a restart see what the solver wrote.
TEST_F(ThermalResultFiles, WhatTheReadersTakeWritesTheSameFileAgain) {
    // Values that need every digit of the rows, of both signs and far-apart sizes.
    const std::vector<float> temperatures = {-12.3456789f, 1.0e-30f, 3.999999e12f, 0.1f, -0.0f};
    const std::vector<float> fluxes = {1.0f / 3, -2.5e-7f, 0.0f, 7.77777e5f, -1.0e20f};
    ThermalResultHeader header = SlabHeader();
    header.step = 12;
    // A product that is no round number, so that the step line too is tested with a time needing
    // many digits.
    header.elapsedTime = 86400.0f * 1.1f;
    FileText t;
    ASSERT_TRUE(WriteThermalTemperatureFile(t, header, temperatures, fluxes));
    ThermalTemperatureValues values;
    std::string failed;
    ASSERT_EQ(ReadThermalTemperatureFile(Write("slab.t12", t.Text()), 5, values, failed),
              ResultFileRead::Read)
        << failed;
    // The second writing takes its time from the reader along with both columns, so a time that
    // lost digits on the way would change the text. Title, comments and date are not among what
    // this reader gives back and stay those of the first header.
    header.elapsedTime = values.elapsedTime;
    FileText again;
    ASSERT_TRUE(WriteThermalTemperatureFile(again, header, values.temperatures, values.heatFluxes));
    EXPECT_EQ(again.Text(), t.Text());

    for (const ThermalResultKind kind : {ThermalResultKind::Gradient, ThermalResultKind::Material}) {
        const bool material = kind == ThermalResultKind::Material;
        const int count = material ? kThermalMaterialValues : kThermalGradientValues;
        // Element 2 is a triangle of three points, element 3 has nine.
        auto source = [&](int e, ThermalPointRow* rows) {
            // The sizes 4, 3 and 9 differ, so a reader or writer that assumed a fixed number of
            // points per element would put rows in the wrong place.
            const int points = e == 1 ? 3 : e == 2 ? 9 : 4;
            for (int p = 0; p < points; ++p) {
                rows[p] = PointRow(e + 1, p + 1, {});
                // Signs alternate along the row and sizes fall with the column. Point 1 of element
                // 1 starts with 1.1e-3, then -1.1e-3 / 2 = -5.5e-4. A gradient row fills fewer
                // slots than a material row, hence the count.
                for (int q = 0; q < count; ++q)
                    rows[p].values[q] = (q % 2 ? -1.0f : 1.0f) * (1.1e-3f * (p + 1)) / (q + e + 1);
            }
            return points;
        };
        FileText first;
        ASSERT_TRUE(WriteThermalPointFile(first, header, kind, 3, source));
        ThermalResultInput in;
        ASSERT_TRUE(in.Open(Write(material ? "slab.r12" : "slab.g12", first.Text())));
        float time = 0;
        // The file is read forwards, and the step line lies above the rule: skipping to the rule
        // first would pass it by. After the rule the rows begin.
        ASSERT_TRUE(in.ReadStepLine(time) && in.SkipThroughRule());
        // One list per element. The loop below also ends at a malformed row; the rows missing
        // after that show up as a difference in the text.
        std::vector<std::vector<ThermalPointRow>> read(3);
        ThermalPointRow row;
        while (NextThermalPointRow(in, row, count) == 1) read[row.element - 1].push_back(row);
        FileText second;
        // Plays back what was read. The element comes counted from 0 here, which is also how the
        // lists are indexed.
        ASSERT_TRUE(WriteThermalPointFile(second, header, kind, 3, [&](int e, ThermalPointRow* rows) {
            std::copy(read[e].begin(), read[e].end(), rows);
            return static_cast<int>(read[e].size());
        }));
        EXPECT_EQ(second.Text(), first.Text()) << (material ? "material" : "gradient");
    }
}

TEST_F(ThermalResultFiles, AWriterStopsAtTheFirstLineThatCannotBeWritten) {
    // A line of the head, a row, the titles between the flux file's tables, a row of its second table.
    for (const int lines : {2, 9, 12, 15}) {
        // Each file needs its own disk, since the count runs down as lines are written.
        FullDisk t(lines), j(lines);
        // Ten nodes instead of the slab's six, so that the file is longer than the largest limit:
        // with a head of eight lines, as in kTop, six rows would make 14 lines and fit on a disk
        // of 15.
        EXPECT_FALSE(WriteThermalTemperatureFile(t, SlabHeader(), std::vector<float>(10, 1.0f), {})) << lines;
        EXPECT_FALSE(WriteThermalFluxFile(j, SlabHeader(), SlabSections())) << lines;
    }
    // A source that cannot give an element's rows ends the file.
    FileText g;
    EXPECT_FALSE(WriteThermalPointFile(g, SlabHeader(), ThermalResultKind::Gradient, 2,
                                       [](int e, ThermalPointRow*) { return e == 1 ? -1 : 0; }));
}

TEST_F(ThermalResultFiles, TemperatureFilesGiveBackTimeTemperaturesAndHeatFluxesPerNode) {
    ThermalResultHeader header = SlabHeader();
    header.step = 12;
    header.elapsedTime = 3600.0;
    FileText text;
    text.Add(ThermalResultHeadLines(header, ThermalResultKind::Temperature));
    // One buffer serves all the rows. Add copies the text before the next row is put into it.
    vh::FixedRow row;
    // Written out of order: each row goes to the slot of its node.
    for (const int n : {2, 1, 3}) text.Add(ThermalTemperatureRow(row, n, -1.5e-7 * n, 1234.5 * n));
    // The same object is used for a second file below, so reading must replace what an earlier
    // file left in it.
    ThermalTemperatureValues values;
    std::string failed;
    ASSERT_EQ(ReadThermalTemperatureFile(Write("slab.t12", text.Text()), 3, values, failed),
              ResultFileRead::Read)
        << failed;
    EXPECT_EQ(values.elapsedTime, 3600.0f);
    for (int n = 1; n <= 3; ++n) {
        // Node n goes to index n - 1 whatever its place in the file. The comparison allows for the
        // rounding of the decimal text.
        EXPECT_FLOAT_EQ(values.temperatures[n - 1], -1.5e-7f * n);
        EXPECT_FLOAT_EQ(values.heatFluxes[n - 1], 1234.5f * n);
    }
    // The initial temperatures carry a fourth column the reader passes over.
    ASSERT_EQ(ReadThermalTemperatureFile(kFixtures + "slab.tin", 6, values, failed), ResultFileRead::Read)
        << failed;
    // Comparing with six values also shows that nothing of the three-node file before it remains.
    EXPECT_EQ(values.temperatures, std::vector<float>(6, 5.0f));
}

TEST_F(ThermalResultFiles, PointRowsOfGradientAndMaterialFilesReadBackInOrder) {
    struct Case {
        const char* file;
        // The number of values a row must have to be accepted, which differs between the two
        // kinds.
        int required;
        // All the slots of a row are compared for both kinds; the gradient row fills one fewer,
        // and its last is expected to be 0.
        float first[kThermalMaterialValues];
    };
    const Case cases[] = {{"slab.g00", kThermalGradientValues, {1e-3f, 0.0f, 2.0f, 0.0f, 0.0f}},
                          {"slab.r00", kThermalMaterialValues, {9.5f, 2.0f, 0.01f, 0.3f, 2.0e6f}}};
    for (const Case& c : cases) {
        ThermalResultInput in;
        ASSERT_TRUE(in.Open(kFixtures + c.file));
        // Starts at -1, so that the time 0 expected below must come from the file.
        float time = -1;
        ASSERT_TRUE(in.ReadStepLine(time));
        EXPECT_EQ(time, 0.0f);
        ASSERT_TRUE(in.SkipThroughRule());
        ThermalPointRow row;
        for (int e = 1; e <= 2; ++e) {
            for (int p = 1; p <= 4; ++p) {
                ASSERT_EQ(NextThermalPointRow(in, row, c.required), 1) << c.file << in.Line();
                EXPECT_EQ(row.element, e);
                EXPECT_EQ(row.point, p);
                // The values are checked for the first row alone; the others are checked for their
                // numbers and their order.
                if (e != 1 || p != 1) continue;
                for (int q = 0; q < kThermalMaterialValues; ++q) EXPECT_FLOAT_EQ(row.values[q], c.first[q]);
            }
        }
        // The three answers are 1 for a row, 0 for the end of the file and -1 for a row that
        // cannot be used. A reader that confused the last two would take a damaged file for a
        // complete one.
        EXPECT_EQ(NextThermalPointRow(in, row, c.required), 0) << c.file;
    }
    ThermalPointRow row;
    // A gradient row read as a material row lacks its heat capacity.
    ThermalResultInput in;
    ASSERT_TRUE(in.Open(kFixtures + "slab.g00"));
    ASSERT_TRUE(in.SkipThroughRule());
    EXPECT_EQ(NextThermalPointRow(in, row, kThermalMaterialValues), -1);
    // The answer counts the fields found: element, point and one value make 3. The sign of the
    // value touches the number before it and still has to part the two. A value the row does not
    // give is read as 0.
    EXPECT_EQ(ParseThermalPointRow("    2    3+1.5E+000", row), 3);
    EXPECT_EQ(row.values[1], 0.0f);
}

TEST_F(ThermalResultFiles, HeatFluxFileGivesEachSectionTheHeatPassingIt) {
    // Filled with -1, which no section of the file has, so a slot the reader did not set is
    // noticed.
    std::vector<float> totals(2, -1.0f);
    std::string failed;
    ASSERT_EQ(ReadThermalFluxTotals(kFixtures + "slab.j00", totals, failed), ResultFileRead::Read) << failed;
    EXPECT_FLOAT_EQ(totals[0], 1.5f);
    // The amount without direction: the second section was drawn against the flow and sums to -0.5
    // in SlabSections.
    EXPECT_FLOAT_EQ(totals[1], 0.5f);
    // A file of another problem: a section the table lacks, or a section of the table the file lacks.
    std::vector<float> one(1, 0.0f);
    // The table has room for section 1 alone, so the row of section 2 must be refused before it is
    // used as an index. The row itself shows the total as 0.75 - 0.25 = 0.5.
    EXPECT_EQ(ReadThermalFluxTotals(kFixtures + "slab.j00", one, failed), ResultFileRead::Malformed);
    EXPECT_EQ(failed, "Section     2 :   5.0000E-001   7.5000E-001  -2.5000E-001");
    // Here every row fits, but section 3 never comes, and a total left unset must not pass as a
    // result.
    std::vector<float> three(3, 0.0f);
    EXPECT_EQ(ReadThermalFluxTotals(kFixtures + "slab.j00", three, failed), ResultFileRead::Malformed);
}

TEST_F(ThermalResultFiles, FileNamesTakeTheExtensionFromTheFileNameOnly) {
    struct Case {
        const char* dataPath;
        char letter;
        int step;
        const char* name;
    };
    // Steps are padded to two digits and grow beyond them, so 9 gives 09 and 100 stays 100. In
    // /a.b/prob the dot belongs to the folder and nothing may be cut, while of c.d.kld the last
    // part alone is replaced.
    const Case cases[] = {
        {"/p/prob.kld", 't', 0, "/p/prob.t00"},  {"/p/prob.kld", 'g', 9, "/p/prob.g09"},
        {"/p/prob.kld", 'r', 10, "/p/prob.r10"}, {"/p/prob.kld", 'j', 100, "/p/prob.j100"},
        {"/a.b/prob", 't', 7, "/a.b/prob.t07"},  {"/a.b/c.d.kld", 't', 1, "/a.b/c.d.t01"},
    };
    for (const Case& c : cases) EXPECT_EQ(ThermalStepFileName(c.dataPath, c.letter, c.step), c.name);
    // Files of the initial state carry "in" in the place of the step number, under the same rule
    // for dots.
    EXPECT_EQ(ThermalInitialFileName("/a.b/prob.kld", 'g'), "/a.b/prob.gin");
    EXPECT_EQ(ThermalInitialFileName("/a.b/prob", 'j'), "/a.b/prob.jin");
    EXPECT_EQ(ThermalResultLetter(ThermalResultKind::Material), 'r');
}

// A valid head of eight lines, with the step line as the fifth and the rule as the last, so that a
// case which adds rows to it can fail in those rows alone.
const char kTop[] =
    "t\r\nc\r\nd\r\ntm\r\n1   +1.0000E+000  = Step Number, Elapsed time\r\n   \r\nNode#\r\n===\r\n";

// Each file names a node outside the two-node table, leaves a row short, or ends early: refused with the
// line that failed, never taken as an index.
TEST_F(ThermalResultFiles, MalformedTemperatureFilesAreRefusedWithTheirLine) {
    struct Case {
        const char* name;
        std::string text;
        std::string failedLine;
    };
    // Where a row itself is wrong, that row is expected. Where the file ends too early there is no
    // wrong row, and the last line read is expected instead: the row of node 1 when node 2 is
    // missing, or "Node#" when the rule never comes.
    const Case cases[] = {
        {"negative node", kTop + std::string("   -1 +1.0E+000 +0.0E+000\r\n"), "   -1 +1.0E+000 +0.0E+000"},
        {"node zero", kTop + std::string("    0 +1.0E+000 +0.0E+000\r\n"), "    0 +1.0E+000 +0.0E+000"},
        {"node past the table", kTop + std::string("    1 1 0\r\n    3 1 0\r\n"), "    3 1 0"},
        {"heat flux missing", kTop + std::string("    1 +1.0E+000\r\n"), "    1 +1.0E+000"},
        {"ends before the last node", kTop + std::string("    1 1 0\r\n"), "    1 1 0"},
        {"no step line", "t\r\nc\r\nd\r\n", "d"},
        {"step line without a time", "t\r\nc\r\nd\r\ntm\r\n1\r\n", "1"},
        {"no rule", "t\r\nc\r\nd\r\ntm\r\n1 0\r\n   \r\nNode#\r\n", "Node#"},
    };
    for (const Case& c : cases) {
        ThermalTemperatureValues values;
        std::string failed;
        // The table has two nodes, which makes node 3 the first number past its end.
        EXPECT_EQ(ReadThermalTemperatureFile(Write("bad.t01", c.text), 2, values, failed),
                  ResultFileRead::Malformed)
            << c.name;
        EXPECT_EQ(failed, c.failedLine) << c.name;
    }
    ThermalTemperatureValues values;
    std::string failed;
    // A file that is not there gets its own answer, apart from one that is there and cannot be
    // understood.
    EXPECT_EQ(ReadThermalTemperatureFile(folder_ + "/missing.t01", 2, values, failed),
              ResultFileRead::CannotOpen);
}

}  // namespace
