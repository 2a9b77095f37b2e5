/*
 * Turns one node or one integration point into a list of caption-and-value texts. Both list
 * builders go through the InformationRow overloads, of which the string-id one loads its text and
 * hands on to the other, so the number format is set in one place. Indices are checked before a
 * table is read, and a bad one gives an empty list, not an error.
 */
#include "contourcore/results/field_information_rows.h"

#include "contourcore/fieldtables/result_field_tables.h"
#include "platform/base/format.h"
#include "platform/base/string_table.h"

namespace vh::contourcore {

namespace {

constexpr int kStrXCoordinate = 481;
constexpr int kStrYCoordinate = 482;

}  // namespace

std::string InformationRow(const std::string& caption, double value) {
    return caption + "\t" + vh::Format("%11.4e", value);
}

std::string InformationRow(int caption, double value) {
    return InformationRow(vh::LoadResString(caption), value);
}

std::vector<std::string> FieldNodeInformationRows(const ResultProblem& problem, int node, int primaryCaption,
                                                  std::span<const InformationLine> lines) {
    std::vector<std::string> rows;
    if (node < 0 || static_cast<std::size_t>(node) >= problem.nodes.size()) return rows;
    const ResultNode& n = problem.nodes[node];
    rows.push_back(InformationRow(kStrXCoordinate, n.x));
    rows.push_back(InformationRow(kStrYCoordinate, n.y));
    rows.push_back(InformationRow(primaryCaption, n.primaryValue));
    // A node the step's results do not reach shows zeros, as a node no element contributes to.
    const bool hasValues = static_cast<std::size_t>(node) < FieldOf(problem).nodeValues.size();
    // The slots are used as they come, so each line must name a word that the node's values have.
    for (const InformationLine& line : lines)
        rows.push_back(InformationRow(
            line.caption, hasValues ? FieldOf(problem).nodeValues[node].values[line.slot] : 0.0f));
    return rows;
}

std::vector<std::string> FieldPointInformationRows(const GaussPointBlock& block, int element, int point,
                                                   std::span<const InformationLine> lines) {
    std::vector<std::string> rows;
    // Points count from 1 here but from 0 in the block: point 9 reads slot 8, while 0 and 10 give
    // no rows.
    if (!block.Holds(element) || point < 1 || point > kGaussBlockPoints) return rows;
    for (const InformationLine& line : lines)
        rows.push_back(InformationRow(line.caption, block.At(element, line.slot, point - 1)));
    return rows;
}

}  // namespace vh::contourcore
