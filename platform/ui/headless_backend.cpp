#include "platform/ui/headless_backend.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string_view>

#include "platform/base/format.h"
#include "platform/base/message_box.h"
#include "platform/base/text_case.h"
#include "platform/ui/commands.h"
#include "platform/ui/dialog.h"
#include "platform/ui/dialog_help.h"
#include "platform/ui/dialog_input.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/pointer_steps.h"
#include "platform/ui/print_service.h"
#include "platform/ui/ui_resources.h"

namespace vh {

namespace {

std::string OneLine(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\n') {
            out += "\\n";
        } else if (c != '\r') {
            out += c;
        }
    }
    return out;
}

int AnswerCode(const std::string& word) {
    if (word == "ok") return IDOK;
    if (word == "cancel") return IDCANCEL;
    if (word == "yes") return IDYES;
    if (word == "no") return IDNO;
    return 0;
}

const char* AnswerWord(int code) {
    switch (code) {
        case IDOK:
            return "ok";
        case IDCANCEL:
            return "cancel";
        case IDYES:
            return "yes";
        case IDNO:
            return "no";
        default:
            return "?";
    }
}

bool BoxOffers(unsigned style, int answer) {
    switch (style & 0xF) {
        case MB_OKCANCEL:
            return answer == IDOK || answer == IDCANCEL;
        case MB_YESNOCANCEL:
            return answer == IDYES || answer == IDNO || answer == IDCANCEL;
        case MB_YESNO:
            return answer == IDYES || answer == IDNO;
        default:
            return answer == IDOK;
    }
}

bool IsControl(const Window& w) {
    return !w.IsDestroyed() && w.Kind() != WindowKind::Plain && w.Kind() != WindowKind::Dialog;
}

// A control's text as a script names it: without its mnemonic marks, a label's closing colon or the dots
// of a button that opens a dialog.
std::string ScriptName(std::string_view text) {
    std::string name;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size()) ++i;
        name += text[i];
    }
    while (!name.empty() && (name.back() == ':' || name.back() == '.' || name.back() == ' ')) name.pop_back();
    return name;
}

// The control of `parent` with the id, or named by the text: a button by its own, a field by its label
// (a static text names the control that follows it, as its mnemonic leads there).
Control* ControlOf(const Window& parent, int id, const std::string& name) {
    const std::vector<std::unique_ptr<Window>>& children = parent.Children();
    for (std::size_t i = 0; i < children.size(); ++i) {
        Window& child = *children[i];
        if (!IsControl(child)) continue;
        if (name.empty()) {
            if (child.Id() == id) return static_cast<Control*>(&child);
            continue;
        }
        if (!EqualIgnoringAsciiCase(ScriptName(child.Text()), ScriptName(name))) continue;
        if (child.Kind() != WindowKind::Static) return static_cast<Control*>(&child);
        for (std::size_t j = i + 1; j < children.size(); ++j) {
            if (IsControl(*children[j])) return static_cast<Control*>(children[j].get());
        }
    }
    return nullptr;
}

// A control of the dialog itself, else of a page of it that is shown (a tab's page).
Control* DialogControlOf(const Dialog& dialog, int id, const std::string& name) {
    if (Control* control = name.empty() ? dialog.Item(id) : ControlOf(dialog, id, name)) return control;
    for (const auto& child : dialog.Children()) {
        if (child->Kind() != WindowKind::Dialog || child->IsDestroyed() || !child->IsVisible()) continue;
        if (Control* control = DialogControlOf(static_cast<const Dialog&>(*child), id, name)) return control;
    }
    return nullptr;
}

// The control of the dialog the user works in, else a control of the main window's panels.
Control* FindTargetControl(int id, const std::string& name) {
    if (Dialog* dialog = TopmostDialog()) {
        // A modal dialog holds the user; beside a modeless one the main window's panels stay in reach.
        Control* control = DialogControlOf(*dialog, id, name);
        if (control || !ModalDialogs().empty()) return control;
    }
    std::vector<Window*> pending;
    if (Window* main = MainWindow()) pending.push_back(main);
    while (!pending.empty()) {
        Window* w = pending.back();
        pending.pop_back();
        if (Control* control = ControlOf(*w, id, name)) return control;
        for (const auto& child : w->Children()) {
            if (!child->IsDestroyed()) pending.push_back(child.get());
        }
    }
    return nullptr;
}

bool TakesFocusOnClick(const Control& c) {
    return c.Kind() != WindowKind::Static && c.Kind() != WindowKind::GroupBox;
}

}  // namespace

