/*
 * Turns the graph data table into text, as tabbed rows for the list and as delimited lines for
 * export, and writes such lines to a file. Both forms use the same item numbers: items from 1 up
 * are table rows, and item 0, which exists only when all data is shown, is the line of elapsed
 * times. The titles come from the active product's own functions where it has them, else from the
 * string table. Headings, list rows and export lines must agree on the leading columns, three with
 * all data and two otherwise.
 */
#include "contourcore/graph/graph_data_export.h"

#include "contourcore/graph/graph_data_table.h"
#include "contourcore/graph/graph_texts.h"
#include "contourcore/problem/result_problem.h"
#include "contourcore/problem/result_settings.h"
#include "contourcore/product/result_product.h"
#include "framework/core/messages.h"
#include "framework/core/text_file.h"
#include "platform/base/file_save.h"
#include "platform/base/format.h"
#include "platform/base/string_table.h"

namespace vh::contourcore {
namespace {

// The graph's versus setting is added to this id, so the strings must follow the order of its
// values: 2 loads 412, "Y-Coordinate".
constexpr int kVersusNameBase = 410;   // "Distance", "X-Coordinate", "Y-Coordinate", "Time"
constexpr int kStrPointNumber = 1310;  // "Pt #"
constexpr int kStrNode = 1324;
constexpr int kStrXCoordinate = 1325;
constexpr int kStrYCoordinate = 1326;
constexpr int kStrElapsed = 1327;              // "---Elapsed--"
constexpr int kStrTime = 1328;                 // "--Time----->"
constexpr int kMsgGraphFileNotOpened = 1036;   // "Cannot open file."
constexpr int kMsgGraphFileNotWritten = 1865;  // "Cannot write to disk."

const GraphDataTable& Data() {
    return g_graphData;
}

// A row per step and a column per node: against time, and against what a product graphs over the steps
// beyond it.
bool AgainstTime() {
    return !Data().allData && g_resultSettings.graph.versus >= kVersusTime;
}

// The step of a column (a row against time); null for a step index not in the table.
const StepFileRecord* StepOf(int position) {
    // Two lookups: the position gives an index in the table's step list, and that index gives the
    // record in the problem. Each is checked against its own list, as the two can differ in
    // length.
    const std::vector<std::int32_t>& steps = Data().steps;
    if (position < 0 || position >= static_cast<int>(steps.size())) return nullptr;
    const int index = steps[static_cast<std::size_t>(position)];
    if (index < 0 || index >= static_cast<int>(g_resultProblem.steps.size())) return nullptr;
    return &g_resultProblem.steps[static_cast<std::size_t>(index)];
}

int NodeAt(int position) {
    const std::vector<std::int32_t>& nodes = Data().nodes;
    return position >= 0 && position < static_cast<int>(nodes.size())
               ? nodes[static_cast<std::size_t>(position)]
               : 0;
}

// A column's title: the quantity's short name and the column's node against time, else its step (the
// initial state shows as 0).
std::string ColumnTitle(int column) {
    // A product's own title function replaces the whole title, number included.
    if (const GraphTexts& texts = ProductGraphTexts(); texts.columnTitle) return texts.columnTitle(column);
    std::string title = ActiveResultProductTraits().GraphQuantityTitle(true);
    if (AgainstTime()) return title + vh::Format("%d", NodeAt(column));
    const StepFileRecord* step = StepOf(column);
    const int number = step ? step->stepNumber : 0;
    // A negative step number shows as 0, and so does a column without a step record.
    return title + vh::Format("%d", number < 0 ? 0 : number);
}

// The number of titles has to match the fields that GraphDataRowText and GraphDataExportLines put
// before the values.
std::vector<std::string> LeadingTitles() {
    if (const GraphTexts& texts = ProductGraphTexts(); texts.leadingTitles) return texts.leadingTitles();
    if (Data().allData)
        return {vh::LoadResString(kStrNode), vh::LoadResString(kStrXCoordinate),
                vh::LoadResString(kStrYCoordinate)};
    return {vh::LoadResString(kStrPointNumber),
            vh::LoadResString(kVersusNameBase + g_resultSettings.graph.versus)};
}

double StepTime(int column) {
    const StepFileRecord* step = StepOf(column);
    // A column without a step record counts as time 0, so the line of times still has a field for
    // each column.
    return step ? step->elapsedTime : 0.0;
}

bool IsItem(int item) {
    // With 5 rows the items are 0 to 5 when all data is shown, else 1 to 5.
    return item >= (Data().allData ? 0 : 1) && item <= Data().rows;
}

std::string Separated(char delimiter) {
    // The null character stands for no delimiter. It has to become an empty string here, or a null
    // byte would end up between the fields.
    return delimiter ? std::string(1, delimiter) : std::string();
}

}  // namespace

std::vector<int> GraphDataItems() {
    std::vector<int> items;
    for (int item = Data().allData ? 0 : 1; item <= Data().rows; ++item) items.push_back(item);
    return items;
}

std::string GraphDataHeading() {
    std::string text;
    // The tab goes before each title except the first, so the heading does not begin with an empty
    // column.
    for (const std::string& title : LeadingTitles()) text += (text.empty() ? "" : "\t") + title;
    for (int c = 0; c < Data().columns; ++c) text += "\t" + ColumnTitle(c);
    return text;
}

std::string GraphDataRowText(int item) {
    if (!IsItem(item)) return {};
    const GraphDataTable& data = Data();
    std::string text;
    // The line of elapsed times fills the three leading columns with a dash and two captions, so
    // each time stands over its step's values.
    if (data.allData && item == 0) {
        text = "    -\t" + vh::LoadResString(kStrElapsed) + "\t" + vh::LoadResString(kStrTime);
        for (int c = 0; c < data.columns; ++c) text += vh::Format("\t%+11.4e", StepTime(c));
        return text;
    }
    // Items count from 1 and table rows from 0; item 0 has been dealt with above and never gets
    // here as row -1.
    const int row = item - 1;
    // Numbers are padded to five places for the list; the export writes them without padding.
    if (data.allData)
        text = vh::Format("%5d\t%+11.4e\t%+11.4e", NodeAt(row), data.NodeX(row), data.NodeY(row));
    else
        text = vh::Format("%5d\t%+11.4e", item, data.columns > 0 ? data.AxisAt(row, 0) : 0.0);
    for (int c = 0; c < data.columns; ++c) text += vh::Format("\t%+11.4e", data.ValueAt(row, c));
    return text;
}

std::vector<std::string> GraphDataExportLines(char delimiter, const std::vector<int>* items) {
    const GraphDataTable& data = Data();
    const std::string d = Separated(delimiter);
    std::vector<std::string> lines;
    std::string header;
    for (const std::string& title : LeadingTitles()) header += (header.empty() ? "" : d) + title;
    for (int c = 0; c < data.columns; ++c) header += d + ColumnTitle(c);
    // The header always comes first, even when no item follows.
    lines.push_back(std::move(header));

    const std::vector<int> all = GraphDataItems();
    for (int item : items ? *items : all) {
        // Item numbers from the caller are checked again, and those outside the table are left out
        // without a message.
        if (!IsItem(item)) continue;
        std::string line;
        if (data.allData && item == 0) {
            // Without a delimiter the line starts with 0 in place of the dash.
            line = (delimiter ? "-" : "0") + d + vh::LoadResString(kStrElapsed) + d +
                   vh::LoadResString(kStrTime);
            for (int c = 0; c < data.columns; ++c) line += d + vh::Format("%+11.4e", StepTime(c));
        } else {
            // The fields follow the order of GraphDataRowText. The plus in the number format
            // forces a sign, so even with no delimiter each value's start can be told: point 3 at
            // 2 begins "3+2.0000".
            const int row = item - 1;
            if (data.allData)
                line = vh::Format("%d", NodeAt(row)) + d + vh::Format("%+11.4e", data.NodeX(row)) + d +
                       vh::Format("%+11.4e", data.NodeY(row));
            else
                line = vh::Format("%d", item) + d +
                       vh::Format("%+11.4e", data.columns > 0 ? data.AxisAt(row, 0) : 0.0);
            for (int c = 0; c < data.columns; ++c) line += d + vh::Format("%+11.4e", data.ValueAt(row, c));
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

int SaveGraphDataLines(vh::Window* owner, const std::string& path, const std::vector<std::string>& lines) {
    // The file is opened, written and then committed; a failure on the way returns before Commit
    // is reached.
    vh::ReplacingFile file(path);
    if (!file.Open()) {
        vh::framework::ShowResourceMessage(owner, kMsgGraphFileNotOpened);
        return 0;
    }
    {
        // The inner block ends the writer's life before Commit.
        vh::framework::FileWriter writer(file.fd());
        // The writer tells the user of its own failures.
        for (const std::string& line : lines)
            if (vh::framework::WriteFileLine(writer, line) != 1) return 0;
        // Releasing the writer can fail as well, and that counts as a failed save just like a line
        // that was not written.
        if (vh::framework::ReleaseFileWriter(writer) != 1) return 0;
    }
    if (!file.Commit()) {
        vh::framework::ShowResourceMessage(owner, kMsgGraphFileNotWritten);
        return 0;
    }
    return 1;
}

}  // namespace vh::contourcore
