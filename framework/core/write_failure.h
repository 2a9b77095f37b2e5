#pragma once
// What a message about a result file that could not be written adds to its text: the file's name and
// the cause the system gave (a full disk, a file too large), so the user knows what to free or move.
#include <string>
#include <string_view>

namespace vh::framework {

// "\n<path>", then "\n<cause>" when the thread's last system error names one.
std::string WriteFailureDetail(std::string_view path);

}  // namespace vh::framework
