#pragma once
// Starting a companion program of the suite (a DEFINE program starts its SOLVE and CONTOUR programs).
#include <string>
#include <string_view>
#include <vector>

namespace vh {

// The path of the named executable beside the running one ("wendal2"); empty when the name is not a
// plain file name.
std::string CompanionPath(std::string_view program);

// Starts the executable at path with the arguments, each passed as one argument, without a shell.
// The started program runs on its own (it is not left as a child to be waited for).
// True when it started; false with LastSystemError set (for example ENOENT).
bool StartProgram(const std::string& path, const std::vector<std::string>& arguments);

// StartProgram of the companion beside the running executable.
bool StartCompanionProgram(std::string_view program, const std::vector<std::string>& arguments);

}  // namespace vh
