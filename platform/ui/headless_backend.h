#pragma once
// The backend without a display: runs the program's real window and dialog procedures, driven by a
// script, and writes every message box and file dialog to a log (standard output).
#include <chrono>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/ui/backend.h"
#include "platform/ui/headless_script.h"

namespace vh {

class HeadlessBackend : public Backend {
  public:
    HeadlessBackend(std::vector<ScriptStep> steps, std::ostream& log);
    // The script of VARNHOLT_SCRIPT (none when unset), logging to standard output. A script that cannot be
    // read or has bad lines is reported on standard error, and the program ends at once with a failure
    // code, as after a step that cannot be done.
    static std::unique_ptr<HeadlessBackend> FromEnvironment();

    const char* Name() const override { return "headless"; }
    void Invalidate(Window& window, const Rect* rect) override;
    void Update(Window& window) override;
    void WithDC(Window& window, const std::function<void(DeviceContext&)>& draw) override;
    // Without pixels to move, only the strips a scroll uncovers wait for their paint.
    void Scroll(Window& window, int dx, int dy) override;
    // There is no pointer: the request is kept so that a test can see where it went.
    void MoveCursor(Window& window, Point client) override;
    struct CursorMove {
        std::uint64_t window = 0;
        Point client;
    };
    const std::vector<CursorMove>& CursorMoves() const { return cursorMoves_; }
    // Nobody is there to choose from a pop-up menu: it is kept for a test to read, and nothing is chosen.
    int PopupMenu(Window& owner, const std::vector<MenuItem>& items, Point screen) override;
    const std::vector<std::vector<MenuItem>>& Popups() const { return popups_; }
    // The program's exit code; a failed step makes it kScriptFailed when the program would end with 0.
    int RunMessageLoop() override;
    static constexpr int kScriptFailed = 3;
    // Started from the environment without a script: nobody would see or drive the program, so its loop
    // says so on standard error and ends at once with this code.
    static constexpr int kNoScript = 2;
    // The script failed: a step could not be done, or the script could not be read.
    bool Failed() const { return failed_; }
    // Ends the program before any step runs, as a failed step does.
    void FailBeforeStart() { Fail(); }
    void RunModalLoop(Dialog& dialog) override;
    int MessageBox(Window* owner, const std::string& text, const std::string& caption,
                   unsigned style) override;
    bool FileDialog(FileDialogRequest& request) override;
    bool ColourDialog(ColourDialogRequest& request) override;
    bool FontDialog(FontDialogRequest& request) override;
    bool PrintDialog(PrintDialogRequest& request) override;

    // How long "wait run-end" waits before it gives up (reported as an error).
    void SetRunEndTimeout(std::chrono::milliseconds timeout) { runEndTimeout_ = timeout; }
    // Runs the messages that wait and the idle processing until nothing is left to do.
    void Settle();
    // Runs the next step; false when the script has ended.
    bool RunNextStep();

  private:
    void Log(const std::string& line);
    // Logs what went wrong with the step and ends the program at once.
    void Error(const ScriptStep& step, const std::string& what);
    void Fail();
    // The next step when it is of the kind (consumed), else null.
    const ScriptStep* TakeIf(ScriptStep::Kind kind);
    void BeginQuit();
    void Execute(const ScriptStep& step);
    void ExecuteControlStep(const ScriptStep& step);
    // A mouse or key step on the window the program named for them.
    void ExecutePointerStep(const ScriptStep& step);
    void WaitRunEnd(const ScriptStep& step);
    void PaintDirtyWindows();
    // Logs what each bar of the main window shows when the program hid or showed some of its entries.
    void LogChangedBars();
    void Paint(Window& window, const Rect& dirty);

    std::vector<ScriptStep> steps_;
    size_t next_ = 0;
    std::ostream& log_;
    std::deque<std::string> answers_;                    // given before their message box
    std::deque<std::string> files_;                      // given before their file dialog
    std::deque<ScriptStep> fonts_;                       // given before their font dialog
    std::vector<std::pair<std::uint64_t, Rect>> dirty_;  // windows waiting for their paint
    std::vector<CursorMove> cursorMoves_;
    unsigned mouseButtons_ = 0;  // MK_LBUTTON, MK_RBUTTON held between a script's press and release
    std::vector<std::vector<MenuItem>> popups_;
    std::map<int, std::string> barsLogged_;  // by bar id, the entries last logged
    bool quitting_ = false;
    bool failed_ = false;
    bool withoutScript_ = false;
    bool drivenByMaster_ = false;  // a coupled run's partner: its master, not a script, says when it ends
    bool closeSent_ = false;
    unsigned long runEndsTaken_ = 0;
    unsigned long runStartsTaken_ = 0;
    std::chrono::milliseconds runEndTimeout_{600000};
};

}  // namespace vh
