#pragma once
// One run of the slope analysis as the calculation thread sees it: the files it reads and writes, how it
// ended, where it shows its progress and its messages.
#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>

#include "slope/solve/analysis_progress.h"
#include "slope/solve/solver_messages.h"

namespace vh::solvecore {
class ProgressBoard;
class SolverRunChannel;
}  // namespace vh::solvecore

namespace vh::slope {

struct SlopeRunRequest {
    std::string dataPath;
    std::string headPath;
    std::string pwpPath;
    std::string stressPath;
    std::string facPath, frcPath, proPath;
};

// How a run ended, and what it left beside the data file (the analysis writes every result file under a
// temporary name and puts a complete set in place of the earlier one, or leaves the earlier one as it was).
enum class SlopeRunEnd {
    Completed,
    Failed,             // a failure or Stop before the probabilistic trials: the earlier results stay
    FailedInTrials,     // the probabilistic trials failed or were stopped: the new .fac and .frc, no .pro
    NoCriticalSurface,  // every surface was without a solution (the user was told): the new .fac alone
};

// The panel's progress as the analysis reports it, kept on the progress board so that the calculation
// never waits for the interface. Board slots: method values by the panel field they fill, counters for
// the surface or trial number, its total, its caption and the stage of the run.
class BoardProgress : public vh::slope::SlopeProgressSink {
  public:
    // The method factors' kinds.
    static constexpr int kOrdinaryMoment = 1, kOrdinaryForce = 2, kBishopMoment = 3, kBishopForce = 4,
                         kJanbuMoment = 5, kJanbuForce = 6, kMethodMoment = 7, kMethodForce = 8,
                         kFiniteElement = 15;
    // The counters' kinds.
    static constexpr int kNumber = vh::slope::kProgressSlipCounter, kTotal = vh::slope::kProgressSlipTotal,
                         kCaption = vh::slope::kProgressCaption;
    // The captions of the counter.
    static constexpr int kSlipSurfaces = vh::slope::kCaptionSlipSurfaces,
                         kMonteCarloTrials = vh::slope::kCaptionMonteCarloTrials;
    // Counter slots on the board.
    static constexpr int kNumberSlot = 0, kTotalSlot = 1, kCaptionSlot = 2, kTrialsSlot = 3;

    explicit BoardProgress(vh::solvecore::ProgressBoard& board) : board_(board) {}
    // The counter line: kind 10 the number, 11 the total, 12 the caption (kSlipSurfaces, ...).
    void SetCounter(int kind, int value) override;
    // A factor of a method as its kind names it (a value of 990 or more is a code: no solution). Kind 15,
    // the finite-element factor, fills the first field as the Ordinary moment factor does.
    void SetMethodValue(int kind, float value) override;
    // "-" in the field of the kind: the kinds that have a factor no method of the problem computes (2, 4,
    // 5, 7).
    void ClearMethodValue(int kind) override;
    // The probabilistic trials have begun: the heading shows means from now on.
    void ShowingTrialMeans() override;

  private:
    vh::solvecore::ProgressBoard& board_;
};

// Messages of the analysis through the run channel; none once the user has pressed Stop.
class ChannelMessages : public vh::slope::SlopeMessageSink {
  public:
    explicit ChannelMessages(vh::solvecore::SolverRunChannel& channel) : channel_(channel) {}
    void ShowMessage(int stringId, std::string_view extra = {}) override;
    void ShowBox(std::string_view text, std::string_view caption) override;

  private:
    vh::solvecore::SolverRunChannel& channel_;
};

// What a run carries out on the calculation thread; `running` is cleared by Stop.
using SlopeAnalysis = SlopeRunEnd (*)(const SlopeRunRequest& request, const std::atomic<bool>& running,
                                      BoardProgress& progress, vh::slope::SlopeMessageSink& messages);

// The program's analysis: the slope solver's run from the data file to the result files.
SlopeRunEnd AnalyseSlope(const SlopeRunRequest& request, const std::atomic<bool>& running,
                         BoardProgress& progress, vh::slope::SlopeMessageSink& messages);

// Board slot of a method factor's kind; -1 for a kind that is none.
int MethodSlot(int kind);

}  // namespace vh::slope
