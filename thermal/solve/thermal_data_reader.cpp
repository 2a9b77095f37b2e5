/*
 * Reads the solver's data file section by section into the problem, checking numbers before they
 * are used as indices later. Once the version line is found, Reader::Read looks up each section
 * heading, refuses unknown or repeated ones and hands the rows to the matching method; the q
 * boundary section ends the read. Order matters: nodes are checked against the function tables
 * read so far, elements against nodes and materials, and edges against nodes, elements and
 * functions. Materials come before the functions they name, so those numbers are checked at the
 * very end.
 */
#include "thermal/solve/thermal_data_reader.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <new>
#include <string>

#include "framework/core/data_file_input.h"
#include "framework/core/data_file_name.h"
#include "framework/core/line_input.h"
#include "framework/core/mesh_file_rows.h"
#include "framework/core/mesh_section_rows.h"
#include "framework/core/record_slots.h"
#include "solvecore/data_file_steps.h"
#include "solvecore/mesh_section_reader.h"
#include "thermal/files/thermal_data_layout.h"
#include "thermal/solve/thermal_messages.h"

using namespace vh::framework;
using vh::solvecore::AllFinite;

namespace vh::thermal {

namespace {

// A file with a lower version is refused with kMsgIncompatibleVersion.
constexpr float kLeastVersion = 4.0f;

// The order is the number of integration points, and a fourth node of 0 marks a triangle. Order 4
// is therefore accepted for a quadrilateral but refused for a triangle.
bool ValidIntegrationOrder(const SolverElement& element) {
    const bool triangle = element.nodes[3] == 0;
    const int order = element.integrationOrder;
    return triangle ? (order == 1 || order == 3) : (order == 4 || order == 9);
}

// Reads one file into one problem. It holds references to the job and the problem, which must
// outlive it, and a refused line leaves the sections before it already stored, so the problem is
// usable only after Read returns 1.
class Reader : public vh::solvecore::MeshSectionReader {
  public:
    Reader(const ThermalJob& job, LineInput& in)
        : MeshSectionReader(job.channel, in,
                            {.cannotReadLine = kMsgCannotReadLine,
                             .missingLine = kMsgMissingLine,
                             .namedFile = {},
                             .missingSection = 0}),
          job_(job),
          p_(job.problem) {}

    int Read() {
        if (!FindVersion()) return 0;
        for (;;) {
            const int got = in_.Next();
            if (got < 0) return 0;
            // Running out of lines is an error, since a complete file leaves this loop through the
            // q boundary section.
            if (got == 0) return Fail(kMsgMissingLine);
            ThermalSection section;
            // The lookup comes first because it sets `section` for the other tests. A repeated
            // section is refused because it would replace a table that later sections were already
            // checked against: a second, shorter node list could leave elements pointing past its
            // end.
            if (!FindThermalSection(in_.TrimmedLine(), section) || section == ThermalSection::FileInfo ||
                section == ThermalSection::MaterialColour || seen_.Saw(section))
                return Fail();
            seen_.Note(section);
            if (!ReadSection(section)) return 0;
            // Whatever follows the q boundary rows is not read. The completeness check runs before
            // the function numbers are compared with their tables.
            if (section == ThermalSection::QBoundary)
                return SectionsComplete() && CheckFunctionNumbers() ? 1 : 0;
        }
    }

  private:
    const ThermalJob& job_;
    ThermalProblem& p_;
    // The sections met so far, used both to refuse repeats and to find missing ones.
    ThermalSectionsSeen seen_;
    float version_ = 0;

    bool FindVersion() {
        return FindFileVersion(version_, kLeastVersion, ParseThermalFileInfo, kMsgIncompatibleVersion, true);
    }

    // Every section the file's writer put before qBOUNDARY is there: one lost from the middle of the
    // file (a file without ELEMENT) would otherwise be solved as an empty mesh.
    bool SectionsComplete() {
        return MeshSectionReader::SectionsComplete(
            kThermalLayout, seen_, version_, [](ThermalSection section) {
                // These three are exempt. The version line is consumed by FindVersion and not
                // noted in seen_, the colour section is refused by Read, and the q boundary
                // section is the one whose end led here.
                return section == ThermalSection::FileInfo || section == ThermalSection::QBoundary ||
                       section == ThermalSection::MaterialColour;
            });
    }

