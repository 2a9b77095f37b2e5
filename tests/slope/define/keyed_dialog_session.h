#pragma once
// Bravik DEFINE's KeyIn dialogs of the slip surfaces, pore pressures and loads run on the headless
// interface with the program's templates and texts, over a problem the test builds; a script plays the
// user. The session remembers the field that last took the focus, where a refused entry leaves it.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "definecore/problem/problem_state.h"
#include "framework/page/page_state.h"
#include "platform/base/string_table.h"
#include "platform/ui/backend.h"
#include "platform/ui/control.h"
#include "platform/ui/dialog.h"
#include "platform/ui/headless_backend.h"
#include "platform/ui/headless_script.h"
#include "platform/ui/ui_resources.h"
#include "slope/files/slope_problem.h"

extern const vh::StringTable g_bravik1StringTable;

class FocusRecordingBackend : public vh::HeadlessBackend {
  public:
    using vh::HeadlessBackend::HeadlessBackend;
    void FocusChanged(vh::Window* from, vh::Window* to) override {
        vh::HeadlessBackend::FocusChanged(from, to);
        if (to && dynamic_cast<vh::Control*>(to)) lastFocus = to->Id();
    }
    // Where the dialog and its controls last stood and whether they showed: what a dialog laid out anew
    // at run time left.
    void WindowChanged(vh::Window& window, vh::WindowChange change) override {
        vh::HeadlessBackend::WindowChanged(window, change);
        if (change != vh::WindowChange::Geometry && change != vh::WindowChange::Visible) return;
        const int id = dynamic_cast<vh::Dialog*>(&window) ? kDialog : window.Id();
        placed[id] = {window.WindowRect(), window.IsVisible()};
    }
    struct Placed {
        vh::Rect rect;
        bool visible = true;
    };
    static constexpr int kDialog = -2;
    std::map<int, Placed> placed;
    int lastFocus = 0;
};

class KeyedDialogSession : public ::testing::Test {
  protected:
    void SetUp() override {
        vh::SetActiveStringTable(&g_bravik1StringTable);
        vh::StartUi();
        std::string error;
        ASSERT_TRUE(vh::LoadUiResourcesFromFolder(VH_FIXTURES "/../../resources/bravik1", error)) << error;
        vh::definecore::g_problem = vh::definecore::ProblemState{};
        vh::framework::ResetPageState();
        vh::framework::UpdatePageMapping();
        ASSERT_EQ(vh::slope::NewSlopeProblem(problem, 1), 1);
    }
    void TearDown() override {
        vh::definecore::g_problem = vh::definecore::ProblemState{};
        vh::ShutdownUi();
        vh::SetActiveStringTable(nullptr);
    }

    // The script the next dialog plays; the dialog is then run by the test.
    void UseScript(const std::string& script) {
        log_.str("");
        std::istringstream in(script);
        std::vector<std::string> errors;
        std::vector<vh::ScriptStep> steps = vh::ParseHeadlessScript(in, errors);
        ASSERT_TRUE(errors.empty()) << errors.front();
        auto backend = std::make_unique<FocusRecordingBackend>(std::move(steps), log_);
        backend_ = backend.get();
        vh::InstallBackend(std::move(backend));
    }

    // Points 1.. at the world positions.
    void AddPoints(std::initializer_list<std::pair<float, float>> positions) {
        for (const auto& [x, y] : positions) {
            vh::slope::SlopePointRecord p;
            p.x = x;
            p.y = y;
            problem.points.Append(p);
        }
    }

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
    int LastFocus() const { return backend_ ? backend_->lastFocus : 0; }
    FocusRecordingBackend::Placed Placed(int id) const {
        if (!backend_) return {};
        const auto found = backend_->placed.find(id);
        return found == backend_->placed.end() ? FocusRecordingBackend::Placed{} : found->second;
    }

    vh::slope::SlopeProblem problem;
    std::ostringstream log_;
    FocusRecordingBackend* backend_ = nullptr;
};
