#pragma once
// What a run of the slope solver tells the progress panel: the slip-surface counter and the running
// minimum factors of each method. Every call only hands a value over (the shell keeps the latest of each
// slot and repaints on its own clock), so the search may call it for every surface.

namespace vh::slope {

// Counter slot of the slip-surface number and the method slots of the panel: 1 Ordinary, 3 Bishop, 5 Janbu,
// 7 and 8 the moment and force factors of the analysis's own method, 15 the finite-element method (the
// slots between them show "-").
constexpr int kProgressSlipCounter = 10;
constexpr int kProgressSlipTotal = 11;
// The counter's caption slot and its values: slip surfaces during the search, trials during the
// probabilistic analysis (the counter and total slots then count the trials).
constexpr int kProgressCaption = 12;
constexpr int kCaptionSlipSurfaces = 1;
constexpr int kCaptionMonteCarloTrials = 2;

class SlopeProgressSink {
  public:
    SlopeProgressSink() = default;
    SlopeProgressSink(const SlopeProgressSink&) = delete;
    SlopeProgressSink& operator=(const SlopeProgressSink&) = delete;
    virtual ~SlopeProgressSink() = default;

    virtual void SetCounter(int slot, int value) = 0;
    virtual void SetMethodValue(int slot, float value) = 0;
    // The slot shows "-".
    virtual void ClearMethodValue(int slot) = 0;
    // The method values that follow are the means of the probabilistic trials, no longer the least
    // factors of the search: the panel's heading says so from now on.
    virtual void ShowingTrialMeans() {}
};

// A run without a panel (batch use, tests).
class NoProgress final : public SlopeProgressSink {
  public:
    void SetCounter(int, int) override {}
    void SetMethodValue(int, float) override {}
    void ClearMethodValue(int) override {}
};

}  // namespace vh::slope
