#pragma once
// The mouse modes of the transport DEFINE program: the command that starts each, its prompt, its cursor
// and the view flags it switches on.

namespace vh::transport {

constexpr int kModeInitialConditions = 35;
// Draw Particles: each click inside the mesh adds a particle.
constexpr int kModeDrawParticles = 36;

void RegisterTransportModes();
// The mode a command starts, 0 for none.
int TransportModeOfCommand(int commandId);
// Starts the command's mode, or ends it when it is already current. False for a command without a mode.
bool ChooseTransportModeCommand(int commandId);

}  // namespace vh::transport
