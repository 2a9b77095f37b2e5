// The unsymmetric sparse factorisation on the advection-diffusion matrix of a square grid (side x side
// nodes, cell Peclet numbers 0.5 and 5), against the symmetric factorisation of the same pattern (the
// diffusion matrix, which the same ordering and supernodes serve) and against a well-kept library's
// sparse LU with partial pivoting on the same matrix. Each reports the factor's non-zeros and, ours, the
// multiply-adds its fronts take ("multiplyAdds"); the library's solution is compared with ours
// ("difference", largest over largest value).
#define EIGEN_MPL2_ONLY
#include <benchmark/benchmark.h>

#include <Eigen/OrderingMethods>
#include <Eigen/SparseCore>
#include <Eigen/SparseLU>
#include <algorithm>
#include <cmath>
#include <vector>

#include "linalg/run_channel.h"
#include "linalg/skyline.h"
#include "linalg/sparse_ldlt.h"
#include "linalg/sparse_ldu.h"
#include "linalg/supernodal_analysis.h"
#include "linalg/unsymmetric_skyline.h"
#include "testsupport/advection_diffusion_grid.h"

using namespace vh::fe;
using namespace vh::linalg;
using vh::test::AdvectionDiffusionGrid;
using vh::test::MakeAdvectionDiffusionGrid;