    bool ReadSection(ThermalSection section) {
        switch (section) {
            case ThermalSection::Title:
                return ReadTitle(p_.title, p_.comments, p_.date, p_.time);
            case ThermalSection::Analysis:
                return ReadAnalysis();
            case ThermalSection::Converge:
                return ReadConverge();
            case ThermalSection::Time:
                return ReadTime();
            case ThermalSection::Material:
                return ReadMaterials();
            // The conductivity, unfrozen water and modifier functions share one row reader; the
            // kind tells the header parser which of them to expect.
            case ThermalSection::KFunction:
                return ReadFunctions(p_.conductivityFunctions, kThermalConductivityFunction);
            case ThermalSection::SFunction:
                return ReadFunctions(p_.unfrozenFunctions, kThermalUnfrozenWaterFunction);
            case ThermalSection::BFunction:
                return ReadBoundaryFunctions();
            case ThermalSection::MFunction:
                return ReadFunctions(p_.modifierFunctions, kThermalModifierFunction);
            case ThermalSection::Node:
                return ReadNodes();
            case ThermalSection::Element:
                return ReadElements();
            case ThermalSection::Pole:
                return ReadPole(p_.poleX, p_.poleY);
            case ThermalSection::Flux:
                return ReadFluxSections(p_.fluxSections);
            case ThermalSection::QBoundary:
                return ReadEdges();
            default:
                return Fail();
        }
    }

    bool ReadAnalysis() {
        if (!NextLine()) return false;
        ThermalAnalysisRow row;
        // Further values after the fifth are accepted. The fields are copied only after the whole
        // line has passed, so a refused line changes nothing in the problem.
        if (ParseThermalAnalysis(in_.TrimmedLine(), row) < 5 ||
            !AllFinite({row.latentHeat, row.phaseChangeTemperature}) ||
            (row.kind != kSteadyState && row.kind != kTransient) || row.view < kTwoDimensional ||
            row.view > kPlanView)
            return Fail();
        p_.analysisKind = row.kind;
        p_.view = row.view;
        p_.latentHeat = row.latentHeat;
        p_.phaseChangeTemperature = row.phaseChangeTemperature;
        return true;
    }

    bool ReadConverge() {
        if (!NextLine()) return false;
        ThermalConvergeRow row;
        // Zero iterations pass this check; a negative count does not.
        if (ParseThermalConverge(in_.TrimmedLine(), row) != 3 || !std::isfinite(row.tolerancePercent) ||
            row.maxIterations < 0)
            return Fail();
        // The integer scan reads "0.5" as 0, which would switch the gradual admission of the phase-change
        // region off: the third value must be a whole number of at least 1.
        float regions = 0;
        // The value is scanned a second time as a float and must agree with the integer scan: 2.5
        // differs from its floor of 2 and is refused. A NaN fails the same comparison, and an
        // infinity fails the one with the integer.
        if (ParseThermalConvergeRegions(in_.TrimmedLine(), regions) != 1 || regions != std::floor(regions) ||
            regions < 1 || regions != static_cast<float>(row.gaussRegions))
            return Fail();
        p_.maxIterations = row.maxIterations;
        p_.tolerancePercent = row.tolerancePercent;
        p_.phaseRegionLimit = row.gaussRegions;
        return true;
    }

    bool ReadTime() {
        long long count = 0;
        if (!ReadCount(count)) return false;
        StartTable(p_.timeSteps, count);
        for (long long i = 0; i < count; ++i) {
            if (!NextLine()) return false;
            MeshTimeRow row;
            // Set before the scan because three values are enough for a row: one that leaves out
            // the save value counts as a step to save.
            row.save = 1;
            if (ParseMeshTimeRow(in_.TrimmedLine(), row) < 3 || !AllFinite({row.increment, row.elapsedTime}))
                return Fail();
            p_.timeSteps.push_back({row.increment, row.elapsedTime, row.save});
        }
        return true;
    }

