#pragma once
// A CONTOUR program started in the test's process on the headless interface, with its settings in a
// temporary folder, driven step by step by a script. A product's session gives its result traits, how its
// product is installed, its texts and the folder of its dialogs.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "contourcore/product/result_product.h"
#include "contourcore/shell/result_commands.h"
#include "contourcore/shell/result_program.h"
#include "framework/app/app_windows.h"
#include "framework/app/program_start.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/messages.h"
#include "platform/ui/ui_resources.h"
#include "platform/ui/window.h"
#include "testsupport/program_session.h"

namespace vh::test {

template <class ResultTraits>
class ContourProgramSession : public ProgramSession {
  protected:
    // `resources`: the folder of the program's dialogs; `install` puts the product's traits in place as
    // the program starts.
    ContourProgramSession(std::string prefix, std::string resources, const vh::StringTable& strings,
                          void (*install)(ResultTraits&))
        : ProgramSession(std::move(prefix)),
          resources_(std::move(resources)),
          strings_(strings),
          install_(install) {}

    void TearDown() override {
        if (running_) vh::framework::FinishProgram();
        vh::contourcore::SetResultProductTraits(nullptr);
        ProgramSession::TearDown();
    }

    vh::framework::ProgramStart Program() {
        std::string error;
        EXPECT_TRUE(vh::LoadUiResourcesFromFolder(resources_, error)) << error;
        vh::framework::ProgramStart program;
        program.strings = &strings_;
        program.traits = &Traits();
        program.installProduct = [install = install_] { install(Traits()); };
        vh::contourcore::PrepareResultProgram(program);
        return program;
    }

    // Starts the program; the script's steps run one by one with Step.
    void Start(const std::string& script, const std::string& dataFile = "") {
        ASSERT_TRUE(vh::framework::StartProgram(Program(), dataFile));
        running_ = true;
        log_.str("");
        UseScript(script);
    }

    static ResultTraits& Traits() {
        static ResultTraits traits;
        return traits;
    }

    // The message boxes the program showed, as the log holds them.
    std::vector<std::string> Messages() const {
        std::vector<std::string> lines;
        std::istringstream in(log_.str());
        for (std::string line; std::getline(in, line);)
            if (line.rfind("message:", 0) == 0) lines.push_back(line);
        return lines;
    }

    // How often the log holds `line`.
    int LogLines(std::string_view line) const {
        int n = 0;
        std::istringstream in(log_.str());
        for (std::string read; std::getline(in, read);) n += read == line;
        return n;
    }

    // Starts the program with the reload command counted in reloads_ as the frame receives it;
    // `runReload` false stops it there, so that the program does not open the problem again.
    void StartCountingReloads(const std::string& script, bool runReload) {
        Start(script);
        ASSERT_NE(vh::framework::g_frameWindow, nullptr);
        vh::WindowProc frameProc = vh::framework::g_frameWindow->Proc();
        vh::framework::g_frameWindow->SetProc(
            [this, frameProc, runReload](vh::Window& frame, unsigned message, vh::WPARAM wParam,
                                         vh::LPARAM lParam) -> vh::LRESULT {
                if (message == WM_COMMAND && vh::LOWORD(wParam) == vh::contourcore::kCmdReload) {
                    ++reloads_;
                    if (!runReload) return 0;
                }
                return frameProc(frame, message, wParam, lParam);
            });
    }

    // Lets the program take its messages until it has reloaded or `limit` has passed.
    void AwaitReload(std::chrono::steady_clock::duration limit) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (reloads_ == 0 && std::chrono::steady_clock::now() < deadline) {
            vh::WaitForMessage(std::chrono::steady_clock::now() + std::chrono::milliseconds(50));
            backend_->Settle();
        }
    }

    // Runs a solver beside the program, on a thread of its own, while the program takes its messages until
    // it has reloaded or two minutes have passed. Gives the solver's exit code.
    int RunSolverAwaitingReload(const std::function<int()>& solver) {
        int exitCode = -1;
        std::thread thread([&] { exitCode = solver(); });
        AwaitReload(std::chrono::minutes(2));
        thread.join();
        backend_->Settle();
        return exitCode;
    }

    int reloads_ = 0;

  private:
    std::string resources_;
    const vh::StringTable& strings_;
    void (*install_)(ResultTraits&);
};

}  // namespace vh::test
