/*
 * Turns a stress problem into the lines of a data file, and refuses up front a problem whose
 * numbers could not be read back. WriteStressDataFile looks up the problem's stress tables, runs
 * two checks that write nothing, then calls the section writers in file order. Each writer copies
 * records into plain row structures, has them formatted as text and passes the lines to one shared
 * FieldDataOutput. A false result from a line stops its writer and, through the chained calls, the
 * sections after it. Count lines come before their rows, so a count must be known before the first
 * row goes out.
 */
#include "stress/define/datafile/stress_data_writer.h"

#include <string>
#include <vector>

#include "definecore/meshtables/mesh_tables.h"
#include "definecore/problem/record_numbers_ahead.h"
#include "definecore/scalarfield/field_data_sections.h"
#include "framework/core/messages.h"
#include "framework/core/text_file.h"
#include "platform/base/format.h"
#include "stress/define/problem/stress_fields.h"
#include "stress/define/problem/stress_tables.h"
#include "stress/files/stress_data_layout.h"

using namespace vh::definecore;
using vh::framework::FileWriter;

namespace vh::stress {

namespace {

constexpr int kTitleWidth = 80;
constexpr int kStampWidth = 15;

// Falls through to load-deformation for a type that is neither in-situ nor consolidation, so the
// file gets one of three codes whatever the setting holds.
int AnalysisTypeCode(int type) {
    return type == kInsituAnalysis          ? kInsituCode
           : type == kConsolidationAnalysis ? kConsolidationCode
                                            : kLoadDeformationCode;
}

// With neither test switched on the result is the displacement norm, the same as with the
// displacement test alone. Flags 0 and 1 (displacement, unbalanced load) give the unbalanced load
// norm only; 1 and 1 give both.
int NormCode(const StressConvergenceSettings& c) {
    if (c.displacementTest != 0 && c.unbalancedLoadTest != 0) return kBothNorms;
    return c.unbalancedLoadTest != 0 ? kUnbalancedLoadNormOnly : kDisplacementNormOnly;
}

// WriteMesh and RecordNumbersFit both build node rows here, so the line shown in a refusal is laid
// out as the line that would have been written.
StressNodeRow NodeRowOf(const NodeRecord& n) {
    const StressNodeFields& f = Stress(n);
    StressNodeRow row;
    row.number = n.number;
    row.x = n.x;
    row.y = n.y;
    row.xAction = f.xAction;
    row.yAction = f.yAction;
    row.xType = f.xType;
    row.xFunction = f.xFunction;
    row.yType = f.yType;
    row.yFunction = f.yFunction;
    row.fixedRotation = f.fixedRotation;
    return row;
}

StressElementRow ElementRowOf(const ElementRecord& e) {
    StressElementRow row;
    row.number = e.number;
    // All node slots are copied as they stand, including those an element with fewer nodes leaves
    // unused.
    for (int k = 0; k < kElementNodeSlots; ++k) row.nodes[k] = e.nodes[k];
    row.material = e.material;
    row.integrationOrder = e.integrationOrder;
    row.thickness = e.thickness;
    row.xInfinity = e.xInfinity;
    row.yInfinity = e.yInfinity;
    row.fillStep = Stress(e).fillStep;
    return row;
}

bool WriteHeader(FieldDataOutput& out, const ProblemState& problem, const StressSettings& s) {
    const vh::framework::ProjectIdentification& project = problem.project;
    StressAnalysisRow analysis;
    analysis.type = AnalysisTypeCode(s.analysis.type);
    // The file knows two views: 2 for axisymmetric, 1 for whatever else the setting holds.
    analysis.view = s.analysis.view == kStressViewAxisymmetric ? 2 : 1;
    analysis.unitWeightOfWater = s.analysis.unitWeightOfWater;
    // This flag and the next are reduced to 0 or 1, so another nonzero value in the settings does
    // not reach the file.
    analysis.sortDirection = s.analysis.sortDirection != 0 ? 1 : 0;
    analysis.adjustFill = s.analysis.adjustFill != 0 ? 1 : 0;
    const StressConvergenceSettings& c = s.convergence;
    return out.Put(StressKeywordOnlyLine(StressSection::FileInfo)) &&
           out.Put(FormatStressFileInfo(kStressDataFileVersion)) &&
           out.Put(StressKeywordOnlyLine(StressSection::Title)) &&
           WriteTitleLines(out, project, kTitleWidth, kStampWidth) &&
           out.Put(StressKeywordOnlyLine(StressSection::Analysis)) &&
           out.Put(FormatStressAnalysis(analysis)) &&
           out.Put(StressKeywordLine(StressSection::Converge, NormCode(c))) &&
           out.Put(
               FormatStressConverge({c.maxIterations, c.displacementTolerance, c.unbalancedLoadTolerance}));
}

// The count on the time line is the size of the step table, because that many rows follow it. The
// generation settings, with their own stepCount, go on the same line and may differ from the
// table. The braces fill the row by position, so their order must follow the structure's fields.
bool WriteTimeSteps(FieldDataOutput& out, const ProblemState& problem, const StressSettings& s) {
    const TimeStepGeneration& g = s.timeStepGeneration;
    const std::vector<TimeStepRecord>& steps = MeshOf(problem.tables).timeSteps;
    if (!out.Put(FormatStressTimeLine({static_cast<long long>(steps.size()), g.startingTime,
                                       g.initialIncrement, g.maxIncrement, g.expansionFactor, g.stepCount,
                                       g.startSavingAt, g.saveMultiplesOf})))
        return false;
    return WriteTimeStepRows(out, steps);
}

bool WriteMaterials(FieldDataOutput& out, const StressTables& part) {
    const std::vector<StressMaterial>& slots = part.materials.Slots();
    // The keyword line carries the last used number and not how many materials there are. The
    // reader refuses a row numbered beyond its section's count: with materials 1, 2 and 5, a count
    // of 3 would get material 5 refused. The other numbered tables follow the same rule.
    if (!out.Put(StressKeywordLine(StressSection::Material, LastUsedNumber(slots)))) return false;
    for (const StressMaterial& m : slots) {
        if (m.number == 0) continue;
        // Filled by position, so a field added to StressMaterialRow before the parameters shifts
        // these values. The parameters are copied separately below, and the material then takes
        // three lines: head, odd parameters, even parameters.
        StressMaterialRow row{m.number,           m.model,     m.parameterType,
                              m.bFunction,        m.aFunction, m.hFunction,
                              m.verticalUnitLoad, m.ko,        m.horizontalUnitLoad};
        for (int i = 0; i < kMaterialParameters; ++i) row.parameters[i] = m.parameters[i];
        if (!out.Put(FormatStressMaterialHead(row)) || !out.Put(FormatStressMaterialOddParameters(row)) ||
            !out.Put(FormatStressMaterialEvenParameters(row)))
            return false;
    }
    return true;
}

bool WriteFunctions(FieldDataOutput& out, const ProblemState& problem) {
    // Kinds start at 1 while the function tables and the section keywords are indexed from 0,
    // hence kind - 1 in both places. A kind without functions still gets its keyword line.
    for (int kind = kBCoefficientFunction; kind <= kBoundaryFunction; ++kind) {
        const std::vector<FunctionRecord>& slots = problem.tables.functions[kind - 1].Slots();
        if (!out.Put(StressKeywordLine(kStressFunctionSections[kind - 1], LastUsedNumber(slots))))
            return false;
        for (const FunctionRecord& f : slots) {
            if (f.number == 0) continue;
            StressFunctionHeader header;
            header.number = f.number;
            header.pointCount = f.PointCount();
            header.boundaryKind = f.boundaryType;
            header.fitWeight = f.fitWeight;
            header.exponent = f.exponent;
            header.cycle = f.cycle;
            if (!out.Put(FormatStressFunctionHeader(kind, header)) || !WriteFunctionLines(out, f))
                return false;
        }
    }
    return true;
}

bool WriteMesh(FieldDataOutput& out, const ProblemState& problem, const StressSettings& s) {
    const std::vector<NodeRecord>& nodes = MeshOf(problem.tables).nodes.Slots();
    const std::vector<ElementRecord>& elements = MeshOf(problem.tables).elements.Slots();
    // Whether a pole is written depends on the problem having infinite elements now, not on the
    // stored pole position. Coordinates left in the settings without such elements go with a count
    // of 0.
    const bool hasPole = HasInfiniteElements(problem);
    return WriteRecordRows(out, StressKeywordLine(StressSection::Node, LastUsedNumber(nodes)), nodes,
                           [](const NodeRecord& n) { return FormatStressNode(NodeRowOf(n)); }) &&
           WriteRecordRows(out, StressKeywordLine(StressSection::Element, LastUsedNumber(elements)), elements,
                           [](const ElementRecord& e) { return FormatStressElement(ElementRowOf(e)); }) &&
           WritePoleSection(out, StressKeywordLine(StressSection::Pole, hasPole ? 1 : 0), hasPole, s.pole.x,
                            s.pole.y);
}

bool WriteWaterTable(FieldDataOutput& out, const StressTables& part) {
    const std::vector<WaterTableLineRecord>& slots = part.waterTableLines.Slots();
    if (!out.Put(StressKeywordLine(StressSection::WaterTable, LastUsedNumber(slots)))) return false;
    for (const WaterTableLineRecord& w : slots) {
        if (w.number == 0) continue;
        // The segment count on this head line must equal the number of segment lines written below
        // it; both come from the same record.
        if (!out.Put(FormatStressWaterTable({w.number, w.SegmentCount(), w.maxNegativePressureHead})))
            return false;
        // Segment numbers restart with each water table line, and the increment before use makes
        // the first one 1.
        int index = 0;
        for (const vh::framework::LineSegment& g : w.segments) {
            if (!out.Put(FormatStressSegment(++index, {g.x1, g.y1, g.x2, g.y2}))) return false;
        }
    }
    return true;
}

// Sides have no number of their own, so these two counts are true row counts, unlike those of the
// numbered tables. A first pass counts them because each count stands ahead of its rows. The
// condition in each writing loop must stay the same as in the counting loop, or the count would
// disagree with the rows. A side with both a pressure and a structural type adds 1 to each count
// and is written in both sections.
bool WriteSides(FieldDataOutput& out, const ProblemState& problem) {
    const std::vector<EdgeRecord>& edges = MeshOf(problem.tables).edges;
    long long pressures = 0, structurals = 0;
    for (const EdgeRecord& e : edges) {
        pressures += Stress(e).pressureType != kNoPressure ? 1 : 0;
        structurals += Stress(e).structuralType != 0 ? 1 : 0;
    }
    if (!out.Put(StressKeywordLine(StressSection::PressureBoundary, pressures))) return false;
    for (const EdgeRecord& e : edges) {
        const StressEdgeFields& f = Stress(e);
        if (f.pressureType != kNoPressure &&
            !out.Put(FormatStressPressure({e.node1, e.node2, e.element1, e.element2, f.pressureType,
                                           f.action1, f.function1, f.action2, f.function2})))
            return false;
    }
    if (!out.Put(StressKeywordLine(StressSection::Structural, structurals))) return false;
    for (const EdgeRecord& e : edges) {
        const StressEdgeFields& f = Stress(e);
        if (f.structuralType != 0 &&
            !out.Put(FormatStressStructural(
                {e.node1, e.node2, e.element1, e.element2, f.structuralType, f.modulus, f.inertia, f.area})))
            return false;
    }
    return true;
}

// Takes its count from the same slots as WriteMaterials, so the two sections announce the same
// number; the reader refuses colours for more materials than the file has.
bool WriteMaterialColours(FieldDataOutput& out, const StressTables& part) {
    const std::vector<StressMaterial>& slots = part.materials.Slots();
    return WriteRecordRows(
        out, StressKeywordLine(StressSection::MaterialColour, LastUsedNumber(slots)), slots,
        [](const StressMaterial& m) { return FormatStressColour(StressColourOf(m.number, m.colour)); });
}

// A node row gives each function number two digits: a larger one would come back as other types and
// functions.
bool NodeFunctionNumbersFit(const ProblemState& problem) {
    for (const NodeRecord& n : MeshOf(problem.tables).nodes.Slots()) {
        if (n.number == 0) continue;
        for (const int function :
             {static_cast<int>(Stress(n).xFunction), static_cast<int>(Stress(n).yFunction)}) {
            // The first node over the limit ends the check, and the message names that node and
            // its function. With a limit of 99, function 99 passes and function 100 stops the
            // save.
            if (function > kLargestNodeFunction) {
                vh::framework::ShowFormattedWarning(vh::framework::MessageOwner(),
                                                    kStressFunctionNumberTooLargeMessage, n.number, function);
                return false;
            }
        }
    }
    return true;
}

// Every count and record number is one the readers take back, so that a file saved always reopens.
bool RecordNumbersFit(const ProblemState& problem, const StressTables& part) {
    // Doubles as the result: while it is empty nothing has been refused. Each later check runs
    // only on an empty line, so the message shows the first offender found, in the order time
    // steps, function points, water table segments, then the numbers of nodes, elements and water
    // table lines.
    std::string line;
    const long long steps = static_cast<long long>(MeshOf(problem.tables).timeSteps.size());
    if (steps > vh::framework::kMaxMeshFileRecords) line = StressKeywordLine(StressSection::Time, steps);
    for (const auto& table : problem.tables.functions) {
        for (const FunctionRecord& f : table.Slots()) {
            if (line.empty() && f.number != 0 && f.PointCount() > vh::framework::kMaxMeshFileRecords)
                line = vh::Format(" %5d %5d", static_cast<int>(f.number), f.PointCount());
        }
    }
    for (const WaterTableLineRecord& w : part.waterTableLines.Slots()) {
        if (line.empty() && w.number != 0 && w.SegmentCount() > vh::framework::kMaxMeshFileRecords)
            line = FormatStressWaterTable({w.number, w.SegmentCount(), w.maxNegativePressureHead});
    }
    // The checks above limit how many rows a record carries; this one and the next two look at the
    // record numbers themselves. The formatter passed along produces the text of the offending
    // record for the message.
    if (line.empty())
        line = LineOfRecordTooFarAhead(MeshOf(problem.tables).nodes.Slots(),
                                       [](const NodeRecord& n) { return FormatStressNode(NodeRowOf(n)); });
    if (line.empty())
        line = LineOfRecordTooFarAhead(MeshOf(problem.tables).elements.Slots(), [](const ElementRecord& e) {
            return FormatStressElement(ElementRowOf(e));
        });
    if (line.empty())
        line = LineOfRecordTooFarAhead(part.waterTableLines.Slots(), [](const WaterTableLineRecord& w) {
            return FormatStressWaterTable({w.number, w.SegmentCount(), w.maxNegativePressureHead});
        });
    if (line.empty()) return true;
    vh::framework::ShowResourceMessageWithText(vh::framework::MessageOwner(), kStressNumbersTooLargeMessage,
                                               line);
    return false;
}

}  // namespace

// Both checks must stay ahead of the FieldDataOutput, so that a refused problem returns 0 before a
// line has gone to the file.
int WriteStressDataFile(FileWriter& file, const ProblemState& problem) {
    const StressTables* part = FindStressPart(problem);
    // Used when the problem has no stress part: the file then gets default settings and the
    // sections of empty tables instead of a refusal. It is a local that outlives each use of the
    // reference below.
    const StressTables fallback;
    const StressTables& own = part != nullptr ? *part : fallback;
    if (!NodeFunctionNumbersFit(problem) || !RecordNumbersFit(problem, own)) return 0;
    FieldDataOutput out(file, kStressNumbersTooLargeMessage, kStressDataFileLineChars);
    const StressSettings& s = own.settings;
    // The order of these calls is the order of the sections in the file, and && skips the rest
    // after the first failure.
    const bool written = WriteHeader(out, problem, s) && WriteTimeSteps(out, problem, s) &&
                         WriteMaterials(out, own) && WriteFunctions(out, problem) &&
                         WriteMesh(out, problem, s) && WriteWaterTable(out, own) &&
                         WriteSides(out, problem) && WriteMaterialColours(out, own);
    return written ? 1 : 0;
}

}  // namespace vh::stress