    bool ReadMaterials() {
        long long count = 0;
        if (!ReadCount(count, kThermalMaxByteSlots)) return false;
        // The whole table is made first, because each row carries its own number and is stored
        // there. With a count of 5, rows 1, 3 and 5 are a valid section, and materials 2 and 4
        // keep their default values.
        p_.materials.assign(static_cast<std::size_t>(count), SolverMaterial{});
        while (count > 0) {
            if (!NextLine()) return false;
            ThermalMaterialRow row;
            // The function numbers are held only to the largest permitted slot here, as their
            // tables have not been read yet; CheckFunctionNumbers compares them with the real
            // table sizes.
            if (ParseThermalMaterial(in_.TrimmedLine(), row) != 6 || !InRange(row.number, 1, count) ||
                !AllFinite({row.frozenHeatCapacity, row.unfrozenHeatCapacity, row.waterContent}) ||
                !InRange(row.conductivityFunction, 0, kThermalMaxByteSlots) ||
                !InRange(row.unfrozenFunction, 0, kThermalMaxByteSlots))
                return Fail();
            SolverMaterial& m = p_.materials[static_cast<std::size_t>(row.number - 1)];
            m.conductivityFunction = row.conductivityFunction;
            m.unfrozenFunction = row.unfrozenFunction;
            m.frozenCapacity = row.frozenHeatCapacity;
            m.unfrozenCapacity = row.unfrozenHeatCapacity;
            m.waterContent = row.waterContent;
            // The row numbered `count` ends the section, not the number of rows read, so it must
            // come last. A number given twice keeps the later row.
            if (row.number == count) break;
        }
        return true;
    }

    bool ReadFunctions(std::vector<SolverFunction>& table, int kind) {
        long long count = 0;
        if (!ReadCount(count, kThermalMaxByteSlots)) return false;
        table.assign(static_cast<std::size_t>(count), SolverFunction{});
        // Numbered as the materials are: gaps keep an empty function, the one numbered `count`
        // closes the section, and a count of 0 reads no header at all.
        while (count > 0) {
            if (!NextLine()) return false;
            ThermalFunctionHeader header;
            if (ParseThermalFunctionHeader(in_.TrimmedLine(), kind, header) != 4 ||
                !InRange(header.number, 1, count) || !InRange(header.pointCount, 0, kMaxMeshFileRecords) ||
                !AllFinite({header.fitWeight, header.exponent}))
                return Fail();
            // The table has its full size already, so this reference stays valid while the points
            // are read into it.
            SolverFunction& f = table[static_cast<std::size_t>(header.number - 1)];
            f.pointCount = header.pointCount;
            f.fitWeight = header.fitWeight;
            f.curveExponent = header.exponent;
            // The points follow their header directly, so exactly the announced number has to be
            // consumed before the next header can be read.
            if (!ReadFunctionPoints(f.points, header.pointCount)) return false;
            if (header.number == count) break;
        }
        return true;
    }

    bool ReadBoundaryFunctions() {
        long long count = 0;
        if (!ReadCount(count, kThermalMaxByteSlots)) return false;
        p_.boundaryFunctions.assign(static_cast<std::size_t>(count), SolverBoundaryFunction{});
        while (count > 0) {
            if (!NextLine()) return false;
            ThermalFunctionHeader header;
            // A header with six values is accepted, so a line that ends before the cycle value
            // leaves the function without a cycle.
            header.cycle = 0;
            if (ParseThermalFunctionHeader(in_.TrimmedLine(), kThermalBoundaryFunction, header) < 6 ||
                !InRange(header.number, 1, count) || !InRange(header.pointCount, 0, kMaxMeshFileRecords) ||
                !AllFinite({header.fitWeight, header.exponent}))
                return Fail();
            SolverBoundaryFunction& f = p_.boundaryFunctions[static_cast<std::size_t>(header.number - 1)];
            f.boundaryType = header.boundaryType;
            f.constant = header.constant;
            f.pointCount = header.pointCount;
            f.cycle = header.cycle;
            f.fitWeight = header.fitWeight;
            f.curveExponent = header.exponent;
            if (!ReadFunctionPoints(f.points, header.pointCount)) return false;
            // The abscissa of the last point, passed with the cycle value whenever the function is
            // evaluated. Points at 0, 30 and 365 give 365; a function without points gets 0.
            f.endAbscissa = f.points.empty() ? 0.0f : f.points.back().x;
            if (header.number == count) break;
        }
        return true;
    }

