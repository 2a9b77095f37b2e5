/*
 * Imports a stress problem from an older text file made of keyword-led sections. Read takes a line
 * at a time and ReadSection picks the section by how the line begins; the section's method then
 * consumes its own rows from the same input, and control returns for the next keyword. Values go
 * straight into the problem as they are read, so a false result leaves it part-filled. SOIL has to
 * come before ELEMENT, because it replaces the material table that ELEMENT adds to. Node
 * references and the side list wait until the whole file is in.
 */
#include "stress/define/datafile/stress_old_text_file.h"

#include <cmath>
#include <cstdio>
#include <new>
#include <string_view>
#include <vector>

#include "definecore/meshtables/mesh_tables.h"
#include "definecore/problem/material_colours.h"
#include "framework/core/data_file_input.h"
#include "framework/core/finite_values.h"
#include "framework/core/mesh_file_rows.h"
#include "framework/core/messages.h"
#include "framework/core/record_slots.h"
#include "stress/define/problem/stress_edge_list.h"
#include "stress/define/problem/stress_fields.h"
#include "stress/define/problem/stress_tables.h"

using vh::definecore::ElementRecord;
using vh::definecore::NodeRecord;
using vh::definecore::ProblemState;
using vh::definecore::TimeStepRecord;
using vh::framework::DataFileInput;
using vh::framework::FileReader;
using vh::framework::InRange;
using vh::framework::RecordNumberFitsRecordsRead;
using vh::framework::SlotFor;
using vh::framework::TrimLeadingBlanks;

namespace vh::stress {

// The reader's own names, apart from the data file reader's in a unity batch.
namespace old_text_file {

namespace {

constexpr std::size_t kTitleChars = 56;
// Material numbers are stored in one byte, so they are held to this before the cast.
constexpr long long kLargestMaterial = 255;
constexpr long long kLargestLoadSteps = 99999;

using vh::framework::AllFinite;

// The character of a 1-based column, a blank past the end of the line.
char Column(std::string_view text, std::size_t column) {
    return column <= text.size() ? text[column - 1] : ' ';
}

// The date's three fields stand in columns 7-8, 10-11 and 13-14; their blanks are dropped.
std::string DateOfLine(std::string_view text) {
    std::string date;
    // A slash is added only once some text stands, so a blank first field gives no leading slash.
    // A field holding " 3" contributes "3".
    for (std::size_t first : {7u, 10u, 13u}) {
        if (!date.empty()) date += '/';
        for (std::size_t c = first; c < first + 2; ++c)
            if (Column(text, c) != ' ') date += Column(text, c);
    }
    return date;
}

// The time's in the same columns, a blank read as 0.
std::string TimeOfLine(std::string_view text) {
    std::string time;
    // Unlike the date, each field yields two characters: " 9" becomes "09", and a line too short
    // to reach column 7 gives "00:00:00".
    for (std::size_t first : {7u, 10u, 13u}) {
        if (!time.empty()) time += ':';
        for (std::size_t c = first; c < first + 2; ++c)
            time += Column(text, c) == ' ' ? '0' : Column(text, c);
    }
    return time;
}

// A title field: up to 56 characters after the leading blanks, the trailing blanks removed; a shorter
// line is taken as it stands.
std::string TitleOfLine(std::string_view text) {
    // The cut comes before the trailing trim, so blanks that end up last because of the cut are
    // removed too.
    text = TrimLeadingBlanks(text).substr(0, kTitleChars);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return std::string(text);
}

// The code word's character for one direction: '1' a force, '2' a displacement, another none.
std::uint8_t ConditionOfCode(char c) {
    return c == '1' ? kForceCondition : c == '2' ? kDisplacementCondition : kNoNodeCondition;
}

class OldStressFile {
  public:
    OldStressFile(FileReader& file, std::string& line, ProblemState& problem)
        : input_(file, line), p_(problem), part_(StressPart(problem)) {}

