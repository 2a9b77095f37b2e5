#pragma once
// The data-file sections the scalar-field products' DEFINE programs read and write alike: the POLE point,
// the FLUX sections with their segments, the side conditions of qBOUNDARY and the rows of MATLCOLOR, and
// on the writing side the title, the time steps, the functions and every table of numbered records. Each
// reader takes the section's keyword line and the lines after it, refuses a row that is not whole, names a
// record outside its table or holds a number that is not finite, and returns false for a file the
// program refuses. Each writer is given the product's keyword line and row formats and writes what the
// readers take back. What a product does around them (when the side list is built, what colours for more
// materials than the file holds mean) stays the product's.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "definecore/problem/edge_record.h"
#include "definecore/problem/problem_state.h"
#include "definecore/problem/records.h"
#include "framework/core/data_file_input.h"
#include "framework/core/mesh_file_rows.h"
#include "framework/core/mesh_section_rows.h"
#include "framework/core/record_slots.h"
#include "framework/core/text_file.h"
#include "framework/document/drawing_document.h"
#include "framework/document/problem_table.h"

namespace vh::definecore {

// POLE: with a count of 1 or more, the point on the next line.
bool ReadPoleSection(vh::framework::DataFileInput& input, const char* keywordLine, float& x, float& y);

// `count` segment rows.
bool ReadSegmentRows(vh::framework::DataFileInput& input, long long count,
                     std::vector<vh::framework::LineSegment>& segments);

// FLUX: the table takes the sections, in rising order, up to the one numbered with the count.
bool ReadFluxSections(vh::framework::DataFileInput& input, const char* keywordLine,
                      vh::framework::ProblemTable<FluxSectionRecord>& table);

// qBOUNDARY: the rows as read, to be applied to the side list (ApplyEdgeBoundaryRows).
bool ReadEdgeBoundaryRows(vh::framework::DataFileInput& input, const char* keywordLine,
                          std::vector<vh::framework::MeshEdgeBoundaryRow>& rows);
// Each row's condition goes to the side of its two nodes; a row for a side the mesh does not have is
// passed over, and so are its element numbers.
void ApplyEdgeBoundaryRows(const std::vector<vh::framework::MeshEdgeBoundaryRow>& rows,
                           std::vector<EdgeRecord>& edges);

// How a row's red, green or blue beyond 0 to 255 is taken: cut to its low byte, or the row refused.
enum class ColourComponents { CutToLowByte, RefusedOutOfRange };

// MATLCOLOR's rows up to the one of the last material (numbers 1 to materialCount, at least 1), in rising
// order and one for every material `inUse` names, each handing its material's palette-relative colour to
// `take`.
bool ReadMaterialColourRows(vh::framework::DataFileInput& input, int materialCount,
                            const std::function<bool(int number)>& inUse,
                            const std::function<void(int number, std::uint32_t colour)>& take,
                            ColourComponents components = ColourComponents::CutToLowByte);

// MATLCOLOR of a file whose MATERIAL section came before it: a count from 0 to `largestCount`, then the
// colours of the table's materials. Colours for more materials than the file has match none of them:
// rather than end the reading there, skipping the sections after it, the file is refused.
template <class Material>
bool ReadMaterialColourSection(vh::framework::DataFileInput& input, const char* keywordLine,
                               long long largestCount, vh::framework::ProblemTable<Material>& materials,
                               ColourComponents components = ColourComponents::CutToLowByte) {
    long long count = 0;
    if (!vh::framework::ScanKeywordCount(keywordLine, count) ||
        !vh::framework::InRange(count, 0, largestCount))
        return false;
    const int materialCount = materials.Count();
    if (count > materialCount) return false;
    if (materialCount == 0 || count == 0) return true;
    return ReadMaterialColourRows(
        input, materialCount, [&materials](int number) { return materials.Slot(number).number != 0; },
        [&materials](int number, std::uint32_t colour) { materials.Slot(number).colour = colour; },
        components);
}

// Every element in use names nodes the node table holds (none of them a slot the file lost) and one of the
// first `materialCount` materials: sections in an unusual order may have replaced a table after the
// records that refer to it.
bool ElementReferencesHold(const ProblemState& problem, int materialCount);

// ---- Writing -------------------------------------------------------------------------------------------

// The lines of a data file being saved. A line longer than the product's readers take would come back cut,
// so it is refused with the product's message (naming the line) instead of written.
class FieldDataOutput {
  public:
    FieldDataOutput(vh::framework::FileWriter& file, int lineTooLongMessage,
                    int longestLine = vh::framework::kDataFileLineChars)
        : file_(file), lineTooLongMessage_(lineTooLongMessage), longestLine_(longestLine) {}
    bool Put(const std::string& line);

  private:
    vh::framework::FileWriter& file_;
    int lineTooLongMessage_;
    int longestLine_;  // in characters
};

// The readers take a section as complete at the record numbered as its count, so a table's count is its
// highest number in use: free slots at its end are no part of the problem.
template <class Record>
int LastUsedNumber(const std::vector<Record>& slots) {
    for (auto r = slots.rbegin(); r != slots.rend(); ++r) {
        if (r->number != 0) return r->number;
    }
    return 0;
}

// A section of numbered records: its keyword line, then the row `format` makes of each record in use.
template <class Record, class Format>
bool WriteRecordRows(FieldDataOutput& out, const std::string& keywordLine, const std::vector<Record>& slots,
                     Format format) {
    if (!out.Put(keywordLine)) return false;
    for (const Record& record : slots) {
        if (record.number != 0 && !out.Put(format(record))) return false;
    }
    return true;
}

// TITLE's four lines after its keyword: title and comments, then the date and time of the save, each
// padded to its width.
bool WriteTitleLines(FieldDataOutput& out, const vh::framework::ProjectIdentification& project,
                     int titleWidth, int stampWidth);

// The TIME rows after the product's line of the section: a row per step, numbered from 1.
bool WriteTimeStepRows(FieldDataOutput& out, const std::vector<TimeStepRecord>& steps);

// A function after its header row: its description line, then its points.
bool WriteFunctionLines(FieldDataOutput& out, const FunctionRecord& function);

// Whether an element of the mesh reaches to infinity, which gives the file its POLE point.
bool HasInfiniteElements(const ProblemState& problem);
// POLE: its keyword line and, when there is one, the point.
bool WritePoleSection(FieldDataOutput& out, const std::string& keywordLine, bool hasPole, float x, float y);

// FLUX: its keyword line, then each section in use with its segments.
bool WriteFluxSections(FieldDataOutput& out, const std::string& keywordLine,
                       const std::vector<FluxSectionRecord>& slots);

}  // namespace vh::definecore
