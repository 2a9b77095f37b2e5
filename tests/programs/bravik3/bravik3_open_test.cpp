// Bravik CONTOUR opening slope problems Bravik SOLVE has solved: through File / Open and the command
// line, each failure of the open sequence with its messages in order and what it leaves, and the Method
// bar switching the viewed method with the centre minima and contours following it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "contourcore/problem/result_problem.h"
#include "contourcore/problem/result_settings.h"
#include "contourcore/shell/result_commands.h"
#include "contourcore/shell/result_open_commands.h"
#include "framework/app/app_windows.h"
#include "framework/app/frame_commands.h"
#include "framework/app/program_start.h"
#include "framework/app/recent_file_list.h"
#include "framework/core/data_file_path.h"
#include "framework/defaults/view_fonts.h"
#include "framework/page/page_state.h"
#include "framework/zoomdialogs/grid_dialog.h"
#include "platform/base/settings_store.h"
#include "platform/ui/commands.h"
#include "platform/ui/control.h"
#include "platform/ui/dialog.h"
#include "platform/ui/window.h"
#include "slope/contour/shell/view_method_dialog.h"
#include "slope/files/slip_surface_results.h"
#include "tests/programs/bravik3/bravik3_session.h"

using namespace vh::framework;
using namespace vh::contourcore;
using namespace vh::slope;
namespace fs = std::filesystem;

