// Each thermal result layout written through its lines and rows and compared with a file written by hand
// after the layout, then read back through the display's readers; the malformed files the readers refuse
// with the line that failed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/number_parse.h"
#include "testsupport/test_folder.h"
#include "testsupport/whole_file.h"
#include "thermal/files/thermal_result_layouts.h"
#include "thermal/files/thermal_result_readers.h"

using namespace vh::thermal;

namespace {

const std::string kFixtures = std::string(VH_FIXTURES) + "/thermal/";

ThermalResultHeader SlabHeader() {
    ThermalResultHeader header;
    header.title = "Slab cooling";
    header.comments = "Two elements";
    header.savedDate = "26/12/14";
    header.savedTime = "10:00:00";
    return header;
}

// The lines as the line writer puts them on disk.
class FileText {
  public:
    void Add(std::string_view line) { text_.append(line).append("\r\n"); }
    void Add(const std::vector<std::string>& lines) {
        for (const std::string& line : lines) Add(line);
    }
    const std::string& Text() const { return text_; }

  private:
    std::string text_;
};

class ThermalResultFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        vh::UseCNumberFormat();
        folder_ = vh::test::MakeTestFolder("thermal_files_");
    }
    std::string Write(const std::string& name, const std::string& bytes) {
        const std::string path = folder_ + "/" + name;
        vh::test::WriteWholeFile(path, bytes);
        return path;
    }
    std::string folder_;
};

const float kTemperatures[] = {10, 8, 6, 10, 8, 6};
const float kHeatFluxes[] = {0.25f, 0, -0.25f, 0, 0, 0};

TEST_F(ThermalResultFiles, EveryLayoutWritesTheBytesOfItsHandWrittenFile) {
    vh::FixedRow row;
    FileText t, tin, g, r, j;
    t.Add(ThermalResultHeadLines(SlabHeader(), ThermalResultKind::Temperature));
    tin.Add(ThermalResultHeadLines(SlabHeader(), ThermalResultKind::InitialTemperature));
    for (int n = 1; n <= 6; ++n) {
        t.Add(ThermalTemperatureRow(row, n, kTemperatures[n - 1], kHeatFluxes[n - 1]));
        tin.Add(ThermalInitialTemperatureRow(row, n, 5.0, 0.0));
    }
    g.Add(ThermalResultHeadLines(SlabHeader(), ThermalResultKind::Gradient));
    r.Add(ThermalResultHeadLines(SlabHeader(), ThermalResultKind::Material));
    for (int e = 1; e <= 2; ++e) {
        ThermalPointState state;
        state.temperature = 9.5;
        state.conductivity = e == 1 ? 2.0 : 0.5;
        state.unfrozenSlope = 0.01;
        state.unfrozenWaterContent = e == 1 ? 0.3 : 0.1;
        state.heatCapacity = 2.0e6;
        for (int p = 1; p <= 4; ++p) {
            g.Add(
                ThermalGradientRow(row, e, p, e == 1 ? 1e-3 : 1e-5, e == 1 && p == 1 ? 0.0 : 2e-4, 2.0, 0.0));
            r.Add(ThermalMaterialRow(row, e, p, state));
        }
    }
    j.Add(ThermalResultHeadLines(SlabHeader(), ThermalResultKind::Flux));
    j.Add(ThermalFluxSummaryLine(1, 1.5f, 0.0f));
    j.Add(ThermalFluxSummaryLine(2, -0.75f, 0.25f));  // drawn against the heat flow
    j.Add(ThermalFluxElementHeadLines());
    j.Add(ThermalFluxElementRow(row, 1, 1, 0.75f, 0.0f));
    j.Add(ThermalFluxElementRow(row, 1, 2, 0.75f, 0.0f));
    j.Add(ThermalFluxElementRow(row, 2, 2, -0.75f, 0.25f));
    const struct {
        const char* name;
        const FileText& written;
    } files[] = {{"slab.t00", t}, {"slab.tin", tin}, {"slab.g00", g}, {"slab.r00", r}, {"slab.j00", j}};
    for (const auto& file : files) {
        EXPECT_EQ(file.written.Text(), vh::test::ReadWholeFile(kFixtures + file.name)) << file.name;
    }
}

