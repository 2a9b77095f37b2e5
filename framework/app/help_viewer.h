#pragma once
// The simple help viewer of a program with a display: a dialog that shows the topic's page as text, or
// says by name what help was asked on when no page is installed.
#include <string>

#include "framework/app/help.h"

namespace vh::framework {

constexpr int kHelpViewerDialog = 3990;
constexpr int kHelpViewerText = 3991;
constexpr int kMsgNoHelpPage = 3990;        // "No help page is installed for \"%s\"."
constexpr int kMsgNoHelpContents = 3996;    // "No help contents are installed."
constexpr int kMsgNoHelpForThis = 3981;     // "No help page is installed for this topic."
constexpr int kMsgHelpNotInstalled = 3982;  // "Help is not installed."

// The text the viewer shows for the request: the page without its markup, or the no-page message.
std::string HelpPageText(const HelpRequest& request);

// Shows the request in the viewer dialog; true when it was shown (closing help needs nothing).
bool ShowHelpInViewer(const HelpRequest& request);

}  // namespace vh::framework
