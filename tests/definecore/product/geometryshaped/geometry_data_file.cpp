/*
 * Writes the fixture's points and polylines as a text file of one record per line and reads it
 * back. Free slots, those with number 0, are left out, and the reader restores them from the gaps
 * in the numbers. Points come before polylines because a polyline is checked against the points
 * already read. Reading fills a separate set of tables and hands it to g_problem only once the end
 * line has been accepted.
 */
#include "tests/definecore/product/geometryshaped/geometry_data_file.h"

#include <memory>
#include <utility>
#include <vector>

#include "definecore/problem/problem_state.h"
#include "framework/core/text_file.h"
#include "tests/definecore/product/fixture_data_lines.h"
#include "tests/definecore/product/geometryshaped/geometry_tables.h"

namespace vh::geometryfixture {

using vh::fixturelines::LineIn;
using vh::fixturelines::LineOut;
using vh::fixturelines::NextLine;
using vh::fixturelines::Put;
using vh::fixturelines::ReadSectionCount;
using vh::framework::FileReader;
using vh::framework::FileWriter;
using vh::framework::ProblemTable;

namespace {

constexpr const char* kFileTag = "GEOMETRY-SHAPED";
constexpr int kVersion = 1;
constexpr const char* kPointKeyword = "POINT";
constexpr const char* kPolylineKeyword = "POLYLINE";
constexpr const char* kEndKeyword = "END";
// A polyline of more points than this is no polyline a user drew.
constexpr long long kMaxPolylinePoints = 10000;

template <class Record>
long long UsedCount(const std::vector<Record>& slots) {
    // Must match the lines the section writes, since the reader takes exactly that many: slots
    // numbered 1, 0, 3 give 2.
    long long used = 0;
    for (const Record& r : slots) used += r.number != 0 ? 1 : 0;
    return used;
}

bool WritePoints(FileWriter& file, const GeometryTables& tables) {
    if (!Put(file, LineOut().Text(kPointKeyword).Int(UsedCount(tables.points.Slots())))) return false;
    for (const GeometryPoint& p : tables.points.Slots())
        if (p.number != 0 && !Put(file, LineOut().Int(p.number).Real(p.x).Real(p.y))) return false;
    return true;
}

bool WritePolylines(FileWriter& file, const GeometryTables& tables) {
    if (!Put(file, LineOut().Text(kPolylineKeyword).Int(UsedCount(tables.polylines.Slots())))) return false;
    for (const GeometryPolyline& l : tables.polylines.Slots()) {
        if (l.number == 0) continue;
        LineOut line;
        line.Int(l.number).Int(static_cast<long long>(l.points.size()));
        for (std::int32_t p : l.points) line.Int(p);
        if (!Put(file, line)) return false;
    }
    return true;
}

// The records of a section, ascending in number, into a table whose slot count is the highest number.
template <class Record, class ReadOne>
bool ReadNumbered(FileReader& file, std::string& line, long long count, ProblemTable<Record>& table,
                  ReadOne readOne) {
    // The table's size is known only after the last record, so the records wait here. Numbers 2
    // and 5 leave previous at 5, and the table gets five slots with 1, 3 and 4 free; a count of 0
    // asks for zero slots.
    std::vector<Record> read;
    int previous = 0;
    for (long long i = 0; i < count; ++i) {
        Record record;
        if (!NextLine(file, line) || !readOne(line, previous, record)) return false;
        previous = static_cast<int>(record.number);
        read.push_back(std::move(record));
    }
    if (!table.Reset(previous)) return false;
    // Each number lies between 1 and the slot count just set, so every record has its slot.
    for (Record& record : read) table.Store(std::move(record));
    return true;
}

bool ReadPoint(const std::string& line, int previous, GeometryPoint& p) {
    LineIn in(line);
    // The lower bound previous + 1 enforces rising numbers: after point 5, a second 5 or a 4 is
    // refused.
    return in.Small(previous + 1, vh::framework::kMaxGrowableSlots, p.number) && in.Real(p.x) &&
           in.Real(p.y) && in.Complete();
}

bool ReadPolyline(const std::string& line, int previous, const GeometryTables& tables, GeometryPolyline& l) {
    LineIn in(line);
    long long count = 0;
    // The count is bounded before the resize below, so a wrong one cannot ask for a huge vector.
    if (!in.Small(previous + 1, vh::framework::kMaxGrowableSlots, l.number) ||
        !in.Int(2, kMaxPolylinePoints, count))
        return false;
    l.points.resize(static_cast<std::size_t>(count));
    for (std::int32_t& p : l.points)
        if (!in.Small(1, vh::framework::kMaxGrowableSlots, p) || !tables.points.InUse(p)) return false;
    return in.Complete();
}

bool ReadProject(FileReader& file, std::string& line, std::string& title, std::string& comments) {
    if (!NextLine(file, line)) return false;
    title = line;
    if (!NextLine(file, line)) return false;
    comments = line;
    return true;
}

}  // namespace

int WriteGeometryDataFile(FileWriter& file) {
    const GeometryTables* tables = ActiveGeometryTables();
    if (!tables) return 0;
    const vh::framework::ProjectIdentification& project = vh::definecore::g_problem.project;
    const bool written = Put(file, LineOut().Text(kFileTag).Int(kVersion)) &&
                         vh::framework::WriteFileLine(file, project.title) == 1 &&
                         vh::framework::WriteFileLine(file, project.comments) == 1 &&
                         WritePoints(file, *tables) && WritePolylines(file, *tables) &&
                         Put(file, LineOut().Text(kEndKeyword));
    return written ? 1 : 0;
}

int ReadGeometryDataFile(FileReader& file, std::string& line) {
    if (!NextLine(file, line)) return 0;
    {
        // LineIn only views the text of line, so this block ends its life before the next read
        // replaces that text. Passing kVersion as both bounds admits that one version alone.
        LineIn head(line);
        long long version = 0;
        if (!head.Keyword(kFileTag) || !head.Int(kVersion, kVersion, version) || !head.Complete()) return 0;
    }
    std::string title, comments;
    auto tables = std::make_unique<GeometryTables>();
    long long count = 0;
    // The chain follows the order of the file and stops at the first failure. The lambda lends
    // ReadPolyline the tables being filled, whose points are complete by then.
    if (!ReadProject(file, line, title, comments) ||
        !ReadSectionCount(file, line, kPointKeyword, vh::framework::kMaxGrowableSlots, count) ||
        !ReadNumbered(file, line, count, tables->points, ReadPoint) ||
        !ReadSectionCount(file, line, kPolylineKeyword, vh::framework::kMaxGrowableSlots, count) ||
        !ReadNumbered(file, line, count, tables->polylines,
                      [&](const std::string& text, int previous, GeometryPolyline& l) {
                          return ReadPolyline(text, previous, *tables, l);
                      }) ||
        !NextLine(file, line))
        return 0;
    LineIn end(line);
    if (!end.Keyword(kEndKeyword) || !end.Complete()) return 0;
    // No step from here on can refuse the file, so title, comments and tables change together or
    // not at all.
    vh::definecore::SetProjectTitle(title);
    vh::definecore::SetProjectComments(comments);
    vh::definecore::g_problem.tables.product.reset(std::move(tables));
    return 1;
}

}  // namespace vh::geometryfixture
