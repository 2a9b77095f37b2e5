#pragma once
// The current data file of the program: its full path (empty for an untitled problem) and where the
// file-name part begins inside it. Set both through SetDataFilePath so they never disagree.
#include <cstddef>
#include <string>
#include <string_view>

namespace vh::framework {

extern std::string g_dataFilePath;
extern std::size_t g_dataFileNameOffset;

void SetDataFilePath(std::string_view path);

// The file-name part of g_dataFilePath ("dam.wnd"), empty for an untitled problem.
std::string DataFileName();

}  // namespace vh::framework