    // Next returns below 0 on failure and 0 at the end of the file; otherwise a line is ready.
    // Lines that start no known section are passed over.
    bool Read() {
        for (;;) {
            const int result = input_.Next();
            if (result < 0) return false;
            if (result == 0) break;
            const std::string_view text = TrimLeadingBlanks(input_.line());
            // The section readers get their own copy of the keyword line: they move the input on
            // to further lines, and their sscanf needs text ended by a null, which a view does not
            // promise.
            if (!ReadSection(std::string(text))) return false;
        }
        if (!input_.LastLineEnded()) return false;
        // Left until here because ELEMENT may stand ahead of NODE in the file, when the nodes it
        // names are not yet known.
        const int nodeCount = MeshOf(p_.tables).nodes.Count();
        for (const ElementRecord& e : MeshOf(p_.tables).elements.Slots())
            if (e.number != 0 && !vh::framework::NodesInRange(e.nodes, nodeCount)) return false;
        part_.settings.infiniteElementCount = 0;
        return BuildStressEdgeList(p_, true, false) >= 0;
    }

  private:
    bool ReadSection(const std::string& text) {
        const std::string_view word(text);
        if (word.starts_with("TITLE")) return ReadTitle();
        if (word.starts_with("CONTROL")) return ReadControl();
        if (word.starts_with("CONVERGE")) return ReadConvergence();
        if (word.starts_with("SOIL")) return ReadSoils(text.c_str());
        if (word.starts_with("NODE")) return ReadNodes(text.c_str());
        if (word.starts_with("ELEMENT")) return ReadElements(text.c_str());
        return true;
    }

    // Takes five lines after the keyword: one passed over, then date, time, title and comments.
    // Each must be present.
    bool ReadTitle() {
        if (!input_.Require() || !input_.Require()) return false;
        p_.project.lastSavedDate = DateOfLine(input_.line());
        if (!input_.Require()) return false;
        p_.project.lastSavedTime = TimeOfLine(input_.line());
        if (!input_.Require()) return false;
        p_.project.title = TitleOfLine(input_.line());
        if (!input_.Require()) return false;
        p_.project.comments = TitleOfLine(input_.line());
        return true;
    }

    bool ReadControl() {
        int view = 0;
        if (!input_.Require() || std::sscanf(input_.c_str(), "%d", &view) != 1) return false;
        StressAnalysisSettings& a = part_.settings.analysis;
        // Only 1 means two-dimensional; another number is taken as axisymmetric. The two lines
        // required at the end are not used but must exist.
        a.view = view == 1 ? kStressViewTwoDimensional : kStressViewAxisymmetric;
        a.type = kLoadDeformationAnalysis;
        a.reserved = kStressReservedCode;
        a.adjustFill = 0;
        return input_.Require() && input_.Require();
    }

    bool ReadConvergence() {
        float tolerance = 0;
        int steps = 0, iterations = 0;
        // Three lines are needed, each with its value first: tolerance, number of load steps,
        // iteration limit. The finite test matters because %f also accepts "inf" and "nan".
        if (!input_.Require() || std::sscanf(input_.c_str(), "%f", &tolerance) != 1 ||
            !AllFinite({tolerance}) || !input_.Require() || std::sscanf(input_.c_str(), "%d", &steps) != 1 ||
            !input_.Require() || std::sscanf(input_.c_str(), "%d", &iterations) != 1)
            return false;
        // A count of zero or less is taken as one step. The upper limit is tested before the step
        // table is allocated, so a huge number is refused instead of using up memory.
        if (steps <= 0) steps = 1;
        if (steps > kLargestLoadSteps) return false;
        StressConvergenceSettings& c = part_.settings.convergence;
        c.displacementTolerance = tolerance;
        c.maxIterations = iterations;
        c.displacementTest = 1;
        c.unbalancedLoadTest = 0;
        part_.settings.timeStepGeneration = {0.0f, 1.0f, 0.0f, 1.0f, steps, 1, 1};
        std::vector<TimeStepRecord>& table = MeshOf(p_.tables).timeSteps;
        // Replaces the steps the problem had. For 3 load steps the rows become {1, 1, 1}, {1, 2,
        // 1} and {1, 3, 1}.
        table.assign(static_cast<std::size_t>(steps), TimeStepRecord{});
        for (int i = 0; i < steps; ++i)
            table[static_cast<std::size_t>(i)] = {1.0f, static_cast<float>(i + 1), 1};
        return true;
    }