TEST_F(ThermalResultFiles, TemperatureFilesGiveBackTimeTemperaturesAndHeatFluxesPerNode) {
    ThermalResultHeader header = SlabHeader();
    header.step = 12;
    header.elapsedTime = 3600.0;
    FileText text;
    text.Add(ThermalResultHeadLines(header, ThermalResultKind::Temperature));
    vh::FixedRow row;
    // Written out of order: each row goes to the slot of its node.
    for (const int n : {2, 1, 3}) text.Add(ThermalTemperatureRow(row, n, -1.5e-7 * n, 1234.5 * n));
    ThermalTemperatureValues values;
    std::string failed;
    ASSERT_EQ(ReadThermalTemperatureFile(Write("slab.t12", text.Text()), 3, values, failed),
              ResultFileRead::Read)
        << failed;
    EXPECT_EQ(values.elapsedTime, 3600.0f);
    for (int n = 1; n <= 3; ++n) {
        EXPECT_FLOAT_EQ(values.temperatures[n - 1], -1.5e-7f * n);
        EXPECT_FLOAT_EQ(values.heatFluxes[n - 1], 1234.5f * n);
    }
    // The initial temperatures carry a fourth column the reader passes over.
    ASSERT_EQ(ReadThermalTemperatureFile(kFixtures + "slab.tin", 6, values, failed), ResultFileRead::Read)
        << failed;
    EXPECT_EQ(values.temperatures, std::vector<float>(6, 5.0f));
}

TEST_F(ThermalResultFiles, PointRowsOfGradientAndMaterialFilesReadBackInOrder) {
    struct Case {
        const char* file;
        int required;
        float first[kThermalMaterialValues];
    };
    const Case cases[] = {{"slab.g00", kThermalGradientValues, {1e-3f, 0.0f, 2.0f, 0.0f, 0.0f}},
                          {"slab.r00", kThermalMaterialValues, {9.5f, 2.0f, 0.01f, 0.3f, 2.0e6f}}};
    for (const Case& c : cases) {
        ThermalResultInput in;
        ASSERT_TRUE(in.Open(kFixtures + c.file));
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
                if (e != 1 || p != 1) continue;
                for (int q = 0; q < kThermalMaterialValues; ++q) EXPECT_FLOAT_EQ(row.values[q], c.first[q]);
            }
        }
        EXPECT_EQ(NextThermalPointRow(in, row, c.required), 0) << c.file;
    }
    ThermalPointRow row;
    // A gradient row read as a material row lacks its heat capacity.
    ThermalResultInput in;
    ASSERT_TRUE(in.Open(kFixtures + "slab.g00"));
    ASSERT_TRUE(in.SkipThroughRule());
    EXPECT_EQ(NextThermalPointRow(in, row, kThermalMaterialValues), -1);
    EXPECT_EQ(ParseThermalPointRow("    2    3+1.5E+000", row), 3);
    EXPECT_EQ(row.values[1], 0.0f);
}

TEST_F(ThermalResultFiles, HeatFluxFileGivesEachSectionTheHeatPassingIt) {
    std::vector<float> totals(2, -1.0f);
    std::string failed;
    ASSERT_EQ(ReadThermalFluxTotals(kFixtures + "slab.j00", totals, failed), ResultFileRead::Read) << failed;
    EXPECT_FLOAT_EQ(totals[0], 1.5f);
    EXPECT_FLOAT_EQ(totals[1], 0.5f);
    // A file of another problem: a section the table lacks, or a section of the table the file lacks.
    std::vector<float> one(1, 0.0f);
    EXPECT_EQ(ReadThermalFluxTotals(kFixtures + "slab.j00", one, failed), ResultFileRead::Malformed);
    EXPECT_EQ(failed, "Section     2 :   5.0000E-001   7.5000E-001  -2.5000E-001");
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
    const Case cases[] = {
        {"/p/prob.kld", 't', 0, "/p/prob.t00"},  {"/p/prob.kld", 'g', 9, "/p/prob.g09"},
        {"/p/prob.kld", 'r', 10, "/p/prob.r10"}, {"/p/prob.kld", 'j', 100, "/p/prob.j100"},
        {"/a.b/prob", 't', 7, "/a.b/prob.t07"},  {"/a.b/c.d.kld", 't', 1, "/a.b/c.d.t01"},
    };
    for (const Case& c : cases) EXPECT_EQ(ThermalStepFileName(c.dataPath, c.letter, c.step), c.name);
    EXPECT_EQ(ThermalInitialFileName("/a.b/prob.kld", 'g'), "/a.b/prob.gin");
    EXPECT_EQ(ThermalInitialFileName("/a.b/prob", 'j'), "/a.b/prob.jin");
    EXPECT_EQ(ThermalResultLetter(ThermalResultKind::Material), 'r');
}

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
        EXPECT_EQ(ReadThermalTemperatureFile(Write("bad.t01", c.text), 2, values, failed),
                  ResultFileRead::Malformed)
            << c.name;
        EXPECT_EQ(failed, c.failedLine) << c.name;
    }
    ThermalTemperatureValues values;
    std::string failed;
    EXPECT_EQ(ReadThermalTemperatureFile(folder_ + "/missing.t01", 2, values, failed),
              ResultFileRead::CannotOpen);
}

}  // namespace
