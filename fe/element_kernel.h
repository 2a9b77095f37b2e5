#pragma once
// The elements of any order as an assembly sees them: a kernel states how many unknowns an element has (8
// for a scalar 8-node element, 9 for a member of three nodes, 16 for a solid of two displacements, 24 for
// a coupled element) and fills double matrices of that order. Their matrices go into either sparse system
// through the positions an ElementScatter worked out once for the layout; large meshes are worked out on
// several threads and taken in the elements' order, so the system is the same to the bit as one
// assembled element by element.
#include "fe/element_scatter.h"
#include "linalg/run_channel.h"

namespace vh::fe {

class ElementKernel {
  public:
    ElementKernel() = default;
    ElementKernel(const ElementKernel&) = delete;
    ElementKernel& operator=(const ElementKernel&) = delete;
    virtual ~ElementKernel() = default;

    // Unknowns of an element: the rows and the columns of its matrix.
    virtual int Order() const = 0;
    virtual int ElementCount() const = 0;
    // Whether element e (0-based) takes part (an element removed or not yet placed does not).
    virtual bool Active(int e) const = 0;
    // Element e's matrix (Order() x Order(), row by row, in the order of its equation table's row). 0, or
    // the product's code of the failure. It reports nothing; under ComputesConcurrently it may be called
    // for several elements at once and writes only what is the element's own.
    virtual int Compute(int e, double* matrix) = 0;
    // The product's message for the failure `code` of element e, on the calling thread.
    virtual void ReportFailure(int e, int code) = 0;
    virtual bool ComputesConcurrently() const { return false; }
    // On the calling thread, in the elements' order, just before element e's matrix is added: where the
    // product takes what the element computed of its own into what all elements share.
    virtual void BeforeTaking(int e) { (void)e; }
};

enum class AssemblyResult {
    kDone,
    kStopped,        // the monitor said the run was stopped
    kElementFailed,  // after ReportFailure of the first element in order that failed
    kWrongOrder,     // the kernel's order is not that of the positions, or it has more elements
};

// Adds every active element's matrix to `values` (those of the system the scatter was placed for; the
// caller zeroes them) through the scatter's positions. Elements past a failure or a stop are not added.
AssemblyResult AssembleElements(ElementKernel& kernel, const ElementScatter& scatter, double* values,
                                const linalg::RunChannel& monitor);

}  // namespace vh::fe
