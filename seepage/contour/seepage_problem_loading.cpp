#include "seepage/contour/seepage_problem_loading.h"

#include <cmath>
#include <filesystem>

#include "contourcore/datafile/result_data_sections.h"
#include "contourcore/fieldtables/result_field_tables.h"
#include "seepage/files/data_file_layout.h"
#include "seepage/files/data_file_rows.h"

using namespace vh::contourcore;

namespace vh::seepage {

namespace {

constexpr int kMaxMaterials = 255;
// Node boundary type "head with zero pressure", shown as a head.
constexpr int kHeadZeroPressure = 8;
constexpr int kHead = 1;

class DataReader : public ResultDataSections {
  public:
    using ResultDataSections::ResultDataSections;

    // 1 at the end of the file, 0 on a failure.
    int Read() {
        for (;;) {
            const int got = Next();
            if (got < 0) return 0;
            if (got == 0) break;
            const char* line = SkipBlanks(Line());
            DataSection section;
            if (FindDataSection(line, section)) {
                // A second table of a kind would replace one that the tables read before it point into.
                if (seen_.Saw(section)) return 0;
                seen_.Note(section);
                if (section == DataSection::Material && !seen_.Saw(DataSection::MaterialColour))
                    materialsBeforeColours_ = true;
            }
            bool handled = false;
            bool read = ReadSharedSection(line, handled);
            if (!handled) read = ReadOwnSection(line);
            if (!read) return 0;
        }
        // A file cut off anywhere, inside a line too, would show a problem without what it lost; the DEFINE
        // program and the solver refuse the same files. The message shows the last line read.
        if (!LastLineEnded() || !seen_.Complete(Version())) return 0;
        // Every line of another file (a drawing file, say) is skipped: without nodes it is no problem, and
        // results read over it would fail later under the name of a result file.
        if (!nodesRead_ || !CheckDeferredElements()) return 0;
        if (!EdgesBuilt()) {
            ResultEdgeBuildOptions options;
            options.rebuild = true;
            if (!BuildEdges(options)) return 0;
        }
        return 1;
    }

    bool MaterialsBeforeColours() const { return materialsBeforeColours_; }

  private:
    // A section reader moves the input on: `line` is not looked at after one has run.
    bool ReadOwnSection(const char* line) {
        if (Starts(line, "MATERIAL")) return ReadMaterials(line);
        if (Starts(line, "NODE")) return ReadNodes(line);
        return true;
    }

    bool ReadMaterials(const char* line) {
        int count = 0;
        if (!Count(line, count) || count > kMaxMaterials) return false;
        // The drawing file, read first, has said which materials Element Regions hides.
        std::vector<std::int32_t> hidden;
        for (const ResultMaterial& m : p_.materials) hidden.push_back(m.hidden);
        if (!Allocate(p_.materials, static_cast<std::size_t>(count))) return false;
        for (std::size_t i = 0; i < hidden.size() && i < p_.materials.size(); ++i)
            p_.materials[i].hidden = hidden[i];
        for (int number = 0; number != count;) {
            SeepageMaterialRow row;
            if (!NextLine() || ParseSeepageMaterialRow(Line(), row) != 5) return false;
            number = row.number;
            const int conductivity = row.conductivityFunction, waterContent = row.waterContentFunction;
            const float ratio = row.conductivityRatio, direction = row.conductivityDirection;
            if (number < 0 || number > count || conductivity < 0 || conductivity > 255 || waterContent < 0 ||
                waterContent > 255 || !std::isfinite(ratio) || !std::isfinite(direction)) {
                return false;
            }
            if (number == 0) continue;
            ResultMaterial& m = p_.materials[number - 1];
            m.number = static_cast<std::uint8_t>(number);
            m.model = static_cast<std::uint8_t>(conductivity);
            m.thirdCode = static_cast<std::uint8_t>(waterContent);
            m.reals[0] = ratio;
            m.reals[1] = direction;
            m.colour = DefaultMaterialColour(number);
        }
        return true;
    }

    bool ReadNodes(const char* line) {
        nodesRead_ = true;
        int count = 0;
        if (!Count(line, count)) return false;
        if (!Allocate(p_.nodes, static_cast<std::size_t>(count)) ||
            (!Checking() && !Allocate(FieldOf(p_).nodeValues, static_cast<std::size_t>(count)))) {
            return false;
        }
        for (int number = 0; number != count;) {
            SeepageNodeRow row;
            if (!NextLine()) return false;
            // The first five values, number to boundary value, stand in every version's row.
            const int read = ParseSeepageNodeRow(Line(), Version(), row);
            number = row.number;
            if (read < 5 || number < 0 || number > count || !std::isfinite(row.x) || !std::isfinite(row.y) ||
                !std::isfinite(row.z) || !std::isfinite(row.boundaryValue))
                return false;
            if (number == 0) continue;
            ResultNode& n = p_.nodes[number - 1];
            n = ResultNode{};
            n.number = number;
            n.x = row.x, n.y = row.y, n.z = row.z;
            n.boundaryValue = row.boundaryValue;
            const int type = row.boundaryType;
            n.boundaryType = static_cast<std::uint8_t>(type == kHeadZeroPressure ? kHead : type);
            n.boundaryFunction = static_cast<std::uint8_t>(row.boundaryFunction);
            n.modifierFunction = static_cast<std::uint8_t>(row.modifierFunction);
            n.workingFlag = row.review;
        }
        return true;
    }

