#pragma once
// The pore-pressure fields of a run as the slice analysis asks for them: the mesh values that the head or
// pore-pressure file left at the nodes, and the grid-of-values interpolant.
#include "slope/solve/pore_pressure_source.h"
#include "slope/solve/solver_messages.h"
#include "slope/solve/solver_problem.h"

namespace vh::slope {

class ProblemPorePressureSource final : public PorePressureSource {
  public:
    ProblemPorePressureSource(SlopeSolverProblem& problem, SlopeMessageSink& messages)
        : problem_(problem), messages_(messages) {}

    float MeshPorePressureAt(float x, float y) override;
    bool GridValueAt(float x, float y, float& value) override;

  private:
    SlopeSolverProblem& problem_;
    SlopeMessageSink& messages_;
};

}  // namespace vh::slope
