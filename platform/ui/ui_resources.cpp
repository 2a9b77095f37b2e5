/*
 * Reads dialogs, menus, accelerators, tool bars, status bars, cursors and pictures from plain
 * texts, keeps them as one active set and answers lookups in it. The folder loader gathers named
 * texts and passes them to SetUiResourceTexts, which parses the texts of each set into a layer,
 * lays the layers over one another and makes the result active only when every text was read. The
 * lookups return pointers into the active set, so these must not be kept once another set is
 * installed. LayoutDialog does not use that state: it turns a template into control rectangles and
 * a client size from character measures.
 */
#include "platform/ui/ui_resources.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

#include "platform/ui/control.h"
#include "platform/ui/resource_lexer.h"

namespace vh {

namespace {

// Ids and commands share this upper limit, the largest 16-bit value; the lower limit is chosen by
// the caller of Id.
constexpr int kMaxId = 65535;

// Pairs a word of the resource text with a control kind. ControlLine compares the word exactly, so
// it is case-sensitive.
struct KindName {
    const char* name;
    WindowKind kind;
};
constexpr KindName kKinds[] = {
    {"static", WindowKind::Static},  {"edit", WindowKind::Edit},         {"button", WindowKind::Button},
    {"check", WindowKind::CheckBox}, {"radio", WindowKind::RadioButton}, {"group", WindowKind::GroupBox},
    {"list", WindowKind::ListBox},   {"combo", WindowKind::ComboBox},    {"scrollbar", WindowKind::ScrollBar},
    {"spin", WindowKind::Spin},      {"tab", WindowKind::Tab},
};

struct StyleName {
    const char* name;
    unsigned style;
};
// A control may name several of these words, since ControlOption ors their bits into its style.
// The parser accepts a new style word once it has a row here.
constexpr StyleName kStyles[] = {
    {"default", kStyleDefault},
    {"group", kStyleGroup},
    {"sorted", kStyleSorted},
    {"multi", kStyleMulti},
    {"tabstops", kStyleTabStops},
    {"ownerdraw", kStyleOwnerDraw},
    {"dropdown", kStyleDropDown},
    {"droplist", kStyleDropList},
    {"readonly", kStyleReadOnly},
    {"multiline", kStyleMultiLine},
    {"vertical", kStyleVertical},
    {"disabled", kStyleDisabled},
    {"hidden", kStyleHidden},
    {"noauto", kStyleNoAuto},
    {"inline", kStyleInline},
    {"icon", kStyleIcon},
    {"checks", kStyleChecks},
    {"fixedpitch", kStyleFixedPitch},
    {"horizontalonly", kStyleHorizontalOnly},
    {"over", kStyleOver},
};

struct KeyName {
    const char* name;
    unsigned key;
};
// Letters, digits and function keys do not belong here, because ParseKey handles them before it
// searches this table.
constexpr KeyName kKeys[] = {
    {"Insert", VK_INSERT}, {"Delete", VK_DELETE}, {"Escape", VK_ESCAPE}, {"Enter", VK_RETURN},
    {"Tab", VK_TAB},       {"Back", VK_BACK},     {"Left", VK_LEFT},     {"Right", VK_RIGHT},
    {"Up", VK_UP},         {"Down", VK_DOWN},
};

// Strips modifiers from the front one at a time, adding each to acc, and then looks up what
// remains as the key. "Ctrl+Shift+F5" yields Ctrl, then Shift, and leaves "F5", which becomes
// VK_F1 + 4. On failure acc may already hold modifiers, so the caller must drop it.
bool ParseKey(const std::string& keyName, Accelerator& acc) {
    std::string rest = keyName;
    for (;;) {
        size_t plus = rest.find('+');
        // A plus sign at the very start ends the loop rather than giving an empty modifier; the
        // rest then has to match a key as it stands.
        if (plus == std::string::npos || plus == 0) break;
        std::string mod = rest.substr(0, plus);
        if (mod == "Ctrl") {
            acc.modifiers |= kModCtrl;
        } else if (mod == "Shift") {
            acc.modifiers |= kModShift;
        } else if (mod == "Alt") {
            acc.modifiers |= kModAlt;
        } else {
            return false;
        }
        rest = rest.substr(plus + 1);
    }
    // The virtual-key codes of letters and digits equal their upper-case ASCII codes, so the
    // character itself serves as the key. A lower-case letter is not accepted.
    if (rest.size() == 1 && ((rest[0] >= 'A' && rest[0] <= 'Z') || (rest[0] >= '0' && rest[0] <= '9'))) {
        acc.key = static_cast<unsigned char>(rest[0]);
        return true;
    }
    int f = 0;
    // A lone "F" was already taken as a letter above. The bound of 12 lets "F13" fall through to
    // the table, where it finds no match.
    if (rest.size() >= 2 && rest[0] == 'F' && ParseBoundedInt(rest.substr(1), 1, 12, f)) {
        acc.key = VK_F1 + static_cast<unsigned>(f - 1);
        return true;
    }
    for (const KeyName& k : kKeys) {
        if (rest == k.name) {
            acc.key = k.key;
            return true;
        }
    }
    return false;
}

// A state machine fed line by line: block_ says which block is open, and its content is built up
// in the matching member until "end" moves it to out_. One object reads one text, since line
// number and block are not reset. Blocks finished before a fault stay in out_, so a caller that
// must not see half a text parses into a set of its own and drops it on failure.
class Parser {
  public:
    Parser(const std::string& name, UiResources& out) : name_(name), out_(out) {}

