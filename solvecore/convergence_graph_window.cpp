/*
 * Shows a solver's convergence graph in a window of its own and lets the user choose what it
 * draws. The points come from a run or, when no run holds the tables, from the convergence file
 * through ReadGraphStep. Plot defines g_chart from the shared state and WM_PAINT merely paints
 * that chart, so a changed state shows after the next Plot. One mutex guards state and chart; it
 * is not recursive and must be released before a call that can paint the graph or show a message
 * box. The options dialog keeps its edits in its controls and g_font until OK.
 */
#include "solvecore/convergence_graph_window.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "framework/core/data_file_path.h"
#include "framework/graphoutput/graph_output.h"
#include "platform/base/format.h"
#include "platform/base/string_table.h"
#include "platform/chart/line_chart.h"
#include "platform/gdi/device_context.h"
#include "platform/ui/commands.h"
#include "platform/ui/common_dialogs.h"
#include "platform/ui/control.h"
#include "platform/ui/message_queue.h"
#include "solvecore/graph_window_placement.h"
#include "solvecore/run_channel.h"
#include "solvecore/solver_shell.h"
#include "solvecore/solver_traits.h"

namespace vh::solvecore {

namespace {

// These must match the control ids of the dialog's template. The two update buttons have no entry
// here because kGraphUpdateAutomatically and kGraphUpdateManually serve both as their control ids
// and as the stored updateMode.
constexpr int kGraphStepBox = 205, kStartIteration = 201, kEndIteration = 152, kEvery = 183;
constexpr int kSymbolsBox = 230, kColorBox = 231, kThickBox = 232, kFontButton = 180, kFontText = 181;
constexpr int kStandardTextHeight = vh::kChartStandardTextHeight;

// The chart is defined and drawn under the graph's mutex, like the data it shows.
vh::LineChart g_chart;

// Null while no solver traits are installed; both window procedures test for that before they
// touch the graph.
ConvergenceGraphSource* InstalledSource() {
    return HasSolverTraits() ? Traits().GraphSource() : nullptr;
}

// The result carries a pointer to the source's mutex, so the source must outlive it. PrintGraph
// and CopyGraph therefore pass the mutex along instead of locking it themselves.
vh::framework::GraphOutput OutputOf(ConvergenceGraphSource& source) {
    const ConvergenceGraphIds& ids = source.GraphIds();
    return vh::framework::GraphOutput{
        vh::framework::PrintFileTexts{ids.strPrinterFilter, ids.strPrinterExtension, ids.strPrintToFileTitle},
        ids.msgCannotWriteToPrinter, [](int stringId) { ShowSolverMessage(stringId); }, &source.GraphMutex()};
}

// True while a run goes on or a stopped run's thread still uses the tables, which the graph of an idle
// problem would free and reload.
bool RunHoldsTables(const ConvergenceGraphSource& source) {
    // The flag alone is not enough: the thread can outlive it, and tables freed in that interval
    // would vanish under the thread.
    return source.RunActive() || IsRunThreadAlive();
}

// Loads the time table and the convergence file's points of the graph's step when no run holds the
// tables, so no other thread touches the graph's data. Call without the graph's mutex: a reader that
// fails says why in a message box, and the graph window paints meanwhile, which takes the mutex. False
// when a reader failed.
bool LoadIdleGraphData(ConvergenceGraphSource& source, bool lastStep) {
    // The order matters: ReadGraphStep scans with the time step count, so the tables are loaded
    // first, and the file is not read if that fails.
    return source.LoadTablesForGraph() && ReadGraphStep(source, lastStep);
}

// Call with the graph's mutex held. The chart is cleared first because PlotConvergenceGraph
// defines nothing for an empty range, and the former curve would otherwise stay.
void Plot(ConvergenceGraphSource& source) {
    g_chart.ClearData();
    PlotConvergenceGraph(g_chart, source.Graph(), source.SteadyState(), source.GraphTexts());
}

void OnGraphCommand(ConvergenceGraphSource& source, vh::Window& window, int command) {
    const ConvergenceGraphIds& ids = source.GraphIds();
    if (command == ids.cmdPrint) {
        PrintGraph(source, window, g_chart);
    } else if (command == ids.cmdClose) {
        // Closing goes through WM_CLOSE, whose handler gives back the tables loaded for the graph
        // before it destroys the window.
        vh::PostMessage(&window, WM_CLOSE);
    } else if (command == ids.cmdCopy) {
        CopyGraph(source, window, g_chart);
    } else if (command == ids.cmdUpdate) {
        // During a run the state already holds the newest points, so the file is left alone and
        // the graph is just plotted anew. Between runs the last step of the file is fetched.
        if (!RunHoldsTables(source)) LoadIdleGraphData(source, true);
        RedrawConvergenceGraph(source);
    } else if (command == ids.cmdOptions) {
        // The dialog ends with 1 on OK and 0 on Cancel, so a cancelled dialog causes no redraw.
        if (vh::DialogBoxParam(ids.optionsDialog, &window, GraphOptionsDlgProc) == 1)
            RedrawConvergenceGraph(source);
    } else if (command == ids.cmdHelp) {
        ShowSolverHelpMissing(window.Text());
    }
}

// ---- Graph Options ----------------------------------------------------------------------------

std::string StepLine(const ConvergenceGraphSource& source, int step) {
    // The step must stay the first number of the line, since AcceptGraphOptions gets it back by
    // parsing the chosen row.
    return vh::Format("%5d %18.4E", step, static_cast<double>(source.ElapsedTimeOf(step)));
}

// Call with the graph's mutex held: this reads the step lists and can set the graph's step. The
// rows are added in the order of g.steps, which lets a row number index stepIterations too.
void FillGraphStepBox(ConvergenceGraphSource& source, vh::Dialog& dialog) {
    vh::Control* box = vh::GetDlgItem(&dialog, kGraphStepBox);
    ConvergenceGraphState& g = source.Graph();
    const std::string steadyLine = vh::LoadResString(source.GraphIds().strSteadyLine);
    box->ResetContent();
    if (source.RunActive()) {
        // The calculation thread moves the step on meanwhile: read it once, from the channel.
        box->AddString(source.SteadyState() ? steadyLine : StepLine(source, source.RunStep()));
        box->SetCurSel(0);
        vh::EnableDlgItem(&dialog, kGraphStepBox, false);
        return;
    }
    // Redraw mode and interval take effect through StoreGraphPoint as a run adds points, so these
    // controls are disabled while no run is active.
    for (int id : {kGraphUpdateManually, kGraphUpdateAutomatically, kEvery, 153, 184, 210})
        vh::EnableDlgItem(&dialog, id, false);
    if (source.SteadyState() || g.steps.empty()) {
        box->AddString(steadyLine);
        box->SetCurSel(0);
        vh::EnableDlgItem(&dialog, kGraphStepBox, !source.SteadyState());
        return;
    }
    // Step 0 stands for no chosen step here, and the last listed one is preselected.
    if (g.step == 0) g.step = g.steps.back();
    for (std::size_t i = 0; i < g.steps.size(); ++i) {
        box->AddString(StepLine(source, g.steps[i]));
        if (g.steps[i] == g.step) box->SetCurSel(static_cast<int>(i));
    }
}

// Whether the dialog offers the choice of the series drawn: only a graph of more than one does.
bool SeriesChosen(const ConvergenceGraphSource& source) {
    return GraphSeriesCount(source.GraphTexts()) > 1;
}

// Tries the buttons in series order and falls back to series 0 when none is checked, so the result
// is a valid index into the norms.
int CheckedSeries(const ConvergenceGraphSource& source, vh::Dialog& dialog) {
    const int count = GraphSeriesCount(source.GraphTexts());
    for (int s = 0; s < count; ++s) {
        if (vh::IsDlgButtonChecked(&dialog, source.GraphIds().seriesButtons[s])) return s;
    }
    return 0;
}

bool ReadIntegerField(vh::Dialog& dialog, int id, int& value) {
    bool ok = false;
    value = vh::GetDlgItemInt(&dialog, id, &ok);
    return ok;
}

// The message comes first, and the focus is set once it has been shown. Selecting the whole text
// lets the next typing replace the refused entry.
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
// Filled from the graph when the dialog opens, changed by ChooseGraphFont and written back by
// AcceptGraphOptions. Cancel thus leaves the graph's font as it was.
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
    // The size is a percentage of the standard text height, while the font dialog works with a
    // height: 125 asks for 1.25 times kStandardTextHeight, rounded.
    request.height = static_cast<int>(std::lround(g_font.size * kStandardTextHeight / 100.0));
    if (!vh::RunFontDialog(request)) return;
    // Windows' LOGFONT holds 32 characters for a face name with its terminator, hence 31.
    g_font.face = request.face.substr(0, 31);
    // Weights fold into one bold flag: 700 sets it and 400 does not, so intermediate weights such
    // as 600 come back as 700 the next time.
    g_font.style = (request.weight > 400 ? kGraphBold : 0) | (request.italic ? kGraphItalic : 0);
    // A font height can be negative in Windows, where the sign tells how it is measured, so its
    // magnitude is used. A height of 0 names no size and keeps the previous one.
    if (request.height != 0) g_font.size = std::abs(request.height) * 100.0f / kStandardTextHeight;
    ShowFontText(dialog);
}

// Checks the number fields before it changes the graph, so a refused entry leaves the state
// untouched and the dialog open. The mutex is then taken twice, with the file read between the two
// locks.
bool AcceptGraphOptions(ConvergenceGraphSource& source, vh::Dialog& dialog) {
    const ConvergenceGraphIds& ids = source.GraphIds();
    int start = 0, end = 0, every = 0;
    if (!ReadIntegerField(dialog, kStartIteration, start))
        return Refuse(dialog, kStartIteration, ids.msgPositiveInteger), false;
    if (!ReadIntegerField(dialog, kEndIteration, end))
        return Refuse(dialog, kEndIteration, ids.msgPositiveInteger), false;
    if (start <= 0) return Refuse(dialog, kStartIteration, ids.msgStartAboveZero), false;
    // The end must lie beyond the start: 5 to 5 is refused, 5 to 6 is accepted.
    if (end <= start) return Refuse(dialog, kEndIteration, ids.msgEndAfterStart), false;
    const bool automatic = vh::IsDlgButtonChecked(&dialog, kGraphUpdateAutomatically) != 0;
    // The interval must be a readable number in both modes, but it has to be positive just for
    // automatic updates.
    if (!ReadIntegerField(dialog, kEvery, every) || (automatic && every <= 0))
        return Refuse(dialog, kEvery, ids.msgPositiveInteger), false;

    const std::string line =
        vh::GetDlgItem(&dialog, kGraphStepBox)->RowText(vh::GetDlgItem(&dialog, kGraphStepBox)->CurSel());
    {
        std::lock_guard<std::mutex> lock(source.GraphMutex());
        // Parsing skips the padding and stops at the blank after the step, so a row for step 12
        // gives 12 whatever time follows.
        source.Graph().step = std::atoi(line.c_str());
    }
    // The lock above has ended because a failing read can show a message box while the graph
    // paints. Passing false keeps the step just chosen if the file lists it.
    if (!RunHoldsTables(source)) ReadGraphStep(source, false);

    std::lock_guard<std::mutex> lock(source.GraphMutex());
    ConvergenceGraphState& g = source.Graph();
    if (SeriesChosen(source)) g.plottedSeries = CheckedSeries(source, dialog);
    g.updateMode = automatic ? kGraphUpdateAutomatically : kGraphUpdateManually;
    g.updateEvery = every;
    // The range is written after ReadGraphStep, which sets it to what the file holds; written
    // earlier, the user's start and end would be lost.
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

int PrintGraph(ConvergenceGraphSource& source, vh::Window& window, const vh::LineChart& chart) {
    return vh::framework::PrintGraph(window, chart, OutputOf(source));
}

void CopyGraph(ConvergenceGraphSource& source, vh::Window& window, const vh::LineChart& chart) {
    vh::framework::CopyGraph(window, chart, OutputOf(source));
}

// Works in two passes: a scan builds the index of steps and the range, then the points of the one
// selected step are read with that index. Call it while no run holds the tables, since it changes
// the state without locking.
bool ReadGraphStep(ConvergenceGraphSource& source, bool lastStep) {
    ConvergenceGraphState& g = source.Graph();
    const std::string path = source.ConvergenceFilePath();
    const ConvergenceFileKind kind = source.FileKind();
    ConvergenceFileIndex index;
    source.ConvergenceFileScanned();
    // The file is read on the window thread; what cannot be read is told as a run's messages are.
    vh::linalg::RunChannel& channel = Traits().RunChannel();
    const ConvergenceFileReading reading = source.FileReading();
    // What the graph lists and draws comes from this reading alone: a file that can no longer be read
    // leaves no step to choose and no point of an earlier reading.
    g.steps.clear();
    g.stepIterations.clear();
    ClearGraphPoints(g);
    if (!ScanConvergenceFile(channel, path, kind, source.TimeStepCount(), index, reading)) {
        g.step = 0;
        return false;
    }
    // The range drawn is what the file holds: a step that was iterated again past the maximum number of
    // iterations is shown whole.
    g.startIteration = index.startIteration;
    g.endIteration = index.endIteration;
    for (const ConvergenceStepEntry& entry : index.steps) {
        g.steps.push_back(entry.step);
        g.stepIterations.push_back(entry.iterations);
    }
    // A steady-state analysis uses step 0. Otherwise a step the file does not list is replaced by
    // the last one: with steps 1, 2 and 3 in the file, a stored 5 becomes 3.
    if (source.SteadyState())
        g.step = 0;
    else if (lastStep || std::find(g.steps.begin(), g.steps.end(), g.step) == g.steps.end())
        g.step = g.steps.empty() ? 0 : g.steps.back();
    const bool read =
        ReadConvergenceGraphData(channel, path, kind, index, g.step, g.iterations, g.norms, reading);
    // The count follows the vector the reader filled, so that the plotted range cannot run past
    // the points read.
    g.pointCount = static_cast<int>(g.iterations.size());
    return read;
}

void RedrawConvergenceGraph(ConvergenceGraphSource& source) {
    // The run thread's request can arrive after the window has closed: there is nothing to draw on then,
    // and a window opened later plots the data it finds.
    vh::Window* graph = g_solverWindows.graph;
    if (!graph) return;
    {
        // The lock ends with this block. UpdateWindow paints at once, and the WM_PAINT handler
        // takes the same mutex, so holding it further would block this thread on itself.
        std::lock_guard<std::mutex> lock(source.GraphMutex());
        Plot(source);
    }
    vh::InvalidateRect(graph);
    vh::UpdateWindow(graph);
}

// Creates the window if none exists, fills the state and plots it. With a window already open just
// the data are renewed: between runs from the last step of the file, during a run from the points
// stored so far.
void OpenConvergenceGraph(ConvergenceGraphSource& source) {
    if (!g_solverWindows.graph) {
        // As large as the panel, beside the solver's window: over it, the graph would take the clicks meant
        // for Stop and Halt Iteration.
        const vh::Rect panel = vh::ScreenRect(g_solverWindows.panel);
        vh::Window* graph = vh::CreatePopupWindow(
            0, g_solverWindows.main, ConvergenceGraphWndProc,
            ConvergenceGraphPlacement(vh::ScreenRect(g_solverWindows.main),
                                      vh::Size{panel.Width(), panel.Height()}, vh::DesktopRect()));
        graph->SetText(vh::LoadResString(source.GraphIds().strTitle) + vh::framework::DataFileName());
        vh::SetWindowMenu(graph, source.GraphIds().menu);
        g_solverWindows.graph = graph;
        {
            std::lock_guard<std::mutex> lock(source.GraphMutex());
            // From here on StoreGraphPoint may answer that a redraw is due; it refuses while this
            // flag is false.
            source.Graph().windowOpen = true;
            // For a run the range reaches as far as the iterations may go. Between runs the read
            // below replaces it with the range found in the file.
            source.Graph().endIteration = source.MaxIterations();
        }
        vh::ShowWindow(graph, true);
    }
    // A run that holds the tables counts as loaded, and its data are not read again. The read is
    // made without the mutex, which is taken afterwards for plotting.
    const bool loaded = RunHoldsTables(source) || LoadIdleGraphData(source, true);
    if (loaded) {
        std::lock_guard<std::mutex> lock(source.GraphMutex());
        Plot(source);
    }
    if (!loaded) {
        // A failed load may have filled some of the tables, so they are given back here instead of
        // waiting for the window to close.
        source.ForgetTablesLoadedForGraph();
        UpdateMenuState();
    }
    vh::InvalidateRect(g_solverWindows.graph);
    UpdatePanelButtons();
}

void CloseConvergenceGraph() {
    // Destroys the window without sending WM_CLOSE, so the tables loaded for the graph are not
    // given back on this path; the WM_DESTROY handling still runs.
    if (g_solverWindows.graph) vh::DestroyWindow(g_solverWindows.graph);
}

// Paints the finished chart and handles the window's end in two stages: WM_CLOSE gives back the
// tables, WM_DESTROY withdraws the window from the shared state. Without an installed source every
// message gets the default handling.
vh::LRESULT ConvergenceGraphWndProc(vh::Window& window, unsigned message, vh::WPARAM wParam,
                                    vh::LPARAM lParam) {
    ConvergenceGraphSource* source = InstalledSource();
    if (!source) return vh::DefWindowProc(window, message, wParam, lParam);
    switch (message) {
        case WM_PAINT: {
            const auto* paint = reinterpret_cast<const vh::PaintInfo*>(lParam);
            if (paint && paint->dc) {
                // The chart must not be redefined while it is being painted, so the lock covers
                // the background and the curve together.
                std::lock_guard<std::mutex> lock(source->GraphMutex());
                paint->dc->FillRect(window.ClientRect(), vh::WhiteBrush());
                g_chart.Paint(*paint->dc, window.ClientRect());
            }
            return 0;
        }
        case WM_SIZE:
            // The chart is fitted to the client area, so a new size needs the whole area painted
            // again.
            vh::InvalidateRect(&window);
            return 0;
        case WM_COMMAND:
            OnGraphCommand(*source, window, static_cast<int>(vh::LOWORD(wParam)));
            return 0;
        case WM_CLOSE:
            // While a run or its thread still uses the tables they stay loaded, and the window
            // closes all the same.
            if (!RunHoldsTables(*source)) source->ForgetTablesLoadedForGraph();
            vh::DestroyWindow(&window);
            return 0;
        case WM_DESTROY: {
            {
                // Clearing the flag under the mutex means a point stored afterwards asks for no
                // redraw. The lock ends before the panel's buttons are updated.
                std::lock_guard<std::mutex> lock(source->GraphMutex());
                source->Graph().windowOpen = false;
                g_chart.ClearData();
                if (g_solverWindows.graph == &window) g_solverWindows.graph = nullptr;
            }
            UpdatePanelButtons();
            return 0;
        }
        default:
            break;
    }
    return vh::DefWindowProc(window, message, wParam, lParam);
}

// Fills the controls from the graph when the dialog opens, then answers their commands. Apart from
// the preselected step, the graph's settings change when OK is accepted.
vh::LRESULT GraphOptionsDlgProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam, vh::LPARAM) {
    ConvergenceGraphSource* source = InstalledSource();
    if (!source) return 0;
    if (message == WM_INITDIALOG) {
        std::lock_guard<std::mutex> lock(source->GraphMutex());
        ConvergenceGraphState& g = source->Graph();
        FillGraphStepBox(*source, dialog);
        vh::SetDlgItemInt(&dialog, kStartIteration, g.startIteration);
        vh::SetDlgItemInt(&dialog, kEndIteration, g.endIteration);
        // The stored mode is itself the id of the button to check.
        vh::CheckRadioButton(&dialog, kGraphUpdateAutomatically, kGraphUpdateManually, g.updateMode);
        if (g.updateMode == kGraphUpdateManually) vh::EnableDlgItem(&dialog, kEvery, false);
        vh::SetDlgItemInt(&dialog, kEvery, g.updateEvery);
        if (SeriesChosen(*source)) {
            const int* buttons = source->GraphIds().seriesButtons;
            const int last = GraphSeriesCount(source->GraphTexts()) - 1;
            // The stored series is limited to those with a title, so it always picks an existing
            // entry of the button table.
            vh::CheckRadioButton(&dialog, buttons[0], buttons[last],
                                 buttons[std::clamp(g.plottedSeries, 0, last)]);
        }
        g_font = FontCopy{g.fontFace, g.fontStyle, g.textSize};
        ShowFontText(dialog);
        vh::CheckDlgButton(&dialog, kSymbolsBox, (g.options & kGraphSymbols) ? 1 : 0);
        vh::CheckDlgButton(&dialog, kColorBox, (g.options & kGraphColor) ? 1 : 0);
        vh::CheckDlgButton(&dialog, kThickBox, (g.options & kGraphThickLines) ? 1 : 0);
        // The focus is set here, and returning 0 from WM_INITDIALOG keeps Windows from moving it
        // to the default control.
        vh::SetFocus(vh::GetDlgItem(&dialog, kStartIteration));
        return 0;
    }
    if (message != WM_COMMAND) return 0;
    const int id = static_cast<int>(vh::LOWORD(wParam));
    switch (id) {
        case kGraphStepBox:
            // Choosing a step proposes its full length as the end: with stepIterations {12, 9,
            // 15}, row 2 shows 15. The row is checked because the steady-state line has no entry
            // in that list.
            if (vh::HIWORD(wParam) == CBN_SELCHANGE) {
                const int row = vh::GetDlgItem(&dialog, kGraphStepBox)->CurSel();
                std::lock_guard<std::mutex> lock(source->GraphMutex());
                const ConvergenceGraphState& g = source->Graph();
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
            // A refused entry keeps the dialog open with the focus on the field at fault; the
            // result 1 makes OnGraphCommand plot the graph anew.
            if (AcceptGraphOptions(*source, dialog)) vh::EndDialog(&dialog, 1);
            return 1;
        case IDCANCEL:
            vh::EndDialog(&dialog, 0);
            return 1;
        default:
            return 0;
    }
}

}  // namespace vh::solvecore
