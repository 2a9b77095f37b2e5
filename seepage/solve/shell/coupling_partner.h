#pragma once
// Wendal2 started by another solver as the partner of a coupled run (the transport solver's
// density-dependent run, the stress solver's consolidation run): it attaches to the master's block, says
// whether it loaded the data file, answers the master's questions (solvecore/partner_questions.h: is the file
// loaded, is it a problem of that coupling, the start step) until it is told to start, and takes its turns
// from the run's calculation thread. When the run or the master ends, so does the program.
#include <chrono>
#include <cstdint>
#include <functional>

#include "platform/ipc/coupled_run.h"
#include "seepage/solve/engine/seepage_job.h"
#include "seepage/solve/run/consolidation_driver.h"
#include "seepage/solve/run/density_run.h"
#include "seepage/solve/shell/analysis_run.h"
#include "solvecore/partner_questions.h"

namespace vh::seepage {

class CouplingPartner {
  public:
    // Attaches to the block of the master of that session. 0 when attached; otherwise the message that
    // says why the program cannot serve the master (no block to open, or one it cannot share).
    int Attach(vh::SessionId master);
    bool Attached() const { return attached_; }

    // Tells the master whether the data file was loaded.
    void ReportLoaded(bool loaded);

    // What answers the master's questions: the loaded problem, and the start of its run (a run started, or
    // 0 after its own message).
    struct Answers {
        std::function<bool()> loaded;
        std::function<int(int step)> setStartStep;  // 1 when the step's initial files were found
        std::function<int()> start;
        // Opens the program's window beside the master's, which the master gave before its first question,
        // and says where the master's is to go when it must make room.
        std::function<void(vh::solvecore::PartnerWindow&)> placeBesideMaster;
    };
    // Answers the master on the interface thread until it orders the start. True when the run started;
    // false when the master ended the exchange or died, and the program ends.
    bool ServeRequests(const SeepageJob& job, const Answers& answers);

    // At the start, on the interface thread: the exchange for the loaded mesh, false when the master's
    // regions do not fit it (a consolidation run's regions are checked at its first turn, which answers
    // the master); then the answer that the run starts, the last thing before its thread.
    bool OpenExchange(const SolverProblem& p);
    void AnswerStarted();

    // The master's exchange for the run: a consolidation run's from the attachment on (its preparation
    // keeps the stress problem's activation steps there), a density-dependent run's once it runs.
    SeepageCouplingLinks Links();
    // The run is over: the exchange is closed from this side unless it completed. True when it was a
    // coupled run that ended (not a start that failed before its thread).
    bool RunEnded(int result);
    // The program ends: a master that died has its run lock removed, which it could not do itself.
    void Ending() const { peer_.RemoveDeadMastersLock(); }

  private:
    bool Answer(std::int32_t answer) { return peer_.Gate()->HandOver(answer); }
    bool AnswerWhether(bool yes);

    vh::CoupledPeer peer_;
    DensityPartnerLink link_;
    SeepageConsolidationLink consolidation_;
    bool attached_ = false;
    bool running_ = false;
    bool meshDiffers_ = false;
};

// How long the partner waits for the master's next question: the master asks them one after another.
constexpr std::chrono::milliseconds kMasterQuestionTimeout{60000};

}  // namespace vh::seepage
