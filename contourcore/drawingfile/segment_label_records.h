#pragma once
// The records of a drawing file that name labelled contour segments (a set, such as a level, and a
// segment of it), the counted lists they stand in, and the labels put back on rebuilt lines: shared by
// every CONTOUR program's own sections.
#include <cstdint>
#include <string_view>
#include <vector>

#include "contourcore/contours/contour_types.h"
#include "contourcore/problem/stored_labels.h"

namespace vh::framework {
class DrawingOutput;
class DrawingSectionInput;
}  // namespace vh::framework

namespace vh::contourcore {

// The labelled segments of `sets`, set by set, each set named by setNumber(its index).
template <class SetNumber>
std::vector<StoredSegmentLabel> LabelledSegments(const std::vector<ContourLineSet>& sets,
                                                 SetNumber setNumber) {
    std::vector<StoredSegmentLabel> labels;
    for (std::size_t s = 0; s < sets.size(); ++s) {
        for (std::size_t g = 0; g < sets[s].size(); ++g) {
            if (sets[s][g].labelled)
                labels.push_back({setNumber(static_cast<std::int32_t>(s)), static_cast<std::int32_t>(g)});
        }
    }
    return labels;
}

// The keyword line with the count, then one "set segment" line a label.
bool WriteSegmentLabels(vh::framework::DrawingOutput& out, const char* keyword,
                        const std::vector<StoredSegmentLabel>& labels);

// The count on a keyword line; a count below 1 reads nothing. A count no drawing reaches is refused with
// its line, and the records that follow it are passed over.
bool ReadRecordCount(std::string_view keyword, vh::framework::DrawingSectionInput& in, long long& count);

// Passes over lines up to the next one that starts with a letter (a keyword).
bool SkipRecords(vh::framework::DrawingSectionInput& in);

// A counted list of segment labels; a record with a negative set or segment is refused with its line and
// left out. False when a record line is missing or unreadable.
bool ReadSegmentLabels(std::string_view keyword, vh::framework::DrawingSectionInput& in,
                       std::vector<StoredSegmentLabel>& labels);

// Marks segment `segment` of set `set` labelled; one that does not exist is passed over.
void LabelSegment(std::vector<ContourLineSet>& sets, std::size_t set, std::int32_t segment);

}  // namespace vh::contourcore
