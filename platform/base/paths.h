#pragma once
// Paths as the programs use them: native '/' separators in memory; paths stored by the original programs
// (with '\' and a drive letter) are converted when read.
#include <cstddef>
#include <string>
#include <string_view>

namespace vh {

// Offset of the file-name part: one past the last '/', 0 when there is none.
std::size_t FileNameOffset(std::string_view path);

// The file-name part ("dam.wnd" of "/data/dam.wnd").
std::string_view FileNamePart(std::string_view path);

// The folder part with its trailing '/', empty when the path has none.
std::string_view FolderPart(std::string_view path);

// The extension of the file-name part without its dot, empty when it has none; a dot in a folder
// name is never taken for one.
std::string_view Extension(std::string_view path);

// The path with its last character replaced ("dam.wnd" -> "dam.wnx"); an empty path stays empty.
std::string ReplaceLastCharacter(std::string_view path, char replacement);

// A path as stored by the original programs made native: '\' becomes '/', a leading drive letter
// ("C:") is dropped. Native paths come back unchanged.
std::string NativePath(std::string_view stored);

// The path of an existing file or folder: the path itself when it exists, otherwise the path whose
// components match it ignoring ASCII case; empty when there is no such path.
std::string FindExistingPath(std::string_view path);

// The folder of the running executable, with its trailing '/'.
std::string ExecutableFolder();

}  // namespace vh
