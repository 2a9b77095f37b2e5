#pragma once
// A program started in the test's process on the headless interface, with its settings in a temporary
// folder of its own, driven step by step by a script. The product's session starts and finishes its
// program; this holds the folder, the script and what the frame shows.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <utility>

#include "framework/app/app_windows.h"
#include "platform/ui/commands.h"
#include "platform/ui/headless_backend.h"
#include "platform/ui/message_queue.h"
#include "testsupport/script_backend.h"

namespace vh::test {

class ProgramSession : public ::testing::Test {
  protected:
    // The settings folder is made in /tmp as `prefix` and six random characters.
    explicit ProgramSession(std::string prefix) : prefix_(std::move(prefix)) {}

    void SetUp() override {
        std::string pattern = "/tmp/" + prefix_ + "XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        setenv("XDG_CONFIG_HOME", folder_.c_str(), 1);
        setenv("VARNHOLT_UI", "headless", 1);
        unsetenv("VARNHOLT_SCRIPT");
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    // Plays `script` from now on, its steps one by one with Step; the log goes on from what it holds.
    void UseScript(const std::string& script) {
        backend_ = vh::test::InstallScript(script, log_);
        ASSERT_NE(backend_, nullptr);
        backend_->Settle();
    }

    bool Step() {
        const bool more = backend_->RunNextStep();
        backend_->Settle();
        return more;
    }
    void RunAll() {
        while (Step()) {
        }
    }

    std::string Pane(int index) const { return vh::StatusPaneText(vh::framework::g_frameWindow, index); }
    vh::CommandState State(int command) const {
        return vh::GetCommandState(vh::framework::g_frameWindow, command);
    }

    std::string folder_;
    std::ostringstream log_;
    vh::HeadlessBackend* backend_ = nullptr;
    bool running_ = false;

  private:
    std::string prefix_;
};

}  // namespace vh::test
