#include "definecore/mesh/missing_nodes.h"

#include <new>
#include <vector>

#include "definecore/edgelist/edge_list.h"
#include "definecore/meshattributes/infinite_element_orientation.h"
#include "definecore/meshattributes/infinite_elements.h"
#include "definecore/meshtables/mesh_tables.h"
#include "definecore/problem/problem_state.h"
#include "framework/core/messages.h"

namespace vh::definecore {

namespace {

bool NamesNodeInUse(int number) {
    return g_nodes.InUse(number);
}

// Corner 4 of a triangle and an absent mid-side node are 0 and valid; any other reference must name a node.
bool SlotIsValid(int slot, int number) {
    if (number == 0) return slot >= 3;
    return NamesNodeInUse(number);
}

}  // namespace

int DeleteElementsWithMissingNodes() {
    std::vector<ElementRecord> cleaned;
    std::vector<int> deleted;
    try {
        cleaned = g_elements.Slots();
        for (std::size_t i = 0; i < cleaned.size(); ++i) {
            ElementRecord& element = cleaned[i];
            if (element.number == 0) continue;
            for (int slot = 0; slot < kElementNodeSlots; ++slot) {
                if (SlotIsValid(slot, element.nodes[slot])) continue;
                if (slot < 4) {
                    element = ElementRecord{};
                    deleted.push_back(static_cast<int>(i));
                    break;
                }
                element.nodes[slot] = 0;
            }
        }
    } catch (const std::bad_alloc&) {
        return vh::framework::ShowResourceMessage(vh::framework::MessageOwner(), kNotEnoughMemoryMessage);
    }
    // The sides are looked up by the deleted elements' nodes, so the table as it was is still in place.
    if (!deleted.empty() && !RemoveEdgesOfElements(deleted.data(), static_cast<int>(deleted.size())))
        return 0;
    g_elements.Slots().swap(cleaned);
    g_elements.TrimFreeTail();
    if (!deleted.empty()) UpdateInfiniteElementPole();
    return 1;
}

}  // namespace vh::definecore
