#pragma once
// The simple help viewer of a program with a display: a dialog that shows the topic's page as text, or
// says by name what help was asked on when no page is installed (the same text whether the product's
// help folder is there or not).
#include <string>

#include "framework/app/help.h"

namespace vh::framework {

constexpr int kHelpViewerDialog = 3990;
constexpr int kHelpViewerText = 3991;

// The text the viewer shows for the request: the page without its markup, or the no-page message.
std::string HelpPageText(const HelpRequest& request);

// Shows the request in the viewer dialog; true when it was shown (closing help needs nothing).
bool ShowHelpInViewer(const HelpRequest& request);

}  // namespace vh::framework
