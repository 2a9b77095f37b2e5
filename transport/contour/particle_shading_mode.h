#pragma once
// Draw / Particle Shading (mode 1): each click picks a particle by its path, and the band between it and
// the particle picked before is shaded, or unshaded when it was; the drawing is then changed.
#include "transport/contour/particle_shading_pick.h"
#include "transport/contour/transport_display.h"

namespace vh::transport {

constexpr int kModeParticleShading = 1;
constexpr int kCmdDrawParticleShading = 156;

// The mode's tool over the display and the choice it keeps (neither owned).
void RegisterParticleShadingTool(TransportDisplay& display, ParticleShadingChoice& choice);

// The command: the mode starts with the paths and their shading shown, material colours and contour
// shading off (they would cover the bands), and the tool's dialog opens; chosen again, the mode ends.
void ParticleShadingCommand(TransportDisplay& display, ParticleShadingChoice& choice);

}  // namespace vh::transport
