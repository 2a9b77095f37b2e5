#pragma once
// The interface resources of a program: dialog templates, menus, accelerators, tool bars and status
// bars, read from the plain text files in resources/<program>/ (dialogs.txt, menus.txt, bars.txt) over
// those of the shared sets it extends. The
// syntax is described in docs/headless.md next to the script that drives them.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/ui/window.h"

namespace vh {

struct ControlTemplate {
    WindowKind kind = WindowKind::Static;
    int id = -1;
    std::string caption;  // for a tab control, the page captions separated by '|'
    unsigned style = 0;   // ControlStyle bits
    int page = -1;
    int rows = 0;   // 0: the kind's default height in text lines
    int width = 0;  // 0: sized from the caption, in characters
    int line = 0;   // line of the resource file, for messages
};

struct DialogTemplate {
    int id = 0;
    std::string caption;
    std::vector<ControlTemplate> controls;
    int line = 0;
};

struct MenuItem {
    enum Kind { Command, Separator, Popup } kind = Command;
    int command = 0;
    std::string text;
    std::vector<MenuItem> items;  // of a popup
};

struct MenuResource {
    int id = 0;
    std::vector<MenuItem> items;  // the menu bar's popups
};

enum AcceleratorModifier : unsigned { kModCtrl = 1, kModShift = 2, kModAlt = 4 };

struct Accelerator {
    unsigned key = 0;  // virtual key: 'A'..'Z', '0'..'9', VK_F1.., VK_INSERT, ...
    unsigned modifiers = 0;
    int command = 0;
};

struct AcceleratorTable {
    int id = 0;
    std::vector<Accelerator> entries;
};

// A field inside a tool bar (the zoom percentage, a spacing): a control like a dialog's, addressed by its
// id among the window's controls, standing after the first `place` entries of the buttons.
struct ToolBarControl {
    ControlTemplate control;
    size_t place = 0;
};

struct ToolBarResource {
    int id = 0;
    std::string caption;
    std::vector<int> buttons;        // command ids, 0 a separator
    std::vector<std::string> icons;  // the image of each button, by name; empty for a separator
    std::vector<ToolBarControl> controls;
};

struct StatusPane {
    int id = 0;
    std::string sizeText;  // the pane is as wide as this text; empty: the id's string
    int width = 0;         // characters, when given instead of a text
    int pixels = 0;        // an exact width in pixels, when given instead
};

struct StatusBarResource {
    int id = 0;
    std::vector<StatusPane> panes;
};

// A cursor resource: the image that draws it (its hot spot is part of the image).
struct CursorResource {
    int id = 0;
    std::string image;
};

struct UiResources {
    std::map<int, DialogTemplate> dialogs;
    std::map<int, MenuResource> menus;
    std::map<int, AcceleratorTable> accelerators;
    std::map<int, ToolBarResource> toolBars;
    std::map<int, StatusBarResource> statusBars;
    std::map<int, CursorResource> cursors;
    std::string programIcon;  // the picture of the program's windows and About box
    // Pictures (icons, button images, cursors) as SVG texts by lower-case name, from resources/icons/.
    std::map<std::string, std::string> images;
};

// Adds the blocks of one resource text to resources. On a fault returns false and error holds
// "<name>: line <n>: <what>"; blocks read before the fault stay.
bool ParseUiResources(const std::string& text, const std::string& name, UiResources& resources,
                      std::string& error);

// A program's resources may extend shared sets: folders beside its own (resources/shared/framework) named
// one per line in its extends.txt, most general first. An entry of the program's own files replaces the
// entry of the same id of a set, and a later set's entry an earlier set's; within one set (one folder) an
// id twice is a fault.

// Reads dialogs.txt, menus.txt, bars.txt and pictures.txt (those that exist) of the shared sets the folder
// extends and of the folder itself, and the pictures of the icons folder beside it, and makes them the
// program's resources. False with the message of the first fault.
bool LoadUiResourcesFromFolder(const std::string& folder, std::string& error);
// Makes already parsed resources the program's (the program's main does this with the compiled-in texts).
void SetUiResources(UiResources resources);
// Parses compiled-in texts (name, text pairs) and makes them the program's; false with the first fault.
// A text named "icons/<name>.svg" is the picture <name>. A text named "<set>/<file>" belongs to that
// shared set, one named "<file>" to the program; each set's texts follow one another, sets in the order
// they extend each other and the program's own last.
struct UiResourceText {
    const char* name;
    const char* text;
};
bool SetUiResourceTexts(const UiResourceText* texts, int count, std::string& error);
const UiResources& ActiveUiResources();
const DialogTemplate* FindDialogTemplate(int id);
// The text of the menu item of a command as the menu shows it, without its mnemonic marks and its
// shortcut; empty when no menu has the command.
std::string MenuCommandText(int command);
// The SVG text of a picture, by its name in any case ("WENDAL2_RUNNING" is wendal2_running.svg); null
// when the program has none of that name.
const std::string* FindImage(const std::string& name);
// The picture of the program's windows; null when it names none.
const std::string* FindProgramIcon();
// The picture of a program cursor's id; null when the id is no cursor resource.
const std::string* FindCursorImage(int cursorId);

// Layout of a dialog template in pixels for characters of the given size: the control rectangles
// (template order, client coordinates) and the client size.
struct DialogLayout {
    std::vector<Rect> controls;
    Size client;
};
// naturalWidth, when given, tells the pixels a control needs for its caption; a control is never
// narrower than that.
using NaturalWidthFunction = std::function<int(const ControlTemplate& control)>;
DialogLayout LayoutDialog(const DialogTemplate& dialog, int charWidth, int lineHeight,
                          const NaturalWidthFunction& naturalWidth = nullptr);

}  // namespace vh
