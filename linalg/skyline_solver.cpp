#include <new>
#include <vector>

#include "linalg/run_channel.h"
#include "linalg/skyline.h"
#include "linalg/skyline_layout.h"
#include "linalg/sparse_symmetric_system.h"

namespace vh::linalg {

namespace {

using skyline::Column;
using skyline::FirstRow;
using skyline::HasEquation;
using vh::linalg::SparseSymmetricSystem;

// The terms of the profile that take part: rows and columns of equations in use with storage of their
// own; off the diagonal only the non-zero ones, so the fill-reducing order sees the mesh, not the band.
template <class T>
bool CopyProfile(const T* values, const int32_t* codes, const int32_t* diag, int n,
                 SparseSymmetricSystem& system) {
    std::vector<int32_t> start(n + 1, 0), rows;
    std::vector<double> terms;
    for (int j = 0; j < n; ++j) {
        if (HasEquation(codes, diag, j)) {
            const auto column = Column(values, diag, j);
            for (int i = FirstRow(diag, j); i <= j; ++i) {
                if (!HasEquation(codes, diag, i) || (i != j && column[i] == T{0})) continue;
                rows.push_back(i);
                terms.push_back(column[i]);
            }
        }
        start[j + 1] = static_cast<int32_t>(rows.size());
    }
    if (!system.LayOut(n, std::move(start), std::move(rows))) return false;
    std::copy(terms.begin(), terms.end(), system.Values());
    return true;
}

// Solves the profile's system through the sparse factorisation, the right-hand side worked in double.
// The matrix is read, not changed; the right-hand side changes only when the solution succeeds.
template <class T>
int SolveProfile(const T* values, float* rightHandSide, const int32_t* codes, const int32_t* diag, int n,
                 RunChannel& monitor, const SymmetricSolverMessages& messages) {
    if (n < 1) return 1;
    SparseSymmetricSystem system;
    std::vector<double> x;
    try {
        if (!CopyProfile(values, codes, diag, n, system)) throw std::bad_alloc();
        x.assign(rightHandSide, rightHandSide + n);
    } catch (const std::bad_alloc&) {
        monitor.ShowMessage(messages.noMemory, {});
        return 0;
    }
    if (!system.Solve(x.data(), codes, SparseSymmetricSystem::Prescribed::kAsEquations, monitor, messages))
        return 0;
    for (int j = 0; j < n; ++j) rightHandSide[j] = static_cast<float>(x[j]);
    return 1;
}

}  // namespace

int SolveSkylineSymmetric(float* values, float* rightHandSide, const int32_t* codes,
                          const int32_t* diagonalAddresses, int equationCount, RunChannel& monitor,
                          const SymmetricSolverMessages& messages) {
    return SolveProfile(values, rightHandSide, codes, diagonalAddresses, equationCount, monitor, messages);
}

int SolveSkylineSymmetricDouble(double* values, float* rightHandSide, const int32_t* codes,
                                const int32_t* diagonalAddresses, int equationCount, RunChannel& monitor,
                                const SymmetricSolverMessages& messages) {
    return SolveProfile(values, rightHandSide, codes, diagonalAddresses, equationCount, monitor, messages);
}

}  // namespace vh::linalg
