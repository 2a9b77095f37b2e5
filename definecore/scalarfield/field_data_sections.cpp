/*
 * Moves sections of a data file between text lines and the problem's tables. The readers take
 * lines in turn from one shared input, check a row before storing it and give up at the first bad
 * one, which leaves the input partway through the section and may leave rows already stored. Side
 * conditions take two steps: ReadEdgeBoundaryRows collects them, and ApplyEdgeBoundaryRows needs
 * the side list built before it can place them. The writers send their lines through
 * FieldDataOutput::Put and stop at the first that fails, so a false result can leave a partly
 * written section.
 */
#include "definecore/scalarfield/field_data_sections.h"

#include <algorithm>
#include <cmath>

#include "definecore/edgelist/edge_list.h"
#include "definecore/meshtables/mesh_tables.h"
#include "definecore/scalarfield/scalar_fields.h"
#include "framework/core/data_file_input.h"
#include "framework/core/finite_values.h"
#include "framework/core/mesh_file_rows.h"
#include "framework/core/messages.h"
#include "framework/core/record_slots.h"
#include "platform/base/text_characters.h"

namespace vh::definecore {

namespace {

using vh::framework::InRange;
using vh::framework::kMaxByteCountedSlots;
using vh::framework::kMaxMeshFileRecords;

using vh::framework::AllFinite;

// A table is reserved for at most this many rows before they are read: a count is a claim the rows
// have yet to bear out.
constexpr long long kReserveAhead = 4096;

}  // namespace

// A count below 1 is a valid section without a point: it takes no further line and leaves x and y
// as the caller set them. The point is parsed into locals, so a refused row does not disturb the
// caller's values either.
bool ReadPoleSection(vh::framework::DataFileInput& input, const char* keywordLine, float& x, float& y) {
    long long present = 0;
    if (!vh::framework::ScanKeywordCount(keywordLine, present)) return false;
    if (present < 1) return true;
    float px = 0.0f, py = 0.0f;
    if (!input.Require() || vh::framework::ParseMeshRealPair(input.c_str(), px, py) != 2 ||
        !AllFinite({px, py}))
        return false;
    x = px;
    y = py;
    return true;
}

// Appends to `segments` without clearing it, and keeps the rows before a bad one when it returns
// false. The count must not be negative, since the cast for the reservation would turn it into a
// huge size; ReadFluxSections tests the range before it calls.
bool ReadSegmentRows(vh::framework::DataFileInput& input, long long count,
                     std::vector<vh::framework::LineSegment>& segments) {
    segments.reserve(static_cast<std::size_t>(std::min(count, kReserveAhead)));
    for (long long i = 0; i < count; ++i) {
        vh::framework::MeshSegmentRow s;
        if (!input.Require() || vh::framework::ParseMeshSegmentRow(input.c_str(), s) != 4 ||
            !AllFinite({s.x1, s.y1, s.x2, s.y2}))
            return false;
        segments.push_back({s.x1, s.y1, s.x2, s.y2});
    }
    return true;
}

bool ReadFluxSections(vh::framework::DataFileInput& input, const char* keywordLine,
                      vh::framework::ProblemTable<FluxSectionRecord>& table) {
    long long count = 0;
    if (!vh::framework::ScanKeywordCount(keywordLine, count) || !InRange(count, 0, kMaxMeshFileRecords))
        return false;
    std::vector<FluxSectionRecord>& slots = table.Slots();
    vh::framework::StartTable(slots, count);
    long long recordsRead = 0;
    // The sections stand in the order written: one doubled or moved would take another's place.
    long long last = 0;
    // The section ends at the record numbered `count`, not after `count` records. With a count of
    // 5, section 5 ends the loop even if a lower number was passed over, while a file without
    // section 5 reads on until a row is refused. A count of 0 takes no line.
    while (count > 0) {
        FluxSectionRecord f;
        long long segments = 0;
        // The tests depend on their order: the number and segment count must be parsed before they
        // are checked, and the segment rows follow directly on the accepted header. After section
        // 3 of 5 the range is 4 to 5, so a second 3 or a late 2 is refused.
        if (!input.Require() ||
            vh::framework::ParseMeshFluxSectionRow(input.c_str(), f.number, segments) != 2 ||
            !InRange(f.number, last + 1, count) ||
            !vh::framework::RecordNumberFitsRecordsRead(f.number, ++recordsRead) ||
            !InRange(segments, 0, kMaxMeshFileRecords) || !ReadSegmentRows(input, segments, f.segments))
            return false;
        // The number is copied out because the record is moved into its slot before the end test
        // needs it.
        const std::int32_t number = f.number;
        last = number;
        vh::framework::SlotFor(slots, number) = std::move(f);
        if (number == count) break;
    }
    return true;
}

bool ReadEdgeBoundaryRows(vh::framework::DataFileInput& input, const char* keywordLine,
                          std::vector<vh::framework::MeshEdgeBoundaryRow>& rows) {
    long long count = 0;
    if (!vh::framework::ScanKeywordCount(keywordLine, count) || !InRange(count, 0, kMaxMeshFileRecords))
        return false;
    // Earlier rows are dropped once the keyword line has passed, so a bad count leaves the
    // caller's list alone, whereas a bad row leaves it partly filled.
    rows.clear();
    rows.reserve(static_cast<std::size_t>(std::min(count, kReserveAhead)));
    // Here the count is the number of rows, unlike the FLUX count, which is the number of the last
    // record.
    for (long long i = 0; i < count; ++i) {
        vh::framework::MeshEdgeBoundaryRow row;
        // The function numbers are bounded at this point because ApplyEdgeBoundaryRows narrows
        // them to eight bits with no test of its own.
        if (!input.Require() || vh::framework::ParseMeshEdgeBoundaryRow(input.c_str(), row) != 7 ||
            !InRange(row.boundaryFunction, 0, kMaxByteCountedSlots) ||
            !InRange(row.modifierFunction, 0, kMaxByteCountedSlots) || !AllFinite({row.value}))
            return false;
        rows.push_back(row);
    }
    return true;
}

// Rows are applied in file order, so a later row for the same side replaces the earlier one. Sides
// that no row names keep the fields they had: nothing is reset here.
void ApplyEdgeBoundaryRows(const std::vector<vh::framework::MeshEdgeBoundaryRow>& rows,
                           std::vector<EdgeRecord>& edges) {
    for (const vh::framework::MeshEdgeBoundaryRow& row : rows) {
        int position = 0;
        if (!FindEdgeByNodes(row.node1, row.node2, edges.data(), static_cast<int>(edges.size()), position))
            continue;
        ScalarEdgeFields& q = ScalarFields(edges[static_cast<std::size_t>(position)]);
        q.value = row.value;
        q.boundaryFunction = static_cast<std::uint8_t>(row.boundaryFunction);
        q.modifierFunction = static_cast<std::uint8_t>(row.modifierFunction);
        q.hasBoundary = 1;
    }
}

// Success comes solely with the row numbered materialCount, so that row is needed even if `inUse`
// would deny the material. Colours go to `take` as their rows pass, and a later refusal does not
// take them back.
bool ReadMaterialColourRows(vh::framework::DataFileInput& input, int materialCount,
                            const std::function<bool(int number)>& inUse,
                            const std::function<void(int number, std::uint32_t colour)>& take,
                            ColourComponents components) {
    int last = 0;
    for (;;) {
        vh::framework::MeshColourRow row;
        if (!input.Require() || vh::framework::ParseMeshColourRow(input.c_str(), row) != 4 ||
            !InRange(row.number, last + 1, materialCount))
            return false;
        // The writer gives every material its row in the materials' order: a material passed over has
        // lost its row (or it stands after the last one's, where it would be read as no row at all).
        for (int skipped = last + 1; skipped < row.number; ++skipped) {
            if (inUse(skipped)) return false;
        }
        if (components == ColourComponents::RefusedOutOfRange &&
            (!InRange(row.red, 0, 255) || !InRange(row.green, 0, 255) || !InRange(row.blue, 0, 255)))
            return false;
        take(row.number, vh::framework::MeshColourWord(row));
        last = row.number;
        if (row.number == materialCount) return true;
    }
}

bool ElementReferencesHold(const ProblemState& problem, int materialCount) {
    const std::vector<NodeRecord>& nodes = MeshOf(problem.tables).nodes.Slots();
    const int nodeCount = MeshOf(problem.tables).nodes.Count();
    for (const ElementRecord& e : MeshOf(problem.tables).elements.Slots()) {
        if (e.number == 0) continue;
        // The range test has to come before the loop below, which uses the node numbers as
        // indexes: node 7 looks at nodes[6].
        if (!vh::framework::NodesInRange(e.nodes, nodeCount) || e.material > materialCount) return false;
        for (const int node : e.nodes) {
            // A node number of 0 is an empty place in the element and is passed over. A slot whose
            // own number is 0 holds no node, so a reference to it fails although it lies within
            // the table.
            if (node > 0 && nodes[static_cast<std::size_t>(node - 1)].number == 0) return false;
        }
    }
    return true;
}

bool FieldDataOutput::Put(const std::string& line) {
    // The limit counts characters while size() counts bytes. A line whose bytes fit also fits in
    // characters, so the characters are counted just for longer ones: with a limit of 100, a line
    // of 104 bytes but 98 characters is still written.
    if (line.size() > static_cast<std::size_t>(longestLine_) && vh::CharacterCount(line) > longestLine_) {
        vh::framework::ShowResourceMessageWithText(vh::framework::MessageOwner(), lineTooLongMessage_, line);
        return false;
    }
    return vh::framework::WriteFileLine(file_, line) == 1;
}

bool WriteTitleLines(FieldDataOutput& out, const vh::framework::ProjectIdentification& project,
                     int titleWidth, int stampWidth) {
    // The leading blank stands outside the padded width, so a short title with a width of 80 gives
    // a line of 81 characters, which must still pass Put's limit.
    return out.Put(" " + vh::PadToCharacters(project.title, titleWidth)) &&
           out.Put(" " + vh::PadToCharacters(project.comments, titleWidth)) &&
           out.Put(" " + vh::PadToCharacters(project.lastSavedDate, stampWidth)) &&
           out.Put(" " + vh::PadToCharacters(project.lastSavedTime, stampWidth));
}

bool WriteTimeStepRows(FieldDataOutput& out, const std::vector<TimeStepRecord>& steps) {
    int step = 0;
    for (const TimeStepRecord& t : steps) {
        // The step is raised before use, so the first row is numbered 1. A nonzero save flag is
        // written as 1 whatever its value.
        if (!out.Put(
                vh::framework::FormatMeshTimeRow({++step, t.increment, t.elapsedTime, t.save != 0 ? 1 : 0})))
            return false;
    }
    return true;
}

bool WriteFunctionLines(FieldDataOutput& out, const FunctionRecord& function) {
    // An empty description still gives a line, holding one blank, so that the points do not move
    // up into its place.
    if (!out.Put(" " + function.description)) return false;
    for (const vh::numerics::FunctionPoint& p : function.points) {
        if (!out.Put(vh::framework::FormatMeshRealPair(p.x, p.y))) return false;
    }
    return true;
}

bool HasInfiniteElements(const ProblemState& problem) {
    for (const ElementRecord& e : MeshOf(problem.tables).elements.Slots()) {
        if (e.number != 0 && (e.xInfinity != 0 || e.yInfinity != 0)) return true;
    }
    return false;
}

// The keyword line is written with or without a pole, and its count must agree with `hasPole`:
// ReadPoleSection takes a point line after a count of 1 or more and none after 0.
bool WritePoleSection(FieldDataOutput& out, const std::string& keywordLine, bool hasPole, float x, float y) {
    return out.Put(keywordLine) && (!hasPole || out.Put(vh::framework::FormatMeshRealPair(x, y)));
}

// The count in `keywordLine` must be the highest section number in use, as LastUsedNumber gives
// it, because ReadFluxSections stops at that number. Free slots are left out, and the gaps they
// make keep the rising order the reader asks for.
bool WriteFluxSections(FieldDataOutput& out, const std::string& keywordLine,
                       const std::vector<FluxSectionRecord>& slots) {
    if (!out.Put(keywordLine)) return false;
    for (const FluxSectionRecord& f : slots) {
        if (f.number == 0) continue;
        if (!out.Put(vh::framework::FormatMeshFluxSectionRow(f.number, f.SegmentCount()))) return false;
        for (const vh::framework::LineSegment& g : f.segments) {
            if (!out.Put(vh::framework::FormatMeshSegmentRow(f.number, {g.x1, g.y1, g.x2, g.y2})))
                return false;
        }
    }
    return true;
}

}  // namespace vh::definecore
