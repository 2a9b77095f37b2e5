#pragma once
// What a solver gives the convergence graph window of its shell (convergence_graph_window.h): its graph
// and the mutex every reader and writer of it takes, the loaded problem's time table and convergence
// file, and the state of its run.
#include <mutex>
#include <string>

#include "solvecore/convergence_graph.h"
#include "solvecore/convergence_reader.h"

namespace vh::solvecore {

// Ids of the graph window, its menu and its Options dialog; the defaults are every solver's.
struct ConvergenceGraphIds {
    int menu = 2;
    int optionsDialog = 102;
    int strTitle = 1100;  // "Convergence - ", followed by the data file's name
    int cmdPrint = 121, cmdClose = 110, cmdCopy = 100, cmdOptions = 125, cmdUpdate = 123, cmdHelp = 113;
    int strSteadyLine = 1114;  // the step list's one line of a steady-state analysis
    int msgPositiveInteger = 1115, msgEndAfterStart = 1175, msgStartAboveZero = 1176;
    int msgCannotWriteToPrinter = 1600;
    int strPrinterFilter = 1601, strPrinterExtension = 1602, strPrintToFileTitle = 1603;
    // The Options dialog's buttons choosing the series drawn, of a graph of more than one.
    int seriesButtons[kConvergenceSeries] = {0, 0};
};

// What the graph asks of the solver whose convergence it shows.
class ConvergenceGraphSource {
  public:
    virtual ~ConvergenceGraphSource() = default;

    virtual const ConvergenceGraphIds& GraphIds() const {
        static const ConvergenceGraphIds ids;
        return ids;
    }
    virtual const ConvergenceGraphTexts& GraphTexts() const {
        static const ConvergenceGraphTexts texts;
        return texts;
    }
    // The graph's data and the mutex every reader and writer of it takes.
    virtual std::mutex& GraphMutex() = 0;
    virtual ConvergenceGraphState& Graph() = 0;

    // The loaded problem.
    virtual bool SteadyState() const = 0;
    virtual int MaxIterations() const = 0;
    virtual int TimeStepCount() const = 0;
    virtual float ElapsedTimeOf(int step) const = 0;
    virtual std::string ConvergenceFilePath() const = 0;
    virtual ConvergenceFileKind FileKind() const = 0;
    // How the file's rows and failures are read: the vector norm rows of the seepage and thermal files.
    virtual ConvergenceFileReading FileReading() const { return {}; }
    // The run flag, and the step the running calculation works on.
    virtual bool RunActive() const = 0;
    virtual int RunStep() const = 0;

    // Between runs: fills the problem's tables the graph needs (the analysis and the time table), to be
    // given back by ForgetTablesLoadedForGraph. False after the reader's message.
    virtual bool LoadTablesForGraph() = 0;
    virtual void ForgetTablesLoadedForGraph() = 0;
    // The convergence file was scanned for the graph.
    virtual void ConvergenceFileScanned() {}
};

}  // namespace vh::solvecore
