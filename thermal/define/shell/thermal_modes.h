#pragma once
// The mouse modes of the thermal DEFINE program: the command that starts each, its prompt, its cursor and
// the view flags it switches on.

namespace vh::thermal {

constexpr int kModeInitialConditions = 35;
constexpr int kModeSingleElements = 101;

void RegisterThermalModes();
// The mode a command starts, 0 for none.
int ThermalModeOfCommand(int commandId);
// Starts the command's mode, or ends it when it is already current. False for a command without a mode.
bool ChooseThermalModeCommand(int commandId);

}  // namespace vh::thermal
