#include "slope/solve/analysis_driver.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <new>
#include <string>
#include <vector>

#include "framework/core/write_failure.h"
#include "platform/base/file_save.h"
#include "slope/files/result_file_names.h"
#include "slope/solve/classic_random.h"
#include "slope/solve/data_file_reader.h"
#include "slope/solve/factor_file.h"
#include "slope/solve/finite_element_stress.h"
#include "slope/solve/monte_carlo.h"
#include "slope/solve/porepressure/function_fitting.h"
#include "slope/solve/porepressure/grid_interpolation.h"
#include "slope/solve/porepressure/seepage_head_file.h"
#include "slope/solve/porepressure/stress_result_files.h"
#include "slope/solve/probability_file.h"
#include "slope/solve/problem_pore_pressure_source.h"
#include "slope/solve/slice_force_file.h"
#include "slope/solve/slice_record.h"
#include "slope/solve/slice_weight.h"
#include "slope/solve/surface_evaluator.h"
#include "slope/solve/surface_search.h"
#include "slope/solve/trial_surfaces.h"

namespace vh::slope {

namespace {

constexpr int kMessageMemory = 1551;
constexpr int kMessageSliceForceWrite = 1802;
constexpr int kMessageProbabilityWrite = 1803;
constexpr int kMessageProbabilisticError = 1871;
constexpr int kGle = 4;
constexpr int kNoStrengthModel = 3;
constexpr int kBedrockModel = 4;

// One result file of the run, written under a temporary name that replaces the target only when it is
// complete: the results of the run before stay as they were until the new ones are whole, and a run that
// fails or is stopped leaves nothing of its own.
struct ResultFile {
    ResultFile(std::string path, int openMessage, int closeMessage)
        : target(std::move(path)),
          file(target, false),
          openMessage(openMessage),
          closeMessage(closeMessage) {}

    int Open(SlopeMessageSink& messages) {
        if (file.Open()) return 1;
        messages.ShowMessage(openMessage, vh::framework::WriteFailureDetail(target));
        return 0;
    }
    // The earlier run's file of this name, which no longer goes with the new results.
    void RemoveEarlier() {
        file.Discard();
        ::unlink(target.c_str());
    }

    std::string target;
    vh::ReplacingFile file;
    int openMessage, closeMessage;
};

struct OutputSet {
    explicit OutputSet(const std::string& dataFilePath)
        : fac(ResultFilePath(dataFilePath, ".fac"), 1735, 1746),
          frc(ResultFilePath(dataFilePath, ".frc"), 1739, 1748),
          pro(ResultFilePath(dataFilePath, ".pro"), 1740, 1749) {}

    // The files that are complete take their places, the others of the set go: no earlier result stays
    // beside the new ones. When a file cannot take its place the set is no set any more, and all of it
    // goes after the file's message.
    int Commit(std::initializer_list<ResultFile*> complete, SlopeMessageSink& messages) {
        for (ResultFile* f : {&fac, &frc, &pro}) {
            if (std::find(complete.begin(), complete.end(), f) == complete.end()) f->RemoveEarlier();
        }
        for (ResultFile* f : complete) {
            if (f->file.Commit()) continue;
            messages.ShowMessage(f->closeMessage, vh::framework::WriteFailureDetail(f->target));
            for (ResultFile* g : {&fac, &frc, &pro}) g->RemoveEarlier();
            return 0;
        }
        return 1;
    }

    ResultFile fac, frc, pro;
};

// Forwards the messages and counts them: a writer that failed on a line it does not report on has told
// the user nothing, and the run says why it ended in its place.
class CountedMessages final : public SlopeMessageSink {
  public:
    explicit CountedMessages(SlopeMessageSink& to) : to_(to) {}
    void ShowMessage(int stringId, std::string_view extra) override {
        ++count;
        to_.ShowMessage(stringId, extra);
    }
    void ShowBox(std::string_view text, std::string_view caption) override {
        ++count;
        to_.ShowBox(text, caption);
    }
    int count = 0;

  private:
    SlopeMessageSink& to_;
};

class Analysis {
  public:
    Analysis(SlopeSolverProblem& p, SlopeRun& run, const std::atomic<bool>& running,
             SlopeProgressSink& progress, SlopeMessageSink& messages)
        : p_(p),
          run_(run),
          running_(running),
          progress_(progress),
          messages_(messages),
          evaluator_(p, messages, running) {}

