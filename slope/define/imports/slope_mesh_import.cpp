/*
 * Reads the water unit weight, nodes and elements of a finite-element mesh file and puts them into
 * a slope problem. The reader gathers everything in its own members while it walks the file, each
 * section's reader taking its rows from the shared input. Node references are checked only after
 * the last line, and only then are the tables swapped into the problem. A file that fails
 * therefore leaves the problem as it was.
 */
#include "slope/define/imports/slope_mesh_import.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <new>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/core/data_file_input.h"
#include "framework/core/mesh_file_rows.h"
#include "framework/core/record_slots.h"
#include "framework/document/problem_table.h"
#include "slope/files/slope_problem.h"

using vh::framework::DataFileInput;
using vh::framework::FileReader;
using vh::framework::InRange;

namespace vh::slope {

namespace {

// Matches whole words only: "NODE 120" is the keyword NODE, but "NODES 120" is not. A carriage
// return also ends the word, for files with Windows line endings.
bool IsKeyword(std::string_view text, std::string_view keyword) {
    if (text.substr(0, keyword.size()) != keyword) return false;
    return text.size() == keyword.size() || text[keyword.size()] == ' ' || text[keyword.size()] == '\t' ||
           text[keyword.size()] == '\r';
}

class MeshImport {
  public:
    MeshImport(FileReader& file, std::string& line) : input_(file, line) {}

    bool Read() {
        for (;;) {
            const int result = input_.Next();
            if (result < 0) return false;
            if (result == 0) break;
            // Kept as a copy because the section readers move the input on to later lines while
            // the tests below still look at this header.
            const std::string text(vh::framework::TrimLeadingBlanks(input_.line()));
            if (IsKeyword(text, "ANALYSIS") && !ReadAnalysis()) return false;
            if (IsKeyword(text, "NODE") && !ReadNodes(text.c_str())) return false;
            if (IsKeyword(text, "ELEMENT") && !ReadElements(text.c_str())) return false;
        }
        // A file cut inside a line gives part of a row.
        if (!input_.LastLineEnded()) return false;
        // Waits until the file is read, since the ELEMENT section may come before the NODE
        // section. Free element slots, numbered 0, are skipped, and a node entry of 0 is accepted
        // as unused.
        const long long nodeCount = static_cast<long long>(nodes_.size());
        return std::all_of(elements_.begin(), elements_.end(), [&](const SlopeMeshElement& e) {
            return e.number == 0 || std::all_of(e.nodes.begin(), e.nodes.end(),
                                                [&](int n) { return InRange(n, 0, nodeCount); });
        });
    }

    // Meaningful only when sawAnalysis is true; its 0 is otherwise just the starting value.
    float waterUnitWeight = 0;
    bool sawAnalysis = false;
    std::vector<SlopeMeshNode> nodes_;
    std::vector<SlopeMeshElement> elements_;

  private:
    bool ReadAnalysis() {
        vh::framework::MeshAnalysisHead head;
        if (!input_.Require() || vh::framework::ParseMeshAnalysisHead(input_.c_str(), head) < 3 ||
            !std::isfinite(head.unitWeightOfWater))
            return false;
        waterUnitWeight = head.unitWeightOfWater;
        sawAnalysis = true;
        return true;
    }

    // The count is the highest node number, not the number of rows: with a count of 5, rows 1, 2
    // and 5 end the section and leave slots 3 and 4 free. Input that runs out before that number
    // fails the import.
    bool ReadNodes(const char* keyword) {
        long long count = 0;
        if (!vh::framework::ScanKeywordCount(keyword, count) || !InRange(count, 1, kMaxMeshRecords))
            return false;
        // A second NODE section replaces the first instead of adding to it.
        nodes_.clear();
        long long recordsRead = 0;
        for (;;) {
            vh::framework::MeshNodeHead row;
            if (!input_.Require() || vh::framework::ParseMeshNodeHead(input_.c_str(), row) != 3 ||
                !InRange(row.number, 0, count) || !std::isfinite(row.x) || !std::isfinite(row.y))
                return false;
            if (row.number == 0) continue;
            // Weighs the row's number against the rows read so far, and does so before the resize,
            // so a refused number cannot enlarge the table. Rows numbered 0 are not counted.
            if (!vh::framework::RecordNumberFitsRecordsRead(row.number, ++recordsRead)) return false;
            if (nodes_.size() < static_cast<std::size_t>(row.number))
                nodes_.resize(static_cast<std::size_t>(row.number));
            SlopeMeshNode& n = nodes_[static_cast<std::size_t>(row.number - 1)];
            // Starts from a blank record, so a repeated number keeps nothing of the earlier row.
            n = SlopeMeshNode{};
            n.number = row.number;
            n.x = row.x;
            n.y = row.y;
            if (row.number >= count) return true;
        }
    }

    // Works as ReadNodes does, ending at the row numbered with the count. Node numbers are held
    // only to the general record limit here; Read compares them with the real node table later.
    bool ReadElements(const char* keyword) {
        long long count = 0;
        if (!vh::framework::ScanKeywordCount(keyword, count) || !InRange(count, 1, kMaxMeshRecords))
            return false;
        elements_.clear();
        long long recordsRead = 0;
        for (;;) {
            vh::framework::MeshElementRow row;
            // The material is passed over; the integration order tells the solver how many stress rows
            // each element has.
            if (!input_.Require() || vh::framework::ParseMeshElementRow(input_.c_str(), row) < 11 ||
                !InRange(row.number, 0, count) || !InRange(row.integrationOrder, 0, 255) ||
                !std::all_of(std::begin(row.nodes), std::end(row.nodes),
                             [](int n) { return InRange(n, 0, kMaxMeshRecords); }))
                return false;
            if (row.number == 0) continue;
            if (!vh::framework::RecordNumberFitsRecordsRead(row.number, ++recordsRead)) return false;
            if (elements_.size() < static_cast<std::size_t>(row.number))
                elements_.resize(static_cast<std::size_t>(row.number));
            SlopeMeshElement& e = elements_[static_cast<std::size_t>(row.number - 1)];
            e = SlopeMeshElement{};
            e.number = row.number;
            std::copy(std::begin(row.nodes), std::end(row.nodes), e.nodes.begin());
            // The range test of 0 to 255 above ensures that this narrowing loses nothing.
            e.integrationPoints = static_cast<std::uint8_t>(row.integrationOrder);
            if (row.number >= count) return true;
        }
    }

    DataFileInput input_;
};

}  // namespace

int ImportSlopeMesh(FileReader& file, SlopeProblem& problem, std::string& line) {
    try {
        MeshImport import(file, line);
        if (!import.Read()) return 0;
        // Without an ANALYSIS section the problem keeps the water unit weight it had.
        if (import.sawAnalysis) problem.settings.waterUnitWeight = import.waterUnitWeight;
        problem.meshNodes.Slots().swap(import.nodes_);
        problem.meshElements.Slots().swap(import.elements_);
        return 1;
    } catch (const std::bad_alloc&) {
        vh::framework::ReportNotEnoughMemory();
        return 0;
    }
}

}  // namespace vh::slope
