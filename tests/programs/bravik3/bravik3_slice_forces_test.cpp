// The slice forces Bravik SOLVE writes, drawn by Bravik CONTOUR: the force polygon of every slice of the
// critical surface closes for the methods that satisfy force equilibrium on each slice, and does not in
// general for Bishop's, which leaves the side shears out.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "framework/app/app_windows.h"
#include "framework/app/mode_state.h"
#include "platform/base/format.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/control.h"
#include "platform/ui/print_service.h"
#include "slope/contour/draw/slice_force_diagram.h"
#include "slope/contour/shell/slice_forces_tool.h"
#include "slope/contour/slice_pick.h"
#include "tests/programs/bravik3/bravik3_session.h"

using namespace vh::slope;
using namespace vh::framework;
namespace fs = std::filesystem;

namespace {

struct MethodRun {
    const char* name;
    int method;  // the ANALYSIS line's first number
};
const MethodRun kRuns[] = {{"bishop", 1}, {"spencer", 2}, {"morgenstern", 3}, {"gle", 4}};

class Bravik3SliceForces : public Bravik3Session {
  protected:
    static void SetUpTestSuite() {
#ifdef VH_BRAVIK2
        std::string folder = "/tmp/bravik3-forces-XXXXXX";
        ASSERT_NE(mkdtemp(folder.data()), nullptr);
        solved_ = folder;
        fs::create_directory(solved_ + "/runtime");
        fs::permissions(solved_ + "/runtime", fs::perms::owner_all);
        std::ofstream(solved_ + "/start.script") << "click Start\nwait run-end\nquit\n";
        for (const MethodRun& run : kRuns) {
            std::ifstream in(std::string(VH_EXAMPLES) + "/homogeneous.brv");
            std::ofstream out(solved_ + "/" + run.name + ".brv");
            int row = 0;
            for (std::string line; std::getline(in, line); ++row) {
                if (row == 8) line.replace(0, 6, "     " + std::to_string(run.method));
                out << line << "\n";
            }
        }
        for (const MethodRun& run : kRuns) {
            const std::string command = "cd '" + solved_ + "' && XDG_RUNTIME_DIR='" + solved_ +
                                        "/runtime' VARNHOLT_UI=headless VARNHOLT_SCRIPT=start.script '" +
                                        VH_BRAVIK2 + "' " + run.name + ".brv >" + run.name + ".log 2>&1";
            const int status = std::system(command.c_str());
            solvedOk_ = solvedOk_ && WIFEXITED(status) && WEXITSTATUS(status) == 0;
        }
#endif
    }
    static void TearDownTestSuite() {
        if (!solved_.empty()) fs::remove_all(solved_);
    }

    void SetUp() override {
        Bravik3Session::SetUp();
#ifndef VH_BRAVIK2
        GTEST_SKIP() << "Bravik SOLVE is not built";
#endif
        ASSERT_TRUE(solvedOk_) << "the slope examples did not solve; see " << solved_;
        kept_ = fs::current_path();
    }
    // Opening a problem makes its folder the current one: the next test starts where this one did.
    void TearDown() override {
        LeaveNoProblem();
        if (!kept_.empty()) fs::current_path(kept_);
        Bravik3Session::TearDown();
    }
    // File / New, and the product's problem emptied: the tests after these start without the problem
    // these opened.
    void LeaveNoProblem() {
        if (!running_) return;
        UseScript("command 101\n");
        RunAll();
        Traits().Problem() = SlopeResultProblem{};
    }

    // The largest closure error of the critical surface's slices in the method's own slot, relative to
    // each slice's largest force.
    double WorstClosure(const char* name) {
        Start("command 102\nfile " + solved_ + "/" + name + ".brv\n");
        RunAll();
        SlopeResultProblem& p = Traits().Problem();
        EXPECT_TRUE(p.forcesAvailable) << log_.str();
        ShowForcesSurface(p);
        EXPECT_GT(p.forces.slices.size(), 5u);
        double worst = 0;
        for (std::size_t i = 0; i < p.forces.slices.size(); ++i) {
            SliceForceDiagram d;
            if (!BuildSliceForceDiagram(p, static_cast<int>(i), d)) {
                ADD_FAILURE() << name << ": slice " << i + 1 << " was not built";
                continue;
            }
            worst = std::max(worst, d.closureError / d.largestForce);
        }
        return worst;
    }

