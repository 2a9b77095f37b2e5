#pragma once
// The line-by-line reading of a mesh data file that every field solver's reader shares: the next line, the
// count of a keyword line, the failure that names the line it could not read, and the sections every mesh
// product writes alike (TITLE, POLE, FLUX with its segments, and the points of a function). A product's
// reader derives from it and keeps its own sections, messages and what a refused value means.
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/line_input.h"
#include "framework/core/mesh_file_rows.h"
#include "framework/core/mesh_section_rows.h"
#include "framework/core/record_slots.h"
#include "linalg/run_channel.h"
#include "solvecore/data_file_steps.h"
#include "solvecore/solver_records.h"

namespace vh::solvecore {

// The reader's messages: a line it cannot read (shown with the line), and a file that ends before its
// data does. A program that tells of more than one file with the same message names the file after the
// line.
struct MeshReaderMessages {
    int cannotReadLine = 0;
    int missingLine = 0;
    std::string namedFile;
    // A section the file lost, shown with its keyword (0: the missing-line message).
    int missingSection = 0;
};

class MeshSectionReader {
  public:
    MeshSectionReader(vh::linalg::RunChannel& channel, vh::framework::LineInput& in,
                      MeshReaderMessages messages)
        : in_(in), channel_(channel), messages_(messages) {}

  protected:
    // Shows the message (the cannot-read one with the current line) and gives 0.
    int Fail(int id);
    int Fail() { return Fail(messages_.cannotReadLine); }
    // The next line; false at the end of the file (after the missing-line message) or on a read error.
    bool NextLine();
    // The count of the keyword line, from 0 up to `largest`.
    bool ReadCount(long long& count, long long largest = vh::framework::kMaxMeshFileRecords);

    // The file's version from the line after FILEINFO, the lines before it passed over: a file without one
    // or older than `leastVersion` gets `incompatibleMessage`. With `refuseBinary`, a line that is no text
    // refuses the file at once. `parse` reads the version from the product's FILEINFO row.
    bool FindFileVersion(float& version, float leastVersion, int (*parse)(const char* text, float& version),
                         int incompatibleMessage, bool refuseBinary);
    // Every section the file's writer put into a file of `version` has been read, but those `skip` names:
    // a file that lost one from its middle would otherwise be solved without it.
    template <class Layout, class Seen, class Skip>
    bool SectionsComplete(const Layout& layout, const Seen& seen, float version, Skip skip) {
        for (const auto& section : layout.sections) {
            if (skip(section.section) || version < section.keyword.writtenSince) continue;
            if (!seen.Saw(section.section)) return FailMissingSection(section.keyword.text);
        }
        return true;
    }

    // TITLE's four lines: title, comments, date and time of the last save.
    bool ReadTitle(std::string& title, std::string& comments, std::string& date, std::string& time);
    // POLE: with a count of 1 or more, the point on the next line; (0, 0) without one.
    bool ReadPole(float& x, float& y);
    // The description line and `count` points of a function whose header was read; a point `accept` refuses
    // refuses the file at its line.
    bool ReadFunctionPoints(std::vector<SolverFunctionPoint>& points, long long count,
                            bool (*accept)(const SolverFunctionPoint& point) = nullptr);
    // FLUX: the sections, in rising order, up to the one numbered with the count; Section holds `lines`.
    template <class Section>
    bool ReadFluxSections(std::vector<Section>& table);

    vh::framework::LineInput& in_;

  private:
    int FailMissingSection(std::string_view keyword);
    // A FLUX section's row: its number (1 to count, in rising order) and its segment count.
    bool ReadFluxSectionRow(long long count, long long& read, std::int32_t& number, long long& segments);
    // A segment of a FLUX section.
    bool ReadSegment(vh::framework::MeshSegmentRow& row);

    vh::linalg::RunChannel& channel_;
    MeshReaderMessages messages_;
};

template <class Section>
bool MeshSectionReader::ReadFluxSections(std::vector<Section>& table) {
    long long count = 0;
    if (!ReadCount(count)) return false;
    vh::framework::StartTable(table, count);
    long long read = 0;
    while (count > 0) {
        std::int32_t number = 0;
        long long segments = 0;
        if (!ReadFluxSectionRow(count, read, number, segments)) return false;
        Section& section = vh::framework::SlotFor(table, number);
        vh::framework::StartTable(section.lines, segments);
        for (long long s = 0; s < segments; ++s) {
            vh::framework::MeshSegmentRow row;
            if (!ReadSegment(row)) return false;
            section.lines.push_back({row.x1, row.y1, row.x2, row.y2});
        }
        if (number == count) break;
    }
    return true;
}

}  // namespace vh::solvecore
