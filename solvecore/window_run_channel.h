#pragma once
// The windows' side of a run, for any product's run channel: messages shown on the interface thread, panel
// lines, the running icon started and the end of the run posted to the main window. The calculation
// thread addresses the windows by the handles taken when the run starts: a window closed meanwhile drops
// what is sent to it instead of being touched.
#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/ui/message_queue.h"
#include "solvecore/solver_shell.h"

namespace vh::solvecore {

// Base: SolverRunChannel or a product's channel derived from it.
template <class Base>
class WindowRunChannel : public Base {
  public:
    void AttachWindows(std::uint64_t mainWindow, std::uint64_t panel) override {
        main_.store(mainWindow);
        panel_.store(panel);
    }

    // Shown at once on the interface thread, sent there from the calculation thread.
    void ShowMessage(int stringId, std::string_view extra) override {
        if (vh::IsInterfaceThread()) {
            ShowSolverMessage(stringId, extra);
            return;
        }
        const std::string text(extra);
        vh::SendMessageToHandle(main_.load(), kEngineMessage, static_cast<vh::WPARAM>(stringId),
                                reinterpret_cast<vh::LPARAM>(&text));
    }
    void PanelLine(std::string_view line) override {
        const std::string text(line);
        vh::SendMessageToHandle(panel_.load(), WM_COMMAND, kPanelAddLine,
                                reinterpret_cast<vh::LPARAM>(&text));
    }
    void RunStarted() override { vh::PostMessageToHandle(panel_.load(), WM_COMMAND, kPanelStartIcon); }
    void RunEnded(int result) override {
        vh::PostMessageToHandle(main_.load(), kRunThreadMessage, kRunThreadEnded,
                                static_cast<vh::LPARAM>(result));
    }

  protected:
    // The run's view (a graph) is redrawn now; the calculation waits for it.
    void SendRedraw() { vh::SendMessageToHandle(main_.load(), kRunThreadMessage, kRunThreadRedraw, 0); }
    void PostPanelCommand(int command) { vh::PostMessageToHandle(panel_.load(), WM_COMMAND, command); }

  private:
    std::atomic<std::uint64_t> main_{0};
    std::atomic<std::uint64_t> panel_{0};
};

}  // namespace vh::solvecore
