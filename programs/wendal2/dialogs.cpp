#include <cmath>
#include <cstdlib>

#include "framework/core/file_helpers.h"
#include "framework/core/messages.h"
#include "framework/core/shared_routines.h"
#include "platform/base/format.h"
#include "platform/base/message_box.h"
#include "platform/base/string_table.h"
#include "platform/chart/line_chart.h"
#include "platform/ui/common_dialogs.h"
#include "platform/ui/control.h"
#include "programs/wendal2/solver_app.h"
#include "seepage/solve/engine/seepage_run_channel.h"
#include "seepage/solve/engine/solver_problem.h"
#include "seepage/solve/engine/time_table_reader.h"
#include "seepage/solve/shell/command_states.h"
#include "seepage/solve/shell/convergence_graph.h"
#include "seepage/solve/shell/initial_files.h"
#include "seepage/solve/shell/shell_state.h"

using namespace vh::framework;
using namespace vh::seepage;

namespace wendal2 {
namespace {

constexpr int kStepList = 202;
constexpr int kStrYes = 4028;
constexpr int kStrNo = 4029;
constexpr int kMsgDefaultFilesMissing = 4026;

constexpr int kHeadText = 610, kPwpText = 611, kKFromText = 612;
constexpr int kTypeBox = 1103, kOpenButton = 658, kClearButton = 620, kClearAllButton = 621;
constexpr int kStrHead = 900, kStrStrovaPwp = 901;
constexpr int kStrHeadFilter = 1040, kStrPwpFilter = 1041, kStrOpenInitialTitle = 1078,
              kStrUseSumVolume = 1230;

constexpr int kGraphStepBox = 205, kStartIteration = 201, kEndIteration = 152, kEvery = 183;
constexpr int kSymbolsBox = 230, kColorBox = 231, kThickBox = 232, kFontButton = 180, kFontText = 181;
constexpr int kStrSteadyLine = 1114;
constexpr int kMsgPositiveInteger = 1115, kMsgEndAfterStart = 1175, kMsgStartAboveZero = 1176;
constexpr int kStandardTextHeight = vh::kChartStandardTextHeight;

bool TimeTableLoaded() {
    return g_solverProblem.timeStepCount > 0 && !g_solverProblem.timeSteps.empty();
}

float ElapsedTimeOf(int step) {
    if (step < 1 || step > static_cast<int>(g_solverProblem.timeSteps.size())) return 0;
    return g_solverProblem.timeSteps[step - 1].elapsedTime;
}

// The Initial Conditions dialog works on copies and writes them back on OK.
struct InitialFileCopies {
    std::string head, kFrom, pwp;
};
InitialFileCopies g_copies;

void ShowInitialFileNames(vh::Dialog& dialog) {
    vh::SetDlgItemText(&dialog, kHeadText, GetFileTitleOrNone(g_copies.head));
    vh::SetDlgItemText(&dialog, kKFromText, GetFileTitleOrNone(g_copies.kFrom));
    vh::SetDlgItemText(&dialog, kPwpText, GetFileTitleOrNone(g_copies.pwp));
}

// The open dialog stays until a file it accepts is chosen or it is cancelled.
std::string AskInitialFile(vh::Dialog& dialog, bool head) {
    const char letter = head ? 'h' : 'u';
    vh::FileDialogRequest request;
    request.owner = &dialog;
    request.title = vh::LoadResString(kStrOpenInitialTitle);
    std::vector<std::string> parts;
    if (LoadFileFilter(&dialog, head ? kStrHeadFilter : kStrPwpFilter, parts))
        for (std::size_t i = 0; i + 1 < parts.size(); i += 2)
            request.filters.push_back({parts[i], parts[i + 1]});
    request.fileMustExist = true;
    request.helpId = GetSolverDialogHelpContext(21102);
    if (head) {
        request.extraCheckText = vh::LoadResString(kStrUseSumVolume);
        request.extraCheck = 1;
    }
    for (;;) {
        if (!vh::RunFileDialog(request)) return {};
        const int parsed = ParseInitialConditionsFileName(request.fileName, g_solverProblem.dataFilePath,
                                                          letter, head ? g_seepageRun.startStep : -1);
        const int refusal = InitialFileRefusalMessage(parsed);
        if (refusal == 0) {
            if (head) g_seepageRun.useSumVolume = request.extraCheck;
            return request.fileName;
        }
        ShowSolverMessage(refusal);
    }
}

void OpenInitialFile(vh::Dialog& dialog) {
    const bool head = vh::GetDlgItem(&dialog, kTypeBox)->CurSel() != 1;
    const std::string chosen = AskInitialFile(dialog, head);
    if (chosen.empty()) return;
    if (head) {
        g_copies.kFrom = MaterialFileOfHeadFile(chosen, g_solverProblem.dataFilePath);
        if (!g_copies.kFrom.empty() && FileExists(g_copies.kFrom.c_str()))
            g_copies.pwp.clear();
        else
            g_copies.kFrom.clear();
        g_copies.head = chosen;
    } else {
        g_copies.kFrom.clear();
        g_copies.pwp = chosen;
    }
    ShowInitialFileNames(dialog);
}

void FillGraphStepBox(vh::Dialog& dialog) {
    vh::Control* box = vh::GetDlgItem(&dialog, kGraphStepBox);
    ConvergenceGraphState& g = g_convergenceGraph;
    box->ResetContent();
    if (vh::seepage::SeepageRun().active.load()) {
        // The calculation thread moves the step on meanwhile: read it once, from the channel.
        const int step = vh::seepage::SeepageRun().currentStep.load();
        box->AddString(g_solverProblem.analysisType == kSteadyState
                           ? vh::LoadResString(kStrSteadyLine)
                           : vh::Format("%5d %18.4E", step, static_cast<double>(ElapsedTimeOf(step))));
        box->SetCurSel(0);
        vh::EnableDlgItem(&dialog, kGraphStepBox, false);
        return;
    }
    for (int id : {kGraphUpdateManually, kGraphUpdateAutomatically, kEvery, 153, 184, 210})
        vh::EnableDlgItem(&dialog, id, false);
    if (g_solverProblem.analysisType == kSteadyState || g.steps.empty()) {
        box->AddString(vh::LoadResString(kStrSteadyLine));
        box->SetCurSel(0);
        vh::EnableDlgItem(&dialog, kGraphStepBox, g_solverProblem.analysisType != kSteadyState);
        return;
    }
    if (g.step == 0) g.step = g.steps.back();
    for (std::size_t i = 0; i < g.steps.size(); ++i) {
        box->AddString(vh::Format("%5d %18.4E", g.steps[i], static_cast<double>(ElapsedTimeOf(g.steps[i]))));
        if (g.steps[i] == g.step) box->SetCurSel(static_cast<int>(i));
    }
}

bool ReadIntegerField(vh::Dialog& dialog, int id, int& value) {
    bool ok = false;
    value = vh::GetDlgItemInt(&dialog, id, &ok);
    return ok;
}

void Refuse(vh::Dialog& dialog, int field, int messageId) {
    ShowSolverMessage(messageId);
    vh::SetFocus(vh::GetDlgItem(&dialog, field));
    if (vh::Control* c = vh::GetDlgItem(&dialog, field)) c->SetEditSelection(0, -1);
}

// The font chosen in the Graph Options dialog until OK.
struct FontCopy {
    std::string face;
    int style = 0;
    float size = 125;
};
FontCopy g_font;

void ShowFontText(vh::Dialog& dialog) {
    std::string style = (g_font.style & kGraphBold) ? "Bold" : "Regular";
    if (g_font.style & kGraphItalic) style = (g_font.style & kGraphBold) ? "Bold Italic" : "Italic";
    vh::SetDlgItemText(&dialog, kFontText, g_font.face + " " + style);
}

void ChooseGraphFont(vh::Dialog& dialog) {
    vh::FontDialogRequest request;
    request.owner = &dialog;
    request.face = g_font.face;
    request.weight = (g_font.style & kGraphBold) ? 700 : 400;
    request.italic = (g_font.style & kGraphItalic) != 0;
    request.height = static_cast<int>(std::lround(g_font.size * kStandardTextHeight / 100.0));
    if (!vh::RunFontDialog(request)) return;
    g_font.face = request.face.substr(0, 31);
    g_font.style = (request.weight > 400 ? kGraphBold : 0) | (request.italic ? kGraphItalic : 0);
    if (request.height != 0) g_font.size = std::abs(request.height) * 100.0f / kStandardTextHeight;
    ShowFontText(dialog);
}

bool AcceptGraphOptions(vh::Dialog& dialog) {
    int start = 0, end = 0, every = 0;
    if (!ReadIntegerField(dialog, kStartIteration, start))
        return Refuse(dialog, kStartIteration, kMsgPositiveInteger), false;
    if (!ReadIntegerField(dialog, kEndIteration, end))
        return Refuse(dialog, kEndIteration, kMsgPositiveInteger), false;
    if (start <= 0) return Refuse(dialog, kStartIteration, kMsgStartAboveZero), false;
    if (end <= start) return Refuse(dialog, kEndIteration, kMsgEndAfterStart), false;
    const bool automatic = vh::IsDlgButtonChecked(&dialog, kGraphUpdateAutomatically) != 0;
    if (!ReadIntegerField(dialog, kEvery, every) || (automatic && every <= 0))
        return Refuse(dialog, kEvery, kMsgPositiveInteger), false;

    const std::string line =
        vh::GetDlgItem(&dialog, kGraphStepBox)->RowText(vh::GetDlgItem(&dialog, kGraphStepBox)->CurSel());
    {
        std::lock_guard<std::mutex> lock(GraphDataMutex);
        g_convergenceGraph.step = std::atoi(line.c_str());
    }
    if (!vh::seepage::SeepageRun().active.load() && !IsRunThreadAlive()) ReadGraphStep(false);

    std::lock_guard<std::mutex> lock(GraphDataMutex);
    ConvergenceGraphState& g = g_convergenceGraph;
    g.updateMode = automatic ? kGraphUpdateAutomatically : kGraphUpdateManually;
    g.updateEvery = every;
    g.startIteration = start;
    g.endIteration = end;
    g.fontFace = g_font.face;
    g.fontStyle = g_font.style;
    g.textSize = g_font.size;
    g.options = (vh::IsDlgButtonChecked(&dialog, kSymbolsBox) ? kGraphSymbols : 0) |
                (vh::IsDlgButtonChecked(&dialog, kColorBox) ? kGraphColor : 0) |
                (vh::IsDlgButtonChecked(&dialog, kThickBox) ? kGraphThickLines : 0);
    return true;
}

}  // namespace

vh::LRESULT StartTimeDlgProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam, vh::LPARAM) {
    if (message == WM_INITDIALOG) {
        if (!TimeTableLoaded() && !ReadAnalysisAndTimeTable()) return 1;
        vh::Control* list = vh::GetDlgItem(&dialog, kStepList);
        for (int i = 1;
             i <= g_solverProblem.timeStepCount && i <= static_cast<int>(g_solverProblem.timeSteps.size());
             ++i) {
            const TimeStepRecord& step = g_solverProblem.timeSteps[i - 1];
            std::string path;
            const bool saved =
                CheckResultFileExists(g_solverProblem.dataFilePath, vh::Format(".h%02d", i), path);
            list->AddString(vh::Format("%2d %20.4E %20.4E      %s", i, static_cast<double>(step.increment),
                                       static_cast<double>(step.elapsedTime),
                                       vh::LoadResString(saved ? kStrYes : kStrNo).c_str()));
        }
        list->SetCurSel(g_seepageRun.startStep - 1);
        return 1;
    }
    if (message != WM_COMMAND) return 0;
    if (vh::LOWORD(wParam) == IDOK) {
        const int chosen = vh::GetDlgItem(&dialog, kStepList)->CurSel() + 1;
        if (chosen >= 1 && chosen != g_seepageRun.startStep) {
            if (SetStartStep(chosen) == 0)
                ShowComposedMessage(&dialog, kMsgDefaultFilesMissing, 0, 0, 0, 0, MB_ICONEXCLAMATION);
            RefreshPanelTexts();
        }
        vh::EndDialog(&dialog, 1);
        return 1;
    }
    if (vh::LOWORD(wParam) == IDCANCEL) {
        vh::EndDialog(&dialog, 0);
        return 1;
    }
    return 0;
}

