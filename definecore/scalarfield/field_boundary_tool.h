#pragma once
// Draw Boundary Conditions of a scalar-field product (the temperature and concentration products): its
// dialog beside the view, whose value, type and boundary function every such product lays out alike, the
// press that reads the dialog's choice and marks nodes or, for a type set on sides, sides, and the tool's
// mode following the type chosen. The product states its types, its own combos and how its controls follow
// the choices.
#include <functional>

#include "definecore/attributetools/boundary_pick_tool.h"
#include "definecore/scalarfield/side_condition_tool.h"
#include "platform/ui/dialog.h"

namespace vh::definecore {

// The controls every such dialog shares.
constexpr int kBoundaryValueField = 300;
constexpr int kBoundaryTypeCombo = 302;
constexpr int kBoundaryFunctionCombo = 303;
constexpr int kBoundaryFunctionLabel = 306;
constexpr int kBoundaryValueLabel = 308;

struct FieldBoundaryTool {
    int dialog = 0;  // the dialog's template
    // A type set on element sides rather than on nodes.
    bool (*isEdgeType)(int type) = nullptr;
    // WM_INITDIALOG: the type list, the function combos and the last settings shown.
    void (*fillControls)(vh::Dialog& dialog) = nullptr;
    // The controls follow the type and function chosen (FollowBoundaryTypeMode at the end).
    void (*updateControls)(vh::Window* dialog) = nullptr;
    // The press: the type, functions and review chosen, beside the value the tool reads.
    void (*readChoice)(vh::Window* dialog, BoundaryToolSettings& settings) = nullptr;
    int nodesFlag = 0;
    int conditionsFlag = 0;
};

// The messages every condition tool's dialog beside the view takes alike: WM_INITDIALOG places it at the
// view's right and forgets a pick half made before `init` fills it; Cancel ends the tool, which closes the
// dialog (`cancelled` reads it first); a combo's new selection goes to `selectionChanged`. A product whose
// tool picks no nodes (an element gesture) keeps its pick as it is.
struct ConditionToolDialog {
    std::function<void(vh::Dialog& dialog)> init;
    std::function<void(vh::Dialog& dialog, int comboId)> selectionChanged;
    std::function<void(vh::Dialog& dialog)> cancelled;
    bool picksNodes = true;
};
vh::LRESULT ConditionToolDialogMessage(const ConditionToolDialog& tool, vh::Dialog& dialog, unsigned message,
                                       vh::WPARAM wParam);
// The command of a condition tool: ends the tool when its mode is current; otherwise starts the mode with
// the view flags given, forgets a pick half made and opens the dialog. False when the tool did not start.
bool StartConditionTool(int mode, const int* shownFlags, int flagCount, int dialogTemplate,
                        vh::DialogProc procedure, bool picksNodes = true);

void ForceFirstRow(vh::Window* dialog, int comboId);
// The value field shows zero.
void ShowZeroValue(vh::Window* dialog);
// The row chosen, 0 beyond `largest` or with none.
int ChosenComboRow(vh::Window* dialog, int comboId, int largest);
void EnableFieldAndLabel(vh::Window* dialog, int field, int label, bool on);
// While the tool runs, its mode follows the type: side mode for a type set on sides, node mode otherwise.
void FollowBoundaryTypeMode(const FieldBoundaryTool& tool, int type);

// The dialog's messages: its set-up, Cancel ending the tool, and the controls following a choice (a new
// type shows zero; function 0 leaves no boundary until a type is chosen).
vh::LRESULT FieldBoundaryDialogMessage(const FieldBoundaryTool& tool, vh::Dialog& dialog, unsigned message,
                                       vh::WPARAM wParam);
// A press in the view: the value refused unless it is a number, otherwise the choice kept as the pending
// condition and a node (or side) picked or a rectangle started.
int BeginFieldBoundaryPick(const FieldBoundaryTool& tool, double x, double y);
// The command: the tool ends while it runs; otherwise it starts in the mode of the last type, with its
// dialog.
void ChooseFieldBoundaryTool(const FieldBoundaryTool& tool);

// The presses and marked nodes of Draw Boundary Conditions and Draw Initial Conditions.
BoundaryPickHooks FieldConditionPickHooks(int (*beginBoundaryPick)(double x, double y),
                                          int (*applyNodeCondition)(), int (*applySideCondition)());

}  // namespace vh::definecore