    // The first fault ends the reading. The methods below only put the reason in why; the name of
    // the text and the line number are added here, in one place.
    bool Run(const std::string& text, std::string& error) {
        std::istringstream in(text);
        std::string line;
        while (std::getline(in, line)) {
            ++lineNo_;
            std::string why;
            if (!SplitResourceLine(line, tokens_, why) || !Line(why)) {
                error = name_ + ": line " + std::to_string(lineNo_) + ": " + why;
                return false;
            }
        }
        // Here lineNo_ is the last line read, so a missing "end" is reported at the end of the
        // text and not where the block began.
        if (block_ != Block::None) {
            error = name_ + ": line " + std::to_string(lineNo_) + ": block without end";
            return false;
        }
        return true;
    }

  private:
    enum class Block { None, Dialog, Menu, Accelerators, ToolBar, StatusBar };

    // Passes the line to the handler of the open block. A line without tokens is accepted in any
    // state. Since the first token must exist and be unquoted, the handlers can read tokens_[0]
    // without checks of their own.
    bool Line(std::string& why) {
        if (tokens_.empty()) return true;
        const ResourceToken& head = tokens_[0];
        if (head.quoted) return Fail(why, "a line starts with a word");
        switch (block_) {
            case Block::None:
                return Open(why);
            case Block::Dialog:
                return DialogLine(why);
            case Block::Menu:
                return MenuLine(why);
            case Block::Accelerators:
                return AcceleratorLine(why);
            case Block::ToolBar:
                return ToolBarLine(why);
            case Block::StatusBar:
                return StatusLine(why);
        }
        return false;
    }

    // Returns false in every case, so that a handler can set the reason and leave in one
    // statement.
    static bool Fail(std::string& why, const std::string& text) {
        why = text;
        return false;
    }

    // Reads an unquoted number from tokens_[index]. Callers pass a minimum of 0 for blocks and
    // panes, 1 for commands and -1 for controls, where -1 is the id that may occur more than once.
    // An index past the end is a fault like a bad number, so callers need not count the tokens
    // first.
    bool Id(size_t index, int minimum, int& value, std::string& why) {
        if (index >= tokens_.size() || tokens_[index].quoted ||
            !ParseBoundedInt(tokens_[index].text, minimum, kMaxId, value)) {
            return Fail(
                why, "expected a number from " + std::to_string(minimum) + " to " + std::to_string(kMaxId));
        }
        return true;
    }

    // A missing text and an unquoted word are the same fault; an empty text in quotes passes.
    bool Caption(size_t index, std::string& text, std::string& why) {
        if (index >= tokens_.size() || !tokens_[index].quoted) return Fail(why, "expected a quoted text");
        text = tokens_[index].text;
        return true;
    }

    // Starts a block, or stores a one-line resource whole and leaves block_ as it is. The
    // duplicate checks look in out_, which also holds what earlier texts parsed into the same
    // object gave, so an id must be unique across those texts and not just within one.
    bool Open(std::string& why) {
        const std::string& word = tokens_[0].text;
        if (word == "icon") {
            // One line: icon <image name>, the program's own picture.
            if (tokens_.size() != 2) return Fail(why, "expected: icon <image name>");
            // This line has no id, so it is handled before one is read. A later icon line replaces
            // an earlier one.
            out_.programIcon = tokens_[1].text;
            return true;
        }
        int id = 0;
        if (!Id(1, 0, id, why)) return false;
        if (word == "dialog") {
            // The previous dialog was moved out of this member, so it is made anew before the next
            // one is filled.
            dialog_ = DialogTemplate{};
            dialog_.id = id;
            dialog_.line = lineNo_;
            if (!Caption(2, dialog_.caption, why)) return false;
            if (out_.dialogs.count(id)) return Fail(why, "dialog " + std::to_string(id) + " defined twice");
            block_ = Block::Dialog;
        } else if (word == "menu") {
            if (out_.menus.count(id)) return Fail(why, "menu " + std::to_string(id) + " defined twice");
            menu_ = MenuResource{};
            menu_.id = id;
            // The stack points into the items of menu_, so it must be emptied when menu_ is
            // replaced.
            popups_.clear();
            block_ = Block::Menu;
        } else if (word == "accelerators") {
            if (out_.accelerators.count(id))
                return Fail(why, "accelerators " + std::to_string(id) + " defined twice");
            accel_ = AcceleratorTable{};
            accel_.id = id;
            block_ = Block::Accelerators;
        } else if (word == "toolbar") {
            if (out_.toolBars.count(id)) return Fail(why, "toolbar " + std::to_string(id) + " defined twice");
            toolBar_ = ToolBarResource{};
            toolBar_.id = id;
            if (!Caption(2, toolBar_.caption, why)) return false;
            block_ = Block::ToolBar;
        } else if (word == "statusbar") {
            if (out_.statusBars.count(id))
                return Fail(why, "statusbar " + std::to_string(id) + " defined twice");
            statusBar_ = StatusBarResource{};
            statusBar_.id = id;
            block_ = Block::StatusBar;
        } else if (word == "cursor") {
            // One line: cursor <id> <image name>.
            if (tokens_.size() != 3) return Fail(why, "expected: cursor <id> <image name>");
            if (out_.cursors.count(id)) return Fail(why, "cursor " + std::to_string(id) + " defined twice");
            out_.cursors[id] = CursorResource{id, tokens_[2].text};
        } else {
            return Fail(why, "unknown block '" + word + "'");
        }
        return true;
    }

