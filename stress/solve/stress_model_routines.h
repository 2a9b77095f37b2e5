#pragma once
// The element routines of the soil models beyond the linear ones (nonlinear elastic, elasto-plastic,
// slip surface), handed to the assembly and the stress update by the driver that has them.
#include "stress/solve/stress_equation_layout.h"
#include "stress/solve/stress_job.h"
#include "stress/solve/stress_step_vectors.h"

namespace vh::stress {

class StressModelRoutines {
  public:
    StressModelRoutines() = default;
    StressModelRoutines(const StressModelRoutines&) = delete;
    StressModelRoutines& operator=(const StressModelRoutines&) = delete;
    virtual ~StressModelRoutines() = default;

    // Whether Stiffness and UpdateStresses may be called for several elements at once on other threads,
    // each writing only what is the element's own; else one element at a time, in the elements' order.
    virtual bool ComputesConcurrently() const { return false; }
    // K (16 x 16, row-major) of active element e (0-based) of a model above 2. 0 when it was formed, else
    // a code of the routine's own, reported by ReportFailure on the calling thread; Stiffness itself
    // reports nothing.
    virtual int Stiffness(const StressJob& job, int e, double* k) = 0;
    virtual void ReportFailure(const StressJob& job, int e, int code) = 0;
    // The stresses, strains and state at element e's points after the iteration's displacement increment
    // (in the right-hand side) for models 3 to 7. 1, or 0 after a message (through the job it is handed,
    // whose channel may hold the messages to tell them in the elements' order).
    virtual int UpdateStresses(const StressJob& job, const StressEquationLayout& layout,
                               const StressStepVectors& vectors, int e) = 0;
};

}  // namespace vh::stress
