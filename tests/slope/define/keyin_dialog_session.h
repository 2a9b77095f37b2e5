#pragma once
// The slope program's KeyIn dialogs run on the headless interface with Bravik DEFINE's templates and
// texts, over a slope problem the test builds; a script plays the user.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "definecore/problem/problem_state.h"
#include "platform/base/string_table.h"
#include "platform/ui/backend.h"
#include "platform/ui/dialog.h"
#include "platform/ui/headless_backend.h"
#include "platform/ui/ui_resources.h"
#include "slope/files/slope_problem.h"
#include "testsupport/script_backend.h"

extern const vh::StringTable g_bravik1StringTable;

namespace vh::slope::test {

class KeyInDialogSession : public ::testing::Test {
  protected:
    void SetUp() override {
        vh::SetActiveStringTable(&g_bravik1StringTable);
        vh::StartUi();
        std::string error;
        ASSERT_TRUE(vh::LoadUiResourcesFromFolder(VH_FIXTURES "/../../resources/bravik1", error)) << error;
        vh::definecore::g_problem = vh::definecore::ProblemState{};
        NewSlopeProblem(problem, 1);
    }
    void TearDown() override {
        vh::definecore::g_problem = vh::definecore::ProblemState{};
        vh::ShutdownUi();
        vh::SetActiveStringTable(nullptr);
    }

    void UseScript(const std::string& script) {
        log_.str("");
        backend_ = vh::test::InstallScript(script, log_);
    }
    // Plays the script in a modeless dialog to its end.
    void Play(const std::string& script) {
        UseScript(script);
        while (backend_ && backend_->RunNextStep()) backend_->Settle();
    }
    // Runs a modal dialog's opener with the script.
    template <class Opener>
    int Run(Opener open, const std::string& script) {
        UseScript(script);
        return open(nullptr, problem);
    }

    std::string Log() const { return log_.str(); }
    bool StepFailed() const { return log_.str().find("error:") != std::string::npos; }
    // The texts of the message boxes shown, one a line.
    std::string Messages() const {
        std::istringstream in(log_.str());
        std::string line, out;
        while (std::getline(in, line)) {
            if (line.rfind("message: ", 0) != 0) continue;
            const std::string box = line.substr(9);
            const std::size_t colon = box.find(": ");
            out += (colon == std::string::npos ? box : box.substr(colon + 2)) + "\n";
        }
        return out;
    }

    SlopeProblem problem;
    std::ostringstream log_;
    vh::HeadlessBackend* backend_ = nullptr;
};

}  // namespace vh::slope::test
