/*
 * Writes the current problem as a line-based text file and reads such a file back as the new
 * current problem. Both directions follow one order: tag and version, four function sections,
 * materials, load steps, nodes, elements, sides, end word. Each section opens with its keyword and
 * record count. The order matters when reading, because a record's references are checked against
 * sections already read. Reading fills staged tables first, then swaps them into the global
 * problem so that the sides can be rebuilt from the elements; a failure after the swap swaps the
 * old problem back.
 */
#include "tests/definecore/product/stressshaped/stress_data_file.h"

#include <cstdint>
#include <utility>
#include <vector>

#include "definecore/edgelist/edge_list.h"
#include "definecore/meshtables/mesh_tables.h"
#include "definecore/problem/problem_state.h"
#include "framework/core/text_file.h"
#include "platform/base/format.h"
#include "tests/definecore/product/fixture_data_lines.h"
#include "tests/definecore/product/stressshaped/stress_tables.h"

namespace vh::stressfixture {

using vh::definecore::EdgeRecord;
using vh::definecore::ElementRecord;
using vh::definecore::FunctionRecord;
using vh::definecore::NodeRecord;
using vh::definecore::ProblemTables;
using vh::definecore::TimeStepRecord;
using vh::fixturelines::LineIn;
using vh::fixturelines::LineOut;
using vh::fixturelines::NextLine;
using vh::fixturelines::Put;
using vh::fixturelines::ReadSectionCount;
using vh::framework::FileReader;
using vh::framework::FileWriter;
using vh::framework::ProblemTable;

namespace {

// The section words are used by both the writer and the reader, so changing one makes files
// written before the change unreadable.
constexpr const char* kFileTag = "STRESS-SHAPED";
// The reader accepts exactly this number, so raising it turns away files written with the previous
// one. A change to the fields of a record or their order needs that.
constexpr int kVersion = 1;
constexpr const char* kMaterialKeyword = "MATERIAL";
constexpr const char* kLoadStepKeyword = "LOADSTEP";
constexpr const char* kNodeKeyword = "NODE";
constexpr const char* kElementKeyword = "ELEMENT";
constexpr const char* kSideKeyword = "SIDE";
constexpr const char* kEndKeyword = "END";
// A function of more points than this is no function a user keyed in.
constexpr int kMaxFunctionPoints = 10000;

// ---- Writing ------------------------------------------------------------------------------------------

template <class Record>
int UsedCount(const std::vector<Record>& slots) {
    // Number 0 marks an empty slot. The writers skip such slots with the same test, and this count
    // has to agree with them, since the reader takes exactly as many records as announced: slots
    // numbered 1, 0, 3 give 2.
    int used = 0;
    for (const Record& r : slots) used += r.number != 0 ? 1 : 0;
    return used;
}

// Kinds run from 1 to 4 while tables and keywords are indexed from 0, hence the kind - 1. A
// function takes one line of values, one line of description, then one line for each point; the
// point count in the first line tells ReadFunction where the next function starts.
bool WriteFunctions(FileWriter& file, int kind) {
    const ProblemTable<FunctionRecord>& table = vh::definecore::g_functionTables[kind - 1];
    if (!Put(file, LineOut().Text(kFunctionKeywords[kind - 1]).Int(UsedCount(table.Slots())))) return false;
    for (const FunctionRecord& f : table.Slots()) {
        if (f.number == 0) continue;
        if (!Put(file, LineOut()
                           .Int(f.number)
                           .Int(f.PointCount())
                           .Int(f.boundaryType)
                           .Int(f.cycle)
                           .Real(f.fitWeight)
                           .Real(f.exponent)) ||
            vh::framework::WriteFileLine(file, f.description) != 1)
            return false;
        for (const vh::numerics::FunctionPoint& p : f.points)
            if (!Put(file, LineOut().Real(p.x).Real(p.y).Real(p.slope))) return false;
    }
    return true;
}

// The order of the fields here is the order in which ReadMaterial takes them; nothing in the line
// names a field, so the two must change together.
bool WriteMaterials(FileWriter& file, const StressTables& tables) {
    if (!Put(file, LineOut().Text(kMaterialKeyword).Int(UsedCount(tables.materials.Slots())))) return false;
    for (const StressMaterial& m : tables.materials.Slots()) {
        if (m.number == 0) continue;
        LineOut line;
        line.Int(m.number)
            .Int(m.model)
            .Int(m.parameterType)
            .Int(m.bFunction)
            .Int(m.aFunction)
            .Int(m.hFunction);
        line.Int(m.colour).Real(m.verticalUnitLoad).Real(m.ko).Real(m.horizontalUnitLoad);
        for (float p : m.parameters) line.Real(p);
        if (!Put(file, line)) return false;
    }
    return true;
}

// Load steps carry no number and leave no gaps: their position in the list is their identity, so
// the whole vector is written and its size is the count.
bool WriteLoadSteps(FileWriter& file) {
    const std::vector<TimeStepRecord>& steps = vh::definecore::g_timeSteps;
    if (!Put(file, LineOut().Text(kLoadStepKeyword).Int(static_cast<long long>(steps.size())))) return false;
    for (const TimeStepRecord& s : steps)
        if (!Put(file, LineOut().Real(s.increment).Real(s.elapsedTime).Int(s.save))) return false;
    return true;
}

bool WriteNodes(FileWriter& file) {
    const std::vector<NodeRecord>& nodes = vh::definecore::g_nodes.Slots();
    if (!Put(file, LineOut().Text(kNodeKeyword).Int(UsedCount(nodes)))) return false;
    for (const NodeRecord& n : nodes) {
        if (n.number == 0) continue;
        // The product's own node fields hang on the general node record and are reached through
        // Stress; both parts share one line in the file.
        const StressNodeFields& f = Stress(n);
        LineOut line;
        line.Int(n.number).Real(n.x).Real(n.y).Int(f.xType).Int(f.yType).Int(f.xFunction).Int(f.yFunction);
        line.Int(f.fixedRotation).Int(f.onStructuralElement).Real(f.xAction).Real(f.yAction);
        if (!Put(file, line)) return false;
    }
    return true;
}

bool WriteElements(FileWriter& file) {
    const std::vector<ElementRecord>& elements = vh::definecore::g_elements.Slots();
    if (!Put(file, LineOut().Text(kElementKeyword).Int(UsedCount(elements)))) return false;
    for (const ElementRecord& e : elements) {
        if (e.number == 0) continue;
        LineOut line;
        line.Int(e.number);
        // All node slots are written, zeros included, so that the line has a fixed number of
        // fields and corner 4 or a missing mid-side node keeps its place.
        for (std::int32_t node : e.nodes) line.Int(node);
        line.Int(e.material).Int(e.integrationOrder).Int(e.xInfinity).Int(e.yInfinity);
        line.Int(Stress(e).fillStep).Real(e.thickness);
        if (!Put(file, line)) return false;
    }
    return true;
}

// Decides which sides are worth a record. A side with neither a pressure nor a structural type is
// left out, because the reader makes every side anew from the elements and needs lines just for
// those that carry something.
bool HasCondition(const EdgeRecord& side) {
    const StressEdgeFields& f = Stress(side);
    return f.pressureType != kNoPressure || f.structuralType != 0;
}

bool WriteSides(FileWriter& file) {
    const std::vector<EdgeRecord>& sides = vh::definecore::g_edges;
    long long count = 0;
    // The count precedes the records, so the list is walked twice with the same test.
    for (const EdgeRecord& s : sides) count += HasCondition(s) ? 1 : 0;
    if (!Put(file, LineOut().Text(kSideKeyword).Int(count))) return false;
    for (const EdgeRecord& s : sides) {
        if (!HasCondition(s)) continue;
        const StressEdgeFields& f = Stress(s);
        LineOut line;
        // A side is identified by its two nodes and not by its position, so the file does not
        // depend on the order in which the edge list is built. ReadSide requires the first node to
        // be the lower one.
        line.Int(s.node1).Int(s.node2).Int(f.pressureType).Int(f.function1).Int(f.function2);
        line.Int(f.structuralType)
            .Real(f.action1)
            .Real(f.action2)
            .Real(f.modulus)
            .Real(f.inertia)
            .Real(f.area);
        if (!Put(file, line)) return false;
    }
    return true;
}

// ---- Reading ------------------------------------------------------------------------------------------

// A number that names a record of the table: 0 (none) or one in use.
template <class Record>
bool NamesRecordOrNone(const ProblemTable<Record>& table, int number) {
    // Zero is tested first, so it passes without a look at the table.
    return number == 0 || table.InUse(number);
}

bool ReadFunction(FileReader& file, std::string& line, int kind, int previous, FunctionRecord& f) {
    if (!NextLine(file, line)) return false;
    LineIn in(line);
    long long points = 0;
    // Only boundary functions may have a nonzero boundary type; for the other kinds the upper
    // limit is 0 and any other value fails the read.
    const int maxKind = kind == kBoundaryFunctions ? kBoundaryFunctionKinds : 0;
    // The lower limit previous + 1 makes numbers strictly ascending, which also rules out
    // duplicates and, with previous starting at 0, the empty-slot mark 0.
    if (!in.Small(previous + 1, vh::framework::kMaxByteCountedSlots, f.number) ||
        !in.Int(0, kMaxFunctionPoints, points) || !in.Small(0, maxKind, f.boundaryType) ||
        !in.Small(0, 1, f.cycle) || !in.Real(f.fitWeight) || !in.Real(f.exponent) || !in.Complete())
        return false;
    // The description is taken as a whole line and not split into fields, so it can hold spaces.
    if (!NextLine(file, line)) return false;
    vh::definecore::SetFunctionDescription(f, line);
    // The point count was limited before this, so a wrong number in the file cannot ask for an
    // enormous allocation.
    f.points.resize(static_cast<std::size_t>(points));
    for (vh::numerics::FunctionPoint& p : f.points) {
        if (!NextLine(file, line)) return false;
        LineIn point(line);
        if (!point.Real(p.x) || !point.Real(p.y) || !point.Real(p.slope) || !point.Complete()) return false;
    }
    return true;
}

// The records of a section, ascending in number, into a table whose slot count is the highest number.
template <class Record, class ReadOne>
bool ReadNumbered(FileReader& file, std::string& line, long long count, ProblemTable<Record>& table,
                  ReadOne readOne) {
    // Records are gathered first because the table's size is known only after the last one. With
    // numbers 2 and 5, previous goes 0, 2, 5 and the table is reset to 5 slots, of which 1, 3 and
    // 4 stay unused. A second 5 would fail, as the least number then allowed is 6. A bad record
    // returns before the table is touched.
    std::vector<Record> read;
    int previous = 0;
    for (long long i = 0; i < count; ++i) {
        Record record;
        if (!NextLine(file, line) || !readOne(line, previous, record)) return false;
        previous = static_cast<int>(record.number);
        read.push_back(std::move(record));
    }
    // With no records previous is still 0 and the table is reset to no slots.
    if (!table.Reset(previous)) return false;
    for (Record& record : read) table.Store(std::move(record));
    return true;
}

// Ranges are checked field by field, then the whole line, and last the three function numbers,
// each against the table of its own kind. The function sections must therefore be in the tables
// already.
bool ReadMaterial(const std::string& line, int previous, const ProblemTables& tables, StressMaterial& m) {
    LineIn in(line);
    const auto& functions = tables.functions;
    if (!in.Small(previous + 1, vh::framework::kMaxByteCountedSlots, m.number) ||
        !in.Small(0, kMaterialModels, m.model) ||
        !in.Small(kEffectiveParameters, kTotalParameters, m.parameterType) ||
        !in.Small(0, 255, m.bFunction) || !in.Small(0, 255, m.aFunction) || !in.Small(0, 255, m.hFunction) ||
        !in.Small(0, 0xFFFFFFFFLL, m.colour) || !in.Real(m.verticalUnitLoad) || !in.Real(m.ko) ||
        !in.Real(m.horizontalUnitLoad))
        return false;
    for (float& p : m.parameters)
        if (!in.Real(p)) return false;
    return in.Complete() && NamesRecordOrNone(functions[kBCoefficientFunctions - 1], m.bFunction) &&
           NamesRecordOrNone(functions[kACoefficientFunctions - 1], m.aFunction) &&
           NamesRecordOrNone(functions[kHModulusFunctions - 1], m.hFunction);
}

// Both function numbers refer to boundary functions, whichever action type the node has. A failed
// check may leave the record half filled; ReadNumbered then drops it.
bool ReadNode(const std::string& line, int previous, const ProblemTables& tables, NodeRecord& n) {
    LineIn in(line);
    StressNodeFields& f = Stress(n);
    const ProblemTable<FunctionRecord>& boundary = tables.functions[kBoundaryFunctions - 1];
    return in.Small(previous + 1, vh::framework::kMaxGrowableSlots, n.number) && in.Real(n.x) &&
           in.Real(n.y) && in.Small(kNoAction, kSpring, f.xType) && in.Small(kNoAction, kSpring, f.yType) &&
           in.Small(0, 255, f.xFunction) && in.Small(0, 255, f.yFunction) &&
           in.Small(0, 1, f.fixedRotation) && in.Small(0, 1, f.onStructuralElement) && in.Real(f.xAction) &&
           in.Real(f.yAction) && in.Complete() && NamesRecordOrNone(boundary, f.xFunction) &&
           NamesRecordOrNone(boundary, f.yFunction);
}

// Four corners take order 4 or 9, three corners take 1 or 3. The range 1 to 9 tested in
// ReadElement is just a first sieve: 5 passes there and fails here.
bool IsIntegrationOrder(int corners, int order) {
    return corners == 4 ? order == 4 || order == 9 : order == 1 || order == 3;
}

bool ReadElement(const std::string& line, int previous, const ProblemTables& tables,
                 const StressTables& product, ElementRecord& e) {
    LineIn in(line);
    if (!in.Small(previous + 1, vh::framework::kMaxGrowableSlots, e.number)) return false;
    for (std::int32_t& node : e.nodes)
        if (!in.Small(0, vh::framework::kMaxGrowableSlots, node)) return false;
    // The size is made signed before it is negated below; an unsigned size would wrap around to a
    // huge value. With 3 load steps the fill step may be -3 to 3, with none it must be 0.
    const long long steps = static_cast<long long>(MeshOf(tables).timeSteps.size());
    if (!in.Small(1, 255, e.material) || !in.Small(1, 9, e.integrationOrder) ||
        !in.Small(-1, 1, e.xInfinity) || !in.Small(-1, 1, e.yInfinity) ||
        !in.Small(-steps, steps, Stress(e).fillStep) || !in.Real(e.thickness) || !in.Complete())
        return false;
    // Corners 1 to 3 are nodes, corner 4 a node or none; a mid-side node is a node or none.
    for (int k = 0; k < vh::definecore::kElementNodeSlots; ++k) {
        const bool required = k < 3;
        if (required ? !MeshOf(tables).nodes.InUse(e.nodes[k])
                     : !NamesRecordOrNone(MeshOf(tables).nodes, e.nodes[k]))
            return false;
    }
    // Unlike a function number, a material is compulsory: 0 is refused by the range above and the
    // number must be in use. Corner 4 being zero is what makes the element a triangle.
    return product.materials.InUse(e.material) &&
           IsIntegrationOrder(e.nodes[3] != 0 ? 4 : 3, e.integrationOrder);
}

// A side record onto the side of the built list it names.
bool ReadSide(const std::string& line) {
    // Runs after the staged tables have become the global ones and the edge list is built, since
    // it looks up functions and sides there.
    LineIn in(line);
    long long a = 0, b = 0;
    // The fields are parsed into a local copy and assigned at the end, so a rejected line leaves
    // its side unchanged.
    StressEdgeFields f;
    if (!in.Int(1, vh::framework::kMaxGrowableSlots, a) ||
        !in.Int(a + 1, vh::framework::kMaxGrowableSlots, b) ||
        !in.Small(kNoPressure, kFluidPressure, f.pressureType) || !in.Small(0, 255, f.function1) ||
        !in.Small(0, 255, f.function2) || !in.Small(0, kStructuralElement, f.structuralType) ||
        !in.Real(f.action1) || !in.Real(f.action2) || !in.Real(f.modulus) || !in.Real(f.inertia) ||
        !in.Real(f.area) || !in.Complete())
        return false;
    // The lower limit a + 1 above has already refused a side whose nodes are equal or in
    // descending order.
    const ProblemTable<FunctionRecord>& boundary = vh::definecore::g_functionTables[kBoundaryFunctions - 1];
    if (!NamesRecordOrNone(boundary, f.function1) || !NamesRecordOrNone(boundary, f.function2)) return false;
    std::vector<EdgeRecord>& sides = vh::definecore::g_edges;
    int position = 0;
    if (!vh::definecore::FindEdgeByNodes(static_cast<int>(a), static_cast<int>(b), sides.data(),
                                         static_cast<int>(sides.size()), position))
        return false;
    // If two records name the same side, the later one replaces the earlier.
    Stress(sides[static_cast<std::size_t>(position)]) = f;
    return true;
}

// Everything before the sides, into tables of their own.
bool ReadTables(FileReader& file, std::string& line, ProblemTables& tables, StressTables& product) {
    // Sections are read in order of dependence: materials and nodes refer to functions, elements
    // to nodes, materials and the number of load steps. On failure the tables may be partly
    // filled, and the caller discards them.
    long long count = 0;
    for (int kind = 1; kind <= 4; ++kind) {
        if (!ReadSectionCount(file, line, kFunctionKeywords[kind - 1], vh::framework::kMaxByteCountedSlots,
                              count) ||
            ReadStressFunctions(file, line, kind, tables.functions[kind - 1], static_cast<int>(count),
                                kVersion) != 1)
            return false;
    }
    if (!ReadSectionCount(file, line, kMaterialKeyword, vh::framework::kMaxByteCountedSlots, count) ||
        !ReadNumbered(file, line, count, product.materials,
                      [&](const std::string& text, int previous, StressMaterial& m) {
                          return ReadMaterial(text, previous, tables, m);
                      }))
        return false;
    if (!ReadSectionCount(file, line, kLoadStepKeyword, vh::framework::kMaxGrowableSlots, count))
        return false;
    // Steps are appended in file order, which becomes their numbering.
    for (long long i = 0; i < count; ++i) {
        TimeStepRecord step;
        if (!NextLine(file, line)) return false;
        LineIn in(line);
        if (!in.Real(step.increment) || !in.Real(step.elapsedTime) || !in.Small(0, 1, step.save) ||
            !in.Complete())
            return false;
        MeshOf(tables).timeSteps.push_back(step);
    }
    if (!ReadSectionCount(file, line, kNodeKeyword, vh::framework::kMaxGrowableSlots, count) ||
        !ReadNumbered(file, line, count, MeshOf(tables).nodes,
                      [&](const std::string& text, int previous, NodeRecord& n) {
                          return ReadNode(text, previous, tables, n);
                      }))
        return false;
    return ReadSectionCount(file, line, kElementKeyword, vh::framework::kMaxGrowableSlots, count) &&
           ReadNumbered(file, line, count, MeshOf(tables).elements,
                        [&](const std::string& text, int previous, ElementRecord& e) {
                            return ReadElement(text, previous, tables, product, e);
                        });
}

}  // namespace

// Returns 1 when everything was written, else 0. Without active product tables it gives up before
// the first line; a later failure stops at once, and lines already put are not taken back.
int WriteStressDataFile(FileWriter& file) {
    const StressTables* tables = ActiveStressTables();
    if (!tables) return 0;
    if (!Put(file, LineOut().Text(kFileTag).Int(kVersion))) return 0;
    for (int kind = 1; kind <= 4; ++kind)
        if (!WriteFunctions(file, kind)) return 0;
    const bool written = WriteMaterials(file, *tables) && WriteLoadSteps(file) && WriteNodes(file) &&
                         WriteElements(file) && WriteSides(file) && Put(file, LineOut().Text(kEndKeyword));
    return written ? 1 : 0;
}

// Also handed out through StressFunctionSections, which is why it checks kind and count itself
// instead of relying on ReadTables. The table is replaced only after all functions have been read.
// The last argument is ignored.
int ReadStressFunctions(FileReader& file, std::string& line, int kind, ProblemTable<FunctionRecord>& table,
                        int count, float) {
    if (kind < 1 || kind > 4 || count < 0 || count > vh::framework::kMaxByteCountedSlots) return 0;
    std::vector<FunctionRecord> read;
    int previous = 0;
    for (int i = 0; i < count; ++i) {
        FunctionRecord f;
        if (!ReadFunction(file, line, kind, previous, f)) return 0;
        previous = f.number;
        read.push_back(std::move(f));
    }
    if (!table.Reset(previous)) return 0;
    for (FunctionRecord& f : read) table.Store(std::move(f));
    return 1;
}

// Bundles the function reader with its four section keywords; keyword k belongs to kind k + 1,
// matching the indexing used when writing.
vh::definecore::FunctionSectionReader StressFunctionSections() {
    vh::definecore::FunctionSectionReader reader;
    reader.read = ReadStressFunctions;
    for (int k = 0; k < 4; ++k) reader.keywords[k] = kFunctionKeywords[k];
    return reader;
}

// Returns 1 with the new problem in place, or 0 with the previous one still there. Lines after the
// end word are not read.
int ReadStressDataFile(FileReader& file, std::string& line) {
    if (!NextLine(file, line)) return 0;
    {
        LineIn head(line);
        long long version = 0;
        if (!head.Keyword(kFileTag) || !head.Int(kVersion, kVersion, version) || !head.Complete()) return 0;
    }
    ProblemTables staged;
    auto product = std::make_unique<StressTables>();
    if (!ReadTables(file, line, staged, *product)) return 0;
    // Ownership passes to the staged tables before the swap, so that the product's tables move in
    // and out together with the general ones.
    staged.product.reset(std::move(product));

    // The sides are those the elements make: the list is built in place, and the problem comes back
    // whole when a side record or the end does not fit.
    std::swap(vh::definecore::g_problem.tables, staged);
    const auto fail = [&] {
        std::swap(vh::definecore::g_problem.tables, staged);
        return 0;
    };
    long long count = 0;
    if (vh::definecore::BuildEdgeList(true, false, nullptr, 0) < 0) return fail();
    // The count is capped by the number of sides just built, so the list has to exist before this
    // line is read.
    if (!ReadSectionCount(file, line, kSideKeyword, static_cast<long long>(vh::definecore::g_edges.size()),
                          count))
        return fail();
    for (long long i = 0; i < count; ++i)
        if (!NextLine(file, line) || !ReadSide(line)) return fail();
    if (!NextLine(file, line)) return fail();
    LineIn end(line);
    if (!end.Keyword(kEndKeyword) || !end.Complete()) return fail();
    return 1;
}

}  // namespace vh::stressfixture
