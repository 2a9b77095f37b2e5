/*
 * Moves the records of the node and element tables to new slots and carries the references to them
 * along. A sort makes one key per slot, turns the keys into a slot order and has Reorder rebuild
 * the table; a compaction uses the identity order and drops the free slots. Reorder also yields a
 * map from old to new numbers, and the references are rewritten through it straight afterwards,
 * since until then they name the old numbers. The memory for a move is taken before the table
 * changes, so running out of it there leaves table and references in step.
 */
#include "definecore/mesh/mesh_renumbering.h"

#include <algorithm>
#include <new>
#include <numeric>
#include <utility>

#include "definecore/edgelist/edge_list.h"
#include "definecore/meshtables/mesh_tables.h"
#include "definecore/problem/problem_state.h"
#include "framework/core/messages.h"

namespace vh::definecore {

namespace {

int ReportNoMemory(vh::Window* owner) {
    return vh::framework::ShowResourceMessage(owner ? owner : vh::framework::MessageOwner(),
                                              kNotEnoughMemoryMessage);
}

struct SortKey {
    double x = 0;
    double y = 0;
    bool used = false;
};

// Slot order of the keys: used before free, then the direction's two coordinates. The keys are sorted
// with their slots beside them rather than through an index, which keeps a large sort in the cache; the
// slot breaks ties, so equal keys keep their order.
std::vector<int> SortedSlotOrder(const std::vector<SortKey>& keys, bool vertical) {
    struct Entry {
        bool free;
        double first;
        double second;
        int slot;
    };
    std::vector<Entry> entries(keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const SortKey& k = keys[i];
        // Vertical compares x first, horizontal y first. Nodes (1, 0), (0, 5), (0, 2) in slots 0
        // to 2 give the order 2, 1, 0 when vertical and 0, 2, 1 when horizontal. Free slots all
        // get the same coordinates, so only their slot orders them.
        entries[i] = Entry{!k.used, k.used ? (vertical ? k.x : k.y) : 0.0,
                           k.used ? (vertical ? k.y : k.x) : 0.0, static_cast<int>(i)};
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.free != b.free) return b.free;
        // Compared exactly on purpose: a tolerance would break the strict weak ordering std::sort
        // requires.
        if (a.first != b.first) return a.first < b.first;
        if (a.second != b.second) return a.second < b.second;
        return a.slot < b.slot;
    });
    std::vector<int> order(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) order[i] = entries[i].slot;
    return order;
}

// In a map made by Reorder entry 0 stays 0, so a 0 that means "no element" or "no node" comes
// through unchanged.
int MapNumber(const std::vector<int>& newNumberOf, int number) {
    if (number < 0 || number >= static_cast<int>(newNumberOf.size())) return 0;
    return newNumberOf[static_cast<std::size_t>(number)];
}

void RenumberElementReferences(const std::vector<int>& newNumberOf) {
    for (EdgeRecord& edge : g_edges) {
        edge.element1 = MapNumber(newNumberOf, edge.element1);
        edge.element2 = MapNumber(newNumberOf, edge.element2);
    }
    // The new numbers may stand the other way round than the old ones, so the order is put right
    // only after every edge was mapped.
    NormalizeEdgeOrder();
}

// The table rebuilt in the given slot order: the record that moves to position i gets number i + 1; free
// slots are dropped when compacting, else they stay free at their new positions. newNumberOf[old number]
// tells where each record went (0: nowhere).
template <class Record>
void Reorder(ProblemTable<Record>& table, const std::vector<int>& order, bool compact,
             std::vector<int>& newNumberOf) {
    std::vector<Record>& slots = table.Slots();
    std::vector<Record> reordered;
    reordered.reserve(order.size());
    // One entry more than there are slots, because the map is indexed by number and numbers start
    // at 1. Compacting slots numbered 1, 0, 3 gives the map 0, 1, 0, 2: record 3 becomes number 2.
    newNumberOf.assign(slots.size() + 1, 0);
    // Nothing below throws: a failure above leaves the table as it was.
    for (int from : order) {
        Record& record = slots[static_cast<std::size_t>(from)];
        if (record.number == 0) {
            if (!compact) reordered.push_back(Record{});
            continue;
        }
        reordered.push_back(std::move(record));
        reordered.back().number = static_cast<int>(reordered.size());
        // The old number is derived from the slot, which relies on the record in slot i being
        // numbered i + 1.
        newNumberOf[static_cast<std::size_t>(from) + 1] = reordered.back().number;
    }
    slots.swap(reordered);
}

std::vector<int> IdentityOrder(std::size_t count) {
    std::vector<int> order(count);
    std::iota(order.begin(), order.end(), 0);
    return order;
}

