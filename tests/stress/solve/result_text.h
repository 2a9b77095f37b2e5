#pragma once
// The text of a file a run wrote, and its lines without their CR LF ends.
#include <string>
#include <vector>

namespace vh::stress::test {

std::string FileText(const std::string& path);
std::vector<std::string> CrLfLines(const std::string& text);
// The rows of a result file after its eight header lines.
std::vector<std::string> ResultRows(const std::string& path);

}  // namespace vh::stress::test