// Runs that ended before the script began are not the script's to wait for.
HeadlessBackend::HeadlessBackend(std::vector<ScriptStep> steps, std::ostream& log)
    : steps_(std::move(steps)), log_(log), runEndsTaken_(RunEndCount()), runStartsTaken_(RunStartCount()) {}

std::unique_ptr<HeadlessBackend> HeadlessBackend::FromEnvironment() {
    std::vector<ScriptStep> steps;
    bool unusable = false;
    const char* path = std::getenv("VARNHOLT_SCRIPT");
    if (path && *path) {
        std::ifstream in(path);
        if (!in) {
            std::cerr << "headless: cannot read the script " << path << "\n";
            unusable = true;
        } else {
            std::vector<std::string> errors;
            steps = ParseHeadlessScript(in, errors);
            for (const std::string& e : errors) std::cerr << "headless: " << path << ": " << e << "\n";
            unusable = !errors.empty();
        }
    }
    // A script that says something other than what it was meant to say is not played at all.
    if (unusable) steps.clear();
    auto backend = std::make_unique<HeadlessBackend>(std::move(steps), std::cout);
    if (unusable) backend->FailBeforeStart();
    backend->withoutScript_ = !path || !*path;
    const char* driven = std::getenv("VARNHOLT_DRIVEN");
    backend->drivenByMaster_ = driven && std::string_view(driven) == "1";
    return backend;
}

void HeadlessBackend::Log(const std::string& line) {
    log_ << line << std::endl;
}

void HeadlessBackend::Error(const ScriptStep& step, const std::string& what) {
    Log("error: line " + std::to_string(step.line) + ": " + what);
    Fail();
}

// The steps after a failed one would work on a program in a state the script did not expect: none of them
// runs, and the program is closed as the quit step closes it.
void HeadlessBackend::Fail() {
    failed_ = true;
    BeginQuit();
}

const ScriptStep* HeadlessBackend::TakeIf(ScriptStep::Kind kind) {
    if (next_ >= steps_.size() || steps_[next_].kind != kind) return nullptr;
    return &steps_[next_++];
}

void HeadlessBackend::Invalidate(Window& window, const Rect* rect) {
    const Rect area = rect ? *rect : window.ClientRect();
    for (auto& [handle, dirty] : dirty_) {
        if (handle != window.Handle()) continue;
        dirty = Rect{std::min(dirty.left, area.left), std::min(dirty.top, area.top),
                     std::max(dirty.right, area.right), std::max(dirty.bottom, area.bottom)};
        return;
    }
    dirty_.emplace_back(window.Handle(), area);
}

void HeadlessBackend::Paint(Window& window, const Rect& dirty) {
    WithDC(window, [&](DeviceContext& dc) {
        PaintInfo info{&dc, dirty};
        window.Dispatch(WM_PAINT, 0, reinterpret_cast<LPARAM>(&info));
    });
}

void HeadlessBackend::PaintDirtyWindows() {
    // Paints come when nothing else waits, as on a screen.
    std::vector<std::pair<std::uint64_t, Rect>> dirty;
    dirty.swap(dirty_);
    for (const auto& [handle, rect] : dirty) {
        if (Window* window = FindWindowByHandle(handle)) Paint(*window, rect);
    }
}

void HeadlessBackend::Update(Window& window) {
    for (auto it = dirty_.begin(); it != dirty_.end(); ++it) {
        if (it->first != window.Handle()) continue;
        const Rect rect = it->second;
        dirty_.erase(it);
        Paint(window, rect);
        return;
    }
}

void HeadlessBackend::WithDC(Window& window, const std::function<void(DeviceContext&)>& draw) {
    if (const OffscreenDCProvider& provider = ActiveOffscreenDCProvider()) provider(window, draw);
}

void HeadlessBackend::Settle() {
    for (int round = 0; round < 1000 && !QuitRequested(); ++round) {
        int ran = PumpPendingMessages();
        if (QuitRequested()) break;
        if (!dirty_.empty()) {
            PaintDirtyWindows();
            ++ran;
        }
        RunIdleHandler();
        if (Window* main = MainWindow()) UpdateCommandStates(main);
        LogChangedBars();
        if (ran == 0 && !WaitForMessage(std::chrono::steady_clock::now())) break;
    }
}

