/*
 * Reads a mesh file into a copy of the problem and hands the copy over only when the whole file
 * was accepted. The reading loop takes one line at a time and passes section headers to a reader,
 * which consumes its own rows from the same input. Node and element rows land in the slot one
 * below their number. Once the input ends, the elements are checked against the nodes and the
 * optional finish hook has the last word. A false from any step ends the import.
 */
#include "definecore/mesh/mesh_file_import.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <string_view>
#include <utility>

#include "definecore/meshtables/mesh_tables.h"
#include "framework/core/data_file_input.h"
#include "framework/core/mesh_data_layout.h"
#include "framework/core/record_slots.h"

using vh::framework::DataFileInput;
using vh::framework::FileReader;
using vh::framework::InRange;
using vh::framework::kMaxMeshFileRecords;
using vh::framework::NodesInRange;
using vh::framework::RecordNumberFitsRecordsRead;
using vh::framework::TrimLeadingBlanks;

namespace vh::definecore {

namespace {

// Title, description, date and time.
constexpr int kTitleLines = 4;

// Serves one Read. It keeps references to the problem and the hooks, which must outlive it, and a
// failed Read can leave the problem half filled, so the caller has to discard that problem.
class MeshImport {
  public:
    MeshImport(FileReader& file, std::string& line, ProblemState& problem, const MeshImportHooks& hooks)
        : input_(file, line), p_(problem), hooks_(hooks) {}

    bool Read() {
        for (;;) {
            const int result = input_.Next();
            // A negative result is a read failure and zero is the end of the input; only the
            // latter goes on to the closing checks.
            if (result < 0) return false;
            if (result == 0) break;
            const std::string text(TrimLeadingBlanks(input_.line()));
            if (!ReadSection(text)) return false;
        }
        // A file cut off before its elements, or inside a line, would give part of its mesh.
        if (!input_.LastLineEnded() || !sawNodes_ || !sawElements_) return false;
        // Done at the end because the element section may come before the node section, when the
        // node numbers cannot yet be compared with real nodes.
        for (const ElementRecord& e : MeshOf(p_.tables).elements.Slots()) {
            if (e.number != 0 && !NamesReadNodes(e)) return false;
        }
        return !hooks_.finish || hooks_.finish(p_);
    }

  private:
    // An element's first three corners and every further node it names are rows the file gave: a number
    // inside the count that no row carried is a free slot, and a saved problem could not be read again.
    bool NamesReadNodes(const ElementRecord& e) const {
        for (int k = 0; k < kElementNodeSlots; ++k) {
            const std::int32_t node = e.nodes[k];
            // Nodes 4, 5, 6, 0 pass as a triangle, since a zero is allowed from index 3 on; 4, 0,
            // 6 fails at index 1.
            if (node == 0 ? k < 3 : !MeshOf(p_.tables).nodes.InUse(node)) return false;
        }
        return true;
    }

    // Free text stands in the title block and in the function descriptions: both are passed over by their
    // lengths, so a title or a description beginning with a section's keyword starts nothing.
    bool ReadSection(const std::string& text) {
        using namespace vh::framework;
        const std::string_view keyword(text);
        if (keyword.starts_with(kNodeSection.text)) return ReadNodes(text.c_str());
        if (keyword.starts_with(kElementSection.text)) return ReadElements(text.c_str());
        // Without an analysis hook the header is accepted and the row after it goes through the
        // reading loop like any other line.
        if (keyword.starts_with(kAnalysisSection.text)) return !hooks_.analysis || ReadAnalysis();
        if (keyword.starts_with(kFileInfoSection.text)) return ReadVersion();
        if (keyword.starts_with(kTitleSection.text)) return SkipLines(kTitleLines);
        if (IsFunctionSection(keyword)) return SkipFunctions(text.c_str());
        // A line that opens no known section is passed over and is no error.
        return true;
    }

    static bool IsFunctionSection(std::string_view text) {
        // Only the first word counts, up to a blank or tab, so a header such as "XFUNCTION 3"
        // matches while "FUNCTIONS 3" does not.
        const std::string_view word = text.substr(0, text.find_first_of(" \t"));
        return word.ends_with("FUNCTION");
    }

    bool ReadVersion() {
        float version = 0.0f;
        if (!input_.Require() || vh::framework::ParseFileInfoVersion(input_.c_str(), version) != 1 ||
            !std::isfinite(version))
            return false;
        // Function blocks are measured with this version, so it has to be read before them; until
        // then the default for files without file information applies.
        version_ = version;
        return true;
    }

    bool SkipLines(long long count) {
        for (long long i = 0; i < count; ++i) {
            if (!input_.Require()) return false;
        }
        return true;
    }

    // Function blocks stand in number order up to the count: a header row, the description from version 3
    // on, then the point rows.
    bool SkipFunctions(const char* keyword) {
        long long count = 0;
        if (!vh::framework::ScanKeywordCount(keyword, count) || !InRange(count, 0, kMaxMeshFileRecords))
            return false;
        // The block numbered like the count ends the section, not the number of blocks read: with
        // count 5, blocks 2 and 5 are enough. A count of 0 reads no rows.
        while (count > 0) {
            vh::framework::MeshFunctionHead row;
            if (!input_.Require() || vh::framework::ParseMeshFunctionHead(input_.c_str(), row) != 2 ||
                !InRange(row.number, 1, count) || !InRange(row.pointCount, 0, kMaxMeshFileRecords))
                return false;
            const bool described = version_ >= vh::framework::kMeshDescriptionsSince;
            // A block of 3 points takes 4 lines when it has a description and 3 when it has none.
            if (!SkipLines(row.pointCount + (described ? 1 : 0))) return false;
            if (row.number == count) break;
        }
        return true;
    }

