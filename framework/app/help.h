#pragma once
// Help: the product's pages are installed in <install>/share/varnholt/help/<product>/, one page per
// topic ("<context>.html", the contents "contents.html"). A viewer shows them; the display backend
// installs its own, and without one the request is written to standard output.
#include <functional>
#include <string>

namespace vh::framework {

constexpr int kHelpContext = 1;  // show one topic
constexpr int kHelpQuit = 2;     // the program no longer needs help
constexpr int kHelpFinder = 11;  // the contents

constexpr int kUsingHelpContext = 40001;
constexpr int kMsgCannotOpenHelp = 3024;
constexpr int kMsgCannotCloseHelp = 3025;

struct HelpRequest {
    int command = kHelpContext;
    int context = 0;
    std::string page;  // full path of the page asked for; empty for kHelpQuit
    bool pageInstalled = false;
    bool helpInstalled = false;  // the product's help folder exists
    std::string
        topic;  // what help was asked on: the open dialog's title, else the command's name, else empty
};

// Answers true when the request was carried out.
using HelpViewer = std::function<bool(const HelpRequest&)>;
void SetHelpViewer(HelpViewer viewer);
bool HasHelpViewer();

// The folder of the running product's pages, with its trailing '/': beside the executable's folder,
// in share/varnholt/help/<product>/.
std::string GetHelpFilePath();
std::string HelpPagePath(int command, int context);

// `topic` names what help is asked on when no dialog is open: the command as its menu names it.
int ShowHelpContext(int context, const std::string& topic = {});
void ShowHelpContents(const std::string& topic = {});
void ShowUsingHelp();
void CloseHelp();
// The topic of a dialog's help id (F1 in a dialog, the caption's help button).
void ShowHelpForCommand(int helpId);

// The topic for F1: the command's while a menu item is highlighted, else the tool-bar table's.
int GetTrackingHelpContext(int id, bool menuHighlighted);

}  // namespace vh::framework
