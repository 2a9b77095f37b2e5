#include "thermal/define/datafile/thermal_data_writer.h"

#include <string>
#include <vector>

#include "definecore/problem/record_numbers_ahead.h"
#include "framework/core/data_file_input.h"
#include "framework/core/messages.h"
#include "framework/core/record_slots.h"
#include "framework/core/text_file.h"
#include "platform/base/format.h"
#include "platform/base/text_characters.h"
#include "thermal/define/problem/thermal_node_fields.h"
#include "thermal/define/problem/thermal_tables.h"
#include "thermal/files/thermal_data_layout.h"

using namespace vh::definecore;
using vh::framework::FileWriter;

namespace vh::thermal {

namespace {

constexpr int kTitleWidth = 80;
constexpr int kStampWidth = 15;

// The readers take a section as complete at the record numbered as its count, so a table's count is its
// highest number in use: free slots at its end are no part of the problem.
template <class Record>
int LastUsedNumber(const std::vector<Record>& slots) {
    for (auto r = slots.rbegin(); r != slots.rend(); ++r) {
        if (r->number != 0) return r->number;
    }
    return 0;
}

int AnalysisKindCode(int kind) {
    return kind == kThermalSteadyState ? 1 : kind == kThermalTransient ? 2 : 3;
}

int AnalysisViewCode(int view) {
    return view == kThermalViewTwoDimensional ? 1 : view == kThermalViewAxisymmetric ? 2 : 3;
}

int CountInfiniteElements(const ProblemState& problem) {
    int count = 0;
    for (const ElementRecord& e : problem.tables.elements.Slots()) {
        if (e.number != 0 && (e.xInfinity != 0 || e.yInfinity != 0)) ++count;
    }
    return count;
}

int EdgeBoundaryCount(const ProblemState& problem) {
    int count = 0;
    for (const EdgeRecord& e : problem.tables.edges) count += ScalarFields(e).hasBoundary != 0 ? 1 : 0;
    return count;
}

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
    for (int k = 0; k < 8; ++k) row.nodes[k] = e.nodes[k];
    row.material = e.material;
    row.integrationOrder = e.integrationOrder;
    row.thickness = e.thickness;
    row.xInfinity = e.xInfinity;
    row.yInfinity = e.yInfinity;
    return row;
}

class Output {
  public:
    explicit Output(FileWriter& file) : file_(file) {}
    // A line longer than the readers take would come back cut, so it is refused instead of written.
    bool Put(const std::string& line) {
        if (line.size() > static_cast<std::size_t>(vh::framework::kDataFileLineChars) &&
            vh::CharacterCount(line) > vh::framework::kDataFileLineChars) {
            vh::framework::ShowResourceMessageWithText(vh::framework::MessageOwner(),
                                                       kThermalNumbersTooLargeMessage, line);
            return false;
        }
        return vh::framework::WriteFileLine(file_, line) == 1;
    }

