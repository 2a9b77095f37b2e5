#include "framework/core/step_result_input.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <vector>

#include "framework/core/data_file_name.h"
#include "framework/core/text_file.h"
#include "platform/base/number_parse.h"

namespace vh::framework {

namespace {

// The display reads result lines of at most this many characters.
constexpr int kResultLineChars = 95;
// A flux line written with an '=' in it holds its total from this character on.
constexpr std::size_t kFluxTotalColumn = 27;

const char* SkipBlanks(const char* line) {
    while (*line == ' ' || *line == '\t') ++line;
    return line;
}

ResultFileRead Malformed(const StepResultInput& in, std::string& failedLine) {
    failedLine = in.Line();
    return ResultFileRead::Malformed;
}

}  // namespace

StepResultInput::StepResultInput() : in_(kResultLineChars, &kContourTextFiles, kLargeFileReadBytes) {}

StepResultInput::StepResultInput(int lineChars) : in_(lineChars, &kContourTextFiles, kLargeFileReadBytes) {}

StepResultInput::StepResultInput(ProgramTexts) : in_(kResultLineChars, nullptr, kLargeFileReadBytes) {}

bool StepResultInput::Open(const std::string& path) {
    return in_.Open(path);
}

bool StepResultInput::ReadStepLine(float& elapsedTime) {
    for (int i = 0; i < 5; ++i) {
        if (in_.Next() != 1) return false;
    }
    return vh::ScanNumbers(in_.Line(), " %*d %f", &elapsedTime) == 1;
}

bool StepResultInput::SkipThroughRule() {
    titles_.clear();
    for (;;) {
        if (in_.Next() != 1) return false;
        if (*SkipBlanks(in_.Line()) == '=') return true;
        titles_ = in_.Line();
    }
}

ResultFileRead ReadFluxSectionTotals(const std::string& path, std::span<float> totals,
                                     std::string& failedLine) {
    StepResultInput in;
    if (!in.Open(path)) return ResultFileRead::CannotOpen;
    if (!in.SkipThroughRule()) return Malformed(in, failedLine);
    std::vector<char> seen;
    try {
        seen.assign(totals.size(), 0);
    } catch (const std::bad_alloc&) {
        failedLine.clear();
        return ResultFileRead::Malformed;
    }
    // A line that names no section may only be the element table's column titles, just over its rule.
    std::string unnamed;
    for (;;) {
        if (in.Next() != 1) return Malformed(in, failedLine);
        const char* line = in.Line();
        const char* text = SkipBlanks(line);
        if (*text == '=') break;
        if (*text == '\0') continue;
        if (!unnamed.empty()) {
            failedLine = unnamed;
            return ResultFileRead::Malformed;
        }
        int section = 0;
        if (vh::ScanNumbers(line, " %*s %d", &section) != 1) {
            unnamed = line;
            continue;
        }
        // Another problem's file, or a summary lost or given twice, would show a total that is not this
        // section's.
        if (section < 1 || static_cast<std::size_t>(section) > totals.size() || seen[section - 1])
            return Malformed(in, failedLine);
        float total = 0;
        bool parsed = false;
        if (std::strchr(line, '=') == nullptr) {
            parsed = vh::ScanNumbers(line, "%*s%*s%*s %f", &total) == 1;
        } else if (std::strlen(line) > kFluxTotalColumn) {
            parsed = vh::ScanNumbers(line + kFluxTotalColumn, "%f", &total) == 1;
        }
        if (!parsed || !std::isfinite(total)) return Malformed(in, failedLine);
        seen[section - 1] = 1;
        totals[section - 1] = total;
    }
    if (std::find(seen.begin(), seen.end(), 0) != seen.end()) return Malformed(in, failedLine);
    // The element rows are the display's to pass over, but a file cut off inside them was damaged.
    int got = 0;
    while ((got = in.Next()) == 1) {
    }
    if (got < 0 || !in.LastLineEnded()) return Malformed(in, failedLine);
    return ResultFileRead::Read;
}

bool StepFileBeside(const std::string& nodalPath, char letter, std::string& name) {
    const std::size_t nameStart = static_cast<std::size_t>(FileNamePartOffset(nodalPath));
    const std::size_t dot = nodalPath.rfind('.');
    if (dot == std::string::npos || dot < nameStart) return false;
    const std::string rest = dot + 2 <= nodalPath.size() ? nodalPath.substr(dot + 2) : std::string();
    name = nodalPath.substr(0, dot) + '.' + letter + rest;
    return true;
}

}  // namespace vh::framework
