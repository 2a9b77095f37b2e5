/*
 * Opens a slope problem on the interface thread and answers the menu and help queries around it.
 * LoadCommandLineFile hands the path kept by StartUp to LoadHeader, which reads the data file,
 * lets AskResultFile prompt for the result files its options need, and falls back to NewProblem
 * when the read fails or the user cancels. These steps share problem_, from which the panel code
 * picks its labels and file names, so it is updated before the panel is told to show anything.
 */
#include "slope/solve/shell/slope_solver_traits.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "framework/core/data_file_name.h"
#include "framework/core/data_file_path.h"
#include "framework/core/file_helpers.h"
#include "platform/base/string_table.h"
#include "platform/ui/commands.h"
#include "platform/ui/common_dialogs.h"
#include "platform/ui/message_queue.h"
#include "slope/solve/data_file_reader.h"
#include "slope/solve/solver_problem.h"
#include "solvecore/result_file_names.h"
#include "solvecore/run_channel.h"
#include "solvecore/solver_shell.h"

namespace vh::slope {

namespace {

constexpr int kStrOpenHead = 1724;
constexpr int kStrOpenPwp = 1725;
constexpr int kStrOpenStress = 1726;
constexpr int kStrHeadFilter = 1728;
constexpr int kStrPwpFilter = 1729;
constexpr int kStrStressFilter = 1730;
constexpr int kMsgInvalidName = 2022;
constexpr int kMsgFileDoesNotExist = 2049;
constexpr int kMsgNameRefused = 2023;
constexpr int kMsgNotRegularFile = 2050;

// Messages of the interface thread's reads.
class WindowMessages : public vh::slope::SlopeMessageSink {
  public:
    void ShowMessage(int stringId, std::string_view extra) override {
        vh::solvecore::ShowSolverMessage(stringId, extra);
    }
    void ShowBox(std::string_view text, std::string_view) override {
        // The caption is dropped and the text goes out as the extra part of string 2048, as
        // ChannelMessages does during a run.
        vh::solvecore::ShowSolverMessage(2048, text);
    }
};

// Without a panel the command is dropped. The text travels as a pointer in lParam, the form
// PanelCommand reads back.
void SendPanel(int command, const std::string* text = nullptr) {
    if (vh::Dialog* panel = vh::solvecore::g_solverWindows.panel)
        vh::SendMessage(panel, WM_COMMAND, static_cast<vh::WPARAM>(command),
                        reinterpret_cast<vh::LPARAM>(text));
}

void ShowRefusal(int stringId, std::string_view) {
    vh::solvecore::ShowSolverMessage(stringId);
}

}  // namespace

// The command line's path is only kept here; LoadCommandLineFile opens it later.
bool SlopeSolverTraits::StartUp(const vh::solvecore::SolverCommandLine& commandLine) {
    problem_ = OpenProblem();
    commandLinePath_ = commandLine.hasPath ? commandLine.path : std::string();
    vh::framework::SetDataFilePath("");
    return true;
}

void SlopeSolverTraits::NewProblem() {
    // Emptied before the label commands go out, since PanelCommand chooses the labels from
    // problem_.
    problem_ = OpenProblem();
    vh::framework::SetDataFilePath("");
    for (int command : {kPanelHeading, kPanelColumnHeading, 213, 214, 215, 216, kPanelClearDataFile,
                        kPanelClearHeadFile, kPanelClearPwpFile, kPanelClearStressFile})
        SendPanel(command);
    ClearProgressValues();
    vh::solvecore::UpdateMenuState();
    vh::solvecore::UpdatePanelButtons();
    vh::InvalidateRect(vh::solvecore::g_solverWindows.main);
}

// Writes path only on acceptance, so a cancel leaves it as it was. A refused name or a file that
// is not regular gets its message and the dialog opens again.
bool SlopeSolverTraits::AskResultFile(int titleId, int filterId, std::string& path) {
    for (;;) {
        vh::FileDialogRequest request;
        request.owner = vh::solvecore::g_solverWindows.main;
        request.title = vh::LoadResString(titleId);
        std::vector<std::string> parts;
        if (vh::framework::LoadFileFilter(request.owner, filterId, parts))
            for (std::size_t i = 0; i + 1 < parts.size(); i += 2)
                request.filters.push_back({parts[i], parts[i + 1]});
        const std::size_t slash = problem_.dataPath.rfind('/');
        if (slash != std::string::npos) request.initialFolder = problem_.dataPath.substr(0, slash);
        request.fileMustExist = true;
        request.helpId = DialogHelpContext(kFileDialogKey);
        if (!vh::RunFileDialog(request)) return false;
        // Only the file's own name tells its kind: a dot in a folder's name is no extension.
        const std::string name = request.fileName.substr(vh::framework::FileNamePartOffset(request.fileName));
        const vh::solvecore::ResultFileNameCheck check = vh::solvecore::IsResultFileName(name);
        if (check == vh::solvecore::ResultFileNameCheck::Accepted) {
            const std::string chosen = vh::framework::AbsoluteDataFilePath(request.fileName);
            // Looked at, not opened: the run reads the file later, and a FIFO would hold it there.
            std::error_code error;
            // The error_code overload returns false instead of throwing when the file is missing
            // or cannot be examined, so those cases end in the same message.
            if (std::filesystem::is_regular_file(chosen, error)) {
                path = chosen;
                return true;
            }
            vh::solvecore::ShowSolverMessage(kMsgNotRegularFile, "\n" + chosen);
            continue;
        }
        // A name without an extension gets both messages; another refused name gets only the
        // second.
        if (check == vh::solvecore::ResultFileNameCheck::NoExtension) ShowRefusal(kMsgInvalidName, {});
        ShowRefusal(kMsgNameRefused, {});
    }
}

int SlopeSolverTraits::LoadHeader(const std::string& given) {
    // Made absolute into a string of its own before problem_ is reset, so it survives even if the
    // caller passed problem_'s own path.
    const std::string path = vh::framework::AbsoluteDataFilePath(given);
    problem_ = OpenProblem();
    problem_.dataPath = path;
    vh::slope::SlopeSolverProblem header;
    header.dataFilePath = path;
    vh::slope::ResetSolverProblem(header);
    WindowMessages messages;
    if (!vh::slope::ReadSlopeDataFile(header, vh::slope::kReadOptions, messages)) {
        // The earlier problem was already dropped above, so a failed read leaves the program
        // untitled and does not bring it back.
        NewProblem();
        return 0;
    }
    problem_.method = header.method;
    problem_.poreOption = header.poreOption;
    vh::framework::SetDataFilePath(path);
    // These commands also clear the paths in problem_, so they must come before the prompts below
    // fill them.
    for (int command : {kPanelClearHeadFile, kPanelClearPwpFile, kPanelClearStressFile}) SendPanel(command);
    ClearProgressValues();
    SendPanel(kPanelShowDataFile);
    vh::solvecore::UpdateMenuState();

    // The results of other programs that the options take their pore pressures or stresses from.
    struct Needed {
        bool needed;
        int title, filter, show;
        std::string* path;
    } const needed[] = {
        {problem_.poreOption == 7, kStrOpenHead, kStrHeadFilter, kPanelShowHeadFile, &problem_.headPath},
        {problem_.poreOption == 8, kStrOpenPwp, kStrPwpFilter, kPanelShowPwpFile, &problem_.pwpPath},
        {problem_.method == 8, kStrOpenStress, kStrStressFilter, kPanelShowStressFile, &problem_.stressPath},
    };
    // Two files can be needed: pore option 7 with method 8 asks for the heads, then for the
    // stresses. Cancelling either prompt drops the whole problem.
    for (const Needed& n : needed) {
        if (!n.needed) continue;
        if (!AskResultFile(n.title, n.filter, *n.path)) {
            NewProblem();
            return 0;
        }
        SendPanel(n.show);
    }
    // Only now is the stress path known, and the labels depend on it.
    RefreshLabels();
    problem_.fileOpen = true;
    vh::solvecore::UpdateMenuState();
    vh::solvecore::UpdatePanelButtons();
    return 1;
}

int SlopeSolverTraits::LoadCommandLineFile() {
    // Returning before the path is taken keeps it for a later call. Nothing to open counts as
    // success; 0 means the file was missing or LoadHeader failed.
    if (vh::solvecore::IsRunInProgress()) return 1;
    const std::string path = commandLinePath_;
    // Cleared before the open, so the file is tried once even when it fails.
    commandLinePath_.clear();
    if (path.empty()) return 1;
    // A file the user named that is not there is told, with its path; the program stays untitled.
    if (!vh::framework::FileExists(path.c_str())) {
        vh::solvecore::ShowSolverMessage(kMsgFileDoesNotExist, "\n" + path);
        return 0;
    }
    return LoadHeader(path);
}

bool SlopeSolverTraits::MainCommand(vh::Window& window, int command) {
    if (command != kCmdClose) return false;
    vh::DestroyWindow(&window);
    return true;
}

void SlopeSolverTraits::UpdateMenuState(bool running) {
    menusEnabled_ = !running;
}

// Follows the flag UpdateMenuState stored, so these commands are off during a run; others keep the
// state the caller passed in.
void SlopeSolverTraits::MenuState(int command, vh::CommandState& state) {
    switch (command) {
        case kCmdNew:
        case kCmdOpenDataFile:
        case kCmdAbout:
        case kCmdExit:
        case kCmdHelpTopics:
            state.enabled = menusEnabled_;
            break;
        default:
            break;
    }
}

int SlopeSolverTraits::HelpContext(int id) const {
    switch (id) {
        case kCmdNew:
        case kCmdExit:
            return 21100;
        case kCmdOpenDataFile:
            return 21102;
        case kCmdAbout:
        case kCmdHelpTopics:
        case kCmdUsingHelp:
            return 21200;
        default:
            return 40000;
    }
}

int SlopeSolverTraits::DialogHelpContext(int dialogKey) const {
    // The result file dialogs share the help page of the command that opens a data file.
    return dialogKey == kFileDialogKey ? 21102 : 40000;
}

}  // namespace vh::slope
