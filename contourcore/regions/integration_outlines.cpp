/*
 * Works out, for each element, the grid of points that divides it into the regions around its
 * integration points. Corner and mid-side nodes are looked up first, then 7, 9 or 16 points are
 * laid out according to the integration order. The table builder runs this over all element slots
 * and replaces the caller's tables only once both new ones are complete.
 */
#include "contourcore/regions/integration_outlines.h"

#include <new>

#include "contourcore/fieldtables/field_records.h"
#include "framework/core/messages.h"

namespace vh::contourcore {

namespace {

constexpr int kNotEnoughMemoryMessage = 1869;  // "Not enough memory available."
constexpr float kOneThird = 0.33333334f;
constexpr float kTwoThirds = 0.6666667f;

struct Point {
    float x = 0, y = 0;
};

// The fraction f runs from a (0) to b (1): x from 2 to 8 at one third gives 4. The difference is
// taken in double to limit rounding.
Point Between(Point a, Point b, float f) {
    return {static_cast<float>(a.x + f * (static_cast<double>(b.x) - a.x)),
            static_cast<float>(a.y + f * (static_cast<double>(b.y) - a.y))};
}

Point Mean(const Point* p, int count) {
    double sx = 0, sy = 0;
    for (int i = 0; i < count; ++i) {
        sx += p[i].x;
        sy += p[i].y;
    }
    return {static_cast<float>(sx / count), static_cast<float>(sy / count)};
}

}  // namespace

// False means a named node is missing. Other orders, 1 among them, return true; in both cases the
// outline is left untouched, since it is written only at the end.
bool FillIntegrationRegionOutline(const ResultElement& element, const std::vector<ResultNode>& nodes,
                                  IntegrationRegionOutline* outline) {
    const int rule = element.integrationOrder;
    const int corners = rule == 3 ? 3 : 4;
    if (rule != 3 && rule != 4 && rule != 9) return true;
    Point c[4];
    Point mid[4];  // the middle of side k (corner k to the next corner)
    for (int k = 0; k < corners; ++k) {
        const ResultNode* n = UsedResultNode(nodes, element.nodes[k]);
        if (!n) return false;
        c[k] = {n->x, n->y};
    }
    for (int k = 0; k < corners; ++k) {
        const std::int32_t number = element.nodes[4 + k];
        // A mid-side number of 0 means a straight side, so its middle is computed: (0,0) to (4,0)
        // gives (2,0). The modulo joins the last corner back to the first. A nonzero number
        // without a node fails the whole element.
        if (number == 0) {
            mid[k] = Between(c[k], c[(k + 1) % corners], 0.5f);
            continue;
        }
        const ResultNode* n = UsedResultNode(nodes, number);
        if (!n) return false;
        mid[k] = {n->x, n->y};
    }
    // Only the corners count here; curved sides do not move the centre.
    const Point centre = Mean(c, corners);
    Point grid[16];
    int count = 0;
    if (rule == 3) {
        const Point points[7] = {c[0], c[1], c[2], centre, mid[0], mid[1], mid[2]};
        count = 7;
        std::copy(points, points + 7, grid);
    } else if (rule == 4) {
        // Three rows of three, from side 1-2 to side 4-3, with the centre at index 4.
        const Point points[9] = {c[0], mid[0], c[1], mid[3], centre, mid[1], c[3], mid[2], c[2]};
        count = 9;
        std::copy(points, points + 9, grid);
    } else {
        // Rows from side 4-1 to side 2-3: corner 1 to 2, the thirds, corner 4 to 3.
        const Point left[4] = {c[0], Between(c[3], c[0], kTwoThirds), Between(c[3], c[0], kOneThird), c[3]};
        // The left side is measured from corner 4 and the right from corner 2, hence the swapped
        // fractions: row r lies r thirds of the way on both. For a square of side 3 with corner 1
        // at the origin, row 1 runs from (0,1) to (3,1).
        const Point right[4] = {c[1], Between(c[1], c[2], kOneThird), Between(c[1], c[2], kTwoThirds), c[2]};
        for (int r = 0; r < 4; ++r) {
            grid[count++] = left[r];
            grid[count++] = Between(left[r], right[r], kOneThird);
            grid[count++] = Between(left[r], right[r], kTwoThirds);
            grid[count++] = right[r];
        }
    }
    *outline = IntegrationRegionOutline{};
    for (int i = 0; i < count; ++i) {
        outline->x[i] = grid[i].x;
        outline->y[i] = grid[i].y;
    }
    return true;
}

int BuildIntegrationRegionOutlines(const std::vector<ResultElement>& elements,
                                   const std::vector<ResultNode>& nodes,
                                   std::vector<IntegrationRegionOutline>& outlines,
                                   std::vector<ElementHighlightRecord>& highlights) {
    // An empty problem still gets one blank slot in each table.
    const std::size_t slots = elements.empty() ? 1 : elements.size();
    try {
        std::vector<ElementHighlightRecord> newHighlights(slots);
        // Each record is made on the stack and written to the table once: a table cleared first and then
        // filled would pass over a million elements' outlines (128 MB) twice.
        std::vector<IntegrationRegionOutline> newOutlines;
        newOutlines.reserve(slots);
        for (std::size_t i = 0; i < slots; ++i) {
            IntegrationRegionOutline outline;
            // The result is ignored on purpose of numbering: a free slot or a failed element keeps
            // a blank outline, so slot i still belongs to element i.
            if (i < elements.size() && elements[i].number != 0)
                FillIntegrationRegionOutline(elements[i], nodes, &outline);
            newOutlines.push_back(outline);
        }
        // Swapping comes after the last allocation, so running out of memory leaves both of the
        // caller's tables as they were.
        highlights.swap(newHighlights);
        outlines.swap(newOutlines);
    } catch (const std::bad_alloc&) {
        return framework::ShowResourceMessage(framework::MessageOwner(), kNotEnoughMemoryMessage);
    }
    return 1;
}

}  // namespace vh::contourcore
