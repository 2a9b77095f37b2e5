#include "contourcore/drawingfile/segment_label_records.h"

#include <cctype>
#include <cstdio>
#include <string>

#include "framework/core/data_file_input.h"
#include "framework/drawingfile/drawing_file_extension.h"
#include "framework/drawingfile/drawing_file_lines.h"
#include "framework/drawingfile/drawing_file_output.h"

namespace vh::contourcore {

bool WriteSegmentLabels(vh::framework::DrawingOutput& out, const char* keyword,
                        const std::vector<StoredSegmentLabel>& labels) {
    if (!out.Put("%s %5d", keyword, static_cast<int>(labels.size()))) return false;
    for (const StoredSegmentLabel& l : labels) {
        if (!out.Put("%5d %5d", l.set, l.segment)) return false;
    }
    return true;
}

bool ReadRecordCount(std::string_view keyword, vh::framework::DrawingSectionInput& in, long long& count) {
    count = 0;
    std::sscanf(std::string(keyword).c_str(), "%*s %lld", &count);
    if (count <= vh::framework::kMaxDrawingRecords) return true;
    in.Refuse(in.LineNumber(), in.Line());
    count = 0;
    return SkipRecords(in);
}

bool SkipRecords(vh::framework::DrawingSectionInput& in) {
    while (in.Require()) {
        const std::string_view text = vh::framework::TrimLeadingBlanks(in.Line());
        if (!text.empty() && std::isalpha(static_cast<unsigned char>(text[0]))) {
            in.Unread();
            return true;
        }
    }
    return true;
}

bool ReadSegmentLabels(std::string_view keyword, vh::framework::DrawingSectionInput& in,
                       std::vector<StoredSegmentLabel>& labels) {
    long long count = 0;
    if (!ReadRecordCount(keyword, in, count)) return false;
    for (long long i = 0; i < count; ++i) {
        StoredSegmentLabel l;
        if (!in.Require() || std::sscanf(in.Line().c_str(), "%d %d", &l.set, &l.segment) != 2) return false;
        if (l.set < 0 || l.segment < 0)
            in.Refuse(in.LineNumber(), in.Line());
        else
            labels.push_back(l);
    }
    return true;
}

void LabelSegment(std::vector<ContourLineSet>& sets, std::size_t set, std::int32_t segment) {
    if (set >= sets.size() || segment < 0) return;
    ContourLineSet& lines = sets[set];
    if (static_cast<std::size_t>(segment) < lines.size())
        lines[static_cast<std::size_t>(segment)].labelled = 1;
}

}  // namespace vh::contourcore
