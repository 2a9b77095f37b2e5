/*
 * Builds a HelpRequest for each call for help and hands it to the one installed viewer, or prints
 * it to standard output when none is installed. The public calls pass through Run, which fills in
 * the page path, whether page and folder exist, and the topic name. They differ in command and
 * context and in the message shown when the viewer answers false.
 */
#include "framework/app/help.h"

#include <filesystem>
#include <iostream>

#include "framework/app/app_windows.h"
#include "framework/core/messages.h"
#include "framework/product/product_traits.h"
#include "platform/base/paths.h"
#include "platform/ui/dialog.h"

namespace vh::framework {

namespace {

// Made on first use, so a viewer can be installed even while other globals are still being
// initialised.
HelpViewer& Viewer() {
    static HelpViewer viewer;
    return viewer;
}

// Answers true for every command, so without a viewer no error message follows; quitting prints
// nothing.
bool PrintRequest(const HelpRequest& request) {
    switch (request.command) {
        case kHelpQuit:
            break;
        case kHelpFinder:
            std::cout << "help: contents" << std::endl;
            break;
        default:
            std::cout << "help: context " << request.context << std::endl;
            break;
    }
    return true;
}

// A title as it shows: "&&" is one "&", any other "&" only marks the next character.
std::string WithoutMnemonics(const std::string& title) {
    std::string shown;
    for (std::size_t i = 0; i < title.size(); ++i) {
        // "Save && E&xit" becomes "Save & Exit"; a single "&" at the very end has nothing to mark
        // and is kept.
        if (title[i] == '&' && i + 1 < title.size()) ++i;
        shown += title[i];
    }
    return shown;
}

bool Run(int command, int context, const std::string& topic) {
    HelpRequest request;
    request.command = command;
    request.context = context;
    // A quit request keeps its empty page and false flags, so closing help looks up no files.
    if (command != kHelpQuit) {
        request.page = HelpPagePath(command, context);
        // With an error code the lookups answer false for an unreachable path instead of throwing.
        std::error_code error;
        request.pageInstalled = std::filesystem::is_regular_file(request.page, error);
        request.helpInstalled = std::filesystem::is_directory(GetHelpFilePath(), error);
        // An open dialog's title takes precedence over the topic the caller passed.
        if (const vh::Dialog* dialog = vh::TopmostDialog())
            request.topic = WithoutMnemonics(dialog->Text());
        else
            request.topic = topic;
    }
    return Viewer() ? Viewer()(request) : PrintRequest(request);
}

}  // namespace

void SetHelpViewer(HelpViewer viewer) {
    Viewer() = std::move(viewer);
}

bool HasHelpViewer() {
    return static_cast<bool>(Viewer());
}

std::string GetHelpFilePath() {
    return vh::ExecutableFolder() + "../share/varnholt/help/" + ActiveProductTraits().HelpFolderName() + "/";
}

std::string HelpPagePath(int command, int context) {
    // The contents page ignores the context; context 40001, for example, gives "40001.html".
    if (command == kHelpFinder) return GetHelpFilePath() + "contents.html";
    return GetHelpFilePath() + std::to_string(context) + ".html";
}

int ShowHelpContext(int context, const std::string& topic) {
    if (Run(kHelpContext, context, topic)) return 1;
    ShowResourceMessage(MessageOwner(), kMsgCannotOpenHelp);
    return 0;
}

void ShowHelpContents(const std::string& topic) {
    if (!Run(kHelpFinder, 0, topic)) ShowResourceMessage(MessageOwner(), kMsgCannotOpenHelp);
}

void ShowUsingHelp() {
    ShowHelpContext(kUsingHelpContext);
}

void CloseHelp() {
    if (!Run(kHelpQuit, 0, {})) ShowResourceMessage(MessageOwner(), kMsgCannotCloseHelp);
}

void ShowHelpForCommand(int helpId) {
    ShowHelpContext(ActiveProductTraits().GetDialogHelpContext(helpId));
}

int GetTrackingHelpContext(int id, bool menuHighlighted) {
    const ProductTraits& product = ActiveProductTraits();
    return menuHighlighted ? product.GetCommandHelpContext(id) : product.GetToolBarHelpContext(id);
}

}  // namespace vh::framework
