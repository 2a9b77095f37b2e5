#pragma once
// Reading a seepage data file (.wnd) of any version the programs wrote.
#include <string>

namespace vh::framework {
class FileReader;
}  // namespace vh::framework

namespace vh::seepage {

// String ids of the reader's messages.
constexpr int kProgramCaptionString = 1031;
constexpr int kEarlierFunctionsMessage = 1680;
constexpr int kEarlierNumberingMessage = 61207;

// Reads the file into the current problem, which the caller has reset. `line` holds the last line read,
// so that on failure the caller can show it after "Cannot read file.  Line:". 1 on success; 0 when the
// file cannot be read or is not a data file these programs can take: the problem is then exactly what it
// was before the call.
int ReadSeepageDataFile(vh::framework::FileReader& file, std::string& line);

}  // namespace vh::seepage