namespace {

// Messages as the log shows them, after their caption; line breaks written as \n.
const char kNoDefineDrawing[] =
    "Open: Cannot read DEFINE BR2 file.  Page and\\nscale information will be generated.";

class Bravik3Open : public Bravik3Solved {
  protected:
    void Open(const std::string& path) {
        Start("command 102\nfile " + path + "\n");
        RunAll();
    }
    void Write(const std::string& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }
    vh::Control* MethodCombo() const {
        vh::Window* w = g_frameWindow->Child(kCmdMethodCombo);
        return w && w->Kind() != vh::WindowKind::Plain ? static_cast<vh::Control*>(w) : nullptr;
    }
};

// A solved problem opens with its factors, the centre minima of its default method and its slice forces;
// the window title names it, its results are watched and it joins the recent files.
TEST_F(Bravik3Open, ASolvedProblemOpensThroughFileOpen) {
    Open(Data("homogeneous"));
    ASSERT_EQ(Messages().size(), 1u) << log_.str();
    EXPECT_NE(Messages()[0].find(kNoDefineDrawing), std::string::npos) << log_.str();
    EXPECT_EQ(g_dataFilePath, Data("homogeneous"));
    EXPECT_EQ(g_frameWindow->Text(), "Bravik CONTOUR - homogeneous.brv");
    const SlopeResultProblem& p = Traits().Problem();
    EXPECT_EQ(p.viewedSlot, 1);  // Bishop's analysis shows Bishop's factors
    ASSERT_FALSE(p.surfaces.centres.empty());
    EXPECT_EQ(p.centreMinima, BuildCentreMinima(p.surfaces, 1));
    EXPECT_TRUE(p.forcesAvailable);
    EXPECT_EQ(g_resultProblem.watchResults, 1);
    ASSERT_FALSE(RecentDataFiles().Entries().empty());
    EXPECT_EQ(RecentDataFiles().Entries().front(), Data("homogeneous"));
    EXPECT_TRUE(State(kCmdResultSave).enabled);
    EXPECT_TRUE(State(kCmdResultExport).enabled);
}

// File / New empties the slope problem with the shared one: nothing of it is drawn or offered after.
TEST_F(Bravik3Open, FileNewLeavesNothingOfTheProblemShown) {
    Open(Data("homogeneous"));
    ASSERT_TRUE(State(kCmdDrawContours).enabled) << log_.str();
    ASSERT_TRUE(Traits().Problem().forcesAvailable);
    UseScript("command 101\n");
    RunAll();
    EXPECT_EQ(g_dataFilePath, "");
    EXPECT_FALSE(State(kCmdDrawContours).enabled);
    EXPECT_FALSE(State(kCmdGraph).enabled);
    const SlopeResultProblem& p = Traits().Problem();
    EXPECT_TRUE(p.surfaces.centres.empty());
    EXPECT_TRUE(p.centreMinima.empty());
    EXPECT_TRUE(p.forces.slices.empty());
    EXPECT_FALSE(p.forcesAvailable);
}

TEST_F(Bravik3Open, TheCommandLinesDataFileOpensThroughTheReload) {
    Start("", Data("spencer"));
    RunAll();
    ASSERT_EQ(Messages().size(), 1u) << log_.str();
    EXPECT_NE(Messages()[0].find(kNoDefineDrawing), std::string::npos) << log_.str();
    EXPECT_EQ(g_dataFilePath, Data("spencer"));
    EXPECT_EQ(Traits().Problem().viewedSlot, 3);  // the analysis's own method
}

// Without its DEFINE drawing file the problem gets the reset's page of 10 x 8 in at full zoom and one
// whole scale that puts the slope on the page, its lowest and leftmost point on the 1 in margins, in the
// units of its unit weight of water; the page, zoom and scale of a problem opened before do not stay.
TEST_F(Bravik3Open, WithoutADefineDrawingThePageIsFittedToTheSlopesPoints) {
    fs::copy_file(VH_FIXTURES "/slope_contour/define_drawing.br2", work_ + "/spencer.br2");
    Open(Data("spencer"));
    ASSERT_EQ(g_engineeringUnits, kUnitsFeet) << log_.str();
    UseScript("command 102\nfile " + Data("homogeneous") + "\n");
    RunAll();
    ASSERT_FALSE(Traits().Problem().surfaces.centres.empty()) << log_.str();
    EXPECT_EQ(g_pageUnits, kPageUnitsInches);
    EXPECT_DOUBLE_EQ(g_pageSize[0], 10);
    EXPECT_DOUBLE_EQ(g_pageSize[1], 8);
    EXPECT_FLOAT_EQ(g_zoom, 1);
    EXPECT_EQ(g_engineeringUnits, kUnitsMetres);  // 9.81 kN/m3
    // 50 m by 40 m on 8 in by 6 in within the margins: the height decides.
    EXPECT_FLOAT_EQ(g_horizontalScale, 262);
    EXPECT_FLOAT_EQ(g_verticalScale, 262);
    const int margin = 254;  // 1 in in logical units; the page's top edge at y = 0
    const int pw = g_pageSizeLogical[0], ph = g_pageSizeLogical[1];
    int left = pw, bottom = 0;
    for (const auto& point : Traits().Problem().data.points.Slots()) {
        if (point.number == 0) continue;
        const vh::Point at = WorldToPage(static_cast<float>(point.x), static_cast<float>(point.y), 0);
        EXPECT_GE(at.x, margin - 1) << point.number;
        EXPECT_LE(at.x, pw) << point.number;
        EXPECT_GE(at.y, -ph + margin - 1) << point.number;
        EXPECT_LE(at.y, 0) << point.number;
        left = std::min(left, at.x);
        bottom = std::min(bottom, at.y);
    }
    EXPECT_NEAR(left, margin, 1);
    EXPECT_NEAR(bottom, -ph + margin, 1);
}

// A problem without its DEFINE drawing file is drawn with the built-in font and sizes, not with the
// user's defaults, which only a drawing file's own sizes replace.
TEST_F(Bravik3Open, WithoutADefineDrawingTheBuiltInFontSizesHold) {
    Start("");
    RunAll();
    g_fontSizes[kNodeNumberFontSize] = 9;
    g_fontSizes[kElementNumberFontSize] = 11;
    g_fontSizes[kAxisFontSize] = 14;
    ResultLabelSizeAt(kLabelSizeContours) = 16;
    ResultLabelSizeAt(kLabelSizeFluxes) = 18;
    g_textFont.faceName = "Courier New";
    ASSERT_EQ(Traits().WriteOwnDefaultSettings(), 1);
    UseScript("command 102\nfile " + Data("homogeneous") + "\n");
    RunAll();
    ASSERT_FALSE(Traits().Problem().surfaces.centres.empty()) << log_.str();
    const float expected[kResultLabelSizeCount] = {6, 6, 10, 10, 10};
    for (int slot = 0; slot < kResultLabelSizeCount; ++slot)
        EXPECT_FLOAT_EQ(ResultLabelSizeAt(static_cast<ResultLabelSize>(slot)), expected[slot]) << slot;
    EXPECT_EQ(g_textFont.faceName, "Arial");
}

// Save Default Settings writes the slope program's own set: the view switches in the places of the VIEW
// line with the pictures switch after them, four label sizes, and none of the contour and vector values of
// the field programs; opening a problem reads the switches back.
TEST_F(Bravik3Open, DefaultSettingsAreTheSlopeProgramsOwnSet) {
    Start("");
    RunAll();
    std::int32_t* flags = g_resultSettings.viewFlags;
    flags[kResultSketch] = 0;
    flags[kResultMethodPlace] = 3;
    flags[kResultMesh] = 1;
    flags[kResultPictures] = 0;
    ResultLabelSizeAt(kLabelSizeFluxes) = 18;
    UseScript("command 40005\n");
    RunAll();
    std::vector<int> view;
    std::istringstream in(vh::GetProfileString("QVRSettings", "View", ""));
    for (int value = 0; in >> value;) view.push_back(value);
    ASSERT_EQ(view.size(), 21u) << log_.str();
    EXPECT_EQ(view[4], 0);   // place 5, the sketch objects
    EXPECT_EQ(view[6], 3);   // place 7, the viewed method
    EXPECT_EQ(view[19], 1);  // place 20, the mesh
    EXPECT_EQ(view[20], 0);  // the pictures
    EXPECT_EQ(vh::GetProfileString("QVRSettings", "Font Size", ""),
              "+6.0000e+000 +1.0000e+001 +1.8000e+001 +1.0000e+001");
    for (const char* unused : {"Contour Parameters", "Contour Method", "Contour Colors", "Vector Data"})
        EXPECT_EQ(vh::GetProfileString("QVRSettings", unused, ""), "") << unused;

    flags[kResultMesh] = 0;
    flags[kResultPictures] = 1;
    UseScript("command 102\nfile " + Data("homogeneous") + "\n");
    RunAll();
    ASSERT_FALSE(Traits().Problem().surfaces.centres.empty()) << log_.str();
    EXPECT_EQ(flags[kResultMesh], 1);
    EXPECT_EQ(flags[kResultPictures], 0);
    EXPECT_EQ(flags[kResultSketch], 0);
}

struct FailureCase {
    const char* name;
    // Damages the copy of the solved problem in `work`.
    void (*damage)(const std::string& work);
    std::vector<std::string> messages;
    bool loaded;
};

void RemoveFactorFile(const std::string& work) {
    fs::remove(work + "/homogeneous.fac");
}
void DamageDataFile(const std::string& work) {
    std::ofstream(work + "/homogeneous.brv", std::ios::binary) << " FILEINFO\r\n BRAVIK 4.23\r\n TITLE\r\n";
}
void DamageFactorFile(const std::string& work) {
    // The first rows only: a cut-off file.
    std::ifstream in(work + "/homogeneous.fac", std::ios::binary);
    std::string head(200, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<std::size_t>(in.gcount()));
    in.close();
    std::ofstream(work + "/homogeneous.fac", std::ios::binary) << head;
}
void EmptyDataFile(const std::string& work) {
    std::ofstream(work + "/homogeneous.brv", std::ios::binary).flush();
}
void FactorFileOfAnotherMethod(const std::string& work) {
    fs::copy_file(work + "/spencer.fac", work + "/homogeneous.fac", fs::copy_options::overwrite_existing);
}
void DamageOwnDrawingFile(const std::string& work) {
    std::ofstream(work + "/homogeneous.br3", std::ios::binary) << " FILEINFO\r\n BRAVIK x\r\n";
}
void RemoveForcesFile(const std::string& work) {
    fs::remove(work + "/homogeneous.frc");
}
void DamageForcesFile(const std::string& work) {
    std::ofstream(work + "/homogeneous.frc", std::ios::binary) << " Slip Surface Number\r\n seven\r\n";
}
// A probabilistic analysis whose probability file is cut off after its first line.
void DamageProbabilityFile(const std::string& work) {
    const std::string path = work + "/homogeneous.brv";
    std::ifstream in(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    const std::size_t analysis = text.find("ANALYSIS");
    const std::size_t lineEnd = text.find('\n', text.find('\n', analysis) + 1);
    text[lineEnd - 2] = '1';  // the ANALYSIS line's last value, before its CR
    std::ofstream(path, std::ios::binary) << text;
    std::ofstream(work + "/homogeneous.pro", std::ios::binary) << " Monte Carlo\r\n";
}
void EmptyForcesFile(const std::string& work) {
    std::ofstream(work + "/homogeneous.frc", std::ios::binary | std::ios::trunc);
}
void FifoForForcesFile(const std::string& work) {
    fs::remove(work + "/homogeneous.frc");
    ASSERT_EQ(::mkfifo((work + "/homogeneous.frc").c_str(), 0600), 0);
}
void EmptyProbabilityFile(const std::string& work) {
    DamageProbabilityFile(work);
    std::ofstream(work + "/homogeneous.pro", std::ios::binary | std::ios::trunc);
}
void FifoForProbabilityFile(const std::string& work) {
    DamageProbabilityFile(work);
    fs::remove(work + "/homogeneous.pro");
    ASSERT_EQ(::mkfifo((work + "/homogeneous.pro").c_str(), 0600), 0);
}
void DamageDefineDrawingFile(const std::string& work) {
    std::ofstream(work + "/homogeneous.br2", std::ios::binary) << " FILEINFO\r\n BRAVIK x\r\n";
}

class Bravik3OpenFailure : public Bravik3Open, public ::testing::WithParamInterface<FailureCase> {};

// Each failure shows its messages in order; a drawing file that fails is passed over and the problem
// opens, a data or factor-of-safety file that fails leaves an empty problem. "{work}" in a message stands
// for the folder of the problem's files.
TEST_P(Bravik3OpenFailure, ShowsItsMessagesAndLeavesTheProblemAsItSays) {
    const FailureCase& c = GetParam();
    c.damage(work_);
    Open(Data("homogeneous"));
    const std::vector<std::string> messages = Messages();
    ASSERT_EQ(messages.size(), c.messages.size()) << log_.str();
    for (std::size_t i = 0; i < messages.size(); ++i) {
        std::string expected = c.messages[i];
        if (const std::size_t at = expected.find("{work}"); at != std::string::npos)
            expected.replace(at, 6, work_);
        EXPECT_NE(messages[i].find(expected), std::string::npos) << log_.str();
    }
    EXPECT_EQ(!Traits().Problem().surfaces.surfaces.empty(), c.loaded);
    EXPECT_EQ(LastResultOpenFailed(), !c.loaded);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Bravik3OpenFailure,
    ::testing::Values(
        // A problem that cannot be opened tells its own failure, not the missing DEFINE drawing's.
        FailureCase{"MissingFactorFile", RemoveFactorFile, {"Cannot open factor of safety file."}, false},
        FailureCase{"UnreadableDataFile", DamageDataFile, {"Cannot read file.  Line:"}, false},
        FailureCase{"EmptyDataFile", EmptyDataFile, {"Cannot read file.  Line:\\n\\nhomogeneous.brv"}, false},
        FailureCase{"CutFactorFile", DamageFactorFile, {"Cannot read factor of safety file.  Line:"}, false},
        FailureCase{"FactorFileOfAnotherMethod",
                    FactorFileOfAnotherMethod,
                    {"The results in the factor of safety file were not",
                     "Cannot read factor of safety file.  Line:"},
                    false},
        FailureCase{"UnreadableOwnDrawingFile",
                    DamageOwnDrawingFile,
                    {"Cannot read BR3 file containing CONTOUR information.", kNoDefineDrawing},
                    true},
        FailureCase{"MissingForcesFile", RemoveForcesFile, {kNoDefineDrawing}, true},
        FailureCase{"UnreadableForcesFile",
                    DamageForcesFile,
                    {kNoDefineDrawing, "Cannot read forces file.  Line:\\n seven\\n{work}/homogeneous.frc"},
                    true},
        // An empty or FIFO slice-force or probability file was taken for a missing one, without a word.
        // Beside the factor file's minimum an empty slice-force file lost the critical surface's slices.
        FailureCase{"EmptyForcesFile",
                    EmptyForcesFile,
                    {kNoDefineDrawing, "Cannot read forces file.  Line:\\n\\n{work}/homogeneous.frc"},
                    true},
        FailureCase{"FifoForForcesFile",
                    FifoForForcesFile,
                    {kNoDefineDrawing, "Cannot open file.\\n{work}/homogeneous.frc"},
                    true},
        FailureCase{"UnreadableProbabilityFile",
                    DamageProbabilityFile,
                    {kNoDefineDrawing,
                     "Cannot read probability file.  Line: \\n Monte Carlo\\n{work}/homogeneous.pro"},
                    true},
        FailureCase{"EmptyProbabilityFile",
                    EmptyProbabilityFile,
                    {kNoDefineDrawing, "Cannot read probability file.  Line: \\n\\n{work}/homogeneous.pro"},
                    true},
        FailureCase{"FifoForProbabilityFile",
                    FifoForProbabilityFile,
                    {kNoDefineDrawing, "Cannot open file.\\n{work}/homogeneous.pro"},
                    true},
        FailureCase{"UnreadableDefineDrawingFile",
                    DamageDefineDrawingFile,
                    {"Cannot read DEFINE BR2 file.  Page and\\nscale information will be generated."},
                    true}),
    [](const auto& info) { return std::string(info.param.name); });

// A recent file that is gone is named and leaves the list; nothing opens.
TEST_F(Bravik3Open, ARecentFileThatIsGoneIsNamedAndLeavesTheList) {
    Start("command 102\nfile " + Data("homogeneous") + "\ncommand 101\n");
    RunAll();
    ASSERT_EQ(RecentDataFiles().Entries().size(), 1u);
    fs::remove(Data("homogeneous"));
    log_.str("");
    UseScript("command 57616\n");
    RunAll();
    const std::vector<std::string> messages = Messages();
    ASSERT_EQ(messages.size(), 1u) << log_.str();
    EXPECT_NE(messages[0].find("File does not exist."), std::string::npos);
    EXPECT_TRUE(RecentDataFiles().Entries().empty());
    EXPECT_FALSE(HasResultDataFile());
    EXPECT_TRUE(LastResultOpenFailed());
}

// The Method bar lists the problem's methods; a choice views that method's factors, the centre minima
// follow, and Default Method comes back to the analysis's own.
TEST_F(Bravik3Open, TheMethodBarSwitchesTheViewedMethod) {
    Start("command 102\nfile " + Data("spencer") + "\nwait idle\nselect 2076 0\ncommand 2077\n");
    ASSERT_TRUE(Step());
    ASSERT_TRUE(Step());
    vh::Control* combo = MethodCombo();
    ASSERT_NE(combo, nullptr);
    ASSERT_EQ(combo->Count(), 4);
    EXPECT_EQ(combo->RowText(0), "Ordinary");
    EXPECT_EQ(combo->RowText(3), "Spencer");
    EXPECT_EQ(combo->CurSel(), 3);
    const SlopeResultProblem& p = Traits().Problem();
    const std::vector<float> own = p.centreMinima;

    ASSERT_TRUE(Step());
    EXPECT_EQ(p.viewedSlot, 0);
    EXPECT_EQ(p.centreMinima, BuildCentreMinima(p.surfaces, 0));
    EXPECT_NE(p.centreMinima, own);

    Step();
    EXPECT_EQ(p.viewedSlot, 3);
    EXPECT_EQ(p.centreMinima, own);
    EXPECT_EQ(combo->CurSel(), 3);
}

TEST_F(Bravik3Open, ABishopAnalysisListsThreeMethods) {
    Open(Data("homogeneous"));
    vh::Control* combo = MethodCombo();
    ASSERT_NE(combo, nullptr);
    ASSERT_EQ(combo->Count(), 3);
    EXPECT_EQ(combo->RowText(2), "Janbu");
    EXPECT_EQ(combo->CurSel(), 1);
}

}  // namespace

namespace {

// View / Method: Cancel leaves the viewed method, OK views the one chosen in its list.
TEST_F(Bravik3Open, TheViewMethodDialogViewsTheChosenMethod) {
    Start("command 102\nfile " + Data("spencer") + "\ncommand 136\nselect 430 2\nclick 2\n");
    RunAll();
    const SlopeResultProblem& p = Traits().Problem();
    EXPECT_EQ(p.viewedSlot, 3) << log_.str();
    UseScript("command 136\nselect 430 2\nclick 1\n");
    RunAll();
    EXPECT_EQ(p.viewedSlot, 2) << log_.str();
    EXPECT_EQ(p.centreMinima, BuildCentreMinima(p.surfaces, 2));
    EXPECT_EQ(MethodCombo()->CurSel(), 2);
}

}  // namespace

namespace {

// The Grid dialog's notice after a change of the grid is no reload: the problem stays as it is, without
// the messages of another open.
TEST_F(Bravik3Open, TheGridDialogsNoticeDoesNotReload) {
    Open(Data("homogeneous"));
    ASSERT_EQ(Messages().size(), 1u) << log_.str();
    SlopeResultProblem& p = Traits().Problem();
    p.viewedSlot = 0;  // what a reload would put back to Bishop's
    vh::SendMessage(g_frameWindow, WM_COMMAND, kCmdGridChanged, 0);
    backend_->Settle();
    EXPECT_EQ(Messages().size(), 1u) << log_.str();
    EXPECT_EQ(p.viewedSlot, 0);
}

}  // namespace

namespace {

// What the View Preferences bar shows: its buttons' commands in order, "|" for a separator.
std::string ShownViewPreferences() {
    std::string shown;
    const vh::FrameBars* bars = vh::WindowBars(g_frameWindow);
    for (const vh::ToolBarResource* bar : bars ? bars->toolBars : std::vector<const vh::ToolBarResource*>{}) {
        if (bar->id != kBarViewPreferences) continue;
        for (std::size_t place = 0; place < bar->buttons.size(); ++place) {
            if (!vh::IsToolBarEntryShown(g_frameWindow, bar->id, place)) continue;
            shown += shown.empty() ? "" : " ";
            shown += bar->buttons[place] ? std::to_string(bar->buttons[place]) : "|";
        }
    }
    return shown;
}

// The View Preferences bar drops the buttons of items the opened problem lacks, with the separator left
// with nothing to separate, and New brings back those that only an opened problem can lack.
TEST_F(Bravik3Open, TheViewPreferencesBarShowsOnlyWhatTheProblemHas) {
    Open(Data("homogeneous"));
    ASSERT_EQ(Messages().size(), 1u) << log_.str();
    EXPECT_EQ(ShownViewPreferences(), "285 287 4050 290 | 4059 4060 4061 | 298 4058 | 292 293 311 | 131");
    vh::SendMessage(g_frameWindow, WM_COMMAND, kCmdResultNew, 0);
    backend_->Settle();
    EXPECT_TRUE(g_dataFilePath.empty());
    EXPECT_EQ(ShownViewPreferences(),
              "285 287 4050 290 | 4059 4060 4061 | 298 4058 | 4051 | 292 293 311 | 131");
}

}  // namespace
