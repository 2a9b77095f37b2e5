/*
 * Keeps particles tied to the elements that contain them. AddParticle and RelocateParticles both
 * locate a point through ElementHolding, which searches the current mesh, so relocation has to
 * follow a mesh change for the stored element numbers to hold.
 */
#include "transport/define/problem/transport_particles.h"

#include "definecore/meshtables/mesh_tables.h"
#include "framework/core/record_slots.h"
#include "numerics/element_containment.h"
#include "transport/define/problem/transport_tables.h"

namespace vh::transport {

int ElementHolding(const vh::definecore::ProblemState& problem, float x, float y) {
    const auto& elements = MeshOf(problem.tables).elements.Slots();
    const int slot =
        vh::numerics::FindLastElementContaining(elements, MeshOf(problem.tables).nodes.Slots(), x, y);
    // The search gives a slot index, negative for no hit; callers get the element's number
    // instead.
    return slot < 0 ? 0 : elements[static_cast<std::size_t>(slot)].number;
}

int AddParticle(vh::definecore::ProblemState& problem, float x, float y) {
    const int element = ElementHolding(problem, x, y);
    if (element == 0) return -1;
    auto& particles = TransportPart(problem).particles;
    const int number = particles.FirstFreeNumber();
    TransportParticleRecord& p = vh::framework::SlotFor(particles.Slots(), number);
    p = {number, element, x, y, 0};
    // Numbers start at 1 and slots at 0: particle 3 sits in slot 2.
    return number - 1;
}

int RelocateParticles(vh::definecore::ProblemState& problem) {
    std::vector<TransportParticleRecord>& slots = TransportPart(problem).particles.Slots();
    int lost = 0;
    for (TransportParticleRecord& p : slots) {
        if (p.number == 0) continue;
        p.element = ElementHolding(problem, p.x, p.y);
        if (p.element != 0) continue;
        // Cleared in place so the others keep their slots. If 2 of 1, 2, 3 is lost, a gap stays;
        // if 2 and 3 are lost, the table shrinks to one slot.
        p = TransportParticleRecord{};
        ++lost;
    }
    while (lost > 0 && !slots.empty() && slots.back().number == 0) slots.pop_back();
    return lost;
}

}  // namespace vh::transport
