/*
 * Takes one trial surface from its geometry through its slices to its factors, and hands the
 * results to the outputs of the current pass. The problem's method chooses between the finite
 * element stress method and the ordinary, Bishop and Janbu solver. A surface that cannot be solved
 * is not a failure: it carries a code and the return value stays 1, while 0 tells the caller to
 * stop. Prepare sets up the work data that Evaluate uses, so it must run first.
 */
#include "slope/solve/surface_evaluator.h"

#include "slope/solve/factor_file.h"
#include "slope/solve/trial_surfaces.h"

namespace vh::slope {

namespace {

// The values are matched by position, so their order must follow the fields of SliceMethodForces.
SliceMethodForces MethodForces(const SliceForceBlock& b) {
    return {b.normal, b.shear, b.phiAngle, b.cohesion, b.eLeft, b.xLeft, b.eRight, b.xRight};
}

}  // namespace

void SurfaceRows::WriteCodeRows(const TrialSurface& s, float code, int count) {
    for (int k = 0; k < count; ++k) WriteRow({s.slipNumber, s.centre, s.radius, 0, 0.0f, code, code});
}

SurfaceEvaluator::SurfaceEvaluator(SlopeSolverProblem& problem, SlopeMessageSink& messages,
                                   const std::atomic<bool>& running)
    : p_(problem),
      messages_(messages),
      running_(running),
      source_(problem, messages),
      stresses_(problem, messages) {}

void SurfaceEvaluator::Prepare() {
    PrepareSurfaceWork(p_, work_);
    analysis_.slices.reserve(kSliceSlots);
}

void SurfaceEvaluator::FillSliceRecords(const TrialSurface& s, std::vector<SliceRecord>& records) {
    // Replaces what an earlier surface left, so forces must be copied into the records after this
    // call.
    records.assign(analysis_.slices.size(), SliceRecord{});
    for (std::size_t i = 0; i < records.size(); ++i) FillSliceRecord(p_, s, analysis_.slices[i], records[i]);
}

// Each pass needs its own outputs: Search the rows and minima, SliceForces the records and slice
// forces, Trial the trial result. The records are filled before the solver runs because it
// receives them in the SliceForces pass; in the others it gets null.
int SurfaceEvaluator::StressMethod(TrialSurface& s, MethodPass pass, const SurfaceOutputs& out) {
    float factor = kNoSolution;
    std::vector<SliceRecord>* records = nullptr;
    if (pass == MethodPass::SliceForces) {
        FillSliceRecords(s, *out.records);
        records = out.records;
    }
    const int r = SolveFiniteElementStressMethod(p_, analysis_, messages_, factor, records, &running_);
    if (r == kStressMethodStopped) return 0;
    if (r == kStressMethodNoSolution) {
        // Only the code is set here; in a search the end of Evaluate writes the row and records
        // it.
        s.rejected = true;
        s.code = kCodeNoIntersection;
        return 1;
    }
    switch (pass) {
        case MethodPass::Search:
            out.rows->WriteFiniteElementRow(s, factor);
            RecordSurfaceCode(*out.minima, s, factor, kFiniteElementMethod);
            break;
        case MethodPass::SliceForces:
            out.sliceForces->factors.method = {true, s.centre, s.radius, s.slipNumber, factor, factor, 0};
            break;
        case MethodPass::Trial:
            out.trial->finiteElement = factor;
            break;
    }
    return 1;
}

int SurfaceEvaluator::Evaluate(TrialSurface& s, MethodPass pass, const LambdaList& lambda,
                               const SurfaceOutputs& out, float headOffset) {
    p_.lastFoundElement = -1;
    // The counter runs over the whole search, so comparing it before and after shows whether this
    // surface raised it.
    const long long unanalysableBefore = p_.unanalysableSurfaces;
    unanalysable_ = false;
    if (!PrepareTrialSurface(p_, s, work_, messages_)) return 0;
    const bool search = pass == MethodPass::Search;
    // A surface that already got a code from its preparation skips the slices and goes straight to
    // the bookkeeping below.
    if (s.code == 0) {
        SliceAnalysisInput in{p_, s, work_, &source_, headOffset};
        if (p_.method == kFiniteElementMethod) in.stresses = &stresses_;
        if (AnalyseSurfaceSlices(in, analysis_) != kSliceDone) {
            // Only a search marks the surface through MarkUnanalysableSurface; the other passes
            // just reject it.
            if (search) {
                MarkUnanalysableSurface(p_, s);
            } else {
                s.rejected = true;
                s.code = kCodeNoIntersection;
            }
        } else if (p_.method == kFiniteElementMethod) {
            if (!StressMethod(s, pass, out)) return 0;
        } else {
            MethodContext c{p_, s, analysis_, messages_, lambda};
            c.pass = pass;
            c.rows = out.rows;
            c.minima = out.minima;
            c.sliceForces = out.sliceForces;
            c.trial = out.trial;
            c.running = &running_;
            const int r = SolveOrdinaryBishopJanbu(c);
            if (r == kMethodFailed) return 0;
            if (r == kMethodNoSolution) {
                s.rejected = true;
                s.code = kCodeNoIntersection;
            } else if (pass == MethodPass::SliceForces) {
                std::vector<SliceRecord>& records = *out.records;
                // Must follow the solver, which fills the force blocks, and precede the copying,
                // because it resets the records.
                FillSliceRecords(s, records);
                const std::vector<SliceForceBlocks>& blocks = out.sliceForces->slices;
                // Bounded by both lists, so a record without a block keeps what FillSliceRecords
                // gave it.
                for (std::size_t i = 0; i < records.size() && i < blocks.size(); ++i) {
                    records[i].ordinary = MethodForces(blocks[i].ordinary);
                    records[i].bishop = MethodForces(blocks[i].bishop);
                    records[i].janbu = MethodForces(blocks[i].janbu);
                    records[i].method = MethodForces(blocks[i].method);
                }
            }
        }
    }
    unanalysable_ = p_.unanalysableSurfaces != unanalysableBefore;
    // Surfaces with a code still get rows and an entry in the minima during a search. Solved ones
    // were written by their solver's branch and have code 0, so they are not written twice.
    if (s.code != 0 && search) {
        if (p_.method == kFiniteElementMethod) {
            out.rows->WriteFiniteElementRow(s, s.code);
        } else {
            out.rows->WriteCodeRows(s, s.code, RowsPerSurface(p_));
        }
        RecordSurfaceCode(*out.minima, s, s.code, p_.method);
    }
    return 1;
}

}  // namespace vh::slope
