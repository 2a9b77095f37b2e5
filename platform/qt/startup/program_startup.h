#pragma once
// The start of every program of the suite, before its own: the command line's --help, and the display
// backend with all of its services (drawing, printing, the clipboard), so that no program is left with
// part of them.
namespace vh {

struct ProgramUsage {
    const char* command;            // "wendal2 [data file]"
    const char* description;        // one line on what the program is
    const char* version = nullptr;  // what --version prints, for a program a coupled run starts as partner
};

// The exit code of a command line the program refuses (as of a run without a display and without a script).
inline constexpr int kExitUsage = 2;

// Prints the version and ends (exitCode 0) when the program has one and the command line is --version.
// Prints the usage and the variables of a run without a display when the command line asks for --help:
// returns false, and the program ends with exitCode 0. An argument that starts with '-' and is no option
// of the program is refused with the usage on standard error: false, exitCode kExitUsage. Otherwise
// registers the display backend and its services (when the program was built with one) and returns true.
bool PrepareProgram(int& argc, char** argv, const ProgramUsage& usage, int& exitCode);

// The text --help prints.
const char* HeadlessVariablesHelp();

}  // namespace vh
