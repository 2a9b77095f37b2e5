// Wendal CONTOUR's open sequence over small solved problems: which drawing file gives the drawing, what a
// damaged drawing, data or result file costs, the results of one step with its contours and of several
// steps with their water tables, the labels the drawing file kept for them, and the steps chosen when no
// one chooses.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "contourcore/contours/contour_state.h"
#include "contourcore/fieldproduct/field_product.h"
#include "contourcore/fieldtables/result_field_tables.h"
#include "contourcore/open/result_open_sequence.h"
#include "contourcore/problem/result_problem.h"
#include "contourcore/problem/result_settings.h"
#include "contourcore/product/result_product.h"
#include "contourcore/reset/result_reset.h"
#include "contourcore/results/loaded_step_reuse.h"
#include "contourcore/vectors/vector_scale.h"
#include "framework/core/data_file_path.h"
#include "framework/page/engineering_units.h"
#include "framework/page/page_state.h"
#include "framework/page/zoom.h"
#include "framework/sketchtext/text_label.h"
#include "platform/base/message_box.h"
#include "platform/base/number_parse.h"
#include "platform/base/settings_store.h"
#include "platform/base/string_table.h"
#include "seepage/contour/seepage_problem_loader.h"
#include "seepage/contour/seepage_step_results.h"
#include "testsupport/test_folder.h"
#include "testsupport/whole_file.h"

extern const vh::StringTable g_wendal3StringTable;

using namespace vh::contourcore;
using namespace vh::framework;
using vh::seepage::SeepageProblemLoader;

namespace {

namespace fs = std::filesystem;

class SeepageOpenSequence : public ::testing::Test {
  protected:
    void SetUp() override {
        vh::UseCNumberFormat();
        vh::SetActiveStringTable(&g_wendal3StringTable);
        folder_ = vh::test::MakeTestFolder("seepage_open_");
        setenv("XDG_CONFIG_HOME", folder_.c_str(), 1);
        vh::SetProfileApplication("Seepage Open Test");
        previous_ = vh::SetMessageBoxHandler(
            [this](vh::Window*, const std::string& text, const std::string&, unsigned style) {
                messages_.push_back(text);
                return vh::DefaultMessageBoxAnswer(style);
            });
        // A program with node fields, whose drawing file keeps their sections.
        SetResultProductTraits(&fieldProduct_);
        ASSERT_EQ(ResetResultProblem(0, 0), 1);
    }
    void TearDown() override {
        ResetResultProblem(1, 0);
        SetResultProductTraits(nullptr);
        vh::SetMessageBoxHandler(previous_);
        unsetenv("XDG_CONFIG_HOME");
        vh::SetActiveStringTable(nullptr);
        fs::remove_all(folder_);
    }

    // The fixture problem `name` ("strip" steady, "strip_t" transient) copied into the test's folder
    // without the files of the listed extensions, and named as the problem to open.
    void Copy(const std::string& name, const std::vector<std::string>& without = {}) {
        for (const auto& entry : fs::directory_iterator(std::string(VH_FIXTURES) + "/seepage_open")) {
            const std::string file = entry.path().filename().string();
            if (file.rfind(name + ".", 0) != 0) continue;
            bool left = false;
            for (const std::string& extension : without) left = left || entry.path().extension() == extension;
            if (!left) fs::copy_file(entry.path(), folder_ + "/" + file);
        }
        dataPath_ = folder_ + "/" + name + ".wnd";
        SetDataFilePath(dataPath_);
    }
    std::string Path(const std::string& file) const { return folder_ + "/" + file; }

    // Replaces the first line of the file that starts with `line` by `with`.
    void Damage(const std::string& file, const std::string& line, const std::string& with) {
        std::string text = vh::test::ReadWholeFile(Path(file));
        const std::size_t at = text.find(line);
        ASSERT_NE(at, std::string::npos) << line;
        text.replace(at, text.find("\r\n", at) - at, with);
        vh::test::WriteWholeFile(Path(file), text);
    }

    void Choose(const std::vector<int>& steps) {
        for (const int step : steps) {
            StepFileRecord record;
            ASSERT_TRUE(vh::seepage::SeepageStepRecord(dataPath_, ".h", step, record));
            g_resultProblem.steps.push_back(record);
        }
    }

