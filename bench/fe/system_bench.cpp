// The sparse systems of a plane-strain mesh of 8-node quadrilaterals with two unknowns per node, as the
// stress solver keeps them: the scatter of every element matrix through the kept positions, and the
// factorisation of the symmetric and the unsymmetric system on the same pattern. Reports the factor's
// memory and the whole system's beside it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "fe/element_equations.h"
#include "fe/element_kernel.h"
#include "fe/element_scatter.h"
#include "fe/equation_numbering.h"
#include "fe/vector_integration.h"
#include "linalg/run_channel.h"
#include "linalg/skyline.h"
#include "linalg/sparse_symmetric_system.h"
#include "linalg/sparse_unsymmetric_system.h"

using namespace vh::fe;
using namespace vh::linalg;

namespace {

// The field solvers' ids.
constexpr SymmetricSolverMessages kSolverMessages{1138, 1170, 1171};

RunChannel& AlwaysActive() {
    static RunChannel monitor;
    return monitor;
}

constexpr UnsymmetricSolverMessages kMessages{2275, 2215, 2274};

// side x side elements of 8 nodes: the corner nodes row by row, then the mid-side nodes of each row of
// horizontal edges and of vertical edges, so that the numbering runs across the mesh as a mesher's would.
struct QuadMesh {
    EquationNumbering numbering;
    ElementEquationTable table;
    std::vector<int32_t> columnStart, rows, codes;
};

void MakeMesh(int side, QuadMesh& mesh) {
    // Node numbers by rows of the refined grid of (2 side + 1) points a side, the centres absent.
    std::vector<int32_t> number((2 * side + 1) * (2 * side + 1), 0);
    int32_t next = 0;
    for (int r = 0; r <= 2 * side; ++r) {
        for (int c = 0; c <= 2 * side; ++c) {
            if (r % 2 == 1 && c % 2 == 1) continue;
            number[r * (2 * side + 1) + c] = ++next;
        }
    }
    const auto at = [&](int r, int c) { return number[r * (2 * side + 1) + c]; };
    std::vector<std::array<int32_t, 8>> elements;
    for (int r = 0; r < side; ++r) {
        for (int c = 0; c < side; ++c) {
            const int r0 = 2 * r, c0 = 2 * c;
            elements.push_back({at(r0, c0), at(r0, c0 + 2), at(r0 + 2, c0 + 2), at(r0 + 2, c0),
                                at(r0, c0 + 1), at(r0 + 1, c0 + 2), at(r0 + 2, c0 + 1), at(r0 + 1, c0)});
        }
    }
    const std::vector<uint8_t> masks(next, FieldBit(kFieldX) | FieldBit(kFieldY));
    mesh.numbering = NumberEquations(masks, 2);
    const int fields[] = {kFieldX, kFieldY};
    mesh.table.Build(elements.data()->data(), sizeof(elements[0]), static_cast<int>(elements.size()),
                     mesh.numbering, fields);
    const int n = mesh.numbering.equationCount;
    BuildEquationPattern(mesh.table, n, mesh.columnStart, mesh.rows);
    mesh.codes.assign(n, NODE_FREE);
    // The bottom edge held in both directions.
    for (int c = 0; c <= 2 * side; ++c) {
        const NodeDofRecord& node = mesh.numbering.nodes[at(0, c) - 1];
        mesh.codes[node.equation[kFieldX]] = mesh.codes[node.equation[kFieldY]] = NODE_PRESCRIBED;
    }
}

// An element matrix with a dominant diagonal, symmetric, or with a skew part (as advection or the coupling
// of consolidation gives).
std::vector<float> ElementMatrix(bool skew) {
    std::vector<float> k(16 * 16);
    for (int a = 0; a < 16; ++a) {
        for (int b = 0; b < 16; ++b) {
            k[a * 16 + b] = a == b ? 16.0f : -0.5f + (skew ? 0.01f * static_cast<float>(a - b) : 0.0f);
        }
    }
    return k;
}

const QuadMesh& Mesh(int side) {
    static std::unique_ptr<QuadMesh> mesh;
    static int madeFor = -1;
    if (madeFor != side) {
        mesh = std::make_unique<QuadMesh>();
        MakeMesh(side, *mesh);
        madeFor = side;
    }
    return *mesh;
}

template <class System>
void Scatter(const QuadMesh& mesh, const ElementScatter& scatter, const std::vector<float>& k,
             System& system) {
    system.Zero();
    for (int e = 0; e < mesh.table.ElementCount(); ++e) scatter.Add(e, k.data(), system.Values());
}

void BM_ScatterSymmetric(benchmark::State& state) {
    const QuadMesh& mesh = Mesh(static_cast<int>(state.range(0)));
    SparseSymmetricSystem system;
    system.LayOut(mesh.numbering.equationCount, mesh.columnStart, mesh.rows);
    ElementScatter scatter;
    scatter.Place(mesh.table, system);
    const std::vector<float> k = ElementMatrix(false);
    for (auto _ : state) {
        Scatter(mesh, scatter, k, system);
        benchmark::DoNotOptimize(system.Values());
    }
    state.counters["equations"] = mesh.numbering.equationCount;
}

void BM_ScatterUnsymmetric(benchmark::State& state) {
    const QuadMesh& mesh = Mesh(static_cast<int>(state.range(0)));
    SparseUnsymmetricSystem system;
    system.LayOut(mesh.numbering.equationCount, mesh.columnStart, mesh.rows);
    ElementScatter scatter;
    scatter.Place(mesh.table, system);
    const std::vector<float> k = ElementMatrix(true);
    for (auto _ : state) {
        Scatter(mesh, scatter, k, system);
        benchmark::DoNotOptimize(system.Values());
    }
}

// Each iteration factorises anew: one diagonal term changes between the solutions.
void BM_FactoriseSymmetric(benchmark::State& state) {
    const QuadMesh& mesh = Mesh(static_cast<int>(state.range(0)));
    SparseSymmetricSystem system;
    system.LayOut(mesh.numbering.equationCount, mesh.columnStart, mesh.rows);
    ElementScatter scatter;
    scatter.Place(mesh.table, system);
    Scatter(mesh, scatter, ElementMatrix(false), system);
    std::vector<double> x(mesh.numbering.equationCount, 1.0);
    for (auto _ : state) {
        system.Values()[system.TermCount() - 1] += 1e-9;
        if (!system.Solve(x.data(), mesh.codes.data(), SparseSymmetricSystem::Prescribed::kImposed,
                          AlwaysActive(), kSolverMessages))
            state.SkipWithError("not solved");
    }
    state.counters["factor MB"] = static_cast<double>(system.Factor().FactorBytes()) / (1 << 20);
    state.counters["system/factor"] =
        static_cast<double>(system.Bytes()) / static_cast<double>(system.Factor().FactorBytes());
}

void BM_FactoriseUnsymmetric(benchmark::State& state) {
    const QuadMesh& mesh = Mesh(static_cast<int>(state.range(0)));
    SparseUnsymmetricSystem system;
    system.LayOut(mesh.numbering.equationCount, mesh.columnStart, mesh.rows);
    ElementScatter scatter;
    scatter.Place(mesh.table, system);
    Scatter(mesh, scatter, ElementMatrix(true), system);
    std::vector<double> x(mesh.numbering.equationCount, 1.0);
    for (auto _ : state) {
        system.Values()[0] += 1e-9;
        if (!system.Solve(x.data(), mesh.codes.data(), SparseUnsymmetricSystem::Prescribed::kImposed,
                          AlwaysActive(), kMessages, kLoadPivots))
            state.SkipWithError("not solved");
    }
    state.counters["factor MB"] = static_cast<double>(system.Factor().FactorBytes()) / (1 << 20);
    state.counters["system/factor"] =
        static_cast<double>(system.Bytes()) / static_cast<double>(system.Factor().FactorBytes());
}

// The plane-strain stiffness of the mesh's unit squares, 9 points each, of an elastic material.
class ElasticSquares : public ElementKernel {
  public:
    ElasticSquares(int side, bool concurrent) : side_(side), concurrent_(concurrent) {
        const double e = 1e4, nu = 0.3, f = e / ((1 + nu) * (1 - 2 * nu));
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) d_[4 * i + j] = f * (i == j ? 1 - nu : nu);
        }
        d_[15] = e / (2 * (1 + nu));
    }
    int Order() const override { return kVectorElementOrder; }
    int ElementCount() const override { return side_ * side_; }
    bool Active(int) const override { return true; }
    bool ComputesConcurrently() const override { return concurrent_; }
    void ReportFailure(int, int) override {}
    int Compute(int e, double* matrix) override {
        // The slots as the mesh numbers them: corners counter-clockwise from the lower left, then the
        // mid-sides from the bottom one.
        const float x = static_cast<float>(e % side_), y = static_cast<float>(e / side_);
        const float table[16] = {x,        y, x + 1, y,        x + 1,    y + 1, x, y + 1,
                                 x + 0.5f, y, x + 1, y + 0.5f, x + 0.5f, y + 1, x, y + 0.5f};
        VectorElement element;
        element.view.nodes = kSlots;
        element.coordinates = table;
        element.pointCount = 9;
        Material material(d_);
        return IntegrateStiffness(element, material, matrix) == IntegrationResult::kDone ? 0 : 1;
    }

  private:
    class Material : public PointMaterial {
      public:
        explicit Material(const double* d) : d_(d) {}
        bool Matrix(int, const StrainPoint&, double* d) override {
            std::copy_n(d_, 16, d);
            return true;
        }

      private:
        const double* d_;
    };
    static constexpr int32_t kSlots[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    int side_;
    bool concurrent_;
    double d_[16] = {};
};

// The stiffness of every element integrated and assembled, on the calling thread (0) or on threads (1).
void BM_IntegrateAndAssembleSymmetric(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    const QuadMesh& mesh = Mesh(side);
    SparseSymmetricSystem system;
    system.LayOut(mesh.numbering.equationCount, mesh.columnStart, mesh.rows);
    ElementScatter scatter;
    scatter.Place(mesh.table, system);
    ElasticSquares kernel(side, state.range(1) != 0);
    for (auto _ : state) {
        system.Zero();
        if (AssembleElements(kernel, scatter, system.Values(), AlwaysActive()) != AssemblyResult::kDone)
            state.SkipWithError("not assembled");
        benchmark::DoNotOptimize(system.Values());
    }
}

// 182 elements a side: 100 000 nodes, 200 000 equations.
BENCHMARK(BM_ScatterSymmetric)->Arg(182)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IntegrateAndAssembleSymmetric)->Args({182, 0})->Args({182, 1})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FactoriseSymmetric)->Arg(182)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ScatterUnsymmetric)->Arg(182)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FactoriseUnsymmetric)->Arg(182)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