// Centre of the bounding box of the element's corners (stopping at a corner 0); false when a corner
// names no node.
bool ElementSortPoint(const ElementRecord& element, SortKey& key) {
    double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
    int corners = 0;
    for (int k = 0; k < 4 && element.nodes[k] != 0; ++k) {
        const NodeRecord* node = g_nodes.Find(element.nodes[k]);
        if (!node) return false;
        // The first corner sets the box; growing it from the zeros would pull the origin in.
        // Corners (2, 2), (4, 2), (4, 6), (2, 6) give the centre (3, 4).
        if (corners == 0) {
            xmin = xmax = node->x;
            ymin = ymax = node->y;
        } else {
            xmin = std::min<double>(xmin, node->x);
            xmax = std::max<double>(xmax, node->x);
            ymin = std::min<double>(ymin, node->y);
            ymax = std::max<double>(ymax, node->y);
        }
        ++corners;
    }
    key.x = (xmin + xmax) / 2;
    key.y = (ymin + ymax) / 2;
    return true;
}

}  // namespace

void RenumberNodeReferences(const std::vector<int>& newNumberOf) {
    for (ElementRecord& element : g_elements.Slots()) {
        if (element.number == 0) continue;
        for (std::int32_t& node : element.nodes) {
            // Covers every node slot of the element, not just the corners; a slot at 0 is absent
            // and stays so.
            if (node != 0) node = MapNumber(newNumberOf, node);
        }
    }
    for (EdgeRecord& edge : g_edges) {
        edge.node1 = MapNumber(newNumberOf, edge.node1);
        edge.node2 = MapNumber(newNumberOf, edge.node2);
        // An edge 3-7 whose nodes become 9 and 4 reads 9-4 after the mapping and is turned into
        // 4-9.
        if (edge.node2 < edge.node1) std::swap(edge.node1, edge.node2);
    }
}

int SortNodes(vh::Window* owner, bool vertical) {
    if (g_nodes.Count() < 2) return 1;
    try {
        std::vector<SortKey> keys(g_nodes.Slots().size());
        for (std::size_t i = 0; i < keys.size(); ++i) {
            const NodeRecord& node = g_nodes.Slots()[i];
            keys[i] = SortKey{node.x, node.y, node.number != 0};
        }
        std::vector<int> newNumberOf;
        // Free slots are kept but were sorted last, so the used nodes get the numbers 1 to k and
        // the table keeps its length.
        Reorder(g_nodes, SortedSlotOrder(keys, vertical), false, newNumberOf);
        RenumberNodeReferences(newNumberOf);
    } catch (const std::bad_alloc&) {
        return ReportNoMemory(owner);
    }
    return 1;
}

int SortElements(vh::Window* owner, bool vertical) {
    if (g_elements.Count() < 2) return 1;
    try {
        std::vector<SortKey> keys(g_elements.Slots().size());
        for (std::size_t i = 0; i < keys.size(); ++i) {
            const ElementRecord& element = g_elements.Slots()[i];
            keys[i].used = element.number != 0;
            // The result can be ignored: when a corner names no node the key keeps its zero
            // coordinates, and the element is sorted as if centred on the origin instead of being
            // lost.
            if (keys[i].used) ElementSortPoint(element, keys[i]);
        }
        std::vector<int> newNumberOf;
        Reorder(g_elements, SortedSlotOrder(keys, vertical), false, newNumberOf);
        RenumberElementReferences(newNumberOf);
    } catch (const std::bad_alloc&) {
        return ReportNoMemory(owner);
    }
    // The elements are already in their new order here, so a 0 from this step does not mean that
    // the table is unchanged.
    return SortEdgeList() < 0 ? 0 : 1;
}

int CompactNodes(vh::Window* owner) {
    try {
        std::vector<int> newNumberOf;
        // The identity order keeps the records in sequence, so a node's number can only fall or
        // stay the same.
        Reorder(g_nodes, IdentityOrder(g_nodes.Slots().size()), true, newNumberOf);
        RenumberNodeReferences(newNumberOf);
    } catch (const std::bad_alloc&) {
        return ReportNoMemory(owner);
    }
    return 1;
}

int CompactElements(vh::Window* owner) {
    try {
        std::vector<int> newNumberOf;
        Reorder(g_elements, IdentityOrder(g_elements.Slots().size()), true, newNumberOf);
        RenumberElementReferences(newNumberOf);
    } catch (const std::bad_alloc&) {
        return ReportNoMemory(owner);
    }
    return 1;
}

}  // namespace vh::definecore