    bool DialogLine(std::string& why) {
        const std::string& word = tokens_[0].text;
        if (word == "end") return EndDialogBlock(why);
        ControlTemplate c;
        if (!ControlLine(0, c, why)) return false;
        // Only ids other than -1 have to be unique in the dialog.
        if (c.id != -1) {
            for (const ControlTemplate& other : dialog_.controls) {
                if (other.id == c.id) return Fail(why, "control " + std::to_string(c.id) + " defined twice");
            }
        }
        dialog_.controls.push_back(std::move(c));
        return true;
    }

    // "<kind> <id> ["<caption>"] [options]" from token first on.
    bool ControlLine(size_t first, ControlTemplate& c, std::string& why) {
        // DialogLine starts at token 0, ToolBarControlLine at token 1, after the word "control". A
        // line that stops there gives an empty word, which fails as an unknown kind.
        const std::string& word = first < tokens_.size() ? tokens_[first].text : std::string();
        auto kind = std::find_if(std::begin(kKinds), std::end(kKinds),
                                 [&](const KindName& k) { return word == k.name; });
        if (kind == std::end(kKinds)) return Fail(why, "unknown control kind '" + word + "'");
        c.kind = kind->kind;
        c.line = lineNo_;
        if (!Id(first + 1, -1, c.id, why)) return false;
        size_t i = first + 2;
        // The caption is optional and recognised by its quotes alone. Whatever follows must be an
        // option, so a second quoted text is refused by ControlOption.
        if (i < tokens_.size() && tokens_[i].quoted) c.caption = tokens_[i++].text;
        for (; i < tokens_.size(); ++i) {
            if (!ControlOption(tokens_[i], c, why)) return false;
        }
        // A combo box that names neither drop style becomes a drop list, so at least one of the
        // two is set on every combo box that is parsed.
        if (c.kind == WindowKind::ComboBox && !(c.style & (kStyleDropDown | kStyleDropList)))
            c.style |= kStyleDropList;
        return true;
    }

    bool ControlOption(const ResourceToken& token, ControlTemplate& c, std::string& why) {
        if (token.quoted) return Fail(why, "a second text on one control");
        const std::string& t = token.text;
        size_t eq = t.find('=');
        if (eq != std::string::npos) {
            std::string key = t.substr(0, eq);
            std::string value = t.substr(eq + 1);
            // A number out of range fails its test and falls through to the message below, just as
            // an unknown key does: "rows=60" is taken, "rows=61" is a bad option.
            if (key == "rows" && ParseBoundedInt(value, 1, 60, c.rows)) return true;
            if (key == "width" && ParseBoundedInt(value, 1, 200, c.width)) return true;
            if (key == "page" && ParseBoundedInt(value, 0, 31, c.page)) return true;
            return Fail(why, "bad option '" + t + "'");
        }
        for (const StyleName& s : kStyles) {
            if (t == s.name) {
                c.style |= s.style;
                return true;
            }
        }
        return Fail(why, "unknown style '" + t + "'");
    }

    // Makes the checks that need all the controls, then stores the dialog. A control may name its
    // page before the tab control has been read, so the page cannot be checked line by line.
    bool EndDialogBlock(std::string& why) {
        const ControlTemplate* tab = nullptr;
        for (const ControlTemplate& c : dialog_.controls) {
            if (c.kind == WindowKind::Tab) {
                if (tab) return Fail(why, "a dialog holds one tab control");
                tab = &c;
            }
        }
        for (const ControlTemplate& c : dialog_.controls) {
            if (c.page < 0) continue;
            // Tab captions are separated by '|', so "General|Colours|Keys" has two separators and
            // three pages, numbered 0 to 2. Without a tab control the count is 0, and any control
            // that names a page is refused.
            int pages =
                tab ? static_cast<int>(std::count(tab->caption.begin(), tab->caption.end(), '|')) + 1 : 0;
            if (c.page >= pages) {
                // Run puts lineNo_ into the message, so it is set back to the line of the control
                // at fault; otherwise the message would point at "end".
                lineNo_ = c.line;
                return Fail(why, "page " + std::to_string(c.page) + " does not exist");
            }
        }
        out_.dialogs[dialog_.id] = std::move(dialog_);
        block_ = Block::None;
        return true;
    }