void HeadlessBackend::LogChangedBars() {
    const FrameBars* bars = WindowBars(MainWindow());
    if (!bars) return;
    for (size_t b = 0; b < bars->toolBars.size(); ++b) {
        const ToolBarResource& bar = *bars->toolBars[b];
        std::string shown;
        std::string whole;
        for (size_t place = 0; place < bar.buttons.size(); ++place) {
            const std::string entry = bar.buttons[place] ? std::to_string(bar.buttons[place]) : "|";
            whole += " " + entry;
            if (IsToolBarEntryShown(MainWindow(), bar.id, place)) shown += " " + entry;
        }
        // A bar as its resource has it is not news; after that, every change is.
        const auto logged = barsLogged_.try_emplace(bar.id, whole).first;
        if (logged->second == shown) continue;
        logged->second = shown;
        Log("bar " + std::to_string(bar.id) + ":" + shown);
    }
}

int HeadlessBackend::RunMessageLoop() {
    const bool driven = withoutScript_ && drivenByMaster_;
    if (withoutScript_ && !driven) {
        std::cerr << "headless: no display and no script: the program's windows need a display (DISPLAY or "
                     "WAYLAND_DISPLAY), and without one VARNHOLT_SCRIPT must name the script that plays the "
                     "user (see --help and docs/headless.md)\n";
        return kNoScript;
    }
    int exitCode = 0;
    for (;;) {
        Settle();
        if (QuitRequested(&exitCode)) return failed_ && exitCode == 0 ? kScriptFailed : exitCode;
        if (quitting_) {
            if (!closeSent_ && MainWindow()) {
                closeSent_ = true;
                SendMessage(MainWindow(), WM_CLOSE);
                continue;
            }
            // The program did not end on its own (no main window, or it refused to close).
            PostQuitMessage(0);
            continue;
        }
        if (driven) {
            // A partner runs until the program ends itself, as its master's orders make it.
            WaitForMessage(std::chrono::steady_clock::now() + std::chrono::milliseconds(100));
            continue;
        }
        if (!RunNextStep()) BeginQuit();
    }
}

void HeadlessBackend::RunModalLoop(Dialog& dialog) {
    while (!dialog.HasEnded() && !dialog.IsDestroyed()) {
        Settle();
        if (dialog.HasEnded() || dialog.IsDestroyed()) break;
        if (quitting_ || QuitRequested()) {
            // As a user would: close it (its Cancel), and end it when its procedure keeps it open.
            SendMessage(&dialog, WM_CLOSE);
            Settle();
            if (!dialog.HasEnded() && !dialog.IsDestroyed()) EndDialog(&dialog, IDCANCEL);
            break;
        }
        if (!RunNextStep()) BeginQuit();
    }
}

void HeadlessBackend::BeginQuit() {
    quitting_ = true;
}

bool HeadlessBackend::RunNextStep() {
    if (next_ >= steps_.size()) return false;
    const ScriptStep step = steps_[next_++];
    Execute(step);
    return true;
}

namespace {

// The first top-level window whose caption begins with the text.
Window* WindowCaptioned(const std::string& caption) {
    for (Window* window : TopLevelWindows())
        if (window->Text().compare(0, caption.size(), caption) == 0) return window;
    return nullptr;
}

}  // namespace

void HeadlessBackend::Execute(const ScriptStep& step) {
    switch (step.kind) {
        case ScriptStep::Command: {
            Window* main = step.text.empty() ? MainWindow() : WindowCaptioned(step.text);
            if (!main && !step.text.empty()) {
                Error(step, "no window captioned '" + step.text + "' for command " + std::to_string(step.id));
            } else if (!main) {
                Error(step, "no main window for command " + std::to_string(step.id));
            } else if (TopmostDialog() && !ModalDialogs().empty()) {
                Error(step, "command " + std::to_string(step.id) + " while a modal dialog is open");
            } else if (!InvokeCommand(main, step.id)) {
                Log("command " + std::to_string(step.id) + ": disabled");
            }
            break;
        }
        case ScriptStep::Answer:
            answers_.push_back(step.text);
            break;
        case ScriptStep::File:
            files_.push_back(step.text);
            break;
        case ScriptStep::Font:
            fonts_.push_back(step);
            break;
        case ScriptStep::WaitIdle:
            Settle();
            break;
        case ScriptStep::WaitRunEnd:
            WaitRunEnd(step);
            break;
        case ScriptStep::Quit:
            BeginQuit();
            break;
        case ScriptStep::Mouse:
        case ScriptStep::Key:
            ExecutePointerStep(step);
            break;
        case ScriptStep::Help:
            if (Dialog* dialog = TopmostDialog())
                RequestDialogHelp(*dialog);
            else
                Error(step, "help: no dialog is open");
            break;
        default:
            ExecuteControlStep(step);
            break;
    }
}

