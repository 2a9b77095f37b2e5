#pragma once
// Starting a companion program of the suite (a DEFINE program starts its SOLVE and CONTOUR programs).
#include <string>
#include <string_view>
#include <vector>

namespace vh {

// The places a companion program ("wendal2") is looked for, in order: beside the running executable (an
// installed suite keeps all its programs in one folder), in the build tree's sibling program folder
// (<folder>/../wendal2/wendal2, where each program is built in a folder of its own), then in each folder
// of PATH. Empty when the name is not a plain file name.
std::vector<std::string> CompanionCandidates(std::string_view program);

// The first candidate that is an executable file; empty when there is none.
std::string CompanionPath(std::string_view program);

// The folders of the running program's own where a companion is looked for, one a line (the folders of
// PATH follow them), for a message.
std::string CompanionSearchFolders(std::string_view program);

// Starts the executable at path with the arguments, each passed as one argument, without a shell.
// The started program runs on its own (it is not left as a child to be waited for).
// True when it started; false with LastSystemError set (for example ENOENT).
bool StartProgram(const std::string& path, const std::vector<std::string>& arguments);

// StartProgram of the first companion found (CompanionPath); ENOENT when none is found.
bool StartCompanionProgram(std::string_view program, const std::vector<std::string>& arguments);

}  // namespace vh