    // The list that the next menu line adds to: that of the innermost open popup, or the menu's
    // own when none is open.
    std::vector<MenuItem>& CurrentItems() { return popups_.empty() ? menu_.items : popups_.back()->items; }

    bool MenuLine(std::string& why) {
        const std::string& word = tokens_[0].text;
        if (word == "end") {
            // An "end" closes the innermost popup first; only one met with no popup open closes
            // the menu itself.
            if (popups_.empty()) {
                out_.menus[menu_.id] = std::move(menu_);
                block_ = Block::None;
            } else {
                popups_.pop_back();
            }
            return true;
        }
        MenuItem item;
        if (word == "popup") {
            item.kind = MenuItem::Popup;
            if (!Caption(1, item.text, why)) return false;
            CurrentItems().push_back(std::move(item));
            // The pointer stays valid while the popup is open: until its "end", new items go into
            // its own list, and the vector that holds the popup does not grow.
            popups_.push_back(&CurrentItems().back());
            return true;
        }
        if (word == "separator") {
            item.kind = MenuItem::Separator;
        } else if (word == "item") {
            if (!Id(1, 1, item.command, why) || !Caption(2, item.text, why)) return false;
        } else {
            return Fail(why, "unknown menu line '" + word + "'");
        }
        // The top level of a menu takes popups only. This is tested after the item's own fields,
        // so a fault in those is reported first.
        if (popups_.empty()) return Fail(why, "menu items belong in a popup");
        CurrentItems().push_back(std::move(item));
        return true;
    }

    bool AcceleratorLine(std::string& why) {
        // The first word of the other lines is the key itself and not a keyword, so "end" has to
        // be tested before ParseKey sees it.
        if (tokens_[0].text == "end") {
            out_.accelerators[accel_.id] = std::move(accel_);
            block_ = Block::None;
            return true;
        }
        Accelerator acc;
        if (!ParseKey(tokens_[0].text, acc)) return Fail(why, "unknown key '" + tokens_[0].text + "'");
        if (!Id(1, 1, acc.command, why)) return false;
        accel_.entries.push_back(acc);
        return true;
    }

    // Buttons and icons are filled in step, so one index serves both lists. A separator is stored
    // as command 0 with an empty icon name; it cannot be mistaken for a button, whose command is
    // at least 1.
    bool ToolBarLine(std::string& why) {
        const std::string& word = tokens_[0].text;
        int command = 0;
        if (word == "end") {
            out_.toolBars[toolBar_.id] = std::move(toolBar_);
            block_ = Block::None;
        } else if (word == "separator") {
            toolBar_.buttons.push_back(0);
            toolBar_.icons.emplace_back();
        } else if (word == "button" && Id(1, 1, command, why)) {
            toolBar_.buttons.push_back(command);
            toolBar_.icons.push_back(tokens_.size() > 2 ? tokens_[2].text : std::string());
        } else if (word == "control") {
            return ToolBarControlLine(why);
        } else {
            // A "button" line with a bad command number also ends up here, with why already set by
            // Id. That reason is kept rather than overwritten.
            return why.empty() ? Fail(why, "unknown tool-bar line '" + word + "'") : false;
        }
        return true;
    }

    // Fields only: a bar holds no lists, pages or buttons of its own beside its command buttons.
    bool ToolBarControlLine(std::string& why) {
        ToolBarControl field;
        // The number of entries before the field, separators included: after a button, a separator
        // and a button it is 3. This records where the field stands among the buttons, although it
        // is kept in a list of its own.
        field.place = toolBar_.buttons.size();
        ControlTemplate& c = field.control;
        if (!ControlLine(1, c, why)) return false;
        if (c.kind != WindowKind::Static && c.kind != WindowKind::Edit && c.kind != WindowKind::ComboBox &&
            c.kind != WindowKind::Spin) {
            return Fail(why, "a tool bar holds only static, edit, combo and spin controls");
        }
        // Ids are compared among the bar's fields, not with the commands of its buttons, and -1
        // may repeat.
        if (c.id != -1) {
            for (const ToolBarControl& other : toolBar_.controls) {
                if (other.control.id == c.id)
                    return Fail(why, "control " + std::to_string(c.id) + " defined twice");
            }
        }
        toolBar_.controls.push_back(std::move(field));
        return true;
    }

    bool StatusLine(std::string& why) {
        const std::string& word = tokens_[0].text;
        if (word == "end") {
            out_.statusBars[statusBar_.id] = std::move(statusBar_);
            block_ = Block::None;
            return true;
        }
        if (word != "pane") return Fail(why, "unknown status-bar line '" + word + "'");
        StatusPane pane;
        if (!Id(1, 0, pane.id, why)) return false;
        // Options may come in any order, and a later one replaces an earlier one of its sort. A
        // "width=" out of range fails its own test, then lacks the "pixels=" prefix, and so
        // reaches the message.
        for (size_t i = 2; i < tokens_.size(); ++i) {
            const ResourceToken& t = tokens_[i];
            if (t.quoted) {
                pane.sizeText = t.text;
            } else if (t.text.rfind("width=", 0) == 0 &&
                       ParseBoundedInt(t.text.substr(6), 1, 500, pane.width)) {
                continue;
            } else if (t.text.rfind("pixels=", 0) != 0 ||
                       !ParseBoundedInt(t.text.substr(7), 1, 4000, pane.pixels)) {
                return Fail(why, "bad option '" + t.text + "'");
            }
        }
        statusBar_.panes.push_back(std::move(pane));
        return true;
    }