vh::LRESULT InitialConditionsDlgProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam, vh::LPARAM) {
    if (message == WM_INITDIALOG) {
        if (!TimeTableLoaded() && !ReadAnalysisAndTimeTable()) {
            vh::EndDialog(&dialog, 0);
            return 1;
        }
        g_copies = InitialFileCopies{g_seepageRun.initialHeadFile, g_seepageRun.initialKFromFile,
                                     g_seepageRun.initialPwpFile};
        ShowInitialFileNames(dialog);
        vh::Control* type = vh::GetDlgItem(&dialog, kTypeBox);
        type->AddString(vh::LoadResString(kStrHead));
        if (g_solverProblem.analysisType != kConsolidation) type->AddString(vh::LoadResString(kStrStrovaPwp));
        if (!type->SetCurSel(g_solverShell.initialTypeSelection)) type->SetCurSel(0);
        return 1;
    }
    if (message != WM_COMMAND) return 0;
    switch (vh::LOWORD(wParam)) {
        case kOpenButton:
            OpenInitialFile(dialog);
            return 1;
        case kClearButton:
            if (vh::GetDlgItem(&dialog, kTypeBox)->CurSel() == 1) {
                g_copies.pwp.clear();
            } else {
                g_copies.head.clear();
                g_copies.kFrom.clear();
            }
            g_solverShell.defaultInitialFilesInUse = 0;
            ShowInitialFileNames(dialog);
            return 1;
        case kClearAllButton:
            g_copies = InitialFileCopies{};
            g_solverShell.defaultInitialFilesInUse = 0;
            ShowInitialFileNames(dialog);
            return 1;
        case IDOK:
            g_solverShell.defaultInitialFilesInUse = g_copies.head == g_seepageRun.initialHeadFile &&
                                                     g_copies.kFrom == g_seepageRun.initialKFromFile;
            g_solverShell.initialTypeSelection = vh::GetDlgItem(&dialog, kTypeBox)->CurSel();
            g_seepageRun.initialHeadFile = g_copies.head;
            g_seepageRun.initialKFromFile = g_copies.kFrom;
            g_seepageRun.initialPwpFile = g_copies.pwp;
            ComputeInitialConditionKind();
            RefreshPanelTexts();
            vh::EndDialog(&dialog, 0);
            return 1;
        case IDCANCEL:
            vh::EndDialog(&dialog, 0);
            return 1;
        default:
            return 0;
    }
}

