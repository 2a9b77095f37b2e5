#pragma once
// The particles of a transport problem in their mesh: the element that holds a point, a particle added
// where the user clicks, and the particles located again after their mesh or their places changed.
#include "definecore/problem/problem_state.h"

namespace vh::transport {

// The number of the element holding the point (on a side shared by two, the later one), 0 for none.
int ElementHolding(const vh::definecore::ProblemState& problem, float x, float y);

// A particle at the point, in the lowest free slot, when an element holds the point: its slot (from 0),
// or -1 for a point outside the mesh, which adds nothing.
int AddParticle(vh::definecore::ProblemState& problem, float x, float y);

// Every particle in use takes the element holding it again; one outside the mesh loses its number and
// element, and the free slots at the end of the table go. The number of particles lost.
int RelocateParticles(vh::definecore::ProblemState& problem);

}  // namespace vh::transport