    // The steady strip afresh in the test's folder with its step chosen, read as an open reads it up to the
    // step's load; the chosen steps' heads too when `selectedSteps`.
    void ReadStripUpToTheStepsLoad(bool selectedSteps) {
        ASSERT_EQ(ResetResultProblem(1, 0), 1);
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        Copy("strip");
        Choose({0});
        std::string line;
        bool cannotOpen = false;
        ASSERT_EQ(loader_.ReadDataForDisplay(g_resultProblem, dataPath_, line, cannotOpen), 1) << line;
        if (selectedSteps) {
            ASSERT_EQ(loader_.LoadSelectedSteps(g_resultProblem), 1);
        }
        ASSERT_EQ(loader_.LoadSingleStepVectorFluxFiles(g_resultProblem), 1);
    }

    int Open(bool readOwnDrawingFile = true) {
        return OpenResultProblem(g_resultProblem, loader_, readOwnDrawingFile);
    }

    std::string TextOf(int number) {
        const std::vector<TextLabel>& slots = g_textLabels.Slots();
        return number >= 1 && number <= static_cast<int>(slots.size()) ? slots[number - 1].text : "";
    }

    std::string folder_;
    std::string dataPath_;
    std::vector<std::string> messages_;
    SeepageProblemLoader loader_;

