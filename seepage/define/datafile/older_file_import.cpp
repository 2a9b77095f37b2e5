/*
 * Reads an older text problem into the current problem's global tables and settings, one keyword
 * section at a time. A dispatch loop takes the next line, matches its opening characters and hands
 * it to a section reader, which consumes the rows that follow. Lines matching no section are
 * passed over. Nodes and elements may come in either order, so corners are checked against the
 * node table while reading when it is there, and again once the file ends. Only then are the sides
 * of the mesh built. A failure leaves the tables part-read, with nothing put back here.
 */
#include "seepage/define/datafile/older_file_import.h"

#include <algorithm>
#include <string_view>

#include "definecore/edgelist/edge_list.h"
#include "definecore/meshtables/mesh_tables.h"
#include "definecore/problem/material_colours.h"
#include "definecore/problem/problem_state.h"
#include "definecore/scalarfield/scalar_fields.h"
#include "framework/core/data_file_input.h"
#include "framework/core/record_slots.h"
#include "platform/base/number_parse.h"
#include "seepage/define/problem/seepage_settings.h"
#include "seepage/define/problem/seepage_tables.h"
#include "seepage/files/boundary_kinds.h"
#include "seepage/files/data_file_layout.h"
#include "seepage/files/data_file_rows.h"

using namespace vh::framework;

using namespace vh::definecore;

namespace vh::seepage {

namespace {

constexpr std::size_t kTextFieldChars = 56;
constexpr int kNodalFluxCode = 1;
constexpr int kHeadCode = 2;
// The older text files have no fixed columns; their numbers are held to what a problem of these programs
// reaches before they size a table.
constexpr long long kMaxOlderFileRecords = 1LL << 22;

// The count that follows the keyword and one delimiter ("NODE ,  12").
bool ScanDelimitedCount(const std::string& keyword, long long limit, int& count) {
    // For "NODE ,  12" the scan drops "NODE", then the comma, and stores 12. A count that is
    // missing, negative or above the limit is refused before it sizes a table or bounds a loop.
    return vh::ScanNumbers(keyword.c_str(), "%*s %*c %d", &count) == 1 && InRange(count, 0, limit);
}

// Serves one file: nodesRead_ and newMaterial_ carry over from one section to the next, and a
// second Read would start with them already set.
class OlderFileImport {
  public:
    OlderFileImport(FileReader& file, std::string& line) : input_(file, line) {}

    // Next gives a negative result on failure, 0 at the end of the file and a positive one for a
    // line. Only the end of the file leads to Finish, so its checks run on every import that
    // succeeds.
    bool Read() {
        for (;;) {
            const int result = input_.Next();
            if (result < 0) return false;
            if (result == 0) return Finish();
            // Copied, because the section readers fetch further lines through input_ while the
            // keyword line is still being used for its count.
            const std::string text(TrimLeadingBlanks(input_.line()));
            if (!ReadSection(text)) return false;
        }
    }

  private:
    // Keywords are compared as prefixes, so whatever follows them on the line does not affect the
    // match. A line that starts with none of them is accepted and ignored.
    bool ReadSection(const std::string& text) {
        const std::string_view keyword(text);
        if (keyword.substr(0, 5) == "TITLE") return ReadTitle();
        if (keyword.substr(0, 7) == "CONTROL") return ReadControl();
        if (keyword.substr(0, 5) == "UNITS") return ReadUnits();
        if (keyword.substr(0, 8) == "CONVERGE") return ReadConvergence();
        if (keyword.substr(0, 4) == "SOIL") return ReadSoils(text);
        if (keyword.substr(0, 4) == "NODE") return ReadNodes(text);
        if (keyword.substr(0, 7) == "ELEMENT") return ReadElements(text);
        return true;
    }

    // A text field: the first 56 characters after the leading blanks, without trailing blanks.
    bool ReadTextField(std::string& text) {
        if (!input_.Require()) return false;
        const std::string_view field = TrimLeadingBlanks(input_.line());
        // A blank line is refused, so a file without a title or without comments does not import.
        if (field.empty()) return false;
        text = std::string(TrimBlanks(field.substr(0, kTextFieldChars)));
        return true;
    }

