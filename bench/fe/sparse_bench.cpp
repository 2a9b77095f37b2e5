// The sparse LDL^T of the Laplacian of a square mesh of 4-node elements (heads fixed along one side),
// against the simplicial LDL^T of a well-kept library under the same kind of ordering on the same matrix.
// Reports the factor's non-zeros and memory, so that growth with the mesh can be read off.
#define EIGEN_MPL2_ONLY
#include <benchmark/benchmark.h>

#include <Eigen/OrderingMethods>
#include <Eigen/SparseCholesky>
#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "linalg/skyline.h"
#include "linalg/sparse_ldlt.h"
#include "linalg/sparse_symmetric_system.h"

using namespace vh::linalg;

namespace {

// The field solvers' ids.
constexpr SymmetricSolverMessages kSolverMessages{1138, 1170, 1171};

// The benchmarks are never stopped.
RunChannel& AlwaysActive() {
    static RunChannel monitor;
    return monitor;
}

struct Square {
    SparseSymmetricSystem system;
    std::vector<int32_t> codes;
    std::vector<double> load;
};

// side x side nodes numbered row by row; the bottom row prescribed.
void MakeSquare(int side, Square& square) {
    std::vector<ElementNodeSlots> elements;
    for (int r = 0; r + 1 < side; ++r) {
        for (int c = 0; c + 1 < side; ++c) {
            const int32_t lowerLeft = r * side + c + 1, upperLeft = lowerLeft + side;
            elements.push_back({upperLeft + 1, upperLeft, lowerLeft, lowerLeft + 1, 0, 0, 0, 0});
        }
    }
    const int n = side * side;
    square.system.LayOut(elements.data()->data(), sizeof(ElementNodeSlots), static_cast<int>(elements.size()),
                         n);
    const double k[4][4] = {{4, -1, -2, -1}, {-1, 4, -1, -2}, {-2, -1, 4, -1}, {-1, -2, -1, 4}};
    for (const ElementNodeSlots& e : elements) {
        for (int a = 0; a < 4; ++a) {
            for (int b = 0; b < 4; ++b) {
                if (e[a] <= e[b])
                    square.system.Values()[square.system.Position(e[a] - 1, e[b] - 1)] += k[a][b] / 6;
            }
        }
    }
    square.codes.assign(n, NODE_FREE);
    square.load.assign(n, 0.0);
    for (int c = 0; c < side; ++c) {
        square.codes[c] = NODE_PRESCRIBED;
        square.load[n - 1 - c] = 1.0;
    }
}

void SetCounters(benchmark::State& state, const SparseSymmetricSystem& system) {
    state.counters["equations"] = system.EquationCount();
    state.counters["factorNonZeros"] = static_cast<double>(system.Factor().FactorNonZeros());
    state.counters["MB"] = static_cast<double>(system.Bytes()) / (1 << 20);
}

// Ordering, analysis, factorisation and solution: what the first solution of a run costs.
void BM_SparseFirstSolution(benchmark::State& state) {
    Square square;
    for (auto _ : state) {
        state.PauseTiming();
        MakeSquare(static_cast<int>(state.range(0)), square);
        std::vector<double> x = square.load;
        state.ResumeTiming();
        if (!square.system.Solve(x.data(), square.codes.data(), SparseSymmetricSystem::Prescribed::kImposed,
                                 AlwaysActive(), kSolverMessages))
            state.SkipWithError("solution failed");
    }
    SetCounters(state, square.system);
}

// The factorisation alone, the values changed by a rounding so that the factor is not reused.
void BM_SparseFactorisation(benchmark::State& state) {
    Square square;
    MakeSquare(static_cast<int>(state.range(0)), square);
    std::vector<double> x = square.load;
    square.system.Solve(x.data(), square.codes.data(), SparseSymmetricSystem::Prescribed::kImposed,
                        AlwaysActive(), kSolverMessages);
    const int n = square.system.EquationCount();
    for (auto _ : state) {
        state.PauseTiming();
        square.system.Values()[square.system.Position(n - 1, n - 1)] *= 1 + 1e-15;
        x = square.load;
        state.ResumeTiming();
        if (!square.system.Solve(x.data(), square.codes.data(), SparseSymmetricSystem::Prescribed::kImposed,
                                 AlwaysActive(), kSolverMessages))
            state.SkipWithError("solution failed");
    }
    SetCounters(state, square.system);
}

// The upper triangle of the free equations of a square (all but the first side), by column.
struct FreeTriangle {
    int n = 0;
    std::vector<int32_t> columnStart, rows;
    std::vector<double> values;
};

FreeTriangle FreeUpperTriangle(const Square& square, int side) {
    FreeTriangle t;
    const int n = square.system.EquationCount();
    t.n = n - side;
    t.columnStart.push_back(0);
    for (int j = side; j < n; ++j) {
        // A node couples only with its neighbours in the row below and the node before it.
        for (const int i : {j - side - 1, j - side, j - side + 1, j - 1, j}) {
            if (i < side) continue;
            const int64_t p = square.system.Position(i, j);
            if (p < 0) continue;
            t.rows.push_back(i - side);
            t.values.push_back(square.system.Values()[p]);
        }
        t.columnStart.push_back(static_cast<int32_t>(t.rows.size()));
    }
    return t;
}

// The library's simplicial LDL^T with its minimum degree ordering, factorisation only, on the free
// equations of the same matrix.
void BM_LibraryFactorisation(benchmark::State& state) {
    Square square;
    const int side = static_cast<int>(state.range(0));
    MakeSquare(side, square);
    const FreeTriangle t = FreeUpperTriangle(square, side);
    using Matrix = Eigen::SparseMatrix<double, Eigen::ColMajor, int>;
    std::vector<Eigen::Triplet<double>> terms;
    for (int j = 0; j < t.n; ++j) {
        for (int32_t p = t.columnStart[j]; p < t.columnStart[j + 1]; ++p)
            terms.emplace_back(t.rows[p], j, t.values[p]);
    }
    Matrix a(t.n, t.n);
    a.setFromTriplets(terms.begin(), terms.end());
    Eigen::SimplicialLDLT<Matrix, Eigen::Upper, Eigen::AMDOrdering<int>> ldlt;
    ldlt.analyzePattern(a);
    for (auto _ : state) {
        ldlt.factorize(a);
        if (ldlt.info() != Eigen::Success) state.SkipWithError("factorisation failed");
    }
    state.counters["equations"] = t.n;
    state.counters["factorNonZeros"] =
        static_cast<double>(ldlt.matrixL().nestedExpression().nonZeros() + t.n);
}

// The ordering and the analysis of the free equations.
void BM_SparseAnalysis(benchmark::State& state) {
    Square square;
    const int side = static_cast<int>(state.range(0));
    MakeSquare(side, square);
    const FreeTriangle t = FreeUpperTriangle(square, side);
    SparseLdlt ldlt;
    for (auto _ : state) {
        if (ldlt.Analyse(t.n, t.columnStart.data(), t.rows.data()) != SparseLdlt::Status::kDone)
            state.SkipWithError("analysis failed");
    }
    state.counters["factorNonZeros"] = static_cast<double>(ldlt.FactorNonZeros());
}

// The factorisation of the free equations by a factorisation made anew for each (cold: its memory is
// fresh from the system) or by one that has factorised before (warm).
void SparseFactorisationOnly(benchmark::State& state, bool cold) {
    Square square;
    const int side = static_cast<int>(state.range(0));
    MakeSquare(side, square);
    const FreeTriangle t = FreeUpperTriangle(square, side);
    auto ldlt = std::make_unique<SparseLdlt>();
    ldlt->Analyse(t.n, t.columnStart.data(), t.rows.data());
    ldlt->Factorise(t.values.data(), AlwaysActive());
    for (auto _ : state) {
        if (cold) {
            state.PauseTiming();
            ldlt = std::make_unique<SparseLdlt>();
            ldlt->Analyse(t.n, t.columnStart.data(), t.rows.data());
            state.ResumeTiming();
        }
        if (ldlt->Factorise(t.values.data(), AlwaysActive()) != SparseLdlt::Status::kDone)
            state.SkipWithError("factorisation failed");
    }
    state.counters["factorNonZeros"] = static_cast<double>(ldlt->FactorNonZeros());
}

void BM_SparseColdFactorisation(benchmark::State& state) {
    SparseFactorisationOnly(state, true);
}

void BM_SparseWarmFactorisation(benchmark::State& state) {
    SparseFactorisationOnly(state, false);
}

// 100, 317, 633 and 1000 nodes a side: about 10^4, 10^5, 4 * 10^5 and 10^6 equations.
void Sides(benchmark::internal::Benchmark* b) {
    b->Arg(100)->Arg(317)->Arg(633)->Arg(1000)->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_SparseFirstSolution)->Apply(Sides)->Iterations(1);
BENCHMARK(BM_SparseFactorisation)->Apply(Sides);
BENCHMARK(BM_LibraryFactorisation)->Apply(Sides);
BENCHMARK(BM_SparseAnalysis)->Apply(Sides)->Iterations(1);
BENCHMARK(BM_SparseColdFactorisation)->Apply(Sides);
BENCHMARK(BM_SparseWarmFactorisation)->Apply(Sides);

}  // namespace
