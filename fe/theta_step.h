#pragma once
// The theta-weighted time step of a field that is carried as well as spread (a concentration moved by the
// seepage flow): with K an element's transport matrix, which advection makes unsymmetric, and C its
// capacity,
//     (C + theta dt K) c = (C - (1 - theta) dt K) c_previous + loads,
// theta 1 the backward step, 0.5 the central one. The system is the sparse unsymmetric one, laid out once
// per run from the elements; a prescribed equation is an identity row, so which equations a step
// prescribes changes only values, never the ordering, and the factorisation's analysis is made once.
#include <cstdint>
#include <vector>

#include "fe/element_equations.h"
#include "fe/element_scatter.h"
#include "linalg/run_channel.h"
#include "linalg/sparse_unsymmetric_system.h"

namespace vh::fe {

// The elements of a product as the step sees them.
class ThetaElements {
  public:
    ThetaElements() = default;
    ThetaElements(const ThetaElements&) = delete;
    ThetaElements& operator=(const ThetaElements&) = delete;
    virtual ~ThetaElements() = default;

    virtual int ElementCount() const = 0;
    // The eight node slots of element e (0-based), or nullptr when the element takes no part.
    virtual const int32_t* ActiveNodes(int e) const = 0;
    // K and C (8 x 8, row by row) of element e and its loads (8, added as they stand to the right-hand side
    // of the free equations). 0, or the product's code of the failure; reports nothing, and writes only
    // what is the element's own when ComputesConcurrently.
    virtual int Compute(int e, double* k, double* c, double* loads) = 0;
    // The product's message for the failure `code` of element e, on the calling thread.
    virtual void ReportFailure(int e, int code) = 0;
    // Whether Compute may run for several elements at once on several threads.
    virtual bool ComputesConcurrently() const { return false; }
};

class ThetaStepSystem {
  public:
    ThetaStepSystem();
    ~ThetaStepSystem();
    ThetaStepSystem(const ThetaStepSystem&) = delete;
    ThetaStepSystem& operator=(const ThetaStepSystem&) = delete;

    // Lays out the system of `nodeCount` equations (equation i for node i + 1) that the elements' slots
    // couple (a pointer to the first element's first slot and the size of an element record). false when
    // memory or 32-bit positions run out.
    bool LayOut(const int32_t* firstElementSlots, std::size_t elementStrideBytes, int elementCount,
                int nodeCount);

    // Zeroes the system and assembles the step. The caller has set rhs: the prescribed values of code-1
    // equations, the step's weighted nodal loads of free ones, 0 for unused ones; previous holds the values
    // at the end of the last step. 1, or 0 when the monitor says the run was stopped or an element failed
    // (after its message).
    int Assemble(ThetaElements& elements, double dt, double theta, const double* previous,
                 const int32_t* codes, double* rhs, const linalg::RunChannel& monitor);

    // Solves the assembled system; x holds rhs and gets the solution. As SparseUnsymmetricSystem::Solve.
    int Solve(double* x, const int32_t* codes, linalg::RunChannel& monitor,
              const linalg::UnsymmetricSolverMessages& messages);

    // The matrices of a range of elements worked out on one thread.
    struct Block;

    const linalg::SparseUnsymmetricSystem& System() const { return system_; }
    linalg::SparseUnsymmetricSystem& System() { return system_; }

  private:
    void Take(const int32_t* nodes, const double* k, const double* c, const double* loads, double dt,
              double theta, const double* previous, const int32_t* codes, double* rhs, int e);

    linalg::SparseUnsymmetricSystem system_;
    // The ranges' matrices of the threads' assembly, kept from one assembly to the next so that their memory
    // is given out once per run.
    std::vector<Block> blocks_;
    ElementEquationTable table_;
    ElementScatter scatter_;
    std::vector<int32_t> diagonal_;  // position of each equation's diagonal term
    int elementCount_ = 0;
};

}  // namespace vh::fe
