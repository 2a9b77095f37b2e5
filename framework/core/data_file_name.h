#pragma once
// Extensions of the data file and of the files named after it. The extension is looked for in the file
// name only: a '.' in a folder name is no extension.
#include <string>
#include <string_view>

namespace vh::framework {

// How a program shows a string-table message with an extra text: a solver passes its run channel's
// reporter, so the message reaches the interface from whichever thread finds the fault.
using MessageReporter = void (*)(int stringId, std::string_view extra);

// The position just past the last '.' of the file-name part of `name` (the index at which the extension
// starts in `name`) and the length of `name`. Returns 1, or 0 after `report` showed `messageId` (the
// program's "Invalid Data File Name.") when the file name holds no '.'.
int FindFileExtension(std::string_view name, int& dotPosition, int& length, int messageId,
                      MessageReporter report);

// The offset of the file-name part within `path`: one past its last '/'.
int FileNamePartOffset(std::string_view path);

// `path` without the extension of its file name (the whole path when the name has none).
std::string PathWithoutExtension(std::string_view path);

// `path` with the extension of its file name replaced by `extension` (".lkv", ".cnv", ".h03"), or with
// `extension` appended when the name has none.
std::string PathWithExtension(std::string_view path, std::string_view extension);

// A data-file path as the program keeps it: a relative path is taken from the current folder, so that it
// names the same file whatever folder other paths are chosen from. Empty stays empty.
std::string AbsoluteDataFilePath(std::string_view path);

// Whether `file` is this problem's own file of its extension: the file that the data file's path with that
// extension names (its name in any case), the very same file on disk, however either path is written.
// False when either does not exist.
bool IsFileOfProblem(const std::string& file, const std::string& dataFile);

}  // namespace vh::framework
