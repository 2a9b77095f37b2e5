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
        WaitIdle,
        WaitRunEnd,
        Help,
        Quit
    };
    Kind kind = Quit;
    int id = 0;        // command or control id
    std::string name;  // a control given by its text instead of its id (then empty when given by id)
    int value = 0;     // check state, row, scroll position
    std::string text;  // set: the text; answer: ok|cancel|yes|no; file: the path
    int line = 0;
};

// Reads every step; a line that is not a step is reported in errors ("line <n>: <what>") and skipped.
std::vector<ScriptStep> ParseHeadlessScript(std::istream& in, std::vector<std::string>& errors);

}  // namespace vh