    std::string name_;
    // Belongs to the caller and must outlive the parser.
    UiResources& out_;
    int lineNo_ = 0;
    std::vector<ResourceToken> tokens_;
    Block block_ = Block::None;
    DialogTemplate dialog_;
    MenuResource menu_;
    // The open popups, outermost first. These are pointers into the items of menu_, not copies.
    std::vector<MenuItem*> popups_;
    AcceleratorTable accel_;
    ToolBarResource toolBar_;
    StatusBarResource statusBar_;
};

std::string LowerCase(std::string text) {
    // tolower is defined only for EOF and the values of unsigned char, so a char that may be
    // negative, such as a byte of a UTF-8 sequence, is cast first.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The set a resource text belongs to: the folder part of its name ("shared/framework" of
// "shared/framework/dialogs.txt"), empty for the program's own files.
std::string SetOf(const std::string& name) {
    const size_t slash = name.rfind('/');
    return slash == std::string::npos ? std::string() : name.substr(0, slash);
}

template <typename Map>
void Override(Map& base, Map& own) {
    // Ids found only in base stay as they are. The entries are moved out, so own is fit only to be
    // discarded or assigned anew afterwards.
    for (auto& [id, entry] : own) base[id] = std::move(entry);
}

// Lays resources of a set over those of the sets below it: an entry of an id replaces the same id's
// entry whole.
void OverrideUiResources(UiResources& base, UiResources&& own) {
    Override(base.dialogs, own.dialogs);
    Override(base.menus, own.menus);
    Override(base.accelerators, own.accelerators);
    Override(base.toolBars, own.toolBars);
    Override(base.statusBars, own.statusBars);
    Override(base.cursors, own.cursors);
    Override(base.images, own.images);
    // An empty name means that this set chose no icon, and it must not wipe out the choice of a
    // set below.
    if (!own.programIcon.empty()) base.programIcon = std::move(own.programIcon);
}

// The picture a text named "icons/<name>.svg" holds, by lower-case name; empty for any other text.
std::string ImageNameOf(const std::string& name) {
    const std::string folder = "icons/", extension = ".svg";
    // The size test demands at least one character between folder and extension. "icons/Open.svg"
    // has 14 characters; less 6 for the folder and 4 for the extension that leaves 4, and the
    // result is "open".
    if (name.rfind(folder, 0) != 0 || name.size() <= folder.size() + extension.size() ||
        name.compare(name.size() - extension.size(), extension.size(), extension) != 0)
        return {};
    return LowerCase(name.substr(folder.size(), name.size() - folder.size() - extension.size()));
}

// The shared sets a program's resource folder extends, most general first: the lines of its extends.txt
// (folders beside the resources folder, '#' comment lines). False with a message for a name that is no
// plain relative folder.
bool ReadResourceSets(const std::filesystem::path& folder, std::vector<std::string>& sets,
                      std::string& error) {
    // The file is optional: if it cannot be opened, the loop does not run and there are no shared
    // sets. Binary mode may leave a carriage return at the end of a line, which is trimmed with
    // other trailing white space. Skipped lines are counted too, so a message gives the true line
    // of the file.
    std::ifstream in(folder / "extends.txt", std::ios::binary);
    std::string line;
    for (int number = 1; in && std::getline(in, line); ++number) {
        while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        // Dots, colons, backslashes and capitals are outside the accepted characters, so neither
        // "../x" nor "C:/x" passes. The slash tests that follow refuse empty folder parts.
        const bool plain = std::all_of(line.begin(), line.end(), [](char c) {
            return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '/';
        });
        if (!plain || line.front() == '/' || line.back() == '/' || line.find("//") != std::string::npos) {
            error = "extends.txt: line " + std::to_string(number) + ": not a resource set: " + line;
            return false;
        }
        sets.push_back(line);
    }
    return true;
}

UiResources& Active() {
    // Built on the first call and empty until SetUiResources fills it; the lookups below all read
    // this one object.
    static UiResources resources;
    return resources;
}

// Width of a caption in characters: '&' marks the mnemonic and takes no room.
int CaptionChars(const std::string& text) {
    int widest = 0;
    int current = 0;
    // Each line is counted apart and the widest one wins. In "&&" the first '&' is counted because
    // another follows it, and the second is not, so "A && B" gives 5 and "&File" gives 4.
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n') {
            widest = std::max(widest, current);
            current = 0;
        } else if (text[i] != '&' || (i + 1 < text.size() && text[i + 1] == '&')) {
            // Continuation bytes of UTF-8 take no extra cell.
            if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ++current;
        }
    }
    // The last line has no line break after it, so it is compared here.
    return std::max(widest, current);
}

// Gives a control's size in character widths and text lines, which LayoutDialog multiplies by its
// measures. Where the caption is drawn on the control the width grows with it; edits, lists and
// combos have fixed defaults. A button "OK" comes to 2 + 4 = 6 and is raised to the minimum of 10.
Size ControlCells(const ControlTemplate& c) {
    const int lines = 1 + static_cast<int>(std::count(c.caption.begin(), c.caption.end(), '\n'));
    const int chars = CaptionChars(c.caption);
    Size cells{chars, 1};
    switch (c.kind) {
        case WindowKind::Static:
            cells = Size{std::max(chars, 1), lines};
            break;
        case WindowKind::Edit:
            cells = Size{14, (c.style & kStyleMultiLine) ? 3 : 1};
            break;
        case WindowKind::Button:
            cells = Size{std::max(chars + 4, 10), 1};
            break;
        case WindowKind::CheckBox:
        case WindowKind::RadioButton:
            cells = Size{chars + 4, 1};
            break;
        case WindowKind::GroupBox:
            cells = Size{std::max(chars, 1), 1};
            break;
        case WindowKind::ListBox:
            cells = Size{26, 6};
            break;
        case WindowKind::ComboBox:
            cells = Size{18, 1};
            break;
        case WindowKind::ScrollBar:
            cells = (c.style & kStyleVertical) ? Size{2, 4} : Size{16, 1};
            break;
        case WindowKind::Spin:
            cells = Size{3, 1};
            break;
        case WindowKind::Tab:
            cells = Size{std::max(chars + 6, 30), 1};
            break;
        default:
            break;
    }
    // A width or row count from the template wins over the default of its kind. The two are tested
    // apart, so a template may set just one of them.
    if (c.width > 0) cells.cx = c.width;
    if (c.rows > 0) cells.cy = c.rows;
    return cells;
}

}  // namespace

