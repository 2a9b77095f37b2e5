#pragma once
#include <vector>

#include "framework/sketchtext/label_object.h"

namespace vh::framework {

// The Text dialog (template 3077) of the Sketch Text and Modify Text tools, and the two tools. Sketch
// Text keeps it open beside the drawing as the tool dialog; Modify Text runs it modally on the text
// clicked. Its tabs choose what a click places: the text of the edit box, or a label object (the
// project label) whose settings page stands in the edit box's place.

constexpr int kTextDialog = 3077;

// The tabs after the Text tab: a caption and the label object the tab sets and places, which lives as
// long as the program. Without any installed, the project label's tab.
struct TextDialogTab {
    int captionId = 0;
    LabelObject* object = nullptr;
    int promptId = 0;  // the Sketch Text prompt while the tab is chosen; 0 for the tool's own
};
struct TextDialogTabs {
    int textCaptionId = 3601;
    std::vector<TextDialogTab> labels;
};
void SetTextDialogTabs(TextDialogTabs tabs);

// Opens the dialog as the one tool dialog of Sketch Text; false when it cannot be made.
bool OpenSketchTextDialog();

// Mode 6: changes the text label under the world point through the modal dialog; 1 also when there is
// none there, 0 after a memory failure (the mode then ends).
int ModifyTextLabelAt(double x, double y);

// Registers the Sketch Text and Modify Text tools under the product's mode numbers.
void RegisterTextTools(int sketchMode, int sketchPrompt, int modifyMode, int modifyPrompt);

}  // namespace vh::framework
