#pragma once
// What a DEFINE program's data-file writer checks before a save: a record whose number runs further ahead
// of the records written before it than the readers take would make a file that does not reopen.
#include <string>
#include <vector>

#include "framework/core/mesh_file_rows.h"

namespace vh::definecore {

// The line (`lineOf` the record) of the first record in use of `slots` whose number runs too far ahead of
// the records before it, or nothing when every record fits.
template <class Record, class LineOf>
std::string LineOfRecordTooFarAhead(const std::vector<Record>& slots, LineOf lineOf) {
    long long recordsWritten = 0;
    for (const Record& r : slots) {
        if (r.number != 0 && !vh::framework::RecordNumberFitsRecordsRead(r.number, ++recordsWritten))
            return lineOf(r);
    }
    return {};
}

}  // namespace vh::definecore