    bool ReadNodes() {
        long long count = 0;
        if (!ReadCount(count)) return false;
        StartTable(p_.nodes, count);
        // Nodes and temperatures grow together, one entry each per row, so one index serves both
        // tables.
        StartTable(p_.temperatures, count);
        // Taken from the tables as they stand now. A function section placed after the nodes would
        // leave a size of 0 here, and any node naming such a function would be refused.
        const long long boundaryFunctions = static_cast<long long>(p_.boundaryFunctions.size());
        const long long modifiers = static_cast<long long>(p_.modifierFunctions.size());
        for (long long i = 1; i <= count; ++i) {
            if (!NextLine()) return false;
            ThermalNodeRow row;
            if (ParseThermalNode(in_.TrimmedLine(), kThermalDataFileVersion, row) != 9 ||
                !AllFinite({row.x, row.y, row.boundaryValue, row.initialValue}) ||
                !InRange(row.boundaryType, kNoBoundary, kUnitFluxBoundary))
                return Fail();
            // Elements and edges refer to nodes by position counted from 1, so the number in the
            // row must equal its place. A gap or a repeat would shift the nodes after it.
            if (row.number != i) return Fail(kMsgNodesNotInSequence);
            SolverNode node;
            node.x = row.x;
            node.y = row.y;
            // For a node without a boundary the function numbers and value in the row are ignored
            // and not range checked.
            if (row.boundaryType != kNoBoundary) {
                if (!InRange(row.boundaryFunction, 0, boundaryFunctions) ||
                    !InRange(row.modifierFunction, 0, modifiers))
                    return Fail();
                node.boundaryKind = row.boundaryType;
                node.boundaryValue = row.boundaryValue;
                node.boundaryFunction = row.boundaryFunction;
                node.modifierFunction = row.modifierFunction;
                // boundaryValue is overwritten as boundary values are updated, while storedValue
                // keeps the constant from the file for later steps. With a function in charge
                // there is no constant to keep.
                if (row.boundaryFunction == 0) node.storedValue = row.boundaryValue;
            }
            p_.nodes.push_back(node);
            // A node without its own initial value starts at the phase-change temperature, so the
            // analysis section has to be read before the nodes. Current and previous start equal,
            // which means no temperature change before the first solution.
            const float start = row.initialType == 1 ? row.initialValue : p_.phaseChangeTemperature;
            p_.temperatures.push_back({start, start});
        }
        return true;
    }

    bool ReadElements() {
        long long count = 0;
        if (!ReadCount(count)) return false;
        if (count == 0) return Fail(kMsgAllElementsNull);
        StartTable(p_.elements, count);
        const long long nodes = p_.NodeCount();
        const long long materials = static_cast<long long>(p_.materials.size());
        bool anyActive = false;
        for (long long i = 1; i <= count; ++i) {
            if (!NextLine()) return false;
            MeshElementRow row;
            // Material numbers count from 1; 0 or less is refused here, before the number can be
            // used as an index.
            if (ParseMeshElementRow(in_.TrimmedLine(), row) < 12 || row.material <= 0) return Fail();
            if (row.number != i) return Fail(kMsgElementsNotInSequence);
            const SolverElement element = vh::solvecore::ElementFromRow(row);
            // The first three nodes are required, as even a triangle has them. The integration
            // order is judged on the converted element, where the fourth node decides between the
            // two shapes.
            if (!std::isfinite(row.thickness) || !NodesInRange(row.nodes, nodes) || row.nodes[0] == 0 ||
                row.nodes[1] == 0 || row.nodes[2] == 0 || row.material > materials ||
                !ValidIntegrationOrder(element) || !InRange(row.xInfinity, -1, 1) ||
                !InRange(row.yInfinity, -1, 1))
                return Fail();
            // Inactive elements are stored as well, because edges refer to elements by their
            // position in the file. One active element is enough for the mesh to be accepted.
            anyActive = anyActive || p_.Active(element);
            p_.elements.push_back(element);
        }
        return anyActive || Fail(kMsgAllElementsNull);
    }

