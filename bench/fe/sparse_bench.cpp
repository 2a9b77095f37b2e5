// The sparse LDL^T of the Laplacian of a square mesh of 4-node elements (heads fixed along one side),
// against the simplicial LDL^T of a well-kept library under the same kind of ordering on the same matrix.
// Reports the factor's non-zeros and memory, so that growth with the mesh can be read off.
#define EIGEN_MPL2_ONLY
#include <benchmark/benchmark.h>

#include <Eigen/OrderingMethods>
#include <Eigen/SparseCholesky>
#include <cstdint>
#include <vector>

#include "fe/skyline.h"
#include "fe/sparse_symmetric_system.h"

using namespace vh::fe;

namespace {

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
        if (!square.system.Solve(x.data(), square.codes.data(), SparseSymmetricSystem::Prescribed::kImposed))
            state.SkipWithError("solution failed");
    }
    SetCounters(state, square.system);
}

// The factorisation alone, the values changed by a rounding so that the factor is not reused.
void BM_SparseFactorisation(benchmark::State& state) {
    Square square;
    MakeSquare(static_cast<int>(state.range(0)), square);
    std::vector<double> x = square.load;
    square.system.Solve(x.data(), square.codes.data(), SparseSymmetricSystem::Prescribed::kImposed);
    const int n = square.system.EquationCount();
    for (auto _ : state) {
        state.PauseTiming();
        square.system.Values()[square.system.Position(n - 1, n - 1)] *= 1 + 1e-15;
        x = square.load;
        state.ResumeTiming();
        if (!square.system.Solve(x.data(), square.codes.data(), SparseSymmetricSystem::Prescribed::kImposed))
            state.SkipWithError("solution failed");
    }
    SetCounters(state, square.system);
}

// The library's simplicial LDL^T with its minimum degree ordering, factorisation only, on the free
// equations of the same matrix.
void BM_LibraryFactorisation(benchmark::State& state) {
    Square square;
    const int side = static_cast<int>(state.range(0));
    MakeSquare(side, square);
    const int n = square.system.EquationCount(), free = n - side;
    using Matrix = Eigen::SparseMatrix<double, Eigen::ColMajor, int>;
    std::vector<Eigen::Triplet<double>> terms;
    for (int j = side; j < n; ++j) {
        for (int i = side; i <= j; ++i) {
            const int64_t p = square.system.Position(i, j);
            if (p >= 0) terms.emplace_back(i - side, j - side, square.system.Values()[p]);
        }
    }
    Matrix a(free, free);
    a.setFromTriplets(terms.begin(), terms.end());
    Eigen::SimplicialLDLT<Matrix, Eigen::Upper, Eigen::AMDOrdering<int>> ldlt;
    ldlt.analyzePattern(a);
    for (auto _ : state) {
        ldlt.factorize(a);
        if (ldlt.info() != Eigen::Success) state.SkipWithError("factorisation failed");
    }
    state.counters["equations"] = free;
    state.counters["factorNonZeros"] =
        static_cast<double>(ldlt.matrixL().nestedExpression().nonZeros() + free);
}

// 100, 317 and 633 nodes a side: about 10^4, 10^5 and 4 * 10^5 equations.
void Sides(benchmark::internal::Benchmark* b) {
    b->Arg(100)->Arg(317)->Arg(633)->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_SparseFirstSolution)->Apply(Sides)->Iterations(1);
BENCHMARK(BM_SparseFactorisation)->Apply(Sides);
BENCHMARK(BM_LibraryFactorisation)->Apply(Sides);

}  // namespace