namespace {

// The field solvers' ids.
constexpr SymmetricSolverMessages kSolverMessages{1138, 1170, 1171};

const RunChannel& Unstopped() {
    static const RunChannel monitor;
    return monitor;
}

// Arguments: nodes a side and ten times the cell Peclet number.
AdvectionDiffusionGrid GridOf(const benchmark::State& state) {
    return MakeAdvectionDiffusionGrid(static_cast<int>(state.range(0)),
                                      static_cast<double>(state.range(1)) / 10);
}

// The multiply-adds of the elimination on the fronts the two factorisations share: a front of F rows
// eliminating its k-th column updates the (F - k - 1)^2 terms right of and below it when both triangles are
// kept, and (F - k - 1)(F - k) / 2 of them when the lower one serves for both.
struct FrontWork {
    double unsymmetric = 0, symmetric = 0;
};

FrontWork WorkOnFronts(const AdvectionDiffusionGrid& grid) {
    SupernodalAnalysis fronts;
    AnalyseSupernodes(grid.n, grid.columnStart.data(), grid.rows.data(), nullptr, nullptr, fronts);
    FrontWork work;
    for (int s = 0; s < fronts.Supernodes(); ++s) {
        const double frontSize = fronts.Columns(s) + fronts.Below(s);
        for (int k = 0; k < fronts.Columns(s); ++k) {
            const double rest = frontSize - k - 1;
            work.unsymmetric += rest * rest;
            work.symmetric += rest * (rest + 1) / 2;
        }
    }
    return work;
}

void BM_UnsymmetricFactorisation(benchmark::State& state) {
    const AdvectionDiffusionGrid grid = GridOf(state);
    SparseLdu ldu;
    ldu.Analyse(grid.n, grid.columnStart.data(), grid.rows.data(), grid.valuePositions.data(),
                grid.mirrorPositions.data());
    for (auto _ : state) {
        if (ldu.Factorise(grid.values.data(), 1e-20, Unstopped()) != SparseLdu::Status::kDone)
            state.SkipWithError("factorisation failed");
    }
    state.counters["equations"] = grid.n;
    state.counters["factorNonZeros"] = static_cast<double>(ldu.FactorNonZeros());
    state.counters["MB"] = static_cast<double>(ldu.FactorBytes()) / (1 << 20);
    state.counters["multiplyAdds"] = WorkOnFronts(grid).unsymmetric;
}

// The diffusion alone: a symmetric matrix of the same pattern. (The symmetric part of the advection-diffusion
// matrix will not do: the inflow side makes it indefinite once the grid's Peclet number is large.)
void BM_SymmetricFactorisation(benchmark::State& state) {
    const AdvectionDiffusionGrid grid = MakeAdvectionDiffusionGrid(static_cast<int>(state.range(0)), 0.0);
    std::vector<double> symmetric(grid.values.begin(), grid.values.begin() + grid.rows.size());
    SparseLdlt ldlt;
    ldlt.Analyse(grid.n, grid.columnStart.data(), grid.rows.data());
    for (auto _ : state) {
        if (ldlt.Factorise(symmetric.data(), Unstopped()) != SparseLdlt::Status::kDone)
            state.SkipWithError("factorisation failed");
    }
    state.counters["equations"] = grid.n;
    state.counters["factorNonZeros"] = static_cast<double>(ldlt.FactorNonZeros());
    state.counters["multiplyAdds"] = WorkOnFronts(grid).symmetric;
}

// The analysis of the pattern, which a run makes once.
void BM_UnsymmetricAnalysis(benchmark::State& state) {
    const AdvectionDiffusionGrid grid = GridOf(state);
    SparseLdu ldu;
    for (auto _ : state) {
        if (ldu.Analyse(grid.n, grid.columnStart.data(), grid.rows.data(), grid.valuePositions.data(),
                        grid.mirrorPositions.data()) != SparseLdu::Status::kDone)
            state.SkipWithError("analysis failed");
    }
}

// The library's LU, factorisation only (its ordering and analysis made once), and its answer against ours.
void BM_LibraryLu(benchmark::State& state) {
    const AdvectionDiffusionGrid grid = GridOf(state);
    std::vector<Eigen::Triplet<double>> terms;
    for (int j = 0; j < grid.n; ++j) {
        for (int32_t p = grid.columnStart[j]; p < grid.columnStart[j + 1]; ++p) {
            const int i = grid.rows[p];
            terms.emplace_back(i, j, grid.values[grid.valuePositions[p]]);
            if (i != j) terms.emplace_back(j, i, grid.values[grid.mirrorPositions[p]]);
        }
    }
    Eigen::SparseMatrix<double> a(grid.n, grid.n);
    a.setFromTriplets(terms.begin(), terms.end());
    Eigen::SparseLU<Eigen::SparseMatrix<double>, Eigen::COLAMDOrdering<int>> lu;
    lu.analyzePattern(a);
    for (auto _ : state) {
        lu.factorize(a);
        if (lu.info() != Eigen::Success) state.SkipWithError("factorisation failed");
    }
    const Eigen::VectorXd reference = lu.solve(Eigen::Map<const Eigen::VectorXd>(grid.load.data(), grid.n));
    SparseLdu ldu;
    ldu.Analyse(grid.n, grid.columnStart.data(), grid.rows.data(), grid.valuePositions.data(),
                grid.mirrorPositions.data());
    std::vector<double> x = grid.load;
    if (ldu.Factorise(grid.values.data(), 1e-20, Unstopped()) != SparseLdu::Status::kDone ||
        ldu.Solve(x.data(), Unstopped()) != SparseLdu::Status::kDone)
        state.SkipWithError("our solution failed");
    double difference = 0, size = 0;
    for (int i = 0; i < grid.n; ++i) {
        difference = std::max(difference, std::fabs(x[i] - reference[i]));
        size = std::max(size, std::fabs(reference[i]));
    }
    state.counters["equations"] = grid.n;
    state.counters["factorNonZeros"] = static_cast<double>(lu.nnzL() + lu.nnzU());
    state.counters["difference"] = difference / size;
}

// The grid's matrix in profile storage, as a solver assembles it: unsymmetric, or its upper part alone.
struct Profile {
    int n = 0;
    std::vector<int32_t> diag, codes;
    std::vector<double> values;
    std::vector<float> load;
};

Profile ProfileOf(const AdvectionDiffusionGrid& grid, bool unsymmetric) {
    Profile profile;
    profile.n = grid.n;
    profile.diag.resize(grid.n);
    ComputeSkylineAddresses(grid.elements.data(), static_cast<int>(grid.elements.size()), grid.n,
                            profile.diag.data());
    const UnsymmetricLowerRows lower(profile.diag.data(), grid.n);
    profile.values.assign(unsymmetric ? lower.ProfileSize() : SkylineProfileSize(profile.diag.data(), grid.n),
                          0.0);
    for (int j = 0; j < grid.n; ++j) {
        for (int32_t p = grid.columnStart[j]; p < grid.columnStart[j + 1]; ++p) {
            const int i = grid.rows[p];
            profile.values[SkylineTermAddress(profile.diag.data(), i, j)] =
                grid.values[grid.valuePositions[p]];
            if (unsymmetric && i != j)
                profile.values[lower.Address(j, i)] = grid.values[grid.mirrorPositions[p]];
        }
    }
    profile.codes.assign(grid.n, NODE_FREE);
    profile.load.assign(grid.load.begin(), grid.load.end());
    return profile;
}

// A whole solution through the profile, as a solver makes one per iteration: the terms taken out of the
// profile, ordered, analysed, factorised and substituted; unsymmetric, and the diffusion alone symmetric.
void BM_UnsymmetricProfileSolution(benchmark::State& state) {
    const Profile profile = ProfileOf(GridOf(state), true);
    RunChannel monitor;
    for (auto _ : state) {
        std::vector<float> x = profile.load;
        if (SolveSkylineUnsymmetricBanded(profile.values.data(), x.data(), profile.codes.data(),
                                          profile.diag.data(), profile.n, monitor, {569, 550}) != 1)
            state.SkipWithError("solution failed");
    }
}

void BM_SymmetricProfileSolution(benchmark::State& state) {
    // The symmetric solver takes its matrix as one it may change, though it does not.
    Profile profile = ProfileOf(MakeAdvectionDiffusionGrid(static_cast<int>(state.range(0)), 0.0), false);
    RunChannel monitor;
    for (auto _ : state) {
        std::vector<float> x = profile.load;
        if (SolveSkylineSymmetricDouble(profile.values.data(), x.data(), profile.codes.data(),
                                        profile.diag.data(), profile.n, monitor, kSolverMessages) != 1)
            state.SkipWithError("solution failed");
    }
}

// 100 and 317 nodes a side: about 10^4 and 10^5 equations; cell Peclet numbers 0.5 and 5.
void Grids(benchmark::internal::Benchmark* b) {
    for (const int side : {100, 317}) {
        for (const int peclet : {5, 50}) b->Args({side, peclet});
    }
    b->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_UnsymmetricFactorisation)->Apply(Grids);
BENCHMARK(BM_SymmetricFactorisation)->Apply(Grids);
BENCHMARK(BM_UnsymmetricAnalysis)->Apply(Grids);
BENCHMARK(BM_LibraryLu)->Apply(Grids);
BENCHMARK(BM_UnsymmetricProfileSolution)->Apply(Grids);
BENCHMARK(BM_SymmetricProfileSolution)->Apply(Grids);

}  // namespace
