// A program that is no DEFINE program starts, runs its frame and ends on the shared shell alone: its own
// view flags, the start-up steps of its kind and product, and its first document.
#include "framework/app/program_start.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "framework/app/app_windows.h"
#include "framework/app/frame_commands.h"
#include "framework/app/mode_state.h"
#include "framework/app/view_flag_table.h"
#include "framework/app/view_mouse.h"
#include "framework/page/zoom.h"
#include "framework/picturetools/picture_modes.h"
#include "platform/ui/commands.h"
#include "platform/ui/ui_resources.h"
#include "platform/ui/window.h"

using namespace vh::framework;

namespace {

// As many flags as a CONTOUR program has, more than the DEFINE programs' fourteen.
constexpr int kFlagCount = 17;
std::int32_t g_flags[kFlagCount + 1];
std::vector<std::string> g_steps;

class ProgramStartTest : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/shared-frame-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
        setenv("XDG_CONFIG_HOME", folder_.c_str(), 1);
        setenv("VARNHOLT_UI", "headless", 1);
        unsetenv("VARNHOLT_SCRIPT");
        std::string error;
        ASSERT_TRUE(vh::LoadUiResourcesFromFolder(VH_FIXTURES "/shared_frame", error)) << error;
        for (std::int32_t& flag : g_flags) flag = 0;
        g_steps.clear();
        SetViewFlagTable(ViewFlagTable());
        SetVisibleObjectsCheck(nullptr);
    }

    void TearDown() override {
        FinishProgram();
        ResetViewModeState();
        SetViewFlagTable(ViewFlagTable());
        SetVisibleObjectsCheck(nullptr);
        std::filesystem::remove_all(folder_);
    }

    static ProgramStart Program() {
        ProgramStart program;
        program.viewFlags = ViewFlagTable(g_flags, kFlagCount);
        // The kind's step sees the program's table installed but not yet reset.
        program.installKind = [] {
            g_steps.push_back(ActiveViewFlags().Count() == kFlagCount && !g_flags[1] ? "kind" : "kind early");
        };
        program.installProduct = [] { g_steps.push_back(g_flags[kFlagCount] ? "product" : "product early"); };
        program.startDocument = [] {
            g_steps.push_back(g_frameWindow && g_viewWindow ? "document" : "no frame");
        };
        return program;
    }

    std::string folder_;
};

TEST_F(ProgramStartTest, TheProgramsStepsRunInOrderAroundItsFrameAndView) {
    EXPECT_FALSE(ActiveViewFlags().Shown(1));  // no table yet: nothing reads as shown
    ASSERT_TRUE(StartProgram(Program(), ""));
    EXPECT_EQ(g_steps, (std::vector<std::string>{"kind", "product", "document"}));
    ASSERT_NE(g_frameWindow, nullptr);
    ASSERT_NE(g_viewWindow, nullptr);
    EXPECT_EQ(g_viewWindow->Parent(), g_frameWindow);
    const vh::FrameBars* bars = vh::WindowBars(g_frameWindow);
    ASSERT_NE(bars, nullptr);
    EXPECT_EQ(bars->toolBars.size(), 5u);
    EXPECT_NE(bars->statusBar, nullptr);
    EXPECT_EQ(ActiveViewFlags().Count(), kFlagCount);
    for (int flag = 1; flag <= kFlagCount; ++flag) EXPECT_EQ(g_flags[flag], 1) << flag;
    EXPECT_EQ(g_flags[0], 0);
}

// A program whose flags do not all start shown (a label kind off, a step of 2) starts with its own values,
// and a reset brings them back.
TEST_F(ProgramStartTest, AProgramsOwnDefaultsAreItsFlagsAtStartAndAfterAReset) {
    static std::int32_t defaults[kFlagCount + 1];
    for (std::int32_t& d : defaults) d = 1;
    defaults[12] = 0;
    defaults[13] = 2;
    ProgramStart program = Program();
    program.viewFlags = ViewFlagTable(g_flags, kFlagCount, {}, defaults);
    ASSERT_TRUE(StartProgram(program, ""));
    for (int pass = 0; pass < 2; ++pass) {
        for (int flag = 1; flag <= kFlagCount; ++flag) EXPECT_EQ(g_flags[flag], defaults[flag]) << flag;
        g_flags[12] = 1;
        g_flags[13] = 0;
        ActiveViewFlags().Reset();
    }
}

TEST_F(ProgramStartTest, AToolShowsTheProgramsOwnFlagsAndTheFrameAsksItsVisibleObjectsCheck) {
    ASSERT_TRUE(StartProgram(Program(), ""));
    g_flags[16] = 0;
    g_flags[kFlagCount] = 0;
    constexpr int kToolMode = 50;
    const int shown[] = {16, kFlagCount + 1};  // the second lies outside the program's table
    EXPECT_TRUE(ChooseToolMode(kToolMode, shown, 2));
    EXPECT_EQ(g_currentMode, kToolMode);
    EXPECT_EQ(g_flags[16], 1);
    EXPECT_EQ(g_flags[kFlagCount], 0);

    // Zoom Objects and Print Selection need something shown: without the program's check, nothing is.
    struct Case {
        bool (*check)();
        bool enabled;
    };
    const Case cases[] = {{nullptr, false}, {[] { return false; }, false}, {[] { return true; }, true}};
    for (const Case& c : cases) {
        SetVisibleObjectsCheck(c.check);
        for (int command : {kCmdZoomObjects, kCmdPrintSelection}) {
            bool enabled = !c.enabled, checked = true;
            ASSERT_TRUE(GetSharedCommandState(command, enabled, checked)) << command;
            EXPECT_EQ(enabled, c.enabled) << command;
        }
    }
}

TEST_F(ProgramStartTest, ThePictureToolsShowTheProgramsOwnPicturesFlag) {
    constexpr int kPicturesFlag = 15;  // not the DEFINE programs' fourteenth
    ProgramStart program = Program();
    program.viewFlags = ViewFlagTable(g_flags, kFlagCount, {0, kPicturesFlag});
    ASSERT_TRUE(StartProgram(program, ""));
    RegisterPictureTools();
    struct Case {
        const char* name;
        void (*start)();
    } cases[] = {{"placing an imported picture", StartPlacingPicture},
                 {"Modify Pictures", ModifyPicturesCommand}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (std::int32_t& flag : g_flags) flag = 0;
        c.start();
        EXPECT_EQ(g_flags[kPicturesFlag], 1);
        for (int flag = 1; flag <= kFlagCount; ++flag) {
            if (flag == kPicturesFlag) continue;
            EXPECT_EQ(g_flags[flag], 0) << flag;
        }
        EndModeAndReleaseCapture();
    }
}

}  // namespace
