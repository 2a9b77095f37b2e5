#pragma once
// File helpers of the open, save and import commands.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vh {
class Window;
}

namespace vh::framework {

// 1 when the path names an existing entry; '*' and '?' in the file-name part match as in a file search.
// Names that differ only in case count as found.
int FileExists(const char* path);

// Offset of the file-name part of a path (one past the last '/', 0 when none).
void FileNameOffset(std::string_view path, std::size_t& offset);

// Splits a file-dialog filter string (its last character is the separator) into its parts:
// "Printer Files (*.prn)|*.prn|All Files (*.*)|*|" gives 4 parts and an empty one. 1, or 0 when the
// string does not exist ("Failure loading specified string", reported).
int LoadFileFilter(vh::Window* owner, int stringId, std::vector<std::string>& parts);

// The default extension of a data-file pattern: "*.wnd" gives "wnd".
std::string DefaultExtensionOf(std::string_view pattern);

}  // namespace vh::framework