    // The line's two reals after a skipped integer, "%*d %*c %f %*c %f".
    bool ReadPair(float& a, float& b) {
        // Items marked * are read but not counted, hence 2. "3 , 20.5 , 30" gives 20.5 and 30. The
        // separator is needed: in "3 20.5 30" the %*c would swallow the 2 and the first value
        // would come out as 0.5.
        return input_.Require() && std::sscanf(input_.c_str(), "%*d %*c %f %*c %f", &a, &b) == 2 &&
               AllFinite({a, b});
    }

    bool ReadSoils(const char* keyword) {
        int count = 0;
        // The count follows the keyword and one separator character: "SOIL = 3" gives 3, while
        // "SOIL 3" is refused because the 3 is taken as the separator. NODE and ELEMENT lines are
        // read the same way.
        if (std::sscanf(keyword, "%*s %*c %d", &count) != 1 || !InRange(count, 0, kLargestMaterial))
            return false;
        std::vector<StressMaterial>& slots = part_.materials.Slots();
        // Drops the materials the problem had, also when the count is 0.
        slots.assign(1, StressMaterial{});
        for (int i = 0; i < count; ++i) {
            int number = 0;
            float e = 0, nu = 0;
            if (!input_.Require() || std::sscanf(input_.c_str(), "%d %*c %f %*c %f", &number, &e, &nu) != 3 ||
                !AllFinite({e, nu}) || !InRange(number, 0, kLargestMaterial))
                return false;
            // A soil numbered 0 ends the section early, whatever the count says.
            if (number == 0) return true;
            float c = 0, phi = 0, pa = 0, rf = 0, kLoad = 0, n = 0, kBulk = 0, m = 0;
            // With the line above, a soil takes eight lines. The second, sixth and eighth are only
            // required to exist; the third, fourth, fifth and seventh hold one pair each.
            if (!input_.Require() || !ReadPair(c, phi) || !ReadPair(pa, rf) || !ReadPair(kLoad, n) ||
                !input_.Require() || !ReadPair(kBulk, m) || !input_.Require())
                return false;
            StressMaterial& material = Material(number);
            // A nonzero kLoad is what makes the material nonlinear elastic; with 0 it is linear
            // elastic, though all ten values are stored either way.
            material.model = static_cast<std::uint8_t>(kLoad != 0 ? kNonlinearElastic : kLinearElastic);
            // The order here is that of the parameter slots, not of the file: c and phi, read
            // second, go into slots 8 and 9.
            const float values[] = {e, nu, kLoad, n, kBulk, m, pa, rf, c, phi};
            for (std::size_t j = 0; j < std::size(values); ++j) material.parameters[j] = values[j];
        }
        return true;
    }

    // The material of the number, the table grown to it, numbered and in its default colour.
    StressMaterial& Material(int number) {
        // May enlarge the table, so a reference from an earlier call must not be kept across this
        // one. A material that already has its number keeps its values and colour. Callers check
        // the range 1 to 255 first.
        StressMaterial& m = SlotFor(part_.materials.Slots(), number);
        if (m.number == 0) {
            m.number = static_cast<std::uint8_t>(number);
            m.colour = vh::definecore::DefaultMaterialColour(number);
        }
        return m;
    }

