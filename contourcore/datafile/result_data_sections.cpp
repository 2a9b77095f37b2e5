/*
 * Reads sections of a result data file line by line into a ResultProblem and its edge list.
 * ReadSharedSection picks the reader by keyword, while the Take methods store values that arrive
 * already parsed. Sections can depend on later ones: with deferral on, element rows whose nodes or
 * materials are not there yet are stored and listed, and edge boundary rows ahead of the elements
 * are held. BuildEdges settles both, checking the listed elements before it builds edges from them
 * and then applying the held rows.
 */
#include "contourcore/datafile/result_data_sections.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#include "contourcore/fieldtables/result_field_tables.h"
#include "framework/core/mesh_file_rows.h"
#include "framework/core/mesh_section_rows.h"
#include "framework/core/text_file.h"

namespace vh::contourcore {

namespace {

constexpr std::size_t kTitleChars = 79;
constexpr std::size_t kDateChars = 14;

constexpr std::uint32_t kDefaultColours[10] = {0x0280ffff, 0x0280ffbf, 0x0280ff80, 0x02bfff80, 0x02ffff80,
                                               0x02ffbf80, 0x02ff80bf, 0x02bf80ff, 0x028080ff, 0x0280bfff};

}  // namespace

ResultDataSections::ResultDataSections(ResultProblem& problem, std::vector<EdgeRecord>& edges,
                                       std::uintmax_t fileBytes)
    : p_(problem),
      edges_(edges),
      in_(kResultDataLineChars, &vh::framework::kContourTextFiles, vh::framework::kLargeFileReadBytes),
      fileBytes_(fileBytes) {}

bool ResultDataSections::Starts(const char* line, const char* keyword) {
    return std::strncmp(line, keyword, std::strlen(keyword)) == 0;
}

const char* ResultDataSections::SkipBlanks(const char* line) {
    while (*line == ' ' || *line == '\t') ++line;
    return line;
}

std::string ResultDataSections::Trimmed(const char* line) {
    std::string text = line;
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return std::string();
    const std::size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

std::uint32_t ResultDataSections::DefaultMaterialColour(int number) {
    // Ten colours in turn: number 1 takes entry 0 and number 11 takes it again. The number must be
    // at least 1.
    return kDefaultColours[(number - 1) % 10];
}

bool ResultDataSections::Count(const char* line, int& count) const {
    long long read = 0;
    // Tested as long long before the cast, so a huge count cannot wrap into a small valid one.
    if (!vh::framework::ScanKeywordCount(line, read) || read < 0 || read > INT_MAX) return false;
    count = static_cast<int>(read);
    return Fits(count);
}

bool ResultDataSections::Fits(int count) const {
    // Bounds the count by the file size before memory is taken for it: a file of 1000 bytes can
    // announce at most 500 rows.
    return count >= 0 && static_cast<std::uintmax_t>(count) <= fileBytes_ / 2;
}

bool ResultDataSections::ReadSharedSection(const char* line, bool& handled) {
    handled = true;
    if (Starts(line, "FILEINFO")) return ReadFileInfo();
    if (Starts(line, "TITLE")) return ReadTitle();
    if (Starts(line, "ELEMENT")) return ReadElements(line);
    if (Starts(line, "POLE")) return ReadPole(line);
    if (Starts(line, "FLUX")) return ReadFluxSections(line);
    if (Starts(line, "qBOUNDARY")) return ReadEdgeBoundaries(line);
    if (Starts(line, "MATLCOLOR")) return ReadColours(line);
    // An unknown keyword is not a failure: true with handled false leaves the line to the caller.
    handled = false;
    return true;
}

bool ResultDataSections::ReadFileInfo() {
    float version = 0;
    if (!NextLine() || vh::framework::ParseFileInfoVersion(in_.Line(), version) != 1) return false;
    version_ = version;
    return true;
}

bool ResultDataSections::ReadTitle() {
    std::string lines[4];
    for (std::string& line : lines) {
        if (!NextLine()) return false;
        line = in_.Line();
    }
    // The project is filled after all four lines are in, so a title cut short changes nothing in
    // it.
    TakeTitle(lines);
    return true;
}

void ResultDataSections::TakeTitle(const std::string (&lines)[4]) {
    vh::framework::ProjectIdentification& project = p_.document.project;
    // Blanks are trimmed before the cut, so leading ones do not use up the 79 characters.
    project.title = Trimmed(lines[0].c_str()).substr(0, kTitleChars);
    project.comments = Trimmed(lines[1].c_str()).substr(0, kTitleChars);
    project.lastSavedDate = Trimmed(lines[2].c_str()).substr(0, kDateChars);
    project.lastSavedTime = Trimmed(lines[3].c_str()).substr(0, kDateChars);
}

bool ResultDataSections::ReadElements(const char* line) {
    int count = 0;
    if (!Count(line, count)) return false;
    if (!Allocate(p_.elements, static_cast<std::size_t>(count))) return false;
    std::int32_t& infiniteElements = FieldOf(p_).infiniteElementCount;
    infiniteElements = 0;
    deferredElements_.clear();
    elementsRead_ = true;
    // The section ends with the row numbered count, not after count rows. With a count of 5, rows
    // 1, 2 and 5 are a whole section, and slots 3 and 4 stay as allocated; a count of 0 reads
    // nothing.
    for (int number = 0; number != count;) {
        if (!NextLine()) return false;
        vh::framework::MeshElementRow row;
        const int read = vh::framework::ParseMeshElementRow(in_.Line(), row);
        number = row.number;
        const std::int32_t(&n)[8] = row.nodes;
        const int material = row.material;
        const int order = row.integrationOrder;
        const int xInfinity = row.xInfinity;
        const int yInfinity = row.yInfinity;
        if (read < 12 || number < 0 || number > count) return false;
        // Row 0 belongs to no slot, as element n is kept at n - 1; the rest of such a row is not
        // checked.
        if (number == 0) continue;
        // The integration rule is one the readers know; a number past the byte it is kept in would name
        // another record.
        if (order != 1 && order != 3 && order != 4 && order != 9) return false;
        if (xInfinity < -1 || xInfinity > 1 || yInfinity < -1 || yInfinity > 1) return false;
        // Material is kept in a byte: without the limit 256 would turn into 0, which
        // ElementReferencesHold accepts as no material.
        if (std::any_of(n, n + 8, [](int node) { return node < 0; }) || material < 0 || material > 255)
            return false;
        ResultElement e{};
        e.number = number;
        std::copy(n, n + 8, e.nodes);
        e.material = static_cast<std::uint8_t>(material);
        e.integrationOrder = static_cast<std::uint8_t>(order);
        e.xInfinity = static_cast<std::int8_t>(xInfinity);
        e.yInfinity = static_cast<std::int8_t>(yInfinity);
        // With deferral the element is stored all the same and its row text kept, for
        // CheckDeferredElements to test again; without it the section fails here.
        if (!ElementReferencesHold(e)) {
            if (!deferElements_) return false;
            deferredElements_.push_back(DeferredElementRow{number, in_.Line()});
        }
        p_.elements[number - 1] = e;
        if (xInfinity != 0 || yInfinity != 0) ++infiniteElements;
    }
    return true;
}

// Every reference names a record of its table that the file holds (a node row lost leaves its slot free).
bool ResultDataSections::ElementReferencesHold(const ResultElement& element) const {
    // Reference 0 names nothing and passes. The others count from 1, and the size is tested before
    // slot node - 1 is read.
    for (const std::int32_t node : element.nodes) {
        if (node < 0 || static_cast<std::size_t>(node) > p_.nodes.size()) return false;
        if (node > 0 && p_.nodes[node - 1].number == 0) return false;
    }
    const int material = element.material;
    if (static_cast<std::size_t>(material) > p_.materials.size()) return false;
    return material == 0 || p_.materials[material - 1].number != 0;
}

bool ResultDataSections::CheckDeferredElements() {
    for (const DeferredElementRow& row : deferredElements_) {
        if (!ElementReferencesHold(p_.elements[row.number - 1])) {
            // The text of the first row that fails is kept before the list is emptied; the other
            // listed elements that fail are freed along with it.
            failedRow_ = row.text;
            FreeUncheckedElements();
            return false;
        }
    }
    deferredElements_.clear();
    return true;
}

void ResultDataSections::FreeUncheckedElements() {
    for (const DeferredElementRow& row : deferredElements_) {
        ResultElement& e = p_.elements[row.number - 1];
        if (ElementReferencesHold(e)) continue;
        // Counted down before the record is cleared, as clearing wipes the infinity flags this
        // test reads.
        if (e.xInfinity != 0 || e.yInfinity != 0) --FieldOf(p_).infiniteElementCount;
        e = ResultElement{};
    }
    deferredElements_.clear();
}

bool ResultDataSections::ReadPole(const char* line) {
    long long count = 0;
    if (!vh::framework::ScanKeywordCount(line, count)) return false;
    // The number works as a switch: 0 or less means no coordinate row is read, and anything higher
    // reads a single row.
    if (count <= 0) return true;
    return NextLine() &&
           vh::framework::ParseMeshRealPair(in_.Line(), FieldOf(p_).poleX, FieldOf(p_).poleY) == 2 &&
           std::isfinite(FieldOf(p_).poleX) && std::isfinite(FieldOf(p_).poleY);
}

bool ResultDataSections::ReadFluxSections(const char* line) {
    int count = 0;
    if (!Count(line, count)) return false;
    if (!Allocate(FieldOf(p_).fluxSections, static_cast<std::size_t>(count))) return false;
    // Ends with the section numbered count, as the element rows do.
    for (int number = 0; number != count;) {
        long long segments = 0;
        if (!NextLine() || vh::framework::ParseMeshFluxSectionRow(in_.Line(), number, segments) != 2) {
            return false;
        }
        // The INT_MAX test must come before Fits, whose argument is cast to int.
        if (number < 0 || number > count || segments < 0 || segments > INT_MAX ||
            !Fits(static_cast<int>(segments))) {
            return false;
        }
        // A section numbered 0 is passed over with its segment rows.
        FluxSectionRecord skipped;
        FluxSectionRecord& section = number == 0 ? skipped : FieldOf(p_).fluxSections[number - 1];
        section.number = number;
        // Done for a skipped section too: its segment rows must be read so that the next line is a
        // section row again.
        if (!Allocate(section.segments, static_cast<std::size_t>(segments))) return false;
        for (FluxSegment& segment : section.segments) {
            vh::framework::MeshSegmentRow row;
            if (!NextLine() || vh::framework::ParseMeshSegmentRow(in_.Line(), row) != 4) return false;
            float* e = segment.ends;
            e[0] = row.x1;
            e[1] = row.y1;
            e[2] = row.x2;
            e[3] = row.y2;
            if (!std::all_of(e, e + 4, [](float v) { return std::isfinite(v); })) return false;
            std::copy(e, e + 4, segment.savedEnds);
        }
    }
    return true;
}

bool ResultDataSections::BuildEdges(const ResultEdgeBuildOptions& options) {
    // Elements must be settled first, since the edge list is built from them; a failed check
    // leaves edgesBuilt_ as it was.
    if (!CheckDeferredElements()) return false;
    if (checkOnly_) {
        // In a check-only pass the held rows are dropped and the edges count as built, though no
        // list is made.
        heldEdgeRows_.clear();
        return edgesBuilt_ = true;
    }
    edgesBuilt_ = BuildResultEdgeList(edges_, p_.nodes, p_.elements, options) >= 0;
    if (edgesBuilt_) ApplyHeldEdgeBoundaries();
    return edgesBuilt_;
}

bool ResultDataSections::ReadEdgeBoundaries(const char* line) {
    int count = 0;
    if (!Count(line, count)) return false;
    // The sides the rows name are the elements' sides: in a file whose sections may come in any order, rows
    // ahead of the elements wait for them and are applied once the file is read.
    if (!deferElements_ || elementsRead_) {
        ResultEdgeBuildOptions options;
        options.rebuild = true;
        if (!BuildEdges(options)) return false;
    }
    // Rows still waiting from an earlier section are dropped: this section replaces them.
    heldEdgeRows_.clear();
    for (int read = 0; read < count; ++read) {
        vh::framework::MeshEdgeBoundaryRow row;
        if (!NextLine() || vh::framework::ParseMeshEdgeBoundaryRow(in_.Line(), row) != 7 ||
            !std::isfinite(row.value)) {
            return false;
        }
        heldEdgeRows_.push_back(row);
    }
    // Without an edge list the rows stay held until BuildEdges applies them.
    if (edgesBuilt_) ApplyHeldEdgeBoundaries();
    return true;
}

void ResultDataSections::ApplyHeldEdgeBoundaries() {
    for (const vh::framework::MeshEdgeBoundaryRow& row : heldEdgeRows_) {
        int position = 0;
        // A row whose two nodes find no edge is passed over without failing the file.
        if (FindEdgeByNodes(row.node1, row.node2, edges_, position) != 1) continue;
        EdgeRecord& edge = edges_[position];
        edge.value = row.value;
        edge.boundaryFunction = static_cast<std::uint8_t>(row.boundaryFunction);
        edge.modifierFunction = static_cast<std::uint8_t>(row.modifierFunction);
        edge.hasBoundary = 1;
    }
    // Emptied so that a later BuildEdges does not apply the same rows again.
    heldEdgeRows_.clear();
}

// Stores a row without testing it: the caller must have checked that the number lies within the
// table and that material and order fit a byte. The infinite element count is added to, not reset.
void ResultDataSections::TakeElement(const vh::framework::MeshElementRow& row) {
    ResultElement& e = p_.elements[static_cast<std::size_t>(row.number - 1)];
    e = ResultElement{};
    e.number = row.number;
    std::copy(row.nodes, row.nodes + 8, e.nodes);
    e.material = static_cast<std::uint8_t>(row.material);
    e.integrationOrder = static_cast<std::uint8_t>(row.integrationOrder);
    e.xInfinity = static_cast<std::int8_t>(row.xInfinity);
    e.yInfinity = static_cast<std::int8_t>(row.yInfinity);
    if (e.xInfinity != 0 || e.yInfinity != 0) ++FieldOf(p_).infiniteElementCount;
}

void ResultDataSections::TakePole(long long flag, float x, float y) {
    // A flag below 1 leaves the pole as it was.
    if (flag >= 1) {
        FieldOf(p_).poleX = x;
        FieldOf(p_).poleY = y;
    }
}

bool ResultDataSections::ColoursFit(long long count) const {
    // Compares the low bytes alone, so 300 materials fit a count of 44, which is 300 - 256.
    return static_cast<std::uint8_t>(count) == static_cast<std::uint8_t>(p_.materials.size());
}

bool ResultDataSections::TakeColour(const vh::framework::MeshColourRow& row) {
    if (row.number < 1 || static_cast<std::size_t>(row.number) > p_.materials.size()) return false;
    // Packs blue, green and red under a fixed high byte 0x02, taking the low 8 bits of each: red
    // 255, green 128 and blue 0 give 0x020080FF.
    p_.materials[static_cast<std::size_t>(row.number - 1)].colour =
        0x02000000u + ((row.blue & 0xff) << 16) + ((row.green & 0xff) << 8) + (row.red & 0xff);
    return true;
}

bool ResultDataSections::ReadColours(const char* line) {
    long long count = 0;
    if (!vh::framework::ScanKeywordCount(line, count) || !ColoursFit(count)) return false;
    // Ends with the row numbered count, which must come last; materials whose numbers are left out
    // keep their colour.
    for (long long number = 0; number != count;) {
        vh::framework::MeshColourRow row;
        if (!NextLine() || vh::framework::ParseMeshColourRow(in_.Line(), row) != 4 || !TakeColour(row)) {
            return false;
        }
        number = row.number;
    }
    return true;
}

}  // namespace vh::contourcore
