#pragma once
// The script of the headless backend: one step a line (syntax in docs/headless.md).
#include <istream>
#include <string>
#include <vector>

namespace vh {

struct ScriptStep {
    enum Kind {
        Command,
        Click,
        DoubleClick,
        Set,
        Check,
        Select,
        Scroll,
        Answer,
        File,
        Font,
        WaitIdle,
        WaitRunEnd,
        Help,
        Mouse,
        Key,
        Quit
    };
    Kind kind = Quit;
    int id = 0;        // command or control id
    std::string name;  // a control given by its text instead of its id (then empty when given by id)
    int value = 0;     // check state, row, scroll position; font: the size in tenths of a point
    std::string text;  // set: the text; answer: ok|cancel|yes|no; file: the path; font: the face
    int line = 0;
    bool bold = false;  // font
    bool italic = false;
    // mouse: the action in text (press, move, release, dblclick, rpress, rrelease) and the position;
    // mouse and key: the keys held.
    double x = 0;
    double y = 0;
    bool shift = false;
    bool ctrl = false;
};

// Reads every step; a line that is not a step is reported in errors ("line <n>: <what>") and skipped.
std::vector<ScriptStep> ParseHeadlessScript(std::istream& in, std::vector<std::string>& errors);

}  // namespace vh
