#pragma once
// The chain that takes one trial surface to its factors of safety: its slices and loads, the slice
// analysis and the problem's method, for the search, for the critical surface once more and for every
// Monte Carlo trial. Each evaluator has its own working tables, so that several evaluate surfaces at once,
// each over a problem of its own.
#include <atomic>
#include <string>
#include <string_view>
#include <vector>

#include "slope/solve/factor_file.h"
#include "slope/solve/factor_methods.h"
#include "slope/solve/finite_element_stress.h"
#include "slope/solve/problem_pore_pressure_source.h"
#include "slope/solve/slice_record.h"
#include "slope/solve/surface_work.h"

namespace vh::slope {

// The rows of the surfaces of the search, formatted where they are evaluated and kept until they are
// written in the order of the search.
class SurfaceRows final : public FactorRowSink {
  public:
    int WriteRow(const FactorRow& row) override {
        Add(text_.Row(row));
        return 1;
    }
    void WriteFiniteElementRow(const TrialSurface& surface, float factor) {
        Add(text_.FiniteElementRow(surface.slipNumber, surface.centre, surface.radius, factor));
    }
    // A surface that was not analysed: `count` rows of its code, iteration 0 and λ 0.
    void WriteCodeRows(const TrialSurface& surface, float code, int count);

    std::size_t LineCount() const { return ends_.size(); }
    std::string_view Line(std::size_t k) const {
        const std::size_t begin = k == 0 ? 0 : ends_[k - 1];
        return std::string_view(lines_).substr(begin, ends_[k] - begin);
    }
    void Clear() {
        lines_.clear();
        ends_.clear();
    }

  private:
    void Add(std::string_view line) {
        lines_.append(line);
        ends_.push_back(lines_.size());
    }
    FactorRowText text_;
    std::string lines_;
    std::vector<std::size_t> ends_;
};

// Where one surface's results go, by the pass: the search's rows and the surface's own minima, the
// critical surface's slice forces and records, or a trial's factors.
struct SurfaceOutputs {
    SurfaceRows* rows = nullptr;
    MethodMinima* minima = nullptr;
    SliceForceResults* sliceForces = nullptr;
    std::vector<SliceRecord>* records = nullptr;
    TrialFactors* trial = nullptr;
};

class SurfaceEvaluator {
  public:
    SurfaceEvaluator(SlopeSolverProblem& problem, SlopeMessageSink& messages,
                     const std::atomic<bool>& running);
    SurfaceEvaluator(const SurfaceEvaluator&) = delete;
    SurfaceEvaluator& operator=(const SurfaceEvaluator&) = delete;

    // Sizes the working tables for the problem as it stands after its read.
    void Prepare();

    // One surface by the problem's method in `pass`. 1, or 0 on a failure (after its message) or a stop.
    // The search of the mesh's elements starts afresh on every surface, so that a surface's factors do not
    // depend on the surfaces evaluated before it.
    int Evaluate(TrialSurface& surface, MethodPass pass, const LambdaList& lambda, const SurfaceOutputs& out,
                 float headOffset = 0);

    // Whether the last surface evaluated got 995 because one of its slices could not be analysed.
    bool LastUnanalysable() const { return unanalysable_; }

  private:
    int StressMethod(TrialSurface& s, MethodPass pass, const SurfaceOutputs& out);
    void FillSliceRecords(const TrialSurface& s, std::vector<SliceRecord>& records);

    SlopeSolverProblem& p_;
    SlopeMessageSink& messages_;
    const std::atomic<bool>& running_;
    ProblemPorePressureSource source_;
    MeshBaseStressSource stresses_;
    SurfaceWork work_;
    SurfaceAnalysis analysis_;
    bool unanalysable_ = false;
};

}  // namespace vh::slope