    inline static std::string solved_;
    inline static bool solvedOk_ = true;
    fs::path kept_;
};

TEST_F(Bravik3SliceForces, PolygonsCloseForMethodsInForceEquilibriumButNotForBishops) {
    // The polygon's steps are truncated to whole units of a 200-unit largest force: a slice in
    // equilibrium may still leave a gap of a few units.
    constexpr double kTruncation = 5.0 / 200;
    for (const char* name : {"spencer", "morgenstern", "gle"}) {
        SCOPED_TRACE(name);
        EXPECT_LE(WorstClosure(name), kTruncation);
    }
    // Bishop's side normals balance each slice across but leave the mass's horizontal imbalance to the
    // slices at its ends, whose polygons stay open beyond the truncation.
    EXPECT_GT(WorstClosure("bishop"), kTruncation);
}

}  // namespace

namespace {

// The tool as a user runs it on the Spencer example: a click on a slice shows its diagram and list, the
// Method bar redraws the same slice for another method, the list and the diagram go to the clipboard
// and onto paper, and Done ends it all.
class Bravik3SliceForcesTool : public Bravik3Solved {
  protected:
    void TearDown() override {
        if (running_) {
            UseScript("command 101\n");
            RunAll();
            Traits().Problem() = SlopeResultProblem{};
        }
        Bravik3Solved::TearDown();
    }
    const SlopeResultProblem& Problem() const { return Traits().Problem(); }
    std::string Log() const { return log_.str(); }
    void StepTo(int count) {
        for (int i = 0; i < count; ++i) ASSERT_TRUE(Step()) << Log();
    }
    // A point inside slice n of the forces' surface, half way up it.
    std::string Inside(int n) const {
        const std::vector<SliceBoundaryEntry>& b = Problem().forces.surface.boundaries;
        for (std::size_t i = 1; i < b.size(); ++i)
            if (b[i].tag == n) {
                const double x = (b[i - 1].x + b[i].x) / 2.0;
                const double y = (b[i - 1].y + b[i].y + b[i - 1].top + b[i].top) / 4.0;
                return vh::Format("%.4f %.4f", x, y);
            }
        return "0 0";
    }
    static std::string Click(const std::string& at) {
        return "mouse press " + at + "\nmouse release " + at + "\n";
    }
    std::vector<std::string> ListRows() const {
        std::vector<std::string> rows;
        vh::Dialog* dialog = SliceForcesDialog();
        vh::Control* list = dialog ? dialog->Item(kSliceList) : nullptr;
        for (int i = 0; list && i < list->Count(); ++i) rows.push_back(list->RowText(i));
        return rows;
    }
    std::string ListTitle() const {
        vh::Dialog* dialog = SliceForcesDialog();
        return dialog ? vh::GetDlgItemText(dialog, kSliceListTitle) : "";
    }
};

TEST_F(Bravik3SliceForcesTool, AClickedSliceShowsItsDiagramAndListUntilDone) {
    Start("", Data("spencer"));
    ASSERT_GT(Problem().forces.slices.size(), 10u) << Log();
    UseScript("command 156\n" + Click(Inside(7)) + Click("-1000 -1000") + "select 2076 1\nwait idle\n");
    StepTo(1);
    ASSERT_EQ(g_currentMode, kModeSliceForces) << Log();
    EXPECT_EQ(State(kCmdSliceForces).check, 1);
    ASSERT_NE(SliceForcesDialog(), nullptr);
    EXPECT_EQ(SliceForcesDialog()->Text(), "Free Body Diagram & Force Polygon");
    EXPECT_EQ(ListTitle(), "Slice ");
    EXPECT_TRUE(ListRows().empty());
    EXPECT_EQ(SliceWindow(), nullptr);
    // The list opens as wide as the dialog: the same margin on its right as on its left.
    const vh::Control* list = SliceForcesDialog()->Item(kSliceList);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(SliceForcesDialog()->ClientRect().Width() - list->WindowRect().right, list->WindowRect().left);

    StepTo(2);
    EXPECT_EQ(SelectedSlice(), 7);
    ASSERT_NE(SliceWindow(), nullptr);
    EXPECT_EQ(SliceWindow()->Text(), "Free Body Diagram & Force Polygon");
    EXPECT_EQ(ListTitle(), "Slice 7 - Spencer Method");
    std::vector<std::string> rows = ListRows();
    ASSERT_GT(rows.size(), 14u + 5u);
    EXPECT_EQ(rows[0].rfind("Factor of Safety\t", 0), 0u);
    EXPECT_EQ(rows[14].rfind("Weight\t", 0), 0u);
    // The "Slice" window shrunk as far as it goes keeps a square of room for the diagram.
    const vh::Rect placed = SliceWindow()->WindowRect();
    SliceWindow()->Move(vh::Rect{placed.left, placed.top, placed.left + 10, placed.top + 400});
    EXPECT_GE(SliceWindow()->WindowRect().Width(), 100);
    EXPECT_EQ(SliceWindow()->WindowRect().Height(), 400);

    // A click beside the slope changes nothing.
    StepTo(2);
    EXPECT_EQ(SelectedSlice(), 7);

    // Bishop from the Method bar: the same slice, for Bishop's forces.
    StepTo(2);
    EXPECT_EQ(Problem().viewedSlot, 1);
    EXPECT_EQ(SelectedSlice(), 7);
    EXPECT_EQ(ListTitle(), "Slice 7 - Bishop Method");
    EXPECT_EQ(ShownSliceDiagram().title, "Slice 7 - Bishop Method");

    // Copy Data and Copy Diagram.
    vh::SendMessage(SliceForcesDialog(), WM_COMMAND, kSliceCopyData);
    EXPECT_EQ(vh::KeptClipboard().kind, vh::ClipboardContents::Text);
    EXPECT_EQ(vh::KeptClipboard().text.rfind("Slice 7 - Bishop Method", 0), 0u);
    vh::SendMessage(SliceForcesDialog(), WM_COMMAND, kSliceCopyDiagram);
    EXPECT_EQ(vh::KeptClipboard().kind, vh::ClipboardContents::Metafiles);
    EXPECT_FALSE(vh::KeptClipboard().metafiles.placeable.empty());

    // Print... and Done from the script: the list, then the diagram on a page of its own, into a PDF
    // file; once the print's progress has gone Done reaches the dialog again, and the script goes on.
    vh::ClearRecordedPrintJobs();
    const std::string pdf = work_ + "/slice.pdf";
    const std::size_t logged = Log().size();
    UseScript("click 830\nselect 1139 1\nclick 1\nfile " + pdf + "\nclick 2\nselect 2076 0\n");
    RunAll();
    EXPECT_EQ(Log().substr(logged).find("error"), std::string::npos) << Log();
    ASSERT_EQ(vh::RecordedPrintJobs().size(), 1u) << Log();
    EXPECT_EQ(vh::RecordedPrintJobs()[0].pages.size(), 2u);
    EXPECT_TRUE(fs::exists(pdf)) << Log();

    // Done: the mode, the dialog, the window and the selection go.
    EXPECT_EQ(g_currentMode, kModeNone);
    EXPECT_EQ(SliceForcesDialog(), nullptr);
    EXPECT_EQ(SliceWindow(), nullptr);
    EXPECT_EQ(Problem().viewedSlot, 0);
    EXPECT_EQ(SelectedSlice(), 0);
}

}  // namespace