vh::LRESULT GraphOptionsDlgProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam, vh::LPARAM) {
    if (message == WM_INITDIALOG) {
        std::lock_guard<std::mutex> lock(GraphDataMutex);
        ConvergenceGraphState& g = g_convergenceGraph;
        FillGraphStepBox(dialog);
        vh::SetDlgItemInt(&dialog, kStartIteration, g.startIteration);
        vh::SetDlgItemInt(&dialog, kEndIteration, g.endIteration);
        vh::CheckRadioButton(&dialog, kGraphUpdateAutomatically, kGraphUpdateManually, g.updateMode);
        if (g.updateMode == kGraphUpdateManually) vh::EnableDlgItem(&dialog, kEvery, false);
        vh::SetDlgItemInt(&dialog, kEvery, g.updateEvery);
        g_font = FontCopy{g.fontFace, g.fontStyle, g.textSize};
        ShowFontText(dialog);
        vh::CheckDlgButton(&dialog, kSymbolsBox, (g.options & kGraphSymbols) ? 1 : 0);
        vh::CheckDlgButton(&dialog, kColorBox, (g.options & kGraphColor) ? 1 : 0);
        vh::CheckDlgButton(&dialog, kThickBox, (g.options & kGraphThickLines) ? 1 : 0);
        vh::SetFocus(vh::GetDlgItem(&dialog, kStartIteration));
        return 0;
    }
    if (message != WM_COMMAND) return 0;
    const int id = static_cast<int>(vh::LOWORD(wParam));
    switch (id) {
        case kGraphStepBox:
            if (vh::HIWORD(wParam) == CBN_SELCHANGE) {
                const int row = vh::GetDlgItem(&dialog, kGraphStepBox)->CurSel();
                std::lock_guard<std::mutex> lock(GraphDataMutex);
                const ConvergenceGraphState& g = g_convergenceGraph;
                vh::SetDlgItemInt(&dialog, kStartIteration, g.startIteration);
                if (row >= 0 && row < static_cast<int>(g.stepIterations.size()))
                    vh::SetDlgItemInt(&dialog, kEndIteration, g.stepIterations[row]);
            }
            return 1;
        case kGraphUpdateManually:
        case kGraphUpdateAutomatically:
            vh::EnableDlgItem(&dialog, kEvery, id == kGraphUpdateAutomatically);
            return 1;
        case kFontButton:
            ChooseGraphFont(dialog);
            return 1;
        case IDOK:
            if (AcceptGraphOptions(dialog)) vh::EndDialog(&dialog, 1);
            return 1;
        case IDCANCEL:
            vh::EndDialog(&dialog, 0);
            return 1;
        default:
            return 0;
    }
}

}  // namespace wendal2
