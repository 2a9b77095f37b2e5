#pragma once
// Starting the product's SOLVE and CONTOUR programs on the current data file.
#include <string>

namespace vh::definecore {

constexpr int kSolverNameString = 1500;
constexpr int kContourNameString = 1501;

// Starts the program named by the string (found beside the running program, in the build tree's folder
// of that program, or on PATH) with the data-file path as its one argument, none for an untitled problem;
// it runs on its own. 1, or 0 after "Cannot find ", the program's name and where it was looked for.
int StartCompanionProgram(int nameString, const std::string& dataPath);

// Tools/SOLVE or Tools/CONTOUR: a modified problem is offered for saving first (Cancel starts nothing;
// No starts the program on the file as last saved).
void RunCompanionCommand(int nameString);

}  // namespace vh::definecore