bool ParseUiResources(const std::string& text, const std::string& name, UiResources& resources,
                      std::string& error) {
    // A new parser for each text keeps a block from running on from one text into the next.
    return Parser(name, resources).Run(text, error);
}

// Gathers the texts of the shared sets and of the program's own folder, then the pictures, and
// hands them on as one list. The order gives the precedence, since a later set overrides an
// earlier one. A text file that cannot be opened is skipped, so a set may hold just some of the
// four.
bool LoadUiResourcesFromFolder(const std::string& folder, std::string& error) {
    const std::filesystem::path own(folder);
    // The suite's pictures and the shared sets lie beside the programs' folders.
    const std::filesystem::path top = own.parent_path();
    std::vector<std::string> sets;
    if (!ReadResourceSets(own, sets, error)) return false;
    // The empty name stands for the program's own folder. Being last, it lies over all the shared
    // sets.
    sets.emplace_back();
    std::vector<std::pair<std::string, std::string>> texts;
    for (const std::string& set : sets) {
        for (const char* file : {"dialogs.txt", "menus.txt", "bars.txt", "pictures.txt"}) {
            const std::filesystem::path path = set.empty() ? own / file : top / set / file;
            std::ifstream in(path, std::ios::binary);
            if (!in) continue;
            std::ostringstream text;
            text << in.rdbuf();
            // The set's folder goes in front of the file name, because SetUiResourceTexts learns
            // from the name which set a text belongs to.
            texts.emplace_back(set.empty() ? std::string(file) : set + "/" + file, text.str());
        }
    }
    // With an error code, a missing icons folder gives an empty range instead of an exception.
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(top / "icons", ignored)) {
        if (entry.path().extension() != ".svg") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        texts.emplace_back("icons/" + entry.path().filename().string(), text.str());
    }
    std::vector<UiResourceText> list;
    // The list borrows the characters held in texts, so it is built only when texts has stopped
    // growing, and texts must live until the call below returns.
    for (const auto& [name, text] : texts) list.push_back({name.c_str(), text.c_str()});
    return SetUiResourceTexts(list.data(), static_cast<int>(list.size()), error);
}

void SetUiResources(UiResources resources) {
    // Replaces the whole set: nothing of the previous one is kept, and pointers the lookups gave
    // out before must not be used afterwards.
    Active() = std::move(resources);
}

