#pragma once
// The symmetric equation system of a solver in skyline (column profile) storage, one equation per node
// (equation i belongs to node i + 1, no renumbering), and its solution.
//
// Column j holds rows first(j) .. j of the upper triangle just after column j - 1's diagonal; the
// diagonal is the last term of its column: term(i, j) lies at diagonalAddresses[j] + i - j. Column j's
// height is diagonalAddresses[j] - diagonalAddresses[j - 1] (the address before column 0 is -1). A node of
// no element has height 0 and owns no storage.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "linalg/run_channel.h"

namespace vh::linalg {

constexpr int32_t NODE_FREE = 0;
constexpr int32_t NODE_PRESCRIBED = 1;
constexpr int32_t NODE_UNUSED = 9;

// The parts of one system. Solvers may keep them as separate arrays instead; every routine below takes
// the parts one by one.
struct SkylineMatrix {
    int equationCount = 0;
    std::vector<int32_t> diagonalAddresses;  // equationCount entries
    std::vector<float> values;               // single-precision matrix, ProfileSize entries
    std::vector<double> valuesDouble;        // double-precision matrix, when the problem asks for it
    std::vector<float> rightHandSide;        // load in, prescribed values for code 1, solution out
    std::vector<int32_t> codes;              // NODE_FREE, NODE_PRESCRIBED or NODE_UNUSED per equation
};

// Node slots of one element as the element tables hold them (0 = absent).
using ElementNodeSlots = std::array<int32_t, 8>;

// Fills diagonalAddresses (nodeCount entries, allocated by the caller) from the elements' node slots:
// each column reaches from its node up to the lowest-numbered node sharing an element with it. Every
// element counts, whatever its material. Node numbers outside 1..nodeCount are ignored. The element
// table is read with a stride, so a caller passes a pointer to the first element's slot 1 and the size
// of its element record in bytes. Returns the number of values the matrix needs (last address + 1), or
// -1 when the profile would not fit 32-bit addresses (the addresses are then not usable).
int64_t ComputeSkylineAddresses(const int32_t* firstElementSlots, std::size_t elementStrideBytes,
                                int elementCount, int nodeCount, int32_t* diagonalAddresses);
// The same for a plain array of slot records.
int64_t ComputeSkylineAddresses(const ElementNodeSlots* elements, int elementCount, int nodeCount,
                                int32_t* diagonalAddresses);

// Values a matrix of n equations needs: diagonalAddresses[n - 1] + 1, or 0 for no equation.
int64_t SkylineProfileSize(const int32_t* diagonalAddresses, int equationCount);

// Address of term(row, column) with row <= column, or -1 when the column's profile does not reach the
// row (then the term is zero by construction and owns no storage).
inline int64_t SkylineTermAddress(const int32_t* diagonalAddresses, int row, int column) {
    const int64_t top = column > 0 ? diagonalAddresses[column - 1] : -1;
    const int64_t address = int64_t{diagonalAddresses[column]} + row - column;
    return address > top ? address : -1;
}

// Imposes the prescribed values (the right-hand side of every code-1 equation) on the system: the
// coupling terms move to the right-hand sides of the other equations and the prescribed equation becomes
// the identity. Code-9 rows and columns are never touched; a code-1 equation that owns no storage cannot
// be prescribed and is left alone.
void ApplyPrescribedValues(float* values, float* rightHandSide, const int32_t* codes,
                           const int32_t* diagonalAddresses, int equationCount);
// Same on a double matrix; 1 on success, 0 (after messages.noMemory) when its work vector cannot be
// allocated.
int ApplyPrescribedValuesDouble(double* values, float* rightHandSide, const int32_t* codes,
                                const int32_t* diagonalAddresses, int equationCount, RunChannel& monitor,
                                const SymmetricSolverMessages& messages);

// Solves the system held in the profile: the terms in use go to a sparse LDL^T under a fill-reducing
// ordering (linalg/sparse_symmetric_system.h), worked in double, and the solution comes back in
// rightHandSide in the mesh's numbering. The matrix is read, not changed. Returns 1 when solved; 0 after
// messages.firstPivotFailed (the first equation's own pivot) or messages.pivotFailed (any other) when a
// pivot, as assembled or as reduced, is not a usable positive number, or the solution is not finite; 0 after
// messages.noMemory when memory runs out; 0 without a message when the monitor says the run was stopped
// (messages go to the monitor). Equations with code 9 or without storage are skipped and keep their
// right-hand side; a free equation without storage has no pivot and fails like a zero diagonal. On failure or
// stop the right-hand side is left as it was on entry.
int SolveSkylineSymmetric(float* values, float* rightHandSide, const int32_t* codes,
                          const int32_t* diagonalAddresses, int equationCount, RunChannel& monitor,
                          const SymmetricSolverMessages& messages);
// Same on a double matrix.
int SolveSkylineSymmetricDouble(double* values, float* rightHandSide, const int32_t* codes,
                                const int32_t* diagonalAddresses, int equationCount, RunChannel& monitor,
                                const SymmetricSolverMessages& messages);

}  // namespace vh::linalg
