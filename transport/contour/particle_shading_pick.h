#pragma once
// Draw Particle Shading's choices: the particle a click picks, and the band a pick of a second particle
// adds or removes between it and the one picked first.
#include "transport/contour/transport_display.h"

namespace vh::transport {

// The particle (from 1) whose path passes nearest the world point: first by a path point within the
// tolerances, else by a path segment passing within them. 0 when none does.
int PickParticle(const TransportDisplay& display, double x, double y, double toleranceX, double toleranceY);

// The particle picked first (0 none) and whether each pick goes on from the particle picked last, so that
// consecutive picks shade adjacent bands.
struct ParticleShadingChoice {
    int first = 0;
    bool continuously = true;
};

// A pick of particle `picked`: with none picked first (or the same again) it becomes the first; otherwise
// the band between the two is removed when it exists (in either order), else added. True when the bands
// changed.
bool ChooseParticleForShading(TransportDisplay& display, ParticleShadingChoice& choice, int picked);

}  // namespace vh::transport
