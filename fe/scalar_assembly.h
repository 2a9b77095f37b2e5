#pragma once
// The global system of a scalar field assembled from its element matrices: K T = Q for a steady state,
// and the implicit (backward) Euler step (dt K + M) T = dt Q + M T_previous for a field that changes in
// time. The product gives the element matrices; the system is the sparse one the elements lay out.
#include <cstdint>

#include "linalg/run_channel.h"
#include "linalg/sparse_symmetric_system.h"

namespace vh::fe {

// The elements of a product as assembly sees them.
class ElementMatrices {
  public:
    ElementMatrices() = default;
    ElementMatrices(const ElementMatrices&) = delete;
    ElementMatrices& operator=(const ElementMatrices&) = delete;
    virtual ~ElementMatrices() = default;

    virtual int ElementCount() const = 0;
    // The eight node slots of element e (0-based), or nullptr when the element takes no part (its
    // material makes it inactive).
    virtual const int32_t* ActiveNodes(int e) const = 0;
    // K and M (8 x 8 each) of element e. false when it failed, after the product's message.
    virtual bool Compute(int e, float* k, float* m) = 0;

    // Whether the elements' matrices may be worked out on several threads at once, each element by one
    // thread, through ComputeQuietly: it writes only what is the element's own and reports nothing. The
    // assembly then reports the first element in order that failed through ReportFailure, on the calling
    // thread, and the system is the same to the bit as one assembled element by element. false (the
    // default): Compute, element after element, on the calling thread.
    virtual bool ComputesConcurrently() const { return false; }
    // K and M of element e as Compute gives them; 0, or the product's code of the failure.
    virtual int ComputeQuietly(int e, float* k, float* m) { return Compute(e, k, m) ? 0 : 1; }
    // The product's message for the failure `code` of element e.
    virtual void ReportFailure(int e, int code) {
        (void)e;
        (void)code;
    }
    // On the calling thread, in the elements' order, just before element e's matrices go into the system:
    // where the product adds what an element computed of its own to the shared right-hand side, so that
    // the sums come out in the same order however the matrices were worked out.
    virtual void BeforeTaking(int e) { (void)e; }
};

// The element matrix k (8 x 8, single precision) in double, given back the two properties its exact form
// has: it is symmetric, and a uniform field drives no flow, so every row sums to zero. A system solved
// with it, and the nodal fluxes taken from it, balance each other.
void ConductivityInDouble(const float* k, double* out);

// Adds an 8 x 8 element matrix into the upper triangle of the system: row node(a) of column node(b) for
// node(a) <= node(b); absent slots (0) are skipped.
void ScatterElementMatrix(linalg::SparseSymmetricSystem& system, const int32_t* nodes, const double* matrix);

// Zeroes the system and adds every active element's K, made symmetric with zero row sums. 1, or 0 when
// the monitor says the run was stopped or an element failed.
int AssembleSteadySystem(linalg::SparseSymmetricSystem& system, ElementMatrices& elements,
                         const linalg::RunChannel& monitor);

// Zeroes the system and adds dt K + M of every active element; M times the element's previous values
// (previous[node - 1], read through its stride) is added to the right-hand side of every free equation
// (code NODE_FREE). The caller has set the right-hand side to dt Q (prescribed equations: their values).
// 1, or 0 when stopped or an element failed.
int AssembleBackwardEulerSystem(linalg::SparseSymmetricSystem& system, ElementMatrices& elements, float dt,
                                const float* previous, std::size_t previousStrideBytes, const int32_t* codes,
                                float* rightHandSide, const linalg::RunChannel& monitor);

}  // namespace vh::fe
