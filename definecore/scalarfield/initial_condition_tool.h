#pragma once
// Draw Initial Conditions of a scalar-field product (dialog 11407, mode 35): the pending initial value and
// its type, kept across the tool's uses, written into the nodes the pick marks. The initial value is the
// node layout's second value and its type the layout's initial-type byte (scalar_fields.h).
#include <cstdint>

#include "platform/ui/dialog.h"

namespace vh::definecore {

constexpr int kModeInitialConditions = 35;
constexpr int kInitialConditionsDialog = 11407;

struct InitialConditionSettings {
    float action = 0.0f;
    std::uint8_t type = 1;  // 0 none, 1 the product's one kind (T, C)
};
extern InitialConditionSettings g_lastInitialCondition;

// The names of the Type combo: the string ids of "(none)" and of the product's kind.
struct InitialConditionNames {
    int none = 0;
    int kind = 0;
};

// A new problem: action 0, type 1.
void ResetInitialConditionSettings();

// Every marked node of an element in use takes the pending action and type; the marks stay. The number
// of nodes set; when above 0 the problem is marked modified and repainted.
int ApplyInitialCondition();

// The mode-35 press: the action field must hold a number (1051, else 0 and no pick); the pending values
// are read from the dialog and the node pick of mode 3 runs.
int BeginInitialConditionPick(vh::Window* dialog, double x, double y);

vh::LRESULT InitialConditionsDlgProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam,
                                     vh::LPARAM lParam);

// The command: ends the tool when it is current, else starts mode 35 with the view flags given (0 for
// none) and opens the dialog beside the view. The names stay in force for the dialog.
void ChooseInitialConditionsTool(const InitialConditionNames& names, int nodesFlag, int symbolsFlag);

}  // namespace vh::definecore
