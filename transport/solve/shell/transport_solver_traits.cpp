/*
 * Holds the transport solver's one problem, its run state and its initial files, and replaces them
 * together when a data file is opened, read again or dropped. Opening reads into separate objects,
 * settles the seepage file and only then takes the place of the loaded problem. Between runs the
 * large tables are emptied while the settings and the time table stay for the windows. The job
 * refers to the problem and run members, so they are assigned in place and the job sees each
 * change. The menu and help hooks answer from this state or from fixed tables.
 */
#include "transport/solve/shell/transport_solver_traits.h"

#include <utility>
#include <vector>

#include "framework/core/data_file_name.h"
#include "framework/core/data_file_path.h"
#include "framework/core/file_helpers.h"
#include "framework/core/messages.h"
#include "framework/core/shared_routines.h"
#include "framework/core/text_file.h"
#include "platform/base/string_table.h"
#include "platform/ui/commands.h"
#include "platform/ui/common_dialogs.h"
#include "platform/ui/message_queue.h"
#include "solvecore/data_file_check.h"
#include "solvecore/solver_shell.h"
#include "transport/files/transport_result_layouts.h"
#include "transport/solve/transport_data_reader.h"
#include "transport/solve/transport_messages.h"
#include "transport/solve/transport_start.h"

namespace vh::transport {

namespace {

using vh::solvecore::g_solverWindows;

constexpr int kStrProgramName = 501;
constexpr int kStrConvergenceExtension = 1000;  // ".cnc"
constexpr int kStrLockExtension = 1001;         // ".lkc"
constexpr int kStrSeepageOpenTitle = 624;
constexpr int kStrSeepageFilter = 626;
constexpr int kMsgSeepageFileNotBeside = 633;
constexpr int kOpenDataFileHelpKey = 21101;

// A path that cannot hold a problem, by the transport solver's messages.
const vh::solvecore::DataFileRefusals kRefusals{kMsgFileDoesNotExist, kMsgCannotOpenDataFile,
                                                kMsgCannotOpenDataFile};

}  // namespace

// The cast is unchecked: it holds only while the installed traits are a TransportSolverTraits, so
// this must not be called before main installs them or from another solver.
TransportSolverTraits& TransportSolver() {
    return static_cast<TransportSolverTraits&>(vh::solvecore::Traits());
}

bool TransportSolverTraits::StartUp(const vh::solvecore::SolverCommandLine& commandLine) {
    vh::framework::SetTextFileProfile(vh::framework::kTransportSolveTextFiles);
    vh::framework::SetComposedMessageCaptionId(kStrProgramName);
    KeepCommandLinePath(commandLine);
    vh::framework::SetDataFilePath("");
    return true;
}

// Only the path and the start step survive; the rest of the problem and run is emptied before
// reading, so no old table can mix with new ones. The initial files are not touched. When reading
// fails, the problem is left without its former tables and loaded_ is unchanged.
int TransportSolverTraits::ReloadProblem() {
    // Copied out first, because the next assignment wipes the path along with the problem.
    const std::string path = problem_.dataFilePath;
    problem_ = TransportProblem();
    problem_.dataFilePath = path;
    TransportRunState fresh;
    fresh.startStep = run_.startStep;
    // The current step is the one already done: start step 5 gives 4. A start step of 0 stays 0
    // instead of becoming -1.
    fresh.currentStep = run_.startStep > 0 ? run_.startStep - 1 : 0;
    run_ = std::move(fresh);
    return ReadTransportDataForSolver(job_);
}

int TransportSolverTraits::ReloadTimeTable() {
    return ReadTransportTimeSteps(job_);
}

// Whatever is not copied into kept is emptied, so a new field the windows need between runs must
// be added here. The time steps are kept because the start dialogs read them without opening the
// file again.
void TransportSolverTraits::ForgetTables() {
    TransportProblem kept;
    kept.dataFilePath = problem_.dataFilePath;
    kept.basePath = problem_.basePath;
    kept.title = problem_.title;
    kept.comments = problem_.comments;
    kept.date = problem_.date;
    kept.time = problem_.time;
    kept.analysisKind = problem_.analysisKind;
    kept.maxIterations = problem_.maxIterations;
    // Moved, not copied: problem_ is overwritten by the next statement anyway.
    kept.timeSteps = std::move(problem_.timeSteps);
    problem_ = std::move(kept);
    TransportRunState rest;
    rest.startStep = run_.startStep;
    rest.currentStep = run_.startStep > 0 ? run_.startStep - 1 : 0;
    run_ = std::move(rest);
}

// Resets the data only and leaves the panel's texts alone; NewProblem blanks them, and
// OpenDataFile goes on to fill them anew.
void TransportSolverTraits::Forget() {
    problem_ = TransportProblem();
    run_ = TransportRunState();
    initial_ = InitialStateChoice();
    // Cleared by itself, so the name is empty whatever a new InitialStateChoice starts with.
    initial_.particleFile.clear();
    loaded_ = false;
    iterative_ = false;
    ClearRunFilePaths();
    vh::framework::SetDataFilePath("");
}

void TransportSolverTraits::NewProblem() {
    Forget();
    // The same controls that RefreshPanelTexts fills, except the column heads; a text added there
    // belongs here too.
    ShowNoProblem({108, 112, 109, 113, 110, 114, 128, 129});
}

void TransportSolverTraits::SetInitialFiles(const std::string& concentration, const std::string& particle,
                                            bool useSumMass) {
    initial_.concentrationFile = concentration;
    initial_.useSumMass = useSumMass;
    initial_.particleFile = particle;
}

// Any initial files chosen before are dropped. Step 5 sets the current step to 4 and looks for the
// file of step 4; when it is missing, 0 is returned but start step 5 still stands. Step 1 needs no
// file and returns 1.
int TransportSolverTraits::SetStartStep(int step) {
    run_.startStep = step;
    run_.currentStep = step - 1;
    initial_.concentrationFile.clear();
    initial_.particleFile.clear();
    int found = 1;
    if (step - 1 >= 1) {
        const char letter = ParticleTracking() ? 'p' : 'c';
        const std::string candidate = TransportStepFileName(problem_.dataFilePath, letter, step - 1);
        found = vh::framework::FileExists(candidate.c_str()) ? 1 : 0;
        if (found) (ParticleTracking() ? initial_.particleFile : initial_.concentrationFile) = candidate;
        // The run goes on from a step of its own: the masses its boundary has given carry on.
        initial_.useSumMass = true;
    }
    RefreshPanelTexts();
    return found;
}

// The density-dependent kind never asks: its seepage file must lie beside the data file. The other
// kinds get the dialog, with that file proposed when it exists. An empty result tells OpenDataFile
// to change nothing.
std::string TransportSolverTraits::ChooseSeepageFile(const std::string& dataPath, int analysisKind) {
    // The seepage problem of the same name beside the data file, whatever the data file's extension.
    const std::string beside = vh::framework::PathWithExtension(dataPath, ".wnd");
    const bool besideExists = vh::framework::FileExists(beside.c_str());
    if (analysisKind == kDensityDependent) {
        if (besideExists) return beside;
        vh::solvecore::ShowSolverMessage(kMsgSeepageFileNotBeside);
        return {};
    }
    vh::FileDialogRequest request;
    request.owner = g_solverWindows.main;
    request.title = vh::LoadResString(kStrSeepageOpenTitle);
    std::vector<std::string> parts;
    // The parts come in pairs of text and pattern; an odd last part is left out, and without a
    // filter text the dialog opens with no filters.
    if (vh::framework::LoadFileFilter(g_solverWindows.main, kStrSeepageFilter, parts))
        for (std::size_t i = 0; i + 1 < parts.size(); i += 2)
            request.filters.push_back({parts[i], parts[i + 1]});
    request.defaultExtension = "wnd";
    request.fileMustExist = true;
    if (besideExists) request.fileName = beside;
    // The key is not the topic itself: DialogHelpContext turns 21101 into 21102.
    request.helpId = DialogHelpContext(kOpenDataFileHelpKey);
    if (!vh::RunFileDialog(request)) return {};
    return vh::framework::AbsoluteDataFilePath(request.fileName);
}

int TransportSolverTraits::OpenDataFile(const std::string& given, bool fromCommandLine) {
    // A path that cannot hold a problem is named in the message; the program stays as it was when the
    // path came from Open, untitled when it came from the command line.
    const int refusal = vh::solvecore::DataFileRefusal(given, kRefusals);
    if (refusal != 0) {
        if (fromCommandLine) NewProblem();
        vh::solvecore::ShowSolverMessage(refusal, "\n" + given);
        return 0;
    }
    const std::string path = vh::framework::AbsoluteDataFilePath(given);
    int dot = 0, length = 0;
    if (!vh::framework::FindFileExtension(path, dot, length, kMsgInvalidDataFileName, nullptr)) {
        vh::solvecore::ShowSolverMessage(kMsgInvalidDataFileName);
        return 0;
    }
    // The problem is read beside the one loaded: a seepage choice that is cancelled leaves that one as it
    // was, so that Start never runs one problem's transport on another's flow.
    TransportProblem read;
    // Only takes what the reader writes about a run; it is thrown away, and run_ starts afresh
    // below.
    TransportRunState readRun;
    read.dataFilePath = path;
    if (!ReadTransportDataForSolver(TransportJob(read, readRun, channel_))) {
        // Unlike a cancelled seepage choice, a failed read also drops the problem loaded before.
        NewProblem();
        return 0;
    }
    const std::string seepage = ChooseSeepageFile(path, read.analysisKind);
    // Cancelled: the problem loaded before, if any, stays as it was.
    if (seepage.empty()) return loaded_ ? 1 : 0;

    // Must come before the new values are stored, since it clears the problem, the initial files,
    // the run file paths and the data file path.
    Forget();
    problem_ = std::move(read);
    initial_.seepageDataPath = seepage;
    run_.startStep = 1;
    run_.currentStep = 0;
    vh::framework::SetDataFilePath(path);
    const std::string stem = vh::framework::PathWithoutExtension(path);
    // For a data file with the stem "dam" these are "dam.lkc" and "dam.cnc", beside the data file.
    SetRunFilePaths(stem + vh::LoadResString(kStrLockExtension),
                    stem + vh::LoadResString(kStrConvergenceExtension));
    loaded_ = true;
    vh::solvecore::EmptyPanelList();
    ShowLoadedProblem();
    return 1;
}

int TransportSolverTraits::LoadHeader(const std::string& path) {
    return OpenDataFile(path, false);
}

int TransportSolverTraits::OpenCommandLineFile(const std::string& path) {
    return OpenDataFile(path, true);
}

// Commands not listed keep the state they came with. Opening a file or leaving needs only idle
// menus; the others also need a loaded problem.
void TransportSolverTraits::MenuState(int command, vh::CommandState& state) {
    switch (command) {
        case kCmdNew:
        case kCmdOpenInitialConditions:
        case kCmdStartTime:
            state.enabled = MenusIdle() && loaded_;
            break;
        case kCmdOpenDataFile:
        case kCmdExit:
            state.enabled = MenusIdle();
            break;
        default:
            break;
    }
}

int TransportSolverTraits::HelpContext(int id) const {
    switch (id) {
        case 112:
        case 234:
        case 40001:
        case 40002:
            return 21300;
        case 221:
        case 226:
        case 230:
            return 21100;
        case 222:
            return 21102;
        case 223:
            return 21103;
        case 227:
            return 21201;
        case 231:
        case 232:
        case 22000:
            return 22101;
        case 233:
            return 22102;
        default:
            return 40000;
    }
}

// Keys and topics overlap in number but differ in meaning: key 21102 gives topic 21103, the one
// HelpContext gives for command 223.
int TransportSolverTraits::DialogHelpContext(int dialogKey) const {
    switch (dialogKey) {
        case 21101:
            return 21102;
        case 21102:
            return 21103;
        case 21201:
            return 21201;
        case 22101:
            return 22102;
        default:
            return 40000;
    }
}

// Leaves the panel's texts as they are, unlike ForgetRunTables, which refreshes them.
void TransportSolverTraits::ForgetProblemTables() {
    ForgetTables();
}

}  // namespace vh::transport
