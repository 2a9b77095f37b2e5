#include "seepage/files/result_file_readers.h"

#include <new>

#include "platform/base/number_parse.h"

namespace vh::seepage {

namespace {

ResultFileRead Malformed(const SeepageResultInput& in, std::string& failedLine) {
    failedLine = in.Line();
    return ResultFileRead::Malformed;
}

}  // namespace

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

}  // namespace vh::seepage