  private:
    FileWriter& file_;
};

bool WriteHeader(Output& out, const ProblemState& problem, const ThermalSettings& s) {
    const vh::framework::ProjectIdentification& project = problem.project;
    ThermalAnalysisRow analysis;
    analysis.kind = AnalysisKindCode(s.analysisKind);
    analysis.view = AnalysisViewCode(s.analysisView);
    analysis.latentHeat = s.latentHeatOfWater;
    analysis.phaseChangeTemperature = s.phaseChangeTemperature;
    analysis.sortDirection = s.sortDirection != 0 ? 1 : 0;
    return out.Put(ThermalKeywordOnlyLine(ThermalSection::FileInfo)) &&
           out.Put(FormatThermalFileInfo(kThermalDataFileVersion)) &&
           out.Put(ThermalKeywordOnlyLine(ThermalSection::Title)) &&
           out.Put(" " + vh::PadToCharacters(project.title, kTitleWidth)) &&
           out.Put(" " + vh::PadToCharacters(project.comments, kTitleWidth)) &&
           out.Put(" " + vh::PadToCharacters(project.lastSavedDate, kStampWidth)) &&
           out.Put(" " + vh::PadToCharacters(project.lastSavedTime, kStampWidth)) &&
           out.Put(ThermalKeywordOnlyLine(ThermalSection::Analysis)) &&
           out.Put(FormatThermalAnalysis(analysis)) &&
           out.Put(ThermalKeywordOnlyLine(ThermalSection::Converge)) &&
           out.Put(FormatThermalConverge(
               {s.convergence.maxIterations, s.convergence.tolerancePercent, s.convergence.gaussRegions}));
}

bool WriteTimeSteps(Output& out, const ProblemState& problem, const ThermalSettings& s) {
    const TimeStepGeneration& g = s.timeStepGeneration;
    const std::vector<TimeStepRecord>& steps = problem.tables.timeSteps;
    if (!out.Put(FormatThermalTimeLine({static_cast<long long>(steps.size()), g.startingTime,
                                        g.initialIncrement, g.maxIncrement, g.expansionFactor, g.stepCount,
                                        g.startSavingAt, g.saveMultiplesOf})))
        return false;
    int step = 0;
    for (const TimeStepRecord& t : steps) {
        if (!out.Put(FormatThermalTimeRow({++step, t.increment, t.elapsedTime, t.save != 0 ? 1 : 0})))
            return false;
    }
    return true;
}

bool WriteMaterials(Output& out, const ThermalTables& part) {
    const std::vector<ThermalMaterial>& slots = part.materials.Slots();
    if (!out.Put(ThermalKeywordLine(ThermalSection::Material, LastUsedNumber(slots)))) return false;
    for (const ThermalMaterial& m : slots) {
        if (m.number != 0 &&
            !out.Put(FormatThermalMaterial({m.number, m.conductivityFunction, m.unfrozenWaterFunction,
                                            m.frozenHeatCapacity, m.unfrozenHeatCapacity, m.waterContent})))
            return false;
    }
    return true;
}

bool WriteFunctions(Output& out, const ProblemState& problem) {
    for (int kind = 1; kind <= 4; ++kind) {
        const std::vector<FunctionRecord>& slots = problem.tables.functions[kind - 1].Slots();
        if (!out.Put(ThermalKeywordLine(kThermalFunctionSections[kind - 1], LastUsedNumber(slots))))
            return false;
        for (const FunctionRecord& f : slots) {
            if (f.number == 0) continue;
            ThermalFunctionHeader header;
            header.number = f.number;
            header.pointCount = f.PointCount();
            header.boundaryType = f.boundaryType;
            header.fitWeight = f.fitWeight;
            header.exponent = f.exponent;
            header.cycle = f.cycle;
            if (!out.Put(FormatThermalFunctionHeader(kind, header)) || !out.Put(" " + f.description))
                return false;
            for (const vh::numerics::FunctionPoint& p : f.points) {
                if (!out.Put(FormatThermalFunctionPoint(p.x, p.y))) return false;
            }
        }
    }
    return true;
}

bool WriteMesh(Output& out, const ProblemState& problem, const ThermalSettings& s) {
    const std::vector<NodeRecord>& nodes = problem.tables.nodes.Slots();
    if (!out.Put(ThermalKeywordLine(ThermalSection::Node, LastUsedNumber(nodes)))) return false;
    for (const NodeRecord& n : nodes) {
        if (n.number != 0 && !out.Put(FormatThermalNode(NodeRowOf(n)))) return false;
    }
    const std::vector<ElementRecord>& elements = problem.tables.elements.Slots();
    if (!out.Put(ThermalKeywordLine(ThermalSection::Element, LastUsedNumber(elements)))) return false;
    for (const ElementRecord& e : elements) {
        if (e.number != 0 && !out.Put(FormatThermalElement(ElementRowOf(e)))) return false;
    }
    const bool hasPole = CountInfiniteElements(problem) > 0;
    return out.Put(ThermalKeywordLine(ThermalSection::Pole, hasPole ? 1 : 0)) &&
           (!hasPole || out.Put(FormatThermalPole(s.pole.x, s.pole.y)));
}

bool WriteFluxSections(Output& out, const ProblemState& problem) {
    const std::vector<FluxSectionRecord>& slots = problem.tables.fluxSections.Slots();
    if (!out.Put(ThermalKeywordLine(ThermalSection::Flux, LastUsedNumber(slots)))) return false;
    for (const FluxSectionRecord& f : slots) {
        if (f.number == 0) continue;
        if (!out.Put(FormatThermalFluxSection(f.number, f.SegmentCount()))) return false;
        for (const LineSegment& g : f.segments) {
            if (!out.Put(FormatThermalSegment(f.number, {g.x1, g.y1, g.x2, g.y2}))) return false;
        }
    }
    return true;
}

bool WriteEdgeBoundaries(Output& out, const ProblemState& problem) {
    if (!out.Put(ThermalKeywordLine(ThermalSection::QBoundary, EdgeBoundaryCount(problem)))) return false;
    for (const EdgeRecord& e : problem.tables.edges) {
        const ScalarEdgeFields& q = ScalarFields(e);
        if (q.hasBoundary != 0 &&
            !out.Put(FormatThermalEdgeBoundary(
                {e.node1, e.node2, e.element1, e.element2, q.value, q.boundaryFunction, q.modifierFunction})))
            return false;
    }
    return true;
}

bool WriteMaterialColours(Output& out, const ThermalTables& part) {
    const std::vector<ThermalMaterial>& slots = part.materials.Slots();
    if (!out.Put(ThermalKeywordLine(ThermalSection::MaterialColour, LastUsedNumber(slots)))) return false;
    for (const ThermalMaterial& m : slots) {
        if (m.number != 0 && !out.Put(FormatThermalColour(ThermalColourOf(m.number, m.colour)))) return false;
    }
    return true;
}

// A node row gives each function number two digits: a larger one would come back as another number.
bool NodeFunctionNumbersFit(const ProblemState& problem) {
    for (const NodeRecord& n : problem.tables.nodes.Slots()) {
        if (n.number == 0) continue;
        for (const int function : {static_cast<int>(ScalarFields(n).boundaryFunction),
                                   static_cast<int>(ScalarFields(n).modifierFunction)}) {
            if (function > kThermalLargestPackedFunction) {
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
    std::string line;
    const long long steps = static_cast<long long>(problem.tables.timeSteps.size());
    if (steps > kMaxMeshFileRecords) line = ThermalKeywordLine(ThermalSection::Time, steps);
    for (const auto& table : problem.tables.functions) {
        for (const FunctionRecord& f : table.Slots()) {
            if (line.empty() && f.number != 0 && f.PointCount() > kMaxMeshFileRecords)
                line = vh::Format(" %5d %5d", static_cast<int>(f.number), f.PointCount());
        }
    }
    for (const FluxSectionRecord& f : problem.tables.fluxSections.Slots()) {
        if (line.empty() && f.number != 0 && f.SegmentCount() > kMaxMeshFileRecords)
            line = FormatThermalFluxSection(f.number, f.SegmentCount());
    }
    if (line.empty())
        line = LineOfRecordTooFarAhead(problem.tables.nodes.Slots(),
                                       [](const NodeRecord& n) { return FormatThermalNode(NodeRowOf(n)); });
    if (line.empty())
        line = LineOfRecordTooFarAhead(problem.tables.elements.Slots(), [](const ElementRecord& e) {
            return FormatThermalElement(ElementRowOf(e));
        });
    if (line.empty())
        line = LineOfRecordTooFarAhead(problem.tables.fluxSections.Slots(), [](const FluxSectionRecord& f) {
            return FormatThermalFluxSection(f.number, f.SegmentCount());
        });
    if (line.empty()) return true;
    vh::framework::ShowResourceMessageWithText(vh::framework::MessageOwner(), kThermalNumbersTooLargeMessage,
                                               line);
    return false;
}

}  // namespace

int WriteThermalDataFile(FileWriter& file, const ProblemState& problem) {
    const ThermalTables* part = FindThermalPart(problem);
    const ThermalTables fallback;
    const ThermalTables& own = part != nullptr ? *part : fallback;
    if (!NodeFunctionNumbersFit(problem) || !RecordNumbersFit(problem)) return 0;
    Output out(file);
    const ThermalSettings& s = own.settings;
    const bool written = WriteHeader(out, problem, s) && WriteTimeSteps(out, problem, s) &&
                         WriteMaterials(out, own) && WriteFunctions(out, problem) &&
                         WriteMesh(out, problem, s) && WriteFluxSections(out, problem) &&
                         WriteEdgeBoundaries(out, problem) && WriteMaterialColours(out, own);
    return written ? 1 : 0;
}

}  // namespace vh::thermal