  private:
    vh::MessageBoxHandler previous_;
    FieldResultProductTraits fieldProduct_;
};

bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// The drawing comes from the program's own file, else the DEFINE file, else it is fitted to the mesh; a
// file that cannot be read is named with its line and the next one in the order takes its place.
TEST_F(SeepageOpenSequence, EachDrawingFileFallsBackToTheNextInTheOrder) {
    struct Case {
        const char* what;
        std::vector<std::string> without;
        bool readOwn;
        const char* damagedFile;  // with its line
        const char* damagedLine;
        const char* with;
        std::vector<std::string> messageParts;  // of the one message expected; none when empty
        float zoom;                             // 3 the own file's, 2 the DEFINE file's, 1 none
        bool definePage;                        // page and scale from the DEFINE file
        const char* text1;                      // the first text of the drawing
    };
    const Case cases[] = {
        {"own and DEFINE", {}, true, nullptr, nullptr, nullptr, {}, 3, true, "From CONTOUR"},
        {"check box off", {}, false, nullptr, nullptr, nullptr, {}, 2, true, "From DEFINE"},
        {"DEFINE only", {".wn3"}, true, nullptr, nullptr, nullptr, {}, 2, true, "From DEFINE"},
        {"none",
         {".wn3", ".wn2"},
         true,
         nullptr,
         nullptr,
         nullptr,
         {"Cannot read DEFINE WN2 file."},
         1,
         false,
         ""},
        {"own only",
         {".wn2"},
         true,
         nullptr,
         nullptr,
         nullptr,
         {"Cannot read DEFINE WN2 file."},
         3,
         false,
         "From CONTOUR"},
        {"own damaged",
         {},
         true,
         "strip.wn3",
         "CONTOUR",
         "CONTOUR\r\n    x",
         {"WN3", "    x"},
         2,
         true,
         "From DEFINE"},
        {"DEFINE damaged",
         {},
         true,
         "strip.wn2",
         "MM",
         "QQ",
         {"Cannot read DEFINE WN2 file.", "QQ"},
         3,
         false,
         "From CONTOUR"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(ResetResultProblem(1, 0), 1);
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        messages_.clear();
        Copy("strip", c.without);
        if (c.damagedFile) Damage(c.damagedFile, c.damagedLine, c.with);
        Choose({0});
        ASSERT_EQ(Open(c.readOwn), 1);
        if (c.messageParts.empty()) {
            EXPECT_TRUE(messages_.empty()) << messages_.front();
        } else {
            ASSERT_EQ(messages_.size(), 1u);
            for (const std::string& part : c.messageParts)
                EXPECT_TRUE(Has(messages_[0], part)) << messages_[0];
        }
        EXPECT_FLOAT_EQ(g_zoom, c.zoom);
        if (c.definePage) {
            EXPECT_EQ(g_pageUnits, kPageUnitsMillimetres);
            EXPECT_FLOAT_EQ(g_horizontalScale, 20);
        } else {
            // A 2 by 1 metre strip on the 10 by 8 inch page of a new drawing, in metres (unit weight 9.807):
            // the 8 inches between the margins hold 2 metres at 1:9.
            EXPECT_EQ(g_pageUnits, kPageUnitsInches);
            EXPECT_EQ(g_engineeringUnits, kUnitsMetres);
            EXPECT_FLOAT_EQ(g_horizontalScale, 9);
        }
        EXPECT_EQ(TextOf(1), c.text1);
        // The results are loaded whatever gave the drawing.
        EXPECT_EQ(FieldOf(g_resultProblem).loadedStep, 0);
        EXPECT_FLOAT_EQ(g_resultProblem.nodes[0].primaryValue, 12.5f);
        EXPECT_EQ(g_dataFilePath, dataPath_);
    }
}

TEST_F(SeepageOpenSequence, OneStepShowsItsResultsContoursAndTheLabelsTheDrawingKept) {
    Copy("strip");
    Choose({0});
    ASSERT_EQ(Open(), 1);
    EXPECT_TRUE(messages_.empty()) << messages_.front();
    const ResultProblem& p = g_resultProblem;
    EXPECT_EQ(p.document.project.title, "Strip of two squares");
    EXPECT_EQ(p.analysisCode, kAnalysisSteadyState);
    EXPECT_FLOAT_EQ(p.unitWeightOfWater, 9.807f);
    ASSERT_EQ(p.nodes.size(), 6u);
    EXPECT_FLOAT_EQ(p.nodes[1].primaryValue, 11.25f);
    EXPECT_FLOAT_EQ(p.steps[0].elapsedTime, 0.0f);
    EXPECT_FALSE(FieldOf(p).edges.empty());
    EXPECT_EQ(FieldOf(p).regionOutlines.size(), 2u);
    // The velocity and flux files of the single step.
    EXPECT_EQ(p.vectorsAvailable, 1);
    EXPECT_EQ(p.fluxesAvailable, 1);
    EXPECT_FLOAT_EQ(p.elements[0].vectorMagnitude, std::hypot(0.5f, 0.25f));
    EXPECT_NEAR(p.elements[0].vectorAngle, -26.565f, 1e-3);
    // The largest vector and the magnification its chosen length gives, as Draw Vectors shows them.
    const VectorSettings& v = g_resultSettings.vectors;
    EXPECT_FLOAT_EQ(v.maxMagnitude, std::hypot(0.5f, 0.25f));
    EXPECT_NEAR(std::hypot(v.largestX, v.largestY), v.maxMagnitude, 1e-6);
    const double chosenMillimetres =
        v.lengthUnit == kVectorLengthInches ? v.maxArrowLength * 25.4 : double{v.maxArrowLength};
    EXPECT_GT(v.magnification, 0);
    EXPECT_NEAR(v.magnification * NaturalLengthOf(v.largestX, v.largestY).millimetres, chosenMillimetres,
                1e-3);
    EXPECT_FLOAT_EQ(FieldOf(p).fluxSections[1].totalFlux, 1.25f);
    // Total head contoured at the drawing's three levels; the head runs from 10 to 12.5 across the strip.
    ASSERT_EQ(g_contours.lines.size(), 3u);
    for (const ContourLineSet& level : g_contours.lines) EXPECT_FALSE(level.empty());
    EXPECT_FLOAT_EQ(g_contours.settings.dataMinimum, 10.0f);
    EXPECT_FLOAT_EQ(g_contours.settings.dataMaximum, 12.5f);
    // The kept labels on what exists; a level or section the results do not have is passed over.
    EXPECT_EQ(g_contours.lines[0][0].labelled, 1);
    EXPECT_TRUE(FieldOf(p).storedLabels.contourLabels.empty());
    const FluxSegment& flux = FieldOf(p).fluxSections[1].segments[0];
    EXPECT_EQ(flux.labelShown, 1);
    EXPECT_FLOAT_EQ(flux.labelAt[1], -0.5f + 0.25f * 2.0f);
    EXPECT_EQ(FieldOf(p).fluxSections[0].segments[0].labelShown, 0);
    EXPECT_TRUE(FieldOf(p).storedLabels.fluxLabels.empty());
    // The stored flow path waits for its tracing.
    ASSERT_EQ(FieldOf(p).flowPaths.size(), 1u);
}

// Several steps compare their water tables; the drawing file names a water table by its step's number,
// whichever place the step has among those chosen.
TEST_F(SeepageOpenSequence, SeveralStepsShowTheirWaterTablesLabelledByStepNumber) {
    Copy("strip_t");
    Choose({1, 2});
    ASSERT_EQ(Open(), 1);
    // The fixture's steps have head files only: the last step's other files are named as missing.
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_TRUE(Has(messages_[0], "strip_t.v02")) << messages_[0];
    const ResultProblem& p = g_resultProblem;
    EXPECT_EQ(p.analysisCode, kAnalysisTransient);
    EXPECT_FLOAT_EQ(p.steps[0].elapsedTime, 1.0f);
    EXPECT_FLOAT_EQ(p.steps[1].elapsedTime, 2.0f);
    EXPECT_EQ(FieldOf(p).loadedStep, 1);
    EXPECT_FLOAT_EQ(p.nodes[0].primaryValue, 0.6f);
    ASSERT_EQ(g_contours.timeLines.size(), 2u);
    ASSERT_FALSE(g_contours.timeLines[0].empty());
    ASSERT_FALSE(g_contours.timeLines[1].empty());
    EXPECT_EQ(g_contours.timeLines[0][0].labelled, 0);
    EXPECT_EQ(g_contours.timeLines[1][0].labelled, 1);
    EXPECT_TRUE(FieldOf(p).storedLabels.waterTableLabels.empty());
    EXPECT_EQ(g_resultSettings.viewFlags[kResultViewFreezeThawLine], 1);
    EXPECT_TRUE(g_contours.lines.empty());
    // Flux labels and vectors belong to one step.
    EXPECT_EQ(p.vectorsAvailable, 0);
    EXPECT_EQ(FieldOf(p).storedLabels.fluxLabels.size(), 2u);
}

// A record of the drawing file that names nothing or holds nonsense is left out alone: the rest of the
// drawing and the labels stay.
TEST_F(SeepageOpenSequence, ADamagedDrawingFileCostsOnlyItsDamagedRecords) {
    Copy("strip");
    Damage("strip.wn3", "    4     0 +5.0000e-001", "   -4     0 +5.0000e-001");
    Damage("strip.wn3", "    5     0", "   -5     0");
    Choose({0});
    ASSERT_EQ(Open(), 1);
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_TRUE(Has(messages_[0], "   -5     0")) << messages_[0];
    EXPECT_FLOAT_EQ(g_zoom, 3);
    EXPECT_EQ(TextOf(1), "From CONTOUR");
    EXPECT_EQ(g_contours.lines[0][0].labelled, 1);
    EXPECT_EQ(FieldOf(g_resultProblem).fluxSections[1].segments[0].labelShown, 1);
}

// A file that cannot be read is named with its kind and line; the open leaves an empty problem, or (for a
// step's own files) stops where its loader got. A file of the step that is missing is named, and its
// quantities are not shown.
TEST_F(SeepageOpenSequence, AFileThatCannotBeReadIsNamedWithItsLine) {
    struct Case {
        const char* what;
        std::vector<std::string> without;
        const char* damagedFile;
        const char* damagedLine;
        const char* with;
        int result;
        std::vector<std::string> messageParts;
        bool emptied;
    };
    const Case cases[] = {
        {"no data file", {".wnd"}, nullptr, nullptr, nullptr, 0, {"Cannot open file.", "strip.wnd"}, true},
        {"data file",
         {},
         "strip.wnd",
         "     2 +1.0000e+000",
         "     2 one",
         0,
         {"Cannot read file.  Line:", "     2 one"},
         true},
        {"no head file",
         {".h00"},
         nullptr,
         nullptr,
         nullptr,
         0,
         {"Cannot open head file.", "strip.h00"},
         true},
        {"head file",
         {},
         "strip.h00",
         "    5 +1.125",
         "    9 +1.125000E+001",
         0,
         {"Cannot read head file.  Line:", "    9 +1.125000E+001"},
         true},
        {"velocity file",
         {},
         "strip.v00",
         "    2    4",
         "    7    4 +0.0",
         0,
         {"Cannot read velocity vector file.  Line:", "    7    4"},
         true},
        {"no material file", {".m00"}, nullptr, nullptr, nullptr, 1, {"not found", "strip.m00"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(ResetResultProblem(1, 0), 1);
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        messages_.clear();
        Copy("strip", c.without);
        if (c.damagedFile) Damage(c.damagedFile, c.damagedLine, c.with);
        Choose({0});
        EXPECT_EQ(Open(), c.result);
        ASSERT_EQ(messages_.size(), 1u);
        for (const std::string& part : c.messageParts) EXPECT_TRUE(Has(messages_[0], part)) << messages_[0];
        EXPECT_EQ(g_resultProblem.nodes.empty(), c.emptied);
    }
    // Without the material file the conductivities are not contoured, the heads are.
    float min = 0, max = 0;
    EXPECT_EQ(vh::seepage::ComputeSeepageNodeValues(g_resultProblem, 9, false, min, max), 0);
    EXPECT_EQ(vh::seepage::ComputeSeepageNodeValues(g_resultProblem, 0, false, min, max), 1);
}

// The DEFINE drawing file chosen in place of the data file of a solved problem: no drawing file of its own
// to read, and the file itself is said to be unreadable, not a result file of the problem read over it.
TEST_F(SeepageOpenSequence, TheDrawingFileChosenAsTheDataFileIsNamedUnreadable) {
    Copy("strip");
    dataPath_ = Path("strip.wn2");
    SetDataFilePath(dataPath_);
    Choose({0});
    EXPECT_EQ(Open(), 0);
    // Page and scale are not promised for a problem that cannot be read.
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_TRUE(Has(messages_[0], "Cannot read file.  Line:")) << messages_[0];
    EXPECT_TRUE(g_resultProblem.nodes.empty());
    EXPECT_TRUE(g_resultProblem.elements.empty());
}

// Without a choice of steps: the steady state, else the last saved step whose head file exists, else the
// initial state.
TEST_F(SeepageOpenSequence, WithoutADialogTheLastSavedStepWithResultsIsChosen) {
    struct Case {
        const char* name;
        std::vector<std::string> without;
        int result;
        int step;
    };
    const Case cases[] = {
        {"strip", {}, 1, kStepSteadyState},
        {"strip_t", {}, 1, 2},
        {"strip_t", {".h02"}, 1, 1},
        {"strip", {".h00"}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.without.empty() ? "" : " without " + c.without[0]));
        ASSERT_EQ(ResetResultProblem(1, 0), 1);
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        messages_.clear();
        Copy(c.name, c.without);
        g_resultProblem.watchResults = 1;
        ASSERT_EQ(loader_.ChooseStepsWithoutDialog(g_resultProblem), c.result);
        if (c.result == 0) {
            ASSERT_EQ(messages_.size(), 1u);
            EXPECT_TRUE(Has(messages_[0], "Cannot open head file.")) << messages_[0];
            continue;
        }
        ASSERT_EQ(g_resultProblem.steps.size(), 1u);
        EXPECT_EQ(g_resultProblem.steps[0].stepNumber, c.step);
        EXPECT_TRUE(fs::exists(g_resultProblem.steps[0].resultPath)) << g_resultProblem.steps[0].resultPath;
        // The choice resets the problem but keeps its name and its watch.
        EXPECT_EQ(g_dataFilePath, dataPath_);
        EXPECT_EQ(g_resultProblem.watchResults, 1);
    }
}

}  // namespace

namespace {

// The velocity file of a single step is read once: its element vectors and its node averages in one pass,
// the averages handed to the step's load. What the load leaves must be what a load reading the file leaves:
// the file changed in between, or a file after it that fails, included.
TEST_F(SeepageOpenSequence, TheStepsLoadTakesTheVelocityAveragesAReadOfTheFileWouldGive) {
    struct Case {
        const char* what;
        bool velocityChangedBetween;
        const char* damagedFile;  // after the element vectors were read, with its line
        const char* damagedLine;
        const char* with;
        int loaded;
    };
    const Case cases[] = {
        {"as read", false, nullptr, nullptr, nullptr, 1},
        {"velocity file changed", true, nullptr, nullptr, nullptr, 1},
        {"material file fails", false, "strip.m00", "    1    3", "    1    7 +1.0", 0},
        {"head file fails", false, "strip.h00", "    5 +1.125", "    9 +1.125000E+001", 0},
    };
    const int allFiles = vh::seepage::kStepHeadFile | vh::seepage::kStepVelocityFile |
                         vh::seepage::kStepMaterialFile | vh::seepage::kStepFluxFile;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(ReadStripUpToTheStepsLoad(false));
        ResultProblem& p = g_resultProblem;
        if (c.velocityChangedBetween) {
            std::string text = vh::test::ReadWholeFile(Path("strip.v00"));
            for (std::size_t at = text.find("+5.0"); at != std::string::npos; at = text.find("+5.0", at + 1))
                text.replace(at, 4, "+7.50");  // a size of its own: a stamp tells them apart
            vh::test::WriteWholeFile(Path("strip.v00"), text);
        }
        if (c.damagedFile) Damage(c.damagedFile, c.damagedLine, c.with);
        EXPECT_EQ(loader_.LoadStep(p, 0), c.loaded);
        const std::vector<ResultNodeValues> handed = FieldOf(p).nodeValues;
        const int handedFiles = FieldOf(p).stepFilesRead;

        ForgetLoadedStep(p);
        FieldOf(p).loadedStep = -1;
        vh::seepage::StepLoadOutcome outcome;
        EXPECT_EQ(vh::seepage::LoadSeepageStep(p, 0, allFiles, outcome), c.loaded);
        EXPECT_EQ(handedFiles, FieldOf(p).stepFilesRead);
        ASSERT_EQ(handed.size(), FieldOf(p).nodeValues.size());
        for (std::size_t n = 0; n < handed.size(); ++n) {
            for (int w = vh::seepage::kWordXVelocity; w <= vh::seepage::kWordXYGradient; ++w)
                EXPECT_EQ(handed[n].values[w], FieldOf(p).nodeValues[n].values[w])
                    << "node " << n + 1 << " word " << w;
        }
    }
}

}  // namespace

namespace {

// The head file of the last chosen step is read once at an open: for the water tables, its values then
// handed to the step's load. What the load leaves must be what a load reading the file leaves: the file
// changed in between, or a file after it that fails, included.
TEST_F(SeepageOpenSequence, TheStepsLoadTakesTheHeadsAReadOfTheFileWouldGive) {
    struct Case {
        const char* what;
        const char* changedFile;  // after the open's read of the heads, with its line
        const char* line;
        const char* with;
        int loaded;
        float node5Head;  // after the step's load
    };
    // Two spaces more at the end: a size of its own, so that a stamp tells the files apart.
    const Case cases[] = {
        {"as read", nullptr, nullptr, nullptr, 1, 11.25f},
        {"head file changed", "strip.h00", "    5 +1.125",
         "    5 +1.175000E+001 +0.000000E+000 +0.000000E+000   ", 1, 11.75f},
        {"material file fails", "strip.m00", "    1    3", "    1    7 +1.0", 0, 11.25f},
    };
    const int allFiles = vh::seepage::kStepHeadFile | vh::seepage::kStepVelocityFile |
                         vh::seepage::kStepMaterialFile | vh::seepage::kStepFluxFile;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(ReadStripUpToTheStepsLoad(true));
        ResultProblem& p = g_resultProblem;
        if (c.changedFile) Damage(c.changedFile, c.line, c.with);
        EXPECT_EQ(loader_.LoadStep(p, 0), c.loaded);
        ASSERT_EQ(p.nodes.size(), 6u);
        EXPECT_FLOAT_EQ(p.nodes[4].primaryValue, c.node5Head);
        std::vector<float> heads;
        for (const ResultNode& n : p.nodes) heads.push_back(n.primaryValue);
        const std::vector<ResultNodeValues> handed = FieldOf(p).nodeValues;
        const int handedFiles = FieldOf(p).stepFilesRead;
        const float handedTime = p.steps[0].elapsedTime;

        ForgetLoadedStep(p);
        FieldOf(p).loadedStep = -1;
        vh::seepage::StepLoadOutcome outcome;
        EXPECT_EQ(vh::seepage::LoadSeepageStep(p, 0, allFiles, outcome), c.loaded);
        EXPECT_EQ(handedFiles, FieldOf(p).stepFilesRead);
        EXPECT_EQ(handedTime, p.steps[0].elapsedTime);
        ASSERT_EQ(handed.size(), FieldOf(p).nodeValues.size());
        for (std::size_t n = 0; n < handed.size(); ++n) {
            EXPECT_EQ(heads[n], p.nodes[n].primaryValue) << "node " << n + 1;
            for (std::size_t w = 0; w < std::size(handed[n].values); ++w)
                EXPECT_EQ(handed[n].values[w], FieldOf(p).nodeValues[n].values[w])
                    << "node " << n + 1 << " word " << w;
        }
    }
}

}  // namespace
