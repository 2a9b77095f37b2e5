#pragma once
// Kaldor DEFINE started in the test's process on the headless interface, with its settings in a
// temporary folder, driven step by step by a script.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "definecore/app/define_app.h"
#include "definecore/problem/framework_names.h"
#include "definecore/product/define_program.h"
#include "framework/app/app_windows.h"
#include "platform/ui/backend.h"
#include "platform/ui/commands.h"
#include "platform/ui/headless_backend.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/ui_resources.h"
#include "testsupport/program_session.h"
#include "thermal/define/shell/thermal_define_traits.h"

using namespace vh::definecore;
using namespace vh::framework;
using namespace vh::thermal;

extern const vh::StringTable g_kaldor1StringTable;

class Kaldor1Session : public vh::test::ProgramSession {
  protected:
    Kaldor1Session() : ProgramSession("kaldor1-test-") {}

    void TearDown() override {
        if (running_) vh::definecore::FinishDefineProgram();
        ProgramSession::TearDown();
    }

    vh::definecore::DefineProgram Program() {
        std::string error;
        EXPECT_TRUE(vh::LoadUiResourcesFromFolder(VH_FIXTURES "/../../resources/kaldor1", error)) << error;
        vh::definecore::DefineProgram program;
        program.strings = &g_kaldor1StringTable;
        program.product = &product_;
        return program;
    }

    // Starts the program; the script's steps run one by one with Step.
    void Start(const std::string& script, const std::string& dataFile = "") {
        ASSERT_TRUE(vh::definecore::StartDefineProgram(Program(), dataFile));
        running_ = true;
        log_.str("");
        UseScript(script);
    }

    // Goes on with another script in the running program (after one that failed, say).
    void Continue(const std::string& script) { UseScript(script); }

    // Closes the frame as the user does; true when the program ended.
    bool Close() {
        vh::SendMessage(vh::definecore::g_frameWindow, WM_CLOSE);
        backend_->Settle();
        if (vh::definecore::g_frameWindow) return false;
        vh::definecore::FinishDefineProgram();
        running_ = false;
        return true;
    }

    std::string Prompt() const { return Pane(0); }

    std::string SettingsFile() const { return folder_ + "/Varnholt/KALDOR DEFINE v4.ini"; }
    std::string Settings() const {
        std::ifstream in(SettingsFile());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    void WriteSettings(const std::string& text) const {
        std::filesystem::create_directories(folder_ + "/Varnholt");
        std::ofstream(SettingsFile()) << text;
    }

    ThermalDefineTraits traits_;
    ThermalDefineProduct product_{traits_};
};