bool SetUiResourceTexts(const UiResourceText* texts, int count, std::string& error) {
    // The texts of one set are read together, so that an id twice in a set is a fault; each set then
    // lies over the sets before it.
    UiResources resources;
    // Holds the set being read, with layerSet as its name. inLayer is needed to tell the first
    // text apart, because an empty set name is a real one.
    UiResources layer;
    std::string layerSet;
    bool inLayer = false;
    // The sets already laid down. One that came back later would cover the sets that followed it,
    // so it is refused.
    std::vector<std::string> done;
    for (int i = 0; i < count; ++i) {
        const std::string name = texts[i].name;
        // Pictures go straight into the result and take no part in the layering, so they may stand
        // between the texts of a set without ending it. A later picture of the same name replaces
        // the earlier.
        if (const std::string image = ImageNameOf(name); !image.empty()) {
            resources.images[image] = texts[i].text;
            continue;
        }
        // A change of set closes the layer. For "a/menus.txt", "a/bars.txt" and "menus.txt" the
        // third text has an empty set name, so the layer of "a" is laid down and a new one begun.
        // On the first text the layer is still empty, and laying it down changes nothing.
        if (!inLayer || SetOf(name) != layerSet) {
            if (inLayer) done.push_back(layerSet);
            if (std::find(done.begin(), done.end(), SetOf(name)) != done.end()) {
                error = name + ": the texts of one set must follow one another";
                return false;
            }
            OverrideUiResources(resources, std::move(layer));
            layer = UiResources{};
            layerSet = SetOf(name);
            inLayer = true;
        }
        if (!ParseUiResources(texts[i].text, name, layer, error)) return false;
    }
    // No further text follows the last set to close its layer, so that is done here. Only after
    // this are the active resources replaced; a fault in any text returns earlier and leaves them
    // as they were.
    OverrideUiResources(resources, std::move(layer));
    SetUiResources(std::move(resources));
    return true;
}

const UiResources& ActiveUiResources() {
    return Active();
}

const DialogTemplate* FindDialogTemplate(int id) {
    auto it = Active().dialogs.find(id);
    return it == Active().dialogs.end() ? nullptr : &it->second;
}

namespace {

// Searches depth first in the order of the items, so of several items with the same command the
// first is found. The pointer leads into the given list.
const MenuItem* FindMenuCommand(const std::vector<MenuItem>& items, int command) {
    for (const MenuItem& item : items) {
        if (item.kind == MenuItem::Command && item.command == command) return &item;
        if (item.kind == MenuItem::Popup)
            if (const MenuItem* found = FindMenuCommand(item.items, command)) return found;
    }
    return nullptr;
}

}  // namespace

// Makes a plain name of the first matching item's text by dropping the mnemonic mark, everything
// from the tab on, and trailing dots and blanks: "&Open...\tCtrl+O" becomes "Open". A command that
// is in no menu gives an empty string.
std::string MenuCommandText(int command) {
    for (const auto& [id, menu] : Active().menus) {
        const MenuItem* item = FindMenuCommand(menu.items, command);
        if (!item) continue;
        std::string shown;
        const std::string& text = item->text;
        for (std::size_t i = 0; i < text.size() && text[i] != '\t'; ++i) {
            // A '&' at the very end has no character to mark and is kept.
            if (text[i] == '&' && i + 1 < text.size()) ++i;  // "&&" shows as one '&'
            shown += text[i];
        }
        while (!shown.empty() && (shown.back() == '.' || shown.back() == ' ')) shown.pop_back();
        return shown;
    }
    return {};
}

const std::string* FindImage(const std::string& name) {
    // ImageNameOf gives the stored names in lower case, so the search has to use lower case too.
    auto it = Active().images.find(LowerCase(name));
    return it == Active().images.end() ? nullptr : &it->second;
}

const std::string* FindProgramIcon() {
    // Null when no icon was named, and also when the name matches no picture.
    return Active().programIcon.empty() ? nullptr : FindImage(Active().programIcon);
}

const std::string* FindCursorImage(int cursorId) {
    auto it = Active().cursors.find(cursorId);
    // Null for an unknown cursor id, and also for a cursor whose image name matches no picture.
    return it == Active().cursors.end() ? nullptr : FindImage(it->second.image);
}

namespace {

// The room a title bar takes beside its caption: the window's icon and its buttons.
constexpr int kTitleBarAllowance = 96;

}  // namespace