    bool ReadInt(int& value) {
        return input_.Require() && vh::ScanNumbers(input_.c_str(), "%d", &value) == 1;
    }
    bool ReadFloat(float& value) {
        return input_.Require() && vh::ScanNumbers(input_.c_str(), "%f", &value) == 1;
    }

    bool ReadTitle() {
        std::string title, comments;
        // The title is on the first line after the keyword and the comments on the fourth; the two
        // lines between must exist but are not used. Both texts are read before either is stored.
        if (!ReadTextField(title) || !input_.Require() || !input_.Require() || !ReadTextField(comments))
            return false;
        SetProjectTitle(title);
        SetProjectComments(comments);
        return true;
    }

    bool ReadControl() {
        int kind = 0, view = 0;
        if (!ReadInt(kind) || !ReadInt(view)) return false;
        // Kind 1 is steady state and any other number is transient. Views 1 and 2 are
        // two-dimensional and axisymmetric, any other is plan.
        g_analysisKind = kind == 1 ? kAnalysisSteadyState : kAnalysisTransient;
        g_analysisView = view == 1 ? kViewTwoDimensional : view == 2 ? kViewAxisymmetric : kViewPlan;
        return true;
    }

    bool ReadUnits() {
        int units = 0;
        if (!ReadInt(units)) return false;
        g_unitWeightOfWater = units == 1 ? 9.807f : 62.4f;
        return true;
    }

    bool ReadConvergence() {
        ConvergenceSettings& c = g_convergence;
        int iterations = 0;
        float tolerance = 0.0f, change = 0.0f;
        if (!ReadInt(iterations) || !ReadFloat(tolerance) || !ReadFloat(change)) return false;
        c.maxIterations = iterations;
        c.tolerancePercent = tolerance;
        c.maxConductivityChange = change;
        return true;
    }

    bool ReadSoils(const std::string& keyword) {
        int count = 0;
        if (!ScanDelimitedCount(keyword, kMaxByteCountedSlots, count)) return false;
        std::vector<MaterialRecord>& slots = SeepageMaterials().Slots();
        std::vector<MaterialRecord>(static_cast<std::size_t>(count)).swap(slots);
        // Only the highest slot is set up here. With a count of 5, slot 5 gets its number and
        // colour, while slots 1 to 4 stay default records until an element names them.
        if (count > 0) SetMaterial(count);
        return true;
    }

    static void SetMaterial(int number) {
        MaterialRecord& m = SlotFor(SeepageMaterials().Slots(), number);
        m = MaterialRecord{};
        m.number = static_cast<std::uint8_t>(number);
        m.conductivityRatio = 1.0f;
        m.colour = DefaultMaterialColour(number);
    }

    // Rows of nodes and elements come in increasing numbers: a row numbered below the one before is
    // refused, as is a row without all its values.
    bool ReadNodes(const std::string& keyword) {
        int count = 0;
        if (!ScanDelimitedCount(keyword, kMaxOlderFileRecords, count)) return false;
        std::vector<NodeRecord>& slots = g_nodes.Slots();
        std::vector<NodeRecord>().swap(slots);
        nodesRead_ = true;
        int previous = 0;
        // The count is the number of rows, not the highest node number: three rows numbered 1, 4
        // and 9 give a table of 9 slots, six of them left as default records.
        for (int i = 0; i < count; ++i) {
            NodeRecord n;
            int code = 0;
            // Five values are stored: number, x, y, boundary value and boundary code. The starred
            // fields are matched but not stored or counted, so anything other than 5 means an
            // incomplete row.
            if (!input_.Require() ||
                vh::ScanNumbers(input_.c_str(), "%d %*c %f %*c %f %*c %*d %*c %*f %*c %f %*c %d", &n.number,
                                &n.x, &n.y, &ScalarFields(n).boundaryValue, &code) != 5 ||
                !InRange(n.number, 0, kMaxOlderFileRecords) || (n.number != 0 && n.number < previous))
                return false;
            if (n.number == 0) continue;
            previous = n.number;
            ScalarFields(n).boundaryType =
                static_cast<std::uint8_t>(code == kNodalFluxCode ? kBoundaryNodalFlux
                                          : code == kHeadCode    ? kBoundaryHead
                                                                 : kBoundaryNone);
            // A value without a boundary type has no meaning, so it is cleared instead of being
            // carried into the new problem.
            if (ScalarFields(n).boundaryType == kBoundaryNone) ScalarFields(n).boundaryValue = 0.0f;
            // Numbers never fall, so resizing never drops a record and the last slot is the one
            // for this node. A repeated number overwrites the earlier row.
            slots.resize(static_cast<std::size_t>(n.number));
            slots.back() = n;
        }
        return true;
    }