    bool ReadAnalysis() {
        vh::framework::MeshAnalysisHead row;
        if (!input_.Require() || vh::framework::ParseMeshAnalysisHead(
                                     std::string(TrimLeadingBlanks(input_.line())).c_str(), row) < 2)
            return false;
        // The hook is called without a test, so ReadSection must come here only when it is set.
        hooks_.analysis(p_, row);
        return true;
    }

    bool ReadNodes(const char* keyword) {
        long long count = 0;
        if (!vh::framework::ScanKeywordCount(keyword, count) || !InRange(count, 0, kMaxMeshFileRecords))
            return false;
        std::vector<NodeRecord>& slots = MeshOf(p_.tables).nodes.Slots();
        // The swap drops the problem's old nodes and their memory; a second node section likewise
        // replaces the first.
        std::vector<NodeRecord>().swap(slots);
        sawNodes_ = true;
        long long recordsRead = 0;
        while (count > 0) {
            vh::framework::MeshNodeHead row;
            if (!input_.Require() || vh::framework::ParseMeshNodeHead(input_.c_str(), row) != 3 ||
                !InRange(row.number, 0, count) || !std::isfinite(row.x) || !std::isfinite(row.y))
                return false;
            // A row numbered 0 is skipped: it neither counts as a record nor ends the section.
            if (row.number == 0) continue;
            // Tested before the resize, so the number is held against the rows accepted so far
            // before it can enlarge the table.
            if (!RecordNumberFitsRecordsRead(row.number, ++recordsRead)) return false;
            // Node 7 arriving with 4 slots makes 7; slots 5 and 6 stay free unless later rows fill
            // them.
            if (slots.size() < static_cast<std::size_t>(row.number))
                slots.resize(static_cast<std::size_t>(row.number));
            NodeRecord& n = slots[static_cast<std::size_t>(row.number - 1)];
            // Resetting the slot first keeps nothing of an earlier row with the same number.
            n = NodeRecord{};
            n.number = row.number;
            n.x = row.x;
            n.y = row.y;
            // The node whose number equals the count closes the section, so it has to stand last.
            if (row.number == count) break;
        }
        return true;
    }

    bool ReadElements(const char* keyword) {
        long long count = 0;
        if (!vh::framework::ScanKeywordCount(keyword, count) || !InRange(count, 0, kMaxMeshFileRecords))
            return false;
        std::vector<ElementRecord>& slots = MeshOf(p_.tables).elements.Slots();
        std::vector<ElementRecord>().swap(slots);
        sawElements_ = true;
        long long recordsRead = 0;
        while (count > 0) {
            vh::framework::MeshElementRow row;
            // The integration order is held to 0 to 255 because it is stored in one byte. Node
            // numbers are limited by the node count if the nodes were already read, else only by
            // the general record limit.
            if (!input_.Require() || vh::framework::ParseMeshElementRow(input_.c_str(), row) < 12 ||
                !InRange(row.number, 0, count) || !InRange(row.material, 0, hooks_.largestMaterial) ||
                !InRange(row.integrationOrder, 0, 255) || !std::isfinite(row.thickness) ||
                !NodesInRange(row.nodes, sawNodes_ ? MeshOf(p_.tables).nodes.Count() : kMaxMeshFileRecords))
                return false;
            if (row.number == 0) continue;
            if (!RecordNumberFitsRecordsRead(row.number, ++recordsRead)) return false;
            if (slots.size() < static_cast<std::size_t>(row.number))
                slots.resize(static_cast<std::size_t>(row.number));
            ElementRecord& e = slots[static_cast<std::size_t>(row.number - 1)];
            e = ElementRecord{};
            e.number = row.number;
            std::copy(std::begin(row.nodes), std::end(row.nodes), e.nodes);
            // The material is stored in one byte too, so largestMaterial must not exceed 255 for
            // the number to survive.
            e.material = static_cast<std::uint8_t>(row.material);
            e.integrationOrder = static_cast<std::uint8_t>(row.integrationOrder);
            e.thickness = row.thickness;
            // Called for each element row with a material, so the hook meets the same number again
            // when elements share it; material 0 is never passed on.
            if (row.material != 0 && hooks_.addMaterial) hooks_.addMaterial(p_, row.material);
            if (row.number == count) break;
        }
        return true;
    }

    DataFileInput input_;
    ProblemState& p_;
    const MeshImportHooks& hooks_;
    float version_ = vh::framework::kMeshVersionWithoutFileInfo;
    bool sawNodes_ = false;
    bool sawElements_ = false;
};

}  // namespace

int ImportMeshFile(FileReader& file, std::string& line, ProblemState& problem, const MeshImportHooks& hooks) {
    try {
        // All reading works on this copy, so a rejected file or a lack of memory leaves the
        // caller's problem untouched.
        ProblemState imported = problem;
        if (!MeshImport(file, line, imported, hooks).Read()) return 0;
        problem = std::move(imported);
        return 1;
    } catch (const std::bad_alloc&) {
        // Only a lack of memory is reported here; a rejected file just returns 0.
        vh::framework::ReportNotEnoughMemory();
        return 0;
    }
}

}  // namespace vh::definecore
