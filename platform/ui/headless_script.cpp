/*
 * Turns script text into checked ScriptStep values, one for each good line, and an error text for
 * each bad one. ParseHeadlessScript trims and filters the lines, then ParseStep splits off the
 * verb and its first word and lets the verb decide how the remainder is read. Mouse and key steps
 * have parsers of their own, which share the reading of held keys. A parser may leave a step half
 * filled when it fails, so its result counts only when it returns true.
 */
#include "platform/ui/headless_script.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "platform/ui/resource_lexer.h"

namespace vh {

namespace {

// Drops blanks, tabs and carriage returns at both ends, so a script with CRLF line ends reads the
// same as one without. A string of nothing else gives an empty one.
std::string Trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return std::string();
    size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

// The word after the verb: a text in double quotes (which may hold blanks) or the next word. False when
// a quote is not closed.
bool SplitFirstWord(std::istringstream& words, std::string& first, bool& quoted) {
    // With no word left, the read below fails and first stays empty while the result is still
    // true. Each verb that needs a word must therefore reject an empty one itself.
    words >> std::ws;
    quoted = words.peek() == '"';
    if (!quoted) {
        words >> first;
        return true;
    }
    // Takes the opening quote. getline then stops at the closing one and drops it; reaching the
    // end of the stream instead means there was none.
    words.get();
    return std::getline(words, first, '"') && !words.eof();
}

// The keys held, the words after a mouse or key step's own; false at a word that is none.
bool ParseHeldKeys(std::istringstream& words, ScriptStep& step) {
    std::string word;
    // No words at all is valid and leaves both keys up. Order and repetition do not matter.
    while (words >> word) {
        if (word == "shift") {
            step.shift = true;
        } else if (word == "ctrl") {
            step.ctrl = true;
        } else {
            return false;
        }
    }
    return true;
}

// mouse <action> <x> <y> [shift] [ctrl]
bool ParseMouseStep(const std::string& action, const std::string& rest, ScriptStep& step, std::string& why) {
    static const char* const kActions[] = {"press", "move", "release", "dblclick", "rpress", "rrelease"};
    step.kind = ScriptStep::Mouse;
    step.text = action;
    bool known = false;
    for (const char* a : kActions) known = known || action == a;
    std::istringstream words(rest);
    std::string x, y;
    words >> x >> y;
    char* endX = nullptr;
    char* endY = nullptr;
    step.x = std::strtod(x.c_str(), &endX);
    step.y = std::strtod(y.c_str(), &endY);
    // strtod accepts a leading number, so the end pointer must stand at the terminator: "12px"
    // stops at the p and fails. An empty word would pass that test and is ruled out first; "inf"
    // and "nan" are numbers to strtod, hence isfinite.
    const bool numbers = !x.empty() && !y.empty() && *endX == '\0' && *endY == '\0' &&
                         std::isfinite(step.x) && std::isfinite(step.y);
    if (known && numbers && ParseHeldKeys(words, step)) return true;
    why =
        "'mouse' takes press, move, release, dblclick, rpress or rrelease, a position x y, and shift or ctrl";
    return false;
}

// key <name> [shift] [ctrl]: a letter or digit, or a named key.
bool ParseKeyStep(const std::string& name, const std::string& rest, ScriptStep& step, std::string& why) {
    // Virtual-key codes of the named keys. Every name has more than one character, so none can
    // clash with a letter or digit.
    static const struct {
        const char* name;
        unsigned key;
    } kNamed[] = {{"escape", 0x1B}, {"return", 0x0D}, {"delete", 0x2E}, {"back", 0x08}, {"tab", 0x09},
                  {"left", 0x25},   {"up", 0x26},     {"right", 0x27},  {"down", 0x28}, {"insert", 0x2D}};
    step.kind = ScriptStep::Key;
    // Zero stands for no key found and is tested below.
    step.value = 0;
    // Letters and digits have their upper-case character code as virtual-key code, so "a" and "A"
    // both give 65.
    if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0])))
        step.value = std::toupper(static_cast<unsigned char>(name[0]));
    for (const auto& k : kNamed)
        if (name == k.name) step.value = static_cast<int>(k.key);
    std::istringstream words(rest);
    if (step.value != 0 && ParseHeldKeys(words, step)) return true;
    why =
        "'key' takes a letter, a digit or escape, return, delete, back, tab, left, up, right, down, insert, "
        "and shift or ctrl";
    return false;
}

