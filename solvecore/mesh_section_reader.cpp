/*
 * Reads the sections of a mesh data file from an input shared with the derived reader, so each
 * method goes on where the last one stopped. ReadCount parses the line that is already current,
 * while the rows after it are fetched with NextLine first. A refused line goes through Fail, whose
 * 0 becomes false in the bool methods, and callers pass that up without a message of their own.
 */
#include "solvecore/mesh_section_reader.h"

#include <cmath>

#include "framework/core/text_line_check.h"

using namespace vh::framework;

namespace vh::solvecore {

// Call this while the refused line is still the current one, since the cannot-read message takes
// its text from the input.
int MeshSectionReader::Fail(int id) {
    if (id != messages_.cannotReadLine) {
        channel_.ShowMessage(id, std::string_view());
    } else if (messages_.namedFile.empty()) {
        channel_.ShowMessage(id, in_.Line());
    } else {
        channel_.ShowMessage(id, std::string(in_.Line()) + "\n" + messages_.namedFile);
    }
    return 0;
}

int MeshSectionReader::FailMissingSection(std::string_view keyword) {
    if (messages_.missingSection == 0) return Fail(messages_.missingLine);
    channel_.ShowMessage(messages_.missingSection, keyword);
    return 0;
}

bool MeshSectionReader::NextLine() {
    const int got = in_.Next();
    // Only the end of the file is told here; a read error gives false without a message from this
    // class.
    if (got == 0) Fail(messages_.missingLine);
    return got == 1;
}

bool MeshSectionReader::ReadCount(long long& count, long long largest) {
    return (ScanKeywordCount(in_.TrimmedLine(), count) && count >= 0 && count <= largest) || Fail();
}

bool MeshSectionReader::FindFileVersion(float& version, float leastVersion,
                                        int (*parse)(const char* text, float& version),
                                        int incompatibleMessage, bool refuseBinary) {
    for (;;) {
        const int got = in_.Next();
        if (got < 0) return false;
        // Bytes that are no text are no data file of any version.
        if (refuseBinary && !IsTextLine(in_.Line())) return Fail();
        if (got == 0) return Fail(incompatibleMessage);
        if (LineStartsWith(in_.TrimmedLine(), "FILEINFO")) break;
    }
    if (!NextLine()) return false;
    // The finite check has to come before the comparison below: a NaN is not less than any version
    // and would pass as new enough.
    if (parse(in_.TrimmedLine(), version) != 1 || !std::isfinite(version)) return Fail();
    if (version < leastVersion) return Fail(incompatibleMessage);
    return true;
}

bool MeshSectionReader::ReadTitle(std::string& title, std::string& comments, std::string& date,
                                  std::string& time) {
    // The order of these pointers must match the line index given to TitleSectionText.
    std::string* fields[kTitleSectionLines] = {&title, &comments, &date, &time};
    for (int i = 0; i < kTitleSectionLines; ++i) {
        if (!NextLine()) return false;
        *fields[i] = TitleSectionText(i, in_.TrimmedLine());
    }
    return true;
}

bool MeshSectionReader::ReadPole(float& x, float& y) {
    x = y = 0;
    long long count = 0;
    if (!ReadCount(count)) return false;
    if (count == 0) return true;
    if (!NextLine()) return false;
    // The point is parsed into locals, so a refused line leaves the caller with (0, 0) and not
    // with half a point.
    float px = 0, py = 0;
    if (ParseMeshRealPair(in_.TrimmedLine(), px, py) != 2 || !AllFinite({px, py})) return Fail();
    x = px;
    y = py;
    return true;
}

// The first line is passed over and not kept. On false, the points accepted before the refused
// line are still in the table.
bool MeshSectionReader::ReadFunctionPoints(std::vector<SolverFunctionPoint>& points, long long count,
                                           bool (*accept)(const SolverFunctionPoint& point)) {
    if (!NextLine()) return false;
    StartTable(points, count);
    for (long long i = 0; i < count; ++i) {
        if (!NextLine()) return false;
        SolverFunctionPoint point;
        if (ParseMeshRealPair(in_.TrimmedLine(), point.x, point.y) != 2 || !AllFinite({point.x, point.y}) ||
            (accept && !accept(point)))
            return Fail();
        points.push_back(point);
    }
    return true;
}

bool MeshSectionReader::ReadFluxSectionRow(long long count, long long& read, std::int32_t& number,
                                           long long& segments) {
    if (!NextLine()) return false;
    // The checks run left to right: read goes up only for a number within 1 to count, and segments
    // is bounded before ReadFluxSections sizes a table with it.
    return (ParseMeshFluxSectionRow(in_.TrimmedLine(), number, segments) == 2 && InRange(number, 1, count) &&
            RecordNumberFitsRecordsRead(number, ++read) && InRange(segments, 0, kMaxMeshFileRecords)) ||
           Fail();
}

bool MeshSectionReader::ReadSegment(MeshSegmentRow& row) {
    if (!NextLine()) return false;
    return (ParseMeshSegmentRow(in_.TrimmedLine(), row) == 4 &&
            AllFinite({row.x1, row.y1, row.x2, row.y2})) ||
           Fail();
}

}  // namespace vh::solvecore
