#include "seepage/files/result_file_readers.h"

#include <cstring>
#include <new>

#include "framework/core/text_file.h"
#include "platform/base/number_parse.h"

namespace vh::seepage {

namespace {

// The display reads result lines of at most this many characters.
constexpr int kResultLineChars = 95;
// A flux line written with an '=' in it holds its total from this character on.
constexpr std::size_t kFluxTotalColumn = 27;

const char* SkipBlanks(const char* line) {
    while (*line == ' ' || *line == '\t') ++line;
    return line;
}

ResultFileRead Malformed(const SeepageResultInput& in, std::string& failedLine) {
    failedLine = in.Line();
    return ResultFileRead::Malformed;
}

}  // namespace

SeepageResultInput::SeepageResultInput() : in_(kResultLineChars, &vh::framework::kContourTextFiles) {}

bool SeepageResultInput::Open(const std::string& path) {
    return in_.Open(path);
}

bool SeepageResultInput::ReadStepLine(float& elapsedTime) {
    for (int i = 0; i < 5; ++i) {
        if (in_.Next() != 1) return false;
    }
    return vh::ScanNumbers(in_.Line(), " %*d %f", &elapsedTime) == 1;
}

bool SeepageResultInput::SkipThroughRule() {
    for (;;) {
        if (in_.Next() != 1) return false;
        if (*SkipBlanks(in_.Line()) == '=') return true;
    }
}

int ParseSeepageHeadRow(const char* line, SeepageHeadRowValues& row) {
    return vh::ScanNumbers(line, "%d %f %f %f", &row.node, &row.head, &row.flux, &row.volume);
}

int ParseSeepageGaussPointRow(const char* line, SeepageGaussPointValues& row) {
    float* v = row.values;
    return vh::ScanNumbers(line, "%d %d %f %f %f %f", &row.element, &row.point, &v[0], &v[1], &v[2], &v[3]);
}

ResultFileRead ReadSeepageHeadFile(const std::string& path, int nodeCount, SeepageHeadValues& values,
                                   std::string& failedLine) {
    SeepageResultInput in;
    if (!in.Open(path)) return ResultFileRead::CannotOpen;
    if (!in.ReadStepLine(values.elapsedTime) || !in.SkipThroughRule()) return Malformed(in, failedLine);
    try {
        values.heads.assign(static_cast<std::size_t>(nodeCount), 0.0f);
        values.fluxes.assign(static_cast<std::size_t>(nodeCount), 0.0f);
    } catch (const std::bad_alloc&) {
        failedLine.clear();
        return ResultFileRead::Malformed;
    }
    for (int number = 0; number != nodeCount;) {
        float head = 0, flux = 0;
        if (in.Next() != 1 || vh::ScanNumbers(in.Line(), "%d %f %f", &number, &head, &flux) != 3 ||
            number < 1 || number > nodeCount) {
            return Malformed(in, failedLine);
        }
        values.heads[number - 1] = head;
        values.fluxes[number - 1] = flux;
    }
    return ResultFileRead::Read;
}

int NextSeepageGaussPointRow(SeepageResultInput& in, SeepageGaussPointValues& row) {
    const int got = in.Next();
    if (got != 1) return got;
    float* v = row.values;
    return vh::ScanNumbers(in.Line(), "%d %d %f %f %f %f", &row.element, &row.point, &v[0], &v[1], &v[2],
                           &v[3]) == 6
               ? 1
               : -1;
}

ResultFileRead ReadSeepageFluxTotals(const std::string& path, std::span<float> totals,
                                     std::string& failedLine) {
    SeepageResultInput in;
    if (!in.Open(path)) return ResultFileRead::CannotOpen;
    if (!in.SkipThroughRule()) return Malformed(in, failedLine);
    for (;;) {
        if (in.Next() != 1) return Malformed(in, failedLine);
        const char* line = in.Line();
        if (*SkipBlanks(line) == '=') return ResultFileRead::Read;
        int section = 0;
        if (vh::ScanNumbers(line, " %*s %d", &section) != 1 || section < 1 ||
            static_cast<std::size_t>(section) > totals.size()) {
            continue;
        }
        float total = 0;
        bool parsed = false;
        if (std::strchr(line, '=') == nullptr) {
            parsed = vh::ScanNumbers(line, "%*s%*s%*s %f", &total) == 1;
        } else if (std::strlen(line) > kFluxTotalColumn) {
            parsed = vh::ScanNumbers(line + kFluxTotalColumn, "%f", &total) == 1;
        }
        if (!parsed) return Malformed(in, failedLine);
        totals[section - 1] = total;
    }
}

}  // namespace vh::seepage
