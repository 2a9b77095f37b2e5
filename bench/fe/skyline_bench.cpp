// Solution of the Laplacian of a structured mesh of 4-node elements through the skyline interface, nodes
// numbered row by row so that the profile is the band. Reports the profile size and the floating-point
// operations a column-by-column factorisation of that profile takes; their rate against the time measured
// shows what the sparse factorisation behind the interface saves.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "linalg/skyline.h"

using namespace vh::linalg;

namespace {

// The field solvers' ids.
constexpr SymmetricSolverMessages kSolverMessages{1138, 1170, 1171};

struct GridSystem {
    int n = 0;
    std::vector<int32_t> diag, codes;
    std::vector<double> values;
    std::vector<float> rhs;
    double factorisationFlops = 0;
};

GridSystem MakeGridSystem(int nodesPerRow, int rows) {
    GridSystem sys;
    sys.n = nodesPerRow * rows;
    std::vector<ElementNodeSlots> elements;
    for (int r = 0; r + 1 < rows; ++r) {
        for (int c = 0; c + 1 < nodesPerRow; ++c) {
            const int32_t lowerLeft = r * nodesPerRow + c + 1;
            const int32_t upperLeft = lowerLeft + nodesPerRow;
            elements.push_back({upperLeft + 1, upperLeft, lowerLeft, lowerLeft + 1, 0, 0, 0, 0});
        }
    }
    sys.diag.resize(sys.n);
    sys.values.assign(
        ComputeSkylineAddresses(elements.data(), static_cast<int>(elements.size()), sys.n, sys.diag.data()),
        0.0);
    // Conductivity matrix of a unit square bilinear element, nodes counter-clockwise.
    const double k[4][4] = {{4, -1, -2, -1}, {-1, 4, -1, -2}, {-2, -1, 4, -1}, {-1, -2, -1, 4}};
    for (const ElementNodeSlots& e : elements) {
        for (int a = 0; a < 4; ++a) {
            for (int b = 0; b < 4; ++b) {
                if (e[a] <= e[b])
                    sys.values[SkylineTermAddress(sys.diag.data(), e[a] - 1, e[b] - 1)] += k[a][b] / 6;
            }
        }
    }
    // Bottom row held at 0, a unit inflow along the top row.
    sys.codes.assign(sys.n, NODE_FREE);
    sys.rhs.assign(sys.n, 0.0f);
    for (int c = 0; c < nodesPerRow; ++c) {
        sys.codes[c] = NODE_PRESCRIBED;
        sys.rhs[sys.n - 1 - c] = 1.0f;
    }
    // Operations of the factorisation: the column dot products (a multiply and an add per term) and the
    // scaling of each column (a division, three operations for the pivot, two for the load per term).
    auto first = [&](int j) { return j - (sys.diag[j] - (j > 0 ? sys.diag[j - 1] : -1)) + 1; };
    for (int j = 1; j < sys.n; ++j) {
        for (int i = first(j) + 1; i < j; ++i)
            sys.factorisationFlops += 2.0 * (i - std::max(first(i), first(j)));
        sys.factorisationFlops += 6.0 * (j - first(j));
    }
    return sys;
}

template <class T>
void FactorAndSolve(benchmark::State& state) {
    RunChannel monitor;
    const int side = static_cast<int>(state.range(0));
    const GridSystem sys = MakeGridSystem(side, side);
    std::vector<T> values(sys.values.size());
    std::vector<float> rhs;
    for (auto _ : state) {
        state.PauseTiming();
        std::copy(sys.values.begin(), sys.values.end(), values.begin());
        rhs = sys.rhs;
        if constexpr (sizeof(T) == sizeof(double)) {
            ApplyPrescribedValuesDouble(values.data(), rhs.data(), sys.codes.data(), sys.diag.data(), sys.n,
                                        monitor, kSolverMessages);
        } else {
            ApplyPrescribedValues(values.data(), rhs.data(), sys.codes.data(), sys.diag.data(), sys.n);
        }
        state.ResumeTiming();
        int solved;
        if constexpr (sizeof(T) == sizeof(double)) {
            solved = SolveSkylineSymmetricDouble(values.data(), rhs.data(), sys.codes.data(), sys.diag.data(),
                                                 sys.n, monitor, kSolverMessages);
        } else {
            solved = SolveSkylineSymmetric(values.data(), rhs.data(), sys.codes.data(), sys.diag.data(),
                                           sys.n, monitor, kSolverMessages);
        }
        if (!solved) state.SkipWithError("solver failed");
        benchmark::DoNotOptimize(rhs.data());
    }
    state.counters["equations"] = sys.n;
    state.counters["profile"] = static_cast<double>(sys.values.size());
    state.counters["flops"] = sys.factorisationFlops;
    state.counters["FLOP/s"] =
        benchmark::Counter(sys.factorisationFlops, benchmark::Counter::kIsIterationInvariantRate);
}

// 100 x 100 and 317 x 317 nodes: about 10^4 and 10^5 equations.
BENCHMARK(FactorAndSolve<float>)
    ->Name("SkylineFactorSolve/single")
    ->Arg(100)
    ->Arg(317)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(FactorAndSolve<double>)
    ->Name("SkylineFactorSolve/double")
    ->Arg(100)
    ->Arg(317)
    ->Unit(benchmark::kMillisecond);

}  // namespace
