#pragma once
// The mouse modes of the stress DEFINE program: the command that starts each, its prompt, its cursor and
// the view flags it switches on. The boundary-condition, element-property, infinite-element and
// information modes keep the numbers the shared tools give them.

namespace vh::stress {

constexpr int kModeDrawNodes = 1;
constexpr int kModeNodeInformation = 8;
constexpr int kModeElementInformation = 9;
constexpr int kModeEdgeInformation = 11;
constexpr int kModeFillExcavation = 37;
constexpr int kModeStructuralElements = 38;
constexpr int kModeWaterTable = 39;
constexpr int kModeSingleElements = 101;
constexpr int kModeMultipleElements = 102;

void RegisterStressModes();
// The mode a command starts, 0 for none.
int StressModeOfCommand(int commandId);
// Starts the command's mode, or ends it when it is already current. False for a command without a mode.
bool ChooseStressModeCommand(int commandId);

}  // namespace vh::stress