    bool ReadEdges() {
        long long count = 0;
        if (!ReadCount(count)) return false;
        StartTable(p_.edges, count);
        const long long nodes = p_.NodeCount(), elements = p_.ElementCount();
        const long long boundaryFunctions = static_cast<long long>(p_.boundaryFunctions.size());
        const long long modifiers = static_cast<long long>(p_.modifierFunctions.size());
        for (long long i = 0; i < count; ++i) {
            if (!NextLine()) return false;
            MeshEdgeBoundaryRow row;
            // The first element is required because the edge flux takes its thickness from there;
            // the second may be 0, for an edge with an element on one side only.
            if (ParseMeshEdgeBoundaryRow(in_.TrimmedLine(), row) != 7 || row.node1 == 0 || row.node2 == 0 ||
                row.element1 == 0 || !InRange(row.node1, 1, nodes) || !InRange(row.node2, 1, nodes) ||
                !InRange(row.element1, 1, elements) || !InRange(row.element2, 0, elements) ||
                !std::isfinite(row.value) || !InRange(row.boundaryFunction, 0, boundaryFunctions) ||
                !InRange(row.modifierFunction, 0, modifiers))
                return Fail();
            p_.edges.push_back(vh::solvecore::EdgeBoundaryFromRow(row));
        }
        // A last row cut inside its line may still scan whole.
        return in_.LastLineEnded() || Fail();
    }

    // The functions a material names lie in their tables (the function sections follow MATERIAL).
    bool CheckFunctionNumbers() {
        for (std::size_t m = 0; m < p_.materials.size(); ++m) {
            const SolverMaterial& material = p_.materials[m];
            // Only the upper bound needs testing: negative numbers were refused with the material
            // row, and 0 means that no function is named.
            if (material.conductivityFunction > static_cast<int>(p_.conductivityFunctions.size()) ||
                material.unfrozenFunction > static_cast<int>(p_.unfrozenFunctions.size())) {
                // The line the material came from has long been passed, so the row is put together
                // again from the stored values to show in the message.
                ThermalMaterialRow row{static_cast<std::int32_t>(m + 1), material.conductivityFunction,
                                       material.unfrozenFunction,        material.frozenCapacity,
                                       material.unfrozenCapacity,        material.waterContent};
                job_.Message(kMsgCannotReadLine, FormatThermalMaterial(row));
                return false;
            }
        }
        return true;
    }
};

}  // namespace

int ReadThermalDataForSolver(const ThermalJob& job) {
    ThermalProblem& p = job.problem;
    // Read 64 KiB at a time, as a mesh of a million nodes is read in thousands of the program's own reads.
    LineInput input(kDataFileLineChars, nullptr, vh::framework::kLargeFileReadBytes);
    if (!input.Open(p.dataFilePath)) {
        job.Message(kMsgCannotOpenDataFile);
        return 0;
    }
    // Set once the file has opened. The convergence file's path is later derived from it.
    p.basePath = PathWithoutExtension(p.dataFilePath);
    // The tables grow with counts taken from the file, so running out of memory is caught here
    // once for all sections and becomes a message and a 0, like the other failures.
    try {
        const int result = Reader(job, input).Read();
        input.Close();
        return result;
    } catch (const std::bad_alloc&) {
        job.Message(kMsgInsufficientMemory);
        return 0;
    }
}

}  // namespace vh::thermal
