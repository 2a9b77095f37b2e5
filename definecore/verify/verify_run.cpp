/*
 * Runs the sort and then the product's verification on a worker thread and hands the log over to
 * the dialog. Lines gather in a list under a mutex, and a posted command tells the dialog to fetch
 * them with TakeLines.
 */
#include "definecore/verify/verify_run.h"

#include <new>

#include "definecore/problem/framework_names.h"
#include "definecore/verify/sort_problem.h"
#include "framework/core/messages.h"
#include "framework/document/problem_table.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/window.h"

namespace vh::definecore {

namespace {

constexpr int kVerifyingData = 1300;
constexpr int kSortingHorizontally = 1400;
constexpr int kSortingVertically = 1401;

}  // namespace

VerifyRun::VerifyRun(vh::Window& dialog, bool vertical, ProblemVerifier verifier)
    : dialog_(dialog.Handle()),
      log_([this](const std::string& line) { AddLine(line); }, &dialog),
      thread_([this, vertical, verifier] { Work(vertical, verifier); }) {}

VerifyRun::~VerifyRun() {
    Join();
}

void VerifyRun::Join() {
    // The dialog joins before it destroys the run, which joins again; the test makes the repeat
    // harmless.
    if (thread_.joinable()) thread_.join();
}

std::vector<std::string> VerifyRun::TakeLines() {
    std::vector<std::string> taken;
    std::lock_guard lock(linesMutex_);
    // The swap leaves the list empty, which makes the next AddLine post a new notice.
    taken.swap(lines_);
    return taken;
}

void VerifyRun::AddLine(const std::string& line) {
    bool first = false;
    {
        std::lock_guard lock(linesMutex_);
        // Three lines added before the dialog takes them cause one notice, posted for the first.
        first = lines_.empty();
        lines_.push_back(line);
    }
    // One notice for the lines that gather until the dialog takes them.
    if (first) vh::PostMessageToHandle(dialog_, WM_COMMAND, kCmdVerifyLogLines);
}

void VerifyRun::Work(bool vertical, ProblemVerifier verifier) {
    try {
        if (log_.StepCaption(vertical ? kSortingVertically : kSortingHorizontally) &&
            SortProblem(log_, vertical) && log_.StepCaption(kVerifyingData) && verifier) {
            verifier(log_);
            // A plain bool is enough, as it is read only after Join.
            verified_ = true;
        }
    } catch (const std::bad_alloc&) {
        vh::framework::ShowResourceMessage(log_.Owner(), kNotEnoughMemoryMessage);
    }
    // Set before the notice is posted and also after a memory failure, so a dialog waiting on
    // HasEnded gets free.
    ended_.store(true);
    vh::PostMessageToHandle(dialog_, kVerifyRunEnded);
}

}  // namespace vh::definecore
