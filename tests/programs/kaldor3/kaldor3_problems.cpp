/*
 * Builds two strip-mesh thermal problems, one steady and one transient, returned by value so a
 * test can alter its copy before solving.
 */
#include "tests/programs/kaldor3/kaldor3_session.h"

namespace vh::thermal::test {

KldProblem SteadySlab() {
    KldProblem kld;
    kld.analysis = {kSteadyState, kTwoDimensional, 0.0f, 1, 0.0f, 0};
    kld.MeshStrip(GradedPositions(1.0f, 10, 1.0f), 0.1f, 0.0f);
    kld.materials = {{1, 0, 2.0e6f, 2.0e6f, 0.3f}};
    // Constant conductivity keeps the steady temperature linear, 5 degrees at 0.5 m, as the
    // contour test expects.
    kld.conductivity = {{{-100.0f, 2.0f}, {100.0f, 2.0f}}};
    kld.FixColumn(0, 10.0f);
    kld.FixColumn(10, 0.0f);
    return kld;
}

KldProblem FreezingColumn() {
    constexpr float kDay = 86400.0f;
    KldProblem kld;
    kld.analysis = {kTransient, kTwoDimensional, 3.34e8f, 1, 0.0f, 0};
    kld.converge = {200, 1e-4f, 20};
    for (int s = 1; s <= 4; ++s) kld.steps.push_back({kDay, s * kDay});
    kld.MeshStrip(GradedPositions(1.0f, 40, 1.05f), 0.25f, 5.0f);
    kld.materials = {{1, 1, 1.9e6f, 2.5e6f, 0.3f}};
    kld.conductivity = {{{-20.0f, 2.0f}, {-0.1f, 2.0f}, {0.0f, 1.5f}, {20.0f, 1.5f}}};
    // Shares the conductivity curve's breakpoints, so both change between -0.1 and 0 degrees.
    kld.unfrozen = {{{-20.0f, 0.0f}, {-0.1f, 0.0f}, {0.0f, 1.0f}, {20.0f, 1.0f}}};
    kld.FixColumn(0, -10.0f);
    return kld;
}

}  // namespace vh::thermal::test
