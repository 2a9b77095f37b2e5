#pragma once
// A DEFINE program started in the test's process on the headless interface, with its settings in a
// temporary folder, driven step by step by a script. A product's session gives its traits, its product,
// its texts and the file name of its settings.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>

#include "definecore/app/define_app.h"
#include "definecore/problem/framework_names.h"
#include "definecore/product/define_program.h"
#include "platform/ui/backend.h"
#include "platform/ui/ui_resources.h"
#include "testsupport/program_session.h"

namespace vh::test {

template <class Traits, class Product>
class DefineProgramSession : public ProgramSession {
  protected:
    // `resources`: the folder of the program's dialogs; `settingsName`: its settings file's name.
    DefineProgramSession(std::string prefix, std::string resources, const vh::StringTable& strings,
                         std::string settingsName)
        : ProgramSession(std::move(prefix)),
          resources_(std::move(resources)),
          strings_(strings),
          settingsName_(std::move(settingsName)) {}

    void TearDown() override {
        if (running_) vh::definecore::FinishDefineProgram();
        ProgramSession::TearDown();
    }

    vh::definecore::DefineProgram Program() {
        std::string error;
        EXPECT_TRUE(vh::LoadUiResourcesFromFolder(resources_, error)) << error;
        vh::definecore::DefineProgram program;
        program.strings = &strings_;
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

    std::string SettingsFile() const { return folder_ + "/Varnholt/" + settingsName_; }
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

    Traits traits_;
    Product product_{traits_};

  private:
    std::string resources_;
    const vh::StringTable& strings_;
    std::string settingsName_;
};

}  // namespace vh::test