// Arranges the controls in rows in template order and takes the client size from the furthest
// right and bottom edges. The rectangles have the same indexes as dialog.controls. With charWidth
// 8 and lineHeight 20 the margin is 12, the gap between controls 8 and the gap between rows 5.
DialogLayout LayoutDialog(const DialogTemplate& dialog, int charWidth, int lineHeight,
                          const NaturalWidthFunction& naturalWidth) {
    const int margin = charWidth + 4;
    const int gap = charWidth;
    const int rowGap = lineHeight / 4;
    DialogLayout layout;
    layout.controls.resize(dialog.controls.size());
    // Shared by all calls of place, so in the end it holds the right edge of the widest row in any
    // area or page.
    int right = 0;
    int y = margin;

    auto widthOf = [&](const ControlTemplate& c) {
        // One more character width is added as padding: a button "OK" of 10 cells is 88 wide at
        // charWidth 8. A measured width can widen the control but not narrow it.
        const int width = ControlCells(c).cx * charWidth + charWidth;
        return naturalWidth ? std::max(width, naturalWidth(c)) : width;
    };
    // A row that starts with a label and goes on with what it labels.
    auto labelled = [&](const std::vector<size_t>& row) {
        return row.size() >= 2 && dialog.controls[row[0]].kind == WindowKind::Static;
    };

    // Lays out the controls that pass the filter in rows from top; returns the bottom. In consecutive
    // labelled rows the labels take the width of the widest, so that what they label forms a column.
    auto place = [&](int top, auto&& accept) {
        std::vector<std::vector<size_t>> rows;
        for (size_t i = 0; i < dialog.controls.size(); ++i) {
            const ControlTemplate& c = dialog.controls[i];
            if (!accept(c, i)) continue;
            // The first accepted control starts a row even if it is inline, since its area or page
            // has no row yet that it could join.
            if (rows.empty() || !(c.style & (kStyleInline | kStyleOver))) rows.emplace_back();
            rows.back().push_back(i);
        }
        std::vector<int> labelWidth(rows.size(), 0);
        for (size_t r = 0; r < rows.size();) {
            // Finds the run of labelled rows from r up to end. A row without a label ends the run,
            // so the columns above and below it may differ. If row r itself has no label, end
            // stays at r and the loop has to step on by one.
            size_t end = r;
            int widest = 0;
            for (; end < rows.size() && labelled(rows[end]); ++end)
                widest = std::max(widest, widthOf(dialog.controls[rows[end][0]]));
            for (size_t k = r; k < end; ++k) labelWidth[k] = widest;
            r = end == r ? r + 1 : end;
        }
        int rowTop = top;
        int rowBottom = top;
        for (size_t r = 0; r < rows.size(); ++r) {
            if (r > 0) rowTop = rowBottom + rowGap;
            int x = margin;
            for (size_t k = 0; k < rows[r].size(); ++k) {
                const ControlTemplate& c = dialog.controls[rows[r][k]];
                // A control the dialog shows in another's stead takes that one's place and no room.
                if (k > 0 && (c.style & kStyleOver)) {
                    // The control before it in the row is already placed, so its rectangle can be
                    // copied. Neither x nor the row's bottom moves, and an inline control that
                    // follows stands beside the covered one.
                    layout.controls[rows[r][k]] = layout.controls[rows[r][k - 1]];
                    continue;
                }
                int width = widthOf(c);
                // The labels "Name" and "Address" are 40 and 64 wide at charWidth 8, so both get
                // 64. With the margin of 12 and the gap of 8 both fields start at 84, and an edit
                // of 14 cells ends at 204.
                if (k == 0 && labelWidth[r] > 0) width = labelWidth[r];
                const Rect rect{x, rowTop, x + width, rowTop + ControlCells(c).cy * lineHeight};
                layout.controls[rows[r][k]] = rect;
                x = rect.right + gap;
                right = std::max(right, rect.right);
                // The tallest control decides where the next row starts.
                rowBottom = std::max(rowBottom, rect.bottom);
            }
        }
        // If no control was accepted this is still top, so an empty page adds no height.
        return rowBottom;
    };

    const ControlTemplate* tab = nullptr;
    for (const ControlTemplate& c : dialog.controls) {
        if (c.kind == WindowKind::Tab) tab = &c;
    }
    // The controls before and with the tab control, the pages in the area below it, then the rest.
    size_t tabIndex = 0;
    for (size_t i = 0; tab && i < dialog.controls.size(); ++i) {
        if (&dialog.controls[i] == tab) tabIndex = i;
    }
    if (tab) {
        // The filter also needs the index, because the tab control's position in the template
        // parts the controls above the pages from those below them.
        y = place(y, [&](const ControlTemplate& c, size_t i) { return c.page < 0 && i <= tabIndex; });
        const int pageTop = y + rowGap;
        int pagesBottom = pageTop;
        const int pages = static_cast<int>(std::count(tab->caption.begin(), tab->caption.end(), '|')) + 1;
        // The pages all start at the same top and so share one area, as high as the tallest of
        // them.
        for (int p = 0; p < pages; ++p) {
            pagesBottom = std::max(
                pagesBottom, place(pageTop, [&](const ControlTemplate& c, size_t) { return c.page == p; }));
        }
        y = pagesBottom + rowGap;
    }
    int bottom =
        place(y, [&](const ControlTemplate& c, size_t i) { return c.page < 0 && (!tab || i > tabIndex); });
    // The tab control spans the pages' width.
    if (tab) {
        // This must follow the last call of place, since right also takes in the controls below
        // the pages.
        Rect& r = layout.controls[tabIndex];
        r.right = std::max(r.right, right);
    }
    // Both edges are measured from the client's origin and already include the left and top
    // margins, so only the opposite ones are added. Two rows of height 20 end at 12 + 20 + 5 + 20
    // = 57, which gives a height of 69.
    layout.client = Size{right + margin, bottom + margin};
    // A window manager writes the caption in its title bar, in a bolder face, beside the window's icon
    // and buttons: a dialog narrower than that shows its caption cut short in the middle.
    if (!dialog.caption.empty()) {
        ControlTemplate title;
        title.kind = WindowKind::Static;
        title.caption = dialog.caption;
        // A caption of 8 characters at charWidth 8 gives 72, unless naturalWidth asks for more.
        // With a sixth added for the bolder face and the allowance that makes 72 + 12 + 96 = 180,
        // which counts only if the client is narrower.
        const int text = widthOf(title);
        layout.client.cx = std::max(layout.client.cx, text + text / 6 + kTitleBarAllowance);
    }
    return layout;
}

}  // namespace vh