    bool ReadElements(const std::string& keyword) {
        int count = 0;
        if (!ScanDelimitedCount(keyword, kMaxOlderFileRecords, count)) return false;
        std::vector<ElementRecord>& slots = g_elements.Slots();
        std::vector<ElementRecord>().swap(slots);
        int previous = 0;
        for (int i = 0; i < count; ++i) {
            ElementRecord e;
            int* n = e.nodes;
            int material = 0;
            if (!input_.Require() ||
                vh::ScanNumbers(input_.c_str(),
                                "%d %*c %d %*c %d %*c %d %*c %d %*c %d %*c %*d %*c %*d %*c %f", &e.number,
                                &n[0], &n[1], &n[2], &n[3], &material, &e.thickness) != 7 ||
                !InRange(e.number, 0, kMaxOlderFileRecords) || (e.number != 0 && e.number < previous) ||
                !InRange(material, 0, kMaxByteCountedSlots) || !CornersInRange(e))
                return false;
            // Elements without a material share one new material, numbered above those there were.
            if (material == 0) {
                // With 3 materials in the table, the first element without one creates number 4,
                // and later such elements reuse it. The number is kept because the table's count
                // has grown by then.
                if (newMaterial_ == 0) newMaterial_ = SeepageMaterials().Count() + 1;
                material = newMaterial_;
                if (material > kMaxByteCountedSlots) return false;
            }
            // Naming a material sets it up. Repeating this for later elements is harmless, since
            // each call writes the same default record.
            SetMaterial(material);
            if (e.number == 0) continue;
            previous = e.number;
            e.material = static_cast<std::uint8_t>(material);
            // A fourth corner of 0 marks a triangle, which gets order 1; a quadrilateral gets
            // order 4.
            e.integrationOrder = static_cast<std::uint8_t>(n[3] != 0 ? 4 : 1);
            slots.resize(static_cast<std::size_t>(e.number));
            slots.back() = e;
        }
        return true;
    }

    // Corners name nodes of the table read before them; a file that gives its elements first is held to
    // its nodes at the end.
    bool CornersInRange(const ElementRecord& e) const {
        // Corner 0 stays allowed, as triangles leave the fourth one empty.
        const long long last = nodesRead_ ? g_nodes.Count() : kMaxOlderFileRecords;
        return std::all_of(std::begin(e.nodes), std::end(e.nodes),
                           [&](int node) { return InRange(node, 0, last); });
    }

    // A SOIL section after the elements replaces the materials they name: such a file is refused as one
    // whose corners name no node is.
    bool Finish() {
        // Switches CornersInRange to the real node count even when the file had no NODE section,
        // so elements without nodes are refused here.
        nodesRead_ = true;
        for (const ElementRecord& e : g_elements.Slots()) {
            if (e.number != 0 && (!CornersInRange(e) || !SeepageMaterials().InUse(e.material))) return false;
        }
        return BuildEdgeList(true, false, nullptr, 0) >= 0;
    }

    DataFileInput input_;
    bool nodesRead_ = false;
    int newMaterial_ = 0;
};

}  // namespace

int ImportOldSeepageFile(FileReader& file, std::string& line) {
    try {
        return OlderFileImport(file, line).Read() ? 1 : 0;
    } catch (const std::bad_alloc&) {
        // Running out of memory is reported here and then returned like any other failed import.
        ReportNotEnoughMemory();
        return 0;
    }
}

}  // namespace vh::seepage