// The step from the words of one line; false with a reason.
bool ParseStep(const std::string& line, ScriptStep& step, std::string& why) {
    std::istringstream words(line);
    std::string verb;
    words >> verb;
    std::string first;
    bool quoted = false;
    if (!SplitFirstWord(words, first, quoted)) {
        why = "a text in quotes is not closed";
        return false;
    }
    std::string rest;
    std::getline(words, rest);
    // Only the one separating blank goes, because "set" keeps further leading blanks as part of
    // its text. Blanks at the line's end were already trimmed by the caller.
    if (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);
    // A quoted number is refused here, since quotes mark a text and an id has to be a plain
    // number.
    auto needId = [&](int minimum) {
        if (!quoted && ParseBoundedInt(first, minimum, 65535, step.id)) return true;
        why = "'" + verb + "' needs a control or command id";
        return false;
    };
    // A control by its number or by its text (a field by the text of the label before it).
    auto needControl = [&] {
        // Quotes choose between the two readings: click 12 means the control with id 12, click
        // "12" the one whose text is 12. An unquoted word that is no id is taken as a text too.
        if (!quoted && ParseBoundedInt(first, -1, 65535, step.id)) return true;
        step.name = first;
        if (!step.name.empty()) return true;
        why = "'" + verb + "' needs a control id or text";
        return false;
    };
    auto needValue = [&](int minimum, int maximum) {
        if (ParseBoundedInt(Trim(rest), minimum, maximum, step.value)) return true;
        why = "'" + verb + "' needs a number from " + std::to_string(minimum) + " to " +
              std::to_string(maximum);
        return false;
    };
    if (verb == "command") {
        step.kind = ScriptStep::Command;
        step.text = Trim(rest);  // the caption of another window than the main one, or empty
        return needId(1);
    }
    if (verb == "click") {
        step.kind = ScriptStep::Click;
        return needControl();
    }
    if (verb == "dblclick") {
        step.kind = ScriptStep::DoubleClick;
        // -1 means that no row was given. It lies outside the range accepted for a row, so the two
        // cannot be confused.
        step.value = -1;
        return needControl() && (Trim(rest).empty() || needValue(0, 1000000));
    }
    if (verb == "set") {
        step.kind = ScriptStep::Set;
        step.text = rest;  // everything after the id and one blank, as typed
        return needControl();
    }
    if (verb == "check") {
        step.kind = ScriptStep::Check;
        // The control is checked before the value, so when both are bad the reason names the
        // control.
        return needControl() && needValue(0, 1);
    }
    if (verb == "select") {
        step.kind = ScriptStep::Select;
        return needControl() && needValue(0, 1000000);
    }
    if (verb == "scroll") {
        step.kind = ScriptStep::Scroll;
        return needControl() && needValue(-1000000, 1000000);
    }
    if (verb == "answer") {
        step.kind = ScriptStep::Answer;
        step.text = first;
        if (first == "ok" || first == "cancel" || first == "yes" || first == "no") return true;
        why = "'answer' takes ok, cancel, yes or no";
        return false;
    }
    if (verb == "file") {
        step.kind = ScriptStep::File;
        // Cut from the whole line rather than from the split words, so a path with blanks needs no
        // quotes: file my runs/a.dat gives "my runs/a.dat". The line starts with the verb, so find
        // meets the verb itself first.
        step.text = Trim(line.substr(line.find("file") + 4));
        if (!step.text.empty()) return true;
        why = "'file' needs a path";
        return false;
    }
    if (verb == "font") {
        // font <points> [bold] [italic] <face>
        step.kind = ScriptStep::Font;
        char* end = nullptr;
        const double points = std::strtod(first.c_str(), &end);
        std::istringstream styles(rest);
        std::string word;
        std::string face;
        while (styles >> word) {
            // Style words count only before the face begins; after that they belong to its name.
            // The face's words are joined with single blanks.
            if (face.empty() && word == "bold") {
                step.bold = true;
            } else if (face.empty() && word == "italic") {
                step.italic = true;
            } else {
                face += (face.empty() ? "" : " ") + word;
            }
        }
        step.text = face;
        // The first test rejects a missing size, the second one with trailing characters.
        if (end != first.c_str() && *end == '\0' && points >= 1 && points <= 1000 && !face.empty()) {
            // Rounded to tenths of a point: font 10.5 bold Courier New gives 105, bold and the
            // face "Courier New".
            step.value = static_cast<int>(points * 10 + 0.5);
            return true;
        }
        why = "'font' needs a size in points from 1 to 1000 and a face";
        return false;
    }
    if (verb == "wait") {
        if (first == "idle") {
            step.kind = ScriptStep::WaitIdle;
            return true;
        }
        if (first == "run-end") {
            step.kind = ScriptStep::WaitRunEnd;
            return true;
        }
        why = "'wait' takes idle or run-end";
        return false;
    }
    if (verb == "mouse") return ParseMouseStep(first, rest, step, why);
    if (verb == "key") return ParseKeyStep(first, rest, step, why);
    // Like "quit", this ignores further words on the line.
    if (verb == "help") {
        step.kind = ScriptStep::Help;
        return true;
    }
    if (verb == "quit") {
        step.kind = ScriptStep::Quit;
        return true;
    }
    why = "unknown step '" + verb + "'";
    return false;
}

}  // namespace

std::vector<ScriptStep> ParseHeadlessScript(std::istream& in, std::vector<std::string>& errors) {
    std::vector<ScriptStep> steps;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Blank and comment lines are counted too, so the number in a step or an error is the
        // line's place in the script.
        ++number;
        std::string trimmed = Trim(line);
        // A # starts a comment only at the beginning of a line; later on it is part of the step.
        if (trimmed.empty() || trimmed[0] == '#') continue;
        ScriptStep step;
        step.line = number;
        std::string why;
        if (ParseStep(trimmed, step, why)) {
            steps.push_back(std::move(step));
        } else {
            errors.push_back("line " + std::to_string(number) + ": " + why);
        }
    }
    return steps;
}

}  // namespace vh
