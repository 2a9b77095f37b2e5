#pragma once
// Dialogs of the DEFINE programs run on the headless interface with Wendal DEFINE's templates and texts,
// over a problem the test builds in the tables; a script plays the user.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>

#include "definecore/problem/problem_state.h"
#include "platform/base/string_table.h"
#include "platform/ui/backend.h"
#include "platform/ui/dialog.h"
#include "platform/ui/headless_backend.h"
#include "platform/ui/ui_resources.h"
#include "testsupport/script_backend.h"

extern const vh::StringTable g_wendal1StringTable;

class Wendal1DialogSession : public ::testing::Test {
  protected:
    void SetUp() override {
        vh::SetActiveStringTable(&g_wendal1StringTable);
        vh::StartUi();
        std::string error;
        ASSERT_TRUE(vh::LoadUiResourcesFromFolder(VH_FIXTURES "/../../resources/wendal1", error)) << error;
        vh::definecore::g_problem = vh::definecore::ProblemState{};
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

    // Plays the script in a modeless dialog (or the program's windows) to its end.
    void Play(const std::string& script) {
        UseScript(script);
        while (backend_ && backend_->RunNextStep()) backend_->Settle();
    }

    // Runs the modal dialog with the script; watch sees every message before the dialog's procedure.
    int Run(int templateId, vh::DialogProc proc, const std::string& script,
            std::function<void(vh::Dialog&, unsigned, vh::WPARAM)> watch = nullptr,
            vh::LPARAM initParam = 0) {
        UseScript(script);
        return vh::DialogBoxParam(
            templateId, nullptr,
            [&](vh::Dialog& d, unsigned m, vh::WPARAM w, vh::LPARAM l) -> vh::LRESULT {
                if (watch) watch(d, m, w);
                return proc(d, m, w, l);
            },
            initParam);
    }

    std::string Log() const { return log_.str(); }
    bool StepFailed() const { return log_.str().find("error:") != std::string::npos; }
    // The message boxes shown, "caption: text" one a line; an error's caption is "Error" whatever system
    // error code it names.
    std::string Messages() const {
        std::istringstream in(log_.str());
        std::string line, out;
        while (std::getline(in, line)) {
            if (line.rfind("message: ", 0) != 0) continue;
            std::string box = line.substr(9);
            if (box.rfind("Error", 0) == 0) box = "Error" + box.substr(box.find(": "));
            out += box + "\n";
        }
        return out;
    }

    std::ostringstream log_;
    vh::HeadlessBackend* backend_ = nullptr;
};