    bool nodesRead_ = false;
    bool materialsBeforeColours_ = false;
    DataSectionsSeen seen_;
};

int ReadData(ResultProblem& problem, std::vector<EdgeRecord>& edges, const std::string& path,
             std::string& failedLine, bool checkOnly, bool* materialsBeforeColours = nullptr) {
    failedLine.clear();
    std::error_code error;
    const std::uintmax_t bytes = std::filesystem::file_size(path, error);
    DataReader reader(problem, edges, error ? 0 : bytes);
    // Sections come in any order: element rows may precede the nodes and materials they name.
    reader.DeferElementReferences();
    if (checkOnly) reader.CheckOnly();
    if (error || !reader.Open(path)) return 0;
    if (reader.Read() == 1) {
        if (materialsBeforeColours) *materialsBeforeColours = reader.MaterialsBeforeColours();
        return 1;
    }
    failedLine = reader.FailedLine();
    reader.FreeUncheckedElements();
    return 0;
}

bool SameProject(const vh::framework::ProjectIdentification& a,
                 const vh::framework::ProjectIdentification& b) {
    return a.title == b.title && a.comments == b.comments && a.lastSavedDate == b.lastSavedDate &&
           a.lastSavedTime == b.lastSavedTime;
}

// Whether the problem holds, of what a data read writes or checks against, only what an empty problem
// holds, its materials aside.
bool HoldsNoDataTables(const ResultProblem& p, const std::vector<EdgeRecord>& edges) {
    const ResultProblem empty;
    const ResultFieldTables& field = FieldOf(p);
    const ResultFieldTables& emptyField = FieldOf(empty);
    return p.nodes.empty() && field.nodeValues.empty() && p.elements.empty() && field.fluxSections.empty() &&
           edges.empty() && field.infiniteElementCount == emptyField.infiniteElementCount &&
           field.poleX == emptyField.poleX && field.poleY == emptyField.poleY &&
           SameProject(p.document.project, empty.document.project);
}

}  // namespace

int ReadSeepageDataToKeep(const std::string& path, SeepageDataRead& read, std::string& failedLine) {
    read = SeepageDataRead{};
    read.path = path;
    read.stamp = vh::TakeFileStamp(path);
    if (ReadData(read.tables, read.edges, path, failedLine, false, &read.materialsBeforeColours) == 1)
        return 1;
    read = SeepageDataRead{};
    return 0;
}

bool TakeSeepageDataRead(SeepageDataRead& read, const std::string& path, ResultProblem& problem,
                         std::vector<EdgeRecord>& edges) {
    if (read.path.empty() || read.path != path ||
        !vh::SameFileFingerprint(read.stamp, vh::TakeFileStamp(path)))
        return false;
    // A read keeps the hidden flags the drawing file gave the materials; colours read before the material
    // table would have been checked against the drawing's table, which the kept read did not see.
    ResultProblem& kept = read.tables;
    if (!HoldsNoDataTables(problem, edges) || (!problem.materials.empty() && !read.materialsBeforeColours))
        return false;
    for (std::size_t i = 0; i < problem.materials.size() && i < kept.materials.size(); ++i)
        kept.materials[i].hidden = problem.materials[i].hidden;
    problem.materials = std::move(kept.materials);
    ResultFieldTables& field = FieldOf(problem);
    ResultFieldTables& keptField = FieldOf(kept);
    problem.nodes = std::move(kept.nodes);
    field.nodeValues = std::move(keptField.nodeValues);
    problem.elements = std::move(kept.elements);
    field.fluxSections = std::move(keptField.fluxSections);
    field.infiniteElementCount = keptField.infiniteElementCount;
    field.poleX = keptField.poleX;
    field.poleY = keptField.poleY;
    problem.document.project = std::move(kept.document.project);
    edges = std::move(read.edges);
    read = SeepageDataRead{};
    return true;
}

int ReadSeepageDataForDisplay(ResultProblem& problem, std::vector<EdgeRecord>& edges, const std::string& path,
                              std::string& failedLine) {
    return ReadData(problem, edges, path, failedLine, false);
}

int CheckSeepageDataFile(const std::string& path, std::string& failedLine) {
    ResultProblem read;
    std::vector<EdgeRecord> edges;
    return ReadData(read, edges, path, failedLine, true);
}

}  // namespace vh::seepage
