/*
 * Turns a problem into the lines of a thermal data file, in one fixed order of sections from the
 * file information to the material colours. Before any line goes out, two checks walk the tables
 * for numbers that the file's columns or the reader's limits would not take back. Each section
 * writer then puts its keyword line and its rows through a shared output object and returns false
 * at the first failure, which ends the chain. Keyword lines of numbered tables carry the last used
 * record number, not the number of rows, because the reader stops at the row bearing that number.
 */
#include "thermal/define/datafile/thermal_data_writer.h"

#include <string>
#include <vector>

#include "definecore/meshtables/mesh_tables.h"
#include "definecore/problem/record_numbers_ahead.h"
#include "definecore/scalarfield/field_data_sections.h"
#include "framework/core/messages.h"
#include "framework/core/record_slots.h"
#include "framework/core/text_file.h"
#include "platform/base/format.h"
#include "thermal/define/problem/thermal_node_fields.h"
#include "thermal/define/problem/thermal_tables.h"
#include "thermal/files/thermal_data_layout.h"

using namespace vh::definecore;
using vh::framework::FileWriter;

namespace vh::thermal {

namespace {

constexpr int kTitleWidth = 80;
constexpr int kStampWidth = 15;

// ReadAnalysis turns 1 and 2 back into the two kinds. Any other kind becomes 3, a code it refuses,
// so it is not mistaken for either of them.
int AnalysisKindCode(int kind) {
    return kind == kThermalSteadyState ? 1 : kind == kThermalTransient ? 2 : 3;
}

// Plan is the fallback: a view that is neither of the two tested is written as 3 and read back as
// Plan.
int AnalysisViewCode(int view) {
    return view == kThermalViewTwoDimensional ? 1 : view == kThermalViewAxisymmetric ? 2 : 3;
}

// Must use the same test as the loop in WriteEdgeBoundaries, since this count announces the rows
// which that loop writes.
int EdgeBoundaryCount(const ProblemState& problem) {
    int count = 0;
    for (const EdgeRecord& e : MeshOf(problem.tables).edges)
        count += ScalarFields(e).hasBoundary != 0 ? 1 : 0;
    return count;
}

// The initialiser is positional, so its order has to follow the members of ThermalNodeRow.
// RecordNumbersFit uses this row too, so its message shows a node just as the file would.
ThermalNodeRow NodeRowOf(const NodeRecord& n) {
    const ScalarNodeFields& b = ScalarFields(n);
    return {n.number,
            n.x,
            n.y,
            b.boundaryValue,
            b.boundaryType,
            b.boundaryFunction,
            b.modifierFunction,
            InitialConditionType(n),
            InitialTemperature(n)};
}

ThermalElementRow ElementRowOf(const ElementRecord& e) {
    ThermalElementRow row;
    row.number = e.number;
    // All eight slots are copied, unused ones included; a 0 there names no node, and the reader
    // accepts it.
    for (int k = 0; k < 8; ++k) row.nodes[k] = e.nodes[k];
    row.material = e.material;
    row.integrationOrder = e.integrationOrder;
    row.thickness = e.thickness;
    row.xInfinity = e.xInfinity;
    row.yInfinity = e.yInfinity;
    return row;
}

// The file is stamped with the current version whatever version the problem was read from. The
// reader has by then applied its fix-ups for older files, and this stamp keeps it from applying
// them again on the next load.
bool WriteHeader(FieldDataOutput& out, const ProblemState& problem, const ThermalSettings& s) {
    const vh::framework::ProjectIdentification& project = problem.project;
    ThermalAnalysisRow analysis;
    analysis.kind = AnalysisKindCode(s.analysisKind);
    analysis.view = AnalysisViewCode(s.analysisView);
    analysis.latentHeat = s.latentHeatOfWater;
    analysis.phaseChangeTemperature = s.phaseChangeTemperature;
    // Brought down to 0 or 1, as ReadAnalysis does on the way in.
    analysis.sortDirection = s.sortDirection != 0 ? 1 : 0;
    return out.Put(ThermalKeywordOnlyLine(ThermalSection::FileInfo)) &&
           out.Put(FormatThermalFileInfo(kThermalDataFileVersion)) &&
           out.Put(ThermalKeywordOnlyLine(ThermalSection::Title)) &&
           WriteTitleLines(out, project, kTitleWidth, kStampWidth) &&
           out.Put(ThermalKeywordOnlyLine(ThermalSection::Analysis)) &&
           out.Put(FormatThermalAnalysis(analysis)) &&
           out.Put(ThermalKeywordOnlyLine(ThermalSection::Converge)) &&
           out.Put(FormatThermalConverge(
               {s.convergence.maxIterations, s.convergence.tolerancePercent, s.convergence.gaussRegions}));
}

bool WriteTimeSteps(FieldDataOutput& out, const ProblemState& problem, const ThermalSettings& s) {
    const TimeStepGeneration& g = s.timeStepGeneration;
    const std::vector<TimeStepRecord>& steps = MeshOf(problem.tables).timeSteps;
    // Two different counts share this line: the size of the table, which tells the reader how many
    // rows follow, and g.stepCount, a setting of the generation that may differ from it. An empty
    // table gives a count of 0 and still keeps the generation settings.
    if (!out.Put(FormatThermalTimeLine({static_cast<long long>(steps.size()), g.startingTime,
                                        g.initialIncrement, g.maxIncrement, g.expansionFactor, g.stepCount,
                                        g.startSavingAt, g.saveMultiplesOf})))
        return false;
    return WriteTimeStepRows(out, steps);
}

bool WriteMaterials(FieldDataOutput& out, const ThermalTables& part) {
    const std::vector<ThermalMaterial>& slots = part.materials.Slots();
    // With materials 1, 2 and 5 in use, the keyword line says 5 and three rows follow. The reader
    // accepts the gap because it asks for rising numbers, not consecutive ones, and it stops at
    // row 5.
    return WriteRecordRows(
        out, ThermalKeywordLine(ThermalSection::Material, LastUsedNumber(slots)), slots,
        [](const ThermalMaterial& m) {
            return FormatThermalMaterial({m.number, m.conductivityFunction, m.unfrozenWaterFunction,
                                          m.frozenHeatCapacity, m.unfrozenHeatCapacity, m.waterContent});
        });
}

bool WriteFunctions(FieldDataOutput& out, const ProblemState& problem) {
    // Kinds count from 1 while the tables and the section keywords are indexed from 0, hence kind
    // - 1 in both places. A kind without functions still gets its keyword line.
    for (int kind = 1; kind <= 4; ++kind) {
        const std::vector<FunctionRecord>& slots = problem.tables.functions[kind - 1].Slots();
        if (!out.Put(ThermalKeywordLine(kThermalFunctionSections[kind - 1], LastUsedNumber(slots))))
            return false;
        for (const FunctionRecord& f : slots) {
            // A number of 0 marks a free slot. The functions after it keep their own numbers, so
            // references from nodes and materials stay valid.
            if (f.number == 0) continue;
            ThermalFunctionHeader header;
            header.number = f.number;
            header.pointCount = f.PointCount();
            header.boundaryType = f.boundaryType;
            header.fitWeight = f.fitWeight;
            header.exponent = f.exponent;
            header.cycle = f.cycle;
            if (!out.Put(FormatThermalFunctionHeader(kind, header)) || !WriteFunctionLines(out, f))
                return false;
        }
    }
    return true;
}

// Nodes go before elements, and the materials are already out by then. The reader can therefore
// hold each element's node and material numbers to the tables it has just read, instead of to the
// general limits it uses when those sections come later.
bool WriteMesh(FieldDataOutput& out, const ProblemState& problem, const ThermalSettings& s) {
    const std::vector<NodeRecord>& nodes = MeshOf(problem.tables).nodes.Slots();
    const std::vector<ElementRecord>& elements = MeshOf(problem.tables).elements.Slots();
    // One flag decides both the count on the pole's keyword line, 1 or 0, and whether the pole is
    // handed on for writing, so the two cannot disagree.
    const bool hasPole = HasInfiniteElements(problem);
    return WriteRecordRows(out, ThermalKeywordLine(ThermalSection::Node, LastUsedNumber(nodes)), nodes,
                           [](const NodeRecord& n) { return FormatThermalNode(NodeRowOf(n)); }) &&
           WriteRecordRows(out, ThermalKeywordLine(ThermalSection::Element, LastUsedNumber(elements)),
                           elements,
                           [](const ElementRecord& e) { return FormatThermalElement(ElementRowOf(e)); }) &&
           WritePoleSection(out, ThermalKeywordLine(ThermalSection::Pole, hasPole ? 1 : 0), hasPole, s.pole.x,
                            s.pole.y);
}

bool WriteFluxSections(FieldDataOutput& out, const ProblemState& problem) {
    const std::vector<FluxSectionRecord>& slots = MeshOf(problem.tables).fluxSections.Slots();
    return vh::definecore::WriteFluxSections(
        out, ThermalKeywordLine(ThermalSection::Flux, LastUsedNumber(slots)), slots);
}

bool WriteEdgeBoundaries(FieldDataOutput& out, const ProblemState& problem) {
    // The keyword line is written even when the count is 0. Finish takes a missing section as a
    // sign that the nodes' q boundaries must be handed to the sides, so leaving it out would
    // change how a problem without edge boundaries is read.
    if (!out.Put(ThermalKeywordLine(ThermalSection::QBoundary, EdgeBoundaryCount(problem)))) return false;
    for (const EdgeRecord& e : MeshOf(problem.tables).edges) {
        const ScalarEdgeFields& q = ScalarFields(e);
        if (q.hasBoundary != 0 &&
            !out.Put(FormatThermalEdgeBoundary(
                {e.node1, e.node2, e.element1, e.element2, q.value, q.boundaryFunction, q.modifierFunction})))
            return false;
    }
    return true;
}

// Takes its numbers from the same slots as WriteMaterials, so both sections announce the same last
// number.
bool WriteMaterialColours(FieldDataOutput& out, const ThermalTables& part) {
    const std::vector<ThermalMaterial>& slots = part.materials.Slots();
    return WriteRecordRows(
        out, ThermalKeywordLine(ThermalSection::MaterialColour, LastUsedNumber(slots)), slots,
        [](const ThermalMaterial& m) { return FormatThermalColour(ThermalColourOf(m.number, m.colour)); });
}

// A node row gives each function number two digits: a larger one would come back as another number.
bool NodeFunctionNumbersFit(const ProblemState& problem) {
    for (const NodeRecord& n : MeshOf(problem.tables).nodes.Slots()) {
        if (n.number == 0) continue;
        // The reader stores both numbers as bytes, so a node can hold a function number such as
        // 120 that two digits cannot.
        for (const int function : {static_cast<int>(ScalarFields(n).boundaryFunction),
                                   static_cast<int>(ScalarFields(n).modifierFunction)}) {
            if (function > kThermalLargestPackedFunction) {
                // The first number that does not fit ends the search, so one warning is shown,
                // naming the node and the function.
                vh::framework::ShowFormattedWarning(
                    vh::framework::MessageOwner(), kThermalFunctionNumberTooLargeMessage, n.number, function);
                return false;
            }
        }
    }
    return true;
}

// Every count and record number is one the readers take back, so that a file saved always reopens.
bool RecordNumbersFit(const ProblemState& problem) {
    // Doubles as the result: empty means nothing has been found. Later checks run or store their
    // line just while it is empty, so the first offender is the one shown.
    std::string line;
    const long long steps = static_cast<long long>(MeshOf(problem.tables).timeSteps.size());
    // A table of exactly kMaxMeshFileRecords steps passes, matching the inclusive limit in
    // ReadTimeSteps.
    if (steps > kMaxMeshFileRecords) line = ThermalKeywordLine(ThermalSection::Time, steps);
    for (const auto& table : problem.tables.functions) {
        for (const FunctionRecord& f : table.Slots()) {
            if (line.empty() && f.number != 0 && f.PointCount() > kMaxMeshFileRecords)
                line = vh::Format(" %5d %5d", static_cast<int>(f.number), f.PointCount());
        }
    }
    for (const FluxSectionRecord& f : MeshOf(problem.tables).fluxSections.Slots()) {
        if (line.empty() && f.number != 0 && f.SegmentCount() > kMaxMeshFileRecords)
            line = FormatThermalFluxSection(f.number, f.SegmentCount());
    }
    // For nodes and elements the reader also compares each record number with how many rows it has
    // read so far. A number within the general limit can thus still be refused when too many free
    // slots lie before it.
    if (line.empty())
        line = LineOfRecordTooFarAhead(MeshOf(problem.tables).nodes.Slots(),
                                       [](const NodeRecord& n) { return FormatThermalNode(NodeRowOf(n)); });
    if (line.empty())
        line = LineOfRecordTooFarAhead(MeshOf(problem.tables).elements.Slots(), [](const ElementRecord& e) {
            return FormatThermalElement(ElementRowOf(e));
        });
    if (line.empty())
        line = LineOfRecordTooFarAhead(
            MeshOf(problem.tables).fluxSections.Slots(),
            [](const FluxSectionRecord& f) { return FormatThermalFluxSection(f.number, f.SegmentCount()); });
    if (line.empty()) return true;
    vh::framework::ShowResourceMessageWithText(vh::framework::MessageOwner(), kThermalNumbersTooLargeMessage,
                                               line);
    return false;
}

}  // namespace

int WriteThermalDataFile(FileWriter& file, const ProblemState& problem) {
    const ThermalTables* part = FindThermalPart(problem);
    // Stands in when the problem has no thermal part, so the sections are then written from
    // default settings and default tables. It is a local of this function because `own` and `s`
    // refer into it until the last section is out.
    const ThermalTables fallback;
    const ThermalTables& own = part != nullptr ? *part : fallback;
    // Both checks come before the output object exists, so a refused problem has not put a single
    // line into the file. Each shows its own message, and the caller needs to add none.
    if (!NodeFunctionNumbersFit(problem) || !RecordNumbersFit(problem)) return 0;
    FieldDataOutput out(file, kThermalNumbersTooLargeMessage);
    const ThermalSettings& s = own.settings;
    // The operands run from left to right, so this expression is also the order of the sections in
    // the file. The first false skips the rest and gives 0, which makes SaveThermalDataFile return
    // without committing.
    const bool written = WriteHeader(out, problem, s) && WriteTimeSteps(out, problem, s) &&
                         WriteMaterials(out, own) && WriteFunctions(out, problem) &&
                         WriteMesh(out, problem, s) && WriteFluxSections(out, problem) &&
                         WriteEdgeBoundaries(out, problem) && WriteMaterialColours(out, own);
    return written ? 1 : 0;
}

}  // namespace vh::thermal
