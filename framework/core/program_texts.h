#pragma once
// The string ids under which a program keeps the texts of its window title and its save question.
// Each program's main selects its set; shared code never asks which product it runs in.
#include <functional>
#include <string>

namespace vh::framework {

struct ProgramTextIds {
    int titlePrefix;   // "Wendal DEFINE - "
    int untitled;      // "(untitled)"
    int saveQuestion;  // "Save current changes: "
    int programName;   // caption of the save question, "Wendal DEFINE"
};

// Until a program selects its set, the DEFINE programs' ids (1045, 1049, 1050, 1031) are in force.
void SetProgramTextIds(const ProgramTextIds& ids);
const ProgramTextIds& ActiveProgramTextIds();

// The UI layer installs how the main window's title is set; without one UpdateWindowTitle does nothing.
using WindowTitleHook = std::function<void(const std::string& title)>;
void SetWindowTitleHook(WindowTitleHook hook);
// Hands the title to the installed hook.
void SetMainWindowTitle(const std::string& title);

}  // namespace vh::framework
