#pragma once
// The launcher's items as its string table lists them: a label, the description shown while the pointer
// is over it, and what choosing it does. Item n of the table is made of the strings kItemLabelBase + n,
// kItemDescriptionBase + n and kItemCommandBase + n; only the items whose program or document is there
// are offered, so that a program appears once it is built or installed.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gdi/geometry.h"

namespace vh::setup {

constexpr int kItemLabelBase = 100;
constexpr int kItemDescriptionBase = 200;
constexpr int kItemCommandBase = 300;
constexpr int kMaxItems = 99;

enum class ItemAction {
    StartProgram,  // a program of the suite, started without arguments
    OpenDocument,  // a guide, opened by the desktop's opener
    Exit,          // closes the launcher
};

struct LauncherItem {
    std::string label;
    std::string description;
    ItemAction action = ItemAction::Exit;
    std::string
        target;        // the program's file name ("wendal1"), or the document's path in the documents folder
    std::string path;  // where the program or document was found; empty for Exit
    // Placed by the layout, in client pixels.
    Point position;  // where the label is drawn
    Size extent;     // the label's, in the item font
    Rect hit;        // the label with its margin; the pointer over it, edges included, is over the item
};

// An item's command string: "program <file name>", "document <path in the documents folder>" or "exit".
// False for anything else: a program that is not a plain file name, a document path that is absolute or
// climbs out of the folder.
bool ParseItemCommand(std::string_view command, ItemAction& action, std::string& target);

// Where the items' programs and documents are looked for.
struct ItemPlaces {
    // The program's executable, empty when there is none.
    std::function<std::string(std::string_view program)> findProgram;
    std::string documentsFolder;  // with its trailing '/'
    std::string opener;           // the desktop's opener; without one no document is offered
};

// The items of the active string table that can be chosen here, in the table's order. An item whose
// command cannot be read is a fault of the table: it is left out, and standard error says so.
std::vector<LauncherItem> LoadLauncherItems(const ItemPlaces& places);

}  // namespace vh::setup
