/*
 * Builds the ItemPlaces that the item loader searches and the command runner takes its opener
 * from.
 */
#include "setup/launcher/item_places.h"

#include "platform/base/companion.h"
#include "platform/base/paths.h"

namespace vh::setup {

std::string DocumentsFolderOf(const std::string& launcherFolder) {
    if (launcherFolder.size() < 2 || launcherFolder.back() != '/') return {};
    // The trailing '/' is cut first so that FolderPart yields the parent: "/opt/suite/bin/" leads
    // to "/opt/suite/", to which the documents folder is appended.
    const std::string_view parent =
        FolderPart(std::string_view(launcherFolder).substr(0, launcherFolder.size() - 1));
    if (parent.empty()) return {};
    return std::string(parent) + kDocumentsFolder;
}

ItemPlaces SuitePlaces() {
    ItemPlaces places;
    places.findProgram = [](std::string_view program) { return CompanionPath(program); };
    places.documentsFolder = DocumentsFolderOf(ExecutableFolder());
    places.opener = CompanionPath("xdg-open");
    return places;
}

}  // namespace vh::setup