void HeadlessBackend::ExecuteControlStep(const ScriptStep& step) {
    const std::string named = step.name.empty() ? std::to_string(step.id) : "'" + step.name + "'";
    Control* control = FindTargetControl(step.id, step.name);
    if (!control) {
        Error(step, "no control " + named);
        return;
    }
    if (!control->IsEnabled() || !control->IsVisible()) {
        Error(step, "control " + named + " is disabled or hidden");
        return;
    }
    // As with a mouse, the control takes the focus first (the field left gets its kill-focus).
    if (TakesFocusOnClick(*control) && step.kind != ScriptStep::Set) SetFocus(control);
    if (control->IsDestroyed() || !control->IsEnabled()) return;
    bool done = false;
    switch (step.kind) {
        case ScriptStep::Click:
            done = UserClick(*control);
            break;
        case ScriptStep::DoubleClick:
            done = UserDoubleClick(*control, step.value);
            break;
        case ScriptStep::Set:
            done = UserSetText(*control, step.text);
            break;
        case ScriptStep::Check:
            done = UserCheck(*control, step.value);
            break;
        case ScriptStep::Select:
            done = UserSelect(*control, step.value);
            break;
        case ScriptStep::Scroll:
            done = UserScroll(*control, SB_THUMBPOSITION, step.value);
            break;
        default:
            break;
    }
    if (!done) Error(step, "control " + named + " does not take this step");
}

namespace {

unsigned HeldKeyFlags(const ScriptStep& step) {
    return (step.shift ? MK_SHIFT : 0u) | (step.ctrl ? MK_CONTROL : 0u);
}

// The button message of a mouse action, and the buttons held once it is done.
unsigned MouseMessage(const std::string& action, unsigned& buttons) {
    if (action == "press") {
        buttons |= MK_LBUTTON;
        return WM_LBUTTONDOWN;
    }
    if (action == "dblclick") {
        buttons |= MK_LBUTTON;
        return WM_LBUTTONDBLCLK;
    }
    if (action == "release") {
        buttons &= ~MK_LBUTTON;
        return WM_LBUTTONUP;
    }
    if (action == "rpress") {
        buttons |= MK_RBUTTON;
        return WM_RBUTTONDOWN;
    }
    if (action == "rrelease") {
        buttons &= ~MK_RBUTTON;
        return WM_RBUTTONUP;
    }
    return WM_MOUSEMOVE;
}

}  // namespace

void HeadlessBackend::ExecutePointerStep(const ScriptStep& step) {
    Window* target = PointerStepTarget();
    if (!target) {
        Error(step, "no window takes mouse and key steps");
        return;
    }
    if (!ModalDialogs().empty()) {
        Error(step, "a modal dialog is open");
        return;
    }
    if (step.kind == ScriptStep::Key) {
        const unsigned held = (step.ctrl ? kModCtrl : 0u) | (step.shift ? kModShift : 0u);
        SendMessage(target, WM_KEYDOWN, static_cast<WPARAM>(step.value), KeyModifiersToLParam(held));
        return;
    }
    // A window holding the mouse takes it wherever the pointer is, in its own client pixels.
    const Point client = PointerStepPosition(step.x, step.y);
    Window* receiver = GetCapture() ? GetCapture() : target;
    Point at = client;
    if (receiver != target) {
        const Point screen = ClientToScreen(target, client);
        const Point origin = ClientToScreen(receiver, Point{0, 0});
        at = Point{screen.x - origin.x, screen.y - origin.y};
    }
    const unsigned message = MouseMessage(step.text, mouseButtons_);
    const unsigned keys = mouseButtons_ | HeldKeyFlags(step);
    SendMessage(receiver, message, keys, MAKELPARAM(at.x, at.y));
}

void HeadlessBackend::WaitRunEnd(const ScriptStep& step) {
    // Each wait takes one end: one that came already, or that of a run begun and not yet waited for.
    if (RunEndCount() <= runEndsTaken_ && RunStartCount() <= runStartsTaken_) {
        Error(step, "no run was started");
        return;
    }
    const auto deadline = std::chrono::steady_clock::now() + runEndTimeout_;
    while (RunEndCount() <= runEndsTaken_) {
        Settle();
        if (QuitRequested()) return;
        // The end is signalled as its message is handled: settled just now, it needs no further wait.
        if (RunEndCount() > runEndsTaken_) break;
        auto now = std::chrono::steady_clock::now();
        if (now >= deadline) {
            Error(step, "the run did not end in time");
            return;
        }
        auto wake = now + std::chrono::milliseconds(20);
        if (auto timer = NextTimerDue(); timer && *timer < wake) wake = *timer;
        WaitForMessage(wake);
    }
    ++runEndsTaken_;
    if (RunStartCount() > runStartsTaken_) ++runStartsTaken_;
}

