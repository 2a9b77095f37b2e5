#pragma once
// The simple help viewer of a program with a display: a dialog that shows the topic's page as text, or
// says which topic was asked for when no page is installed.
#include <string>

#include "definecore/app/help.h"

namespace vh::definecore {

constexpr int kHelpViewerDialog = 3990;
constexpr int kHelpViewerText = 3991;
constexpr int kMsgNoHelpPage = 3990;      // "No help page is installed for topic %d."
constexpr int kMsgNoHelpContents = 3996;  // "No help contents are installed."

// The text the viewer shows for the request: the page without its markup, or the no-page message.
std::string HelpPageText(const HelpRequest& request);

// Shows the request in the viewer dialog; true when it was shown (closing help needs nothing).
bool ShowHelpInViewer(const HelpRequest& request);

}  // namespace vh::definecore
