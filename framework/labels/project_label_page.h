#pragma once
// The project label's settings page (the "Project ID" tab of the Text dialog): which fields the label
// shows, their titles and the separator. Titles and separator are the drawing's custom label strings and
// change every project label of the drawing; nothing is applied before OK.
#include "platform/ui/dialog.h"

namespace vh::framework {

constexpr int kProjectLabelFieldList = 3100;
constexpr int kProjectLabelTitleEdit = 2074;
constexpr int kProjectLabelSeparatorEdit = 2084;
constexpr int kProjectLabelValueText = 2075;
constexpr int kProjectLabelResetTitles = 2079;
constexpr int kProjectLabelCopy = 241;
constexpr int kProjectLabelRebuildList = 3133;

// The page's procedure; its creation parameter is the ProjectLabel it sets.
vh::LRESULT ProjectLabelPageProc(vh::Dialog& page, unsigned message, vh::WPARAM wParam, vh::LPARAM lParam);

}  // namespace vh::framework