int HeadlessBackend::MessageBox(Window*, const std::string& text, const std::string& caption,
                                unsigned style) {
    Log("message: " + OneLine(caption) + ": " + OneLine(text));
    // After a failed step the program is in a state the script did not expect: what it asks on the way out
    // ("Save current changes") is declined, so a half-played script never writes over the user's files.
    if (failed_ && BoxOffers(style, IDNO)) {
        Log("answer: no");
        return IDNO;
    }
    std::string word;
    if (!answers_.empty()) {
        word = answers_.front();
        answers_.pop_front();
    } else if (const ScriptStep* step = TakeIf(ScriptStep::Answer)) {
        word = step->text;
    }
    int answer = DefaultMessageBoxAnswer(style);
    if (!word.empty()) {
        if (BoxOffers(style, AnswerCode(word))) {
            answer = AnswerCode(word);
        } else {
            Log("error: the message box has no button '" + word + "'");
        }
    }
    Log(std::string("answer: ") + AnswerWord(answer));
    return answer;
}

bool HeadlessBackend::FileDialog(FileDialogRequest& request) {
    const char* kind = request.kind == FileDialogRequest::Open ? "open" : "save";
    std::string path;
    if (!files_.empty()) {
        path = files_.front();
        files_.pop_front();
    } else if (const ScriptStep* step = TakeIf(ScriptStep::File)) {
        path = step->text;
    }
    if (path.empty()) {
        Log(std::string("file: ") + kind + ": cancelled");
        return false;
    }
    path = WithDefaultExtension(path, request.defaultExtension);
    if (request.fileMustExist) {
        // Looked for, not opened: a FIFO in the file's place would hold the open, as it never holds a dialog.
        std::error_code error;
        if (!std::filesystem::exists(path, error)) {
            Log(std::string("file: ") + kind + ": " + path + ": does not exist, cancelled");
            return false;
        }
    }
    Log(std::string("file: ") + kind + ": " + path);
    request.fileName = path;
    return true;
}

bool HeadlessBackend::ColourDialog(ColourDialogRequest&) {
    Log("dialog: colour: cancelled");
    return false;
}

// The screen's 96 dots per inch turn a point size into the character height the request holds.
bool HeadlessBackend::FontDialog(FontDialogRequest& request) {
    ScriptStep chosen;
    if (!fonts_.empty()) {
        chosen = fonts_.front();
        fonts_.pop_front();
    } else if (const ScriptStep* step = TakeIf(ScriptStep::Font)) {
        chosen = *step;
    } else {
        Log("dialog: font: cancelled");
        return false;
    }
    request.face = chosen.text;
    if (request.chooseSize) request.height = -static_cast<int>(chosen.value * 96 / 720.0 + 0.5);
    request.weight = chosen.bold ? 700 : 400;
    request.italic = chosen.italic;
    Log("dialog: font: " + request.face + Format(" %g", chosen.value / 10.0) + (chosen.bold ? " bold" : "") +
        (chosen.italic ? " italic" : ""));
    return true;
}

// A print dialog takes an "answer ok" as a message box does and prints on the headless printer;
// anything else cancels it. A "file" step right after its answer chooses the PDF writer and names its
// file, as a user picks both in the dialog.
bool HeadlessBackend::PrintDialog(PrintDialogRequest& request) {
    std::string word;
    if (!answers_.empty()) {
        word = answers_.front();
        answers_.pop_front();
    } else if (const ScriptStep* step = TakeIf(ScriptStep::Answer)) {
        word = step->text;
    }
    if (word != "ok") {
        Log("dialog: print: cancelled");
        return false;
    }
    const ScriptStep* file = request.setupOnly ? nullptr : TakeIf(ScriptStep::File);
    if (file) {
        request.printer = kPdfFilePrinter;
        request.toFile = true;
        request.outputFile = file->text;
        Log("dialog: print: " + request.printer + ": " + request.outputFile);
        return true;
    }
    if (!request.setupOnly) {
        // The PDF writer of an earlier print is not taken again without a file.
        if (request.printer == kPdfFilePrinter) request.printer.clear();
        request.toFile = false;
        request.outputFile.clear();
    }
    if (request.printer.empty()) request.printer = kRecordingPrinter;
    Log("dialog: print: " + request.printer);
    return true;
}

}  // namespace vh
