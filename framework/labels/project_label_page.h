#pragma once
// The settings page of a label of fields, such as the project label (the "Project ID" tab of the Text
// dialog): which fields the label shows, their titles and the separator. Titles and separator are the
// drawing's custom label strings and change every label of the kind; nothing is applied before OK.
#include "platform/ui/dialog.h"

namespace vh::framework {

constexpr int kProjectLabelFieldList = 3100;
constexpr int kProjectLabelTitleEdit = 2074;
constexpr int kProjectLabelSeparatorEdit = 2084;
constexpr int kProjectLabelValueText = 2075;
constexpr int kProjectLabelResetTitles = 2079;
constexpr int kProjectLabelCopy = 241;
constexpr int kProjectLabelRebuildList = 3133;

class FieldLabel;

// The page's procedure; its creation parameter is the label (a FieldLabel) it sets. A product's page of
// its own labels passes it every message it does not handle itself.
vh::LRESULT ProjectLabelPageProc(vh::Dialog& page, unsigned message, vh::WPARAM wParam, vh::LPARAM lParam);

// The label's fields changed (another soil chosen): the list is built again from them.
void RebuildLabelFieldPage(vh::Dialog& page);
// Whether the value shown carries its standard deviation (-1: as the label does); applying the page makes
// it the label's choice.
void SetLabelFieldPageDeviations(vh::Dialog& page, int show);
// The label the page sets, null before its initialisation.
FieldLabel* LabelOfFieldPage(vh::Dialog& page);

}  // namespace vh::framework