    int Run();

  private:
    bool Running() const { return running_.load(std::memory_order_relaxed); }
    int Fail(int message) {
        if (Running()) messages_.ShowMessage(message);
        return 0;
    }
    int Prepare();
    int Search(FactorFileWriter& fac);
    int Reanalyse(const LambdaList& lambda);
    int WriteSliceForces(const ResultFile& frc);
    int Probabilistic(const ResultFile& pro);
    void ShowTrialMeans(const TrialStatistics& statistics);
    void CountSurfaces();
    void ShowMinima();
    const CriticalSurface& SelectedMinimum() const;

    SlopeSolverProblem& p_;
    SlopeRun& run_;
    const std::atomic<bool>& running_;
    SlopeProgressSink& progress_;
    SlopeMessageSink& messages_;
    // The critical surface and the trials; the search has evaluators of its own.
    SurfaceEvaluator evaluator_;
    SurfaceWork work_;  // the search's radii and polyline centres
    TrialSurface first_;
    // The critical surface as the search met it, before its preparation: every trial prepares it again
    // with the trial's loads.
    TrialSurface critical_;
    std::vector<SliceRecord> records_;
};

int Analysis::Prepare() {
    ResetSolverProblem(p_);
    if (!ReadSlopeDataFile(p_, kReadProblem, messages_)) return 0;
    ApplyVerticalSeismicCoefficient(p_);
    if (!CheckTopSoil(p_, messages_)) return 0;
    if (p_.slipOption == 3) GenerateBlockSurfaces(p_);
    if (!FitSlopeFunctions(p_, messages_)) return 0;
    if (p_.method == kFiniteElementMethod && !LoadStressFile(p_, run_.stressFilePath, messages_)) return 0;
    if (p_.poreOption == 7 && !LoadSeepageHeadFile(p_, run_.headFilePath, messages_)) return 0;
    if (p_.poreOption == 8 && !LoadStressPorePressureFile(p_, run_.porePressureFilePath, messages_)) return 0;
    PrepareSurfaceWork(p_, work_);
    evaluator_.Prepare();
    return 1;
}

void Analysis::CountSurfaces() {
    if (p_.slipOption == 1) {
        const SlipGrid& g = p_.grid;
        run_.radiusCount = ComputeRadii(p_.radius, GridCentre(g, 1, 1), work_.radii);
        run_.surfaceCount =
            static_cast<long long>(g.yIncrements + 1) * (g.xIncrements + 1) * run_.radiusCount;
    } else {
        run_.radiusCount = p_.radius.increments + 1;
        run_.surfaceCount =
            static_cast<long long>(p_.slipOption == 2 ? p_.slipSurfaces.size() : p_.blockBases.size());
    }
}

int Analysis::Search(FactorFileWriter& fac) {
    CountSurfaces();
    if (!WriteTitleBlock(fac, p_) || !WriteTableHead(fac, p_, run_.surfaceCount, run_.radiusCount)) return 0;
    progress_.SetCounter(kProgressCaption, kCaptionSlipSurfaces);
    progress_.SetCounter(kProgressSlipTotal, static_cast<int>(run_.surfaceCount));
    progress_.SetCounter(kProgressSlipCounter, 0);
    SearchRun search{p_, work_, running_, fac, run_.minima, progress_, messages_};
    search.surfaceCount = run_.surfaceCount;
    search.threads = run_.threads > 0 ? run_.threads : SearchThreadsFromEnvironment();
    search.first = &first_;
    return SearchTrialSurfaces(search);
}

const CriticalSurface& Analysis::SelectedMinimum() const {
    return p_.method == 1 ? run_.minima.bishop : run_.minima.method;
}

void Analysis::ShowMinima() {
    const MethodMinima& m = run_.minima;
    if (p_.method == kFiniteElementMethod) {
        progress_.SetMethodValue(15, m.method.moment);
        return;
    }
    progress_.SetMethodValue(1, m.ordinary.moment);
    progress_.SetMethodValue(3, m.bishop.moment);
    progress_.SetMethodValue(6, m.janbu.force);
    for (int slot : {2, 4, 5}) progress_.ClearMethodValue(slot);
    if (p_.method >= 2 && p_.method <= 4) {
        progress_.SetMethodValue(7, m.method.moment);
        progress_.SetMethodValue(8, m.method.force);
    } else if (p_.method >= 5) {
        progress_.ClearMethodValue(7);
        progress_.SetMethodValue(8, m.method.force);
    }
}

int Analysis::Reanalyse(const LambdaList& lambda) {
    const int slip = run_.critical.slipNumber;
    int result = 0;
    ForEachTrialSurface(p_, work_, [&](TrialSurface& s) {
        if (!Running()) return false;
        if (s.slipNumber != slip) return true;
        critical_ = s;
        SurfaceOutputs out;
        out.sliceForces = &run_.sliceForces;
        out.records = &records_;
        result = evaluator_.Evaluate(s, MethodPass::SliceForces, lambda, out) && s.code == 0;
        return false;
    });
    return result;
}

int Analysis::WriteSliceForces(const ResultFile& frc) {
    const MethodMinima& f = run_.sliceForces.factors;
    SliceForceSummary summary;
    summary.centre = run_.critical.centre;
    summary.radius = run_.critical.radius;
    summary.slipNumber = run_.critical.slipNumber;
    summary.ordinary = f.ordinary.moment;
    summary.bishop = f.bishop.moment;
    summary.janbu = f.janbu.force;
    summary.methodFactor = p_.method >= 5 && p_.method <= 7 ? f.method.force : f.method.moment;
    summary.lambda = run_.sliceForces.lambda;
    summary.finiteElement = f.method.moment;
    CountedMessages told(messages_);
    const std::string& path = frc.file.temporaryPath();
    const int written = p_.method == kFiniteElementMethod
                            ? WriteSliceForceFileFem(path, p_, summary, records_, told, frc.target)
                            : WriteSliceForceFile(path, p_, summary, records_, told, frc.target);
    if (written) return 1;
    return told.count ? 0 : Fail(kMessageSliceForceWrite);
}

void Analysis::ShowTrialMeans(const TrialStatistics& statistics) {
    const auto mean = [&](TrialSeries s) { return statistics[static_cast<std::size_t>(s)].mean; };
    progress_.ShowingTrialMeans();
    if (p_.method == kFiniteElementMethod) {
        progress_.SetMethodValue(15, mean(TrialSeries::FiniteElement));
        return;
    }
    progress_.SetMethodValue(1, mean(TrialSeries::Ordinary));
    progress_.SetMethodValue(3, mean(TrialSeries::Bishop));
    progress_.SetMethodValue(6, mean(TrialSeries::Janbu));
    for (int slot : {2, 4, 5}) progress_.ClearMethodValue(slot);
    if (p_.method >= 2 && p_.method <= 4) {
        progress_.SetMethodValue(7, mean(TrialSeries::Moment));
        progress_.SetMethodValue(8, mean(TrialSeries::Force));
    } else if (p_.method >= 5) {
        progress_.ClearMethodValue(7);
        progress_.SetMethodValue(8, mean(TrialSeries::Force));
    }
}

// The Monte Carlo trials on the critical surface and the probability file: 1, or 0 after a message, on a
// stop, or when no trial had a solution (which RunMonteCarloAnalysis tells).
int Analysis::Probabilistic(const ResultFile& pro) {
    const int trials = std::max(p_.trialCount, 1);
    progress_.SetCounter(kProgressCaption, kCaptionMonteCarloTrials);
    progress_.SetCounter(kProgressSlipCounter, 0);
    progress_.SetCounter(kProgressSlipTotal, trials);
    // The trials take the whole λ list again, even where the critical surface was analysed at one λ.
    const LambdaList lambda = ProblemLambdaList(p_);
    const TrialEvaluation evaluate = [&](SlopeSolverProblem&, float headOffset, TrialFactors& factors) {
        TrialSurface s = critical_;
        SurfaceOutputs out;
        out.trial = &factors;
        return evaluator_.Evaluate(s, MethodPass::Trial, lambda, out, headOffset);
    };
    MonteCarloResult result;
    const int r = RunMonteCarloAnalysis(
        p_, MonteCarloSeedFromEnvironment(), evaluate, result, messages_,
        [&](int trial) { progress_.SetCounter(kProgressSlipCounter, trial); }, &running_);
    if (r == kMonteCarloNoValidTrials) return 0;
    if (r != kMonteCarloDone) return Fail(kMessageProbabilisticError);
    ShowTrialMeans(result.statistics);
    CountedMessages told(messages_);
    if (WriteProbabilityFile(pro.file.temporaryPath(), p_, result, told, pro.target)) return 1;
    return told.count ? 0 : Fail(kMessageProbabilityWrite);
}

int Analysis::Run() {
    OutputSet out(p_.dataFilePath);
    if (!Prepare()) return 0;
    if (!Running()) return 0;
    if (!out.fac.Open(messages_) || !out.frc.Open(messages_) || !out.pro.Open(messages_)) return 0;
    if ((p_.poreOption == 4 || p_.poreOption == 5 || p_.poreOption == 6) &&
        !SetUpGridInterpolation(p_, messages_))
        return 0;

    CountedMessages told(messages_);
    FactorFileWriter fac(out.fac.file.fd(), told, out.fac.target);
    // A file that could not be written has said so, with its name and why.
    if (!Search(fac)) return told.count ? 0 : Fail(kMessageFactorError);

    const TrialSurface* single = p_.slipOption != 1 && run_.surfaceCount == 1 ? &first_ : nullptr;
    if (!WriteSummary(fac, p_, run_.minima, single) || !WriteTermination(fac)) return 0;
    ShowMinima();
    const CriticalSurface& selected = SelectedMinimum();
    const float selectedFactor = p_.method >= 5 && p_.method <= 7 ? selected.force : selected.moment;
    run_.validResult = selected.recorded && selectedFactor < kFirstCode;
    if (!run_.validResult) {
        // The factors stay to be looked at; there are no slice forces or trials of a critical surface.
        messages_.ShowMessage(kMessageNoValidSurface);
        return out.Commit({&out.fac}, messages_);
    }

    run_.critical = selected;
    LambdaList lambda = ProblemLambdaList(p_);
    if (p_.method == kGle) {
        lambda.values[1] = selected.lambda;
        lambda.count = 2;
    }
    if (!Reanalyse(lambda)) return Fail(kMessageFactorError);
    if (!WriteSliceForces(out.frc)) return 0;
    if (!Running()) return 0;

    // The results of the search stand whatever the trials do.
    if (p_.probabilistic != 1) return out.Commit({&out.frc, &out.fac}, messages_);
    if (!Probabilistic(out.pro)) {
        run_.probabilisticFailed = true;
        out.Commit({&out.frc, &out.fac}, messages_);
        return 0;
    }
    return out.Commit({&out.frc, &out.fac, &out.pro}, messages_);
}

}  // namespace

int CheckTopSoil(SlopeSolverProblem& p, SlopeMessageSink& messages) {
    const SoilColumns& soil = p.soils[1];
    if (soil.effectiveUnitWeight < kGeometryTolerance && soil.effectiveUnitWeightAbove < kGeometryTolerance) {
        messages.ShowMessage(kMessageNoUnitWeight);
        return 0;
    }
    if (soil.model == kBedrockModel) {
        messages.ShowMessage(kMessageBedrockTop);
        return 0;
    }
    const bool noStrength = std::fabs(soil.cohesion) < kGeometryTolerance &&
                            std::fabs(soil.phi) < kGeometryTolerance &&
                            std::fabs(soil.phi2) < kGeometryTolerance;
    p.noStrengthTopLayer = soil.model == kNoStrengthModel ||
                           ((soil.model == 1 || soil.model == 2 || soil.model == 5) && noStrength);
    return 1;
}

int RunSlopeAnalysis(SlopeSolverProblem& problem, SlopeRun& run, const std::atomic<bool>& running,
                     SlopeProgressSink& progress, SlopeMessageSink& messages) {
    try {
        Analysis analysis(problem, run, running, progress, messages);
        return analysis.Run();
    } catch (const std::bad_alloc&) {
        messages.ShowMessage(kMessageMemory);
        return 0;
    }
}

}  // namespace vh::slope