    bool ReadNodes(const char* keyword) {
        long long count = 0;
        if (std::sscanf(keyword, "%*s %*c %lld", &count) != 1 ||
            !InRange(count, 0, vh::framework::kMaxMeshFileRecords))
            return false;
        std::vector<NodeRecord>& slots = MeshOf(p_.tables).nodes.Slots();
        // The nodes of the problem are discarded once the count is accepted.
        std::vector<NodeRecord>().swap(slots);
        long long recordsRead = 0;
        for (long long i = 0; i < count; ++i) {
            long long number = 0;
            float x = 0, y = 0, xAction = 0, yAction = 0;
            char code[8] = {};
            // Six values are stored; the integer after y is skipped. %7s leaves room in code for
            // the closing null.
            if (!input_.Require() ||
                std::sscanf(input_.c_str(), "%lld %*c %f %*c %f %*c %*d %*c %f %*c %f %*c %7s", &number, &x,
                            &y, &xAction, &yAction, code) != 6 ||
                !AllFinite({x, y, xAction, yAction}) || number < 0)
                return false;
            // A row numbered 0 uses up one of the announced rows but is neither stored nor counted
            // as a record read.
            if (number == 0) continue;
            // Tested before the cast to int and before SlotFor enlarges the table, since the
            // number comes straight from the file.
            if (!RecordNumberFitsRecordsRead(number, ++recordsRead)) return false;
            NodeRecord& n = SlotFor(slots, static_cast<int>(number));
            // Starting from a blank record means that a number given twice keeps only its last
            // row.
            n = NodeRecord{};
            n.number = static_cast<std::int32_t>(number);
            n.x = x;
            n.y = y;
            StressNodeFields& f = Stress(n);
            f.xType = ConditionOfCode(code[0]);
            // The code's second character is for y: "12" is a force in x and a displacement in y.
            // A one-character code leaves y without a condition.
            f.yType = ConditionOfCode(code[0] != '\0' ? code[1] : '\0');
            // An action without a condition in its direction is stored as 0, whatever the row
            // says.
            f.xAction = f.xType != kNoNodeCondition ? xAction : 0.0f;
            f.yAction = f.yType != kNoNodeCondition ? yAction : 0.0f;
        }
        return true;
    }

    bool ReadElements(const char* keyword) {
        long long count = 0;
        if (std::sscanf(keyword, "%*s %*c %lld", &count) != 1 ||
            !InRange(count, 0, vh::framework::kMaxMeshFileRecords))
            return false;
        std::vector<ElementRecord>& slots = MeshOf(p_.tables).elements.Slots();
        std::vector<ElementRecord>().swap(slots);
        long long recordsRead = 0;
        // Elements of no material share one new material after those the file has.
        const int unnamedMaterial = part_.materials.Count() + 1;
        for (long long i = 0; i < count; ++i) {
            long long number = 0;
            int corners[4] = {}, material = 0, order = 0;
            if (!input_.Require() ||
                std::sscanf(input_.c_str(), "%lld %*c %d %*c %d %*c %d %*c %d %*c %d %*c %d", &number,
                            &corners[0], &corners[1], &corners[2], &corners[3], &material, &order) != 7 ||
                number < 0)
                return false;
            if (number == 0) continue;
            // The shared number was fixed before the loop, so it stays the same although Material
            // enlarges the table on the way: after a count of 3, all such elements get 4. If it
            // comes to 256 the range check below refuses the file.
            if (material == 0) material = unnamedMaterial;
            if (!RecordNumberFitsRecordsRead(number, ++recordsRead) ||
                !InRange(material, 1, kLargestMaterial) || !InRange(order, 0, 255))
                return false;
            ElementRecord& e = SlotFor(slots, static_cast<int>(number));
            e = ElementRecord{};
            e.number = static_cast<std::int32_t>(number);
            // Corners 1 to 3 name nodes; a triangle leaves the fourth 0.
            for (int k = 0; k < 4; ++k) {
                if (corners[k] < (k < 3 ? 1 : 0)) return false;
                e.nodes[k] = corners[k];
            }
            e.material = static_cast<std::uint8_t>(material);
            e.integrationOrder = static_cast<std::uint8_t>(order);
            e.thickness = 1.0f;
            // Makes the material if SOIL did not list it, so no element is left naming a material
            // without a record.
            Material(material);
        }
        return true;
    }

    DataFileInput input_;
    ProblemState& p_;
    StressTables& part_;
};

}  // namespace

}  // namespace old_text_file

int ImportOldStressFile(FileReader& file, std::string& line, ProblemState& problem) {
    // The reader is built inside the try, so running out of memory in its constructor is also
    // reported and returned as 0.
    try {
        return old_text_file::OldStressFile(file, line, problem).Read() ? 1 : 0;
    } catch (const std::bad_alloc&) {
        vh::framework::ReportNotEnoughMemory();
        return 0;
    }
}

}  // namespace vh::stress
