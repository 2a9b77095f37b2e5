/*
 * Makes the elements on both sides of a common side agree on its mid-side node, and holds
 * slip-surface elements to their own shape rules. Run first notes which nodes are corners and
 * builds a sorted list of all element sides, then takes out the nodes that lie off the middle, and
 * only then visits the elements one by one to pass nodes across sides or remove them. The visits
 * look up both notes by node and element number, so deleted nodes stay as empty slots until the
 * last element is done.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <new>
#include <vector>

#include "definecore/mesh/mesh_renumbering.h"
#include "definecore/meshtables/mesh_tables.h"
#include "definecore/problem/problem_state.h"
#include "definecore/verify/verify_checks.h"
#include "definecore/verifycore/verify_log.h"
#include "framework/core/messages.h"
#include "framework/page/page_state.h"

namespace vh::definecore {

namespace {

// Parts of messages, logged with the numbers between them: a node off the middle gives 1366, the
// node, 1369, the element, 1370.
constexpr int kSecondaryNode = 1366;
constexpr int kNotFoundInElement = 1367;
constexpr int kAdding = 1368;
constexpr int kOffMiddleInElement = 1369;
constexpr int kRemoving = 1370;
constexpr int kIncompatible[4] = {1362, 1363, 1364, 1365};
constexpr int kSlipTriangle[2] = {1410, 1411};
constexpr int kSlipRemoving[2] = {1412, 1413};
constexpr int kBordersSlip[4] = {1414, 1415, 1416, 1417};
constexpr int kSlipOrder[2] = {1418, 1419};
constexpr int kSlipIntegrationOrder = 4;

int CornerCount(const ElementRecord& e) {
    // The fourth corner slot is 0 in a triangle. Slots 4 and up hold the mid-side nodes, slot 4 +
    // k belonging to side k.
    return e.nodes[3] != 0 ? 4 : 3;
}

// The corners a side k runs between: k and the next, the last side closing to the first.
std::int32_t SideStart(const ElementRecord& e, int k) {
    return e.nodes[k];
}
std::int32_t SideEnd(const ElementRecord& e, int k) {
    // In a triangle side 2 ends at (2 + 1) % 3 = 0, the first corner.
    return e.nodes[(k + 1) % CornerCount(e)];
}

// The tolerance is taken for x and y apart, limits included: between corners at x 0 and 10 with a
// tolerance of 0.5, a node from 4.5 to 5.5 passes. The sums are made in double so that large
// coordinates are not rounded before they are halved.
bool NearMidpoint(const NodeRecord& mid, const NodeRecord& a, const NodeRecord& b) {
    const double x = (static_cast<double>(a.x) + b.x) / 2;
    const double y = (static_cast<double>(a.y) + b.y) / 2;
    return std::fabs(mid.x - x) <= vh::framework::g_pickTolerance[0] &&
           std::fabs(mid.y - y) <= vh::framework::g_pickTolerance[1];
}

// One element side by its corner pair (lower number first).
struct SideUse {
    std::int32_t low;
    std::int32_t high;
    std::int32_t element;
    // The element comes last in the order, so the elements along one side stand together by rising
    // number, as Neighbour needs.
    bool operator<(const SideUse& o) const {
        if (low != o.low) return low < o.low;
        if (high != o.high) return high < o.high;
        return element < o.element;
    }
    bool SameSide(const SideUse& o) const { return low == o.low && high == o.high; }
};

// Two elements may run along their common side in opposite directions; 7 to 3 and 3 to 7 both
// become the pair (3, 7).
SideUse SideOf(std::int32_t a, std::int32_t b, std::int32_t element) {
    return SideUse{std::min(a, b), std::max(a, b), element};
}

class SecondaryNodeCheck {
  public:
    SecondaryNodeCheck(VerifyLog& log, const SlipSurfaceTest& isSlipSurface)
        : log_(log), isSlipSurface_(isSlipSurface) {}

    // 0 when stopped; throws std::bad_alloc before anything changed. The corners do not change here,
    // so what is noted of them first holds throughout.
    int Run() {
        // A slip-surface element is checked for shape and integration order even when the mesh has
        // no mid-side node at all.
        if (!AnyMidsideNode() && !AnySlipSurface()) return 1;
        NoteCornerUses();
        NoteSides();
        // This comes before the visits, or GiveMidsideNode could hand an off-middle node on to the
        // element across the side.
        if (!DetachOffMiddleNodes()) return 0;
        for (int index = 0; index < g_elements.Count(); ++index) {
            if (index % 10 == 0 && log_.CheckStop()) return 0;
            ElementRecord& e = g_elements.Slots()[static_cast<std::size_t>(index)];
            if (e.number == 0) continue;
            // This empties the mid-side slots of a slip-surface element, so the loop below finds
            // nothing to pass on from it.
            if (IsSlipSurface(e) && !CheckSlipSurface(e)) return 0;
            for (int k = 0; k < CornerCount(e); ++k) {
                // A slot may have been filled by an element visited earlier; it is then checked
                // here like one that was set from the start.
                if (e.nodes[4 + k] == 0) continue;
                if (!CheckMidsideNode(e, k)) return 0;
            }
        }
        // Compacting waits for the end because lastCornerUse_ is indexed by node number. A stop
        // before this leaves the deleted nodes as empty slots.
        if (nodesDeleted_) CompactNodes(log_.Owner());
        return 1;
    }

  private:
    bool IsSlipSurface(const ElementRecord& e) const { return isSlipSurface_ && isSlipSurface_(e); }

    bool AnySlipSurface() const {
        return isSlipSurface_ &&
               std::any_of(g_elements.Slots().begin(), g_elements.Slots().end(),
                           [this](const ElementRecord& e) { return e.number != 0 && IsSlipSurface(e); });
    }

    // A slip-surface element is a quadrilateral integrated at four points, without mid-side nodes: each
    // departure is an error, the order and the nodes mended.
    int CheckSlipSurface(ElementRecord& e) {
        // A triangle cannot be mended here, so it is only reported; its mid-side nodes are still
        // removed below.
        if (CornerCount(e) == 3) {
            log_.LogError(e.number, kSlipTriangle[0], kSlipTriangle[1]);
            log_.CountError();
            if (!log_.Pump()) return 0;
        } else if (e.integrationOrder != kSlipIntegrationOrder) {
            e.integrationOrder = kSlipIntegrationOrder;
            log_.LogMessage(kSlipOrder[0], e.number, kSlipOrder[1]);
            log_.CountError();
            if (!log_.Pump()) return 0;
        }
        // The combined bits are 0 only when all four slots are empty. Otherwise all are cleared
        // under one message and one counted error, however many held a node.
        if ((e.nodes[4] | e.nodes[5] | e.nodes[6] | e.nodes[7]) == 0) return 1;
        for (int k = 4; k < kElementNodeSlots; ++k) RemoveMidsideNode(e, k);
        log_.LogMessage(kSlipRemoving[0], e.number, kSlipRemoving[1]);
        log_.CountError();
        return log_.Pump();
    }

    // The element's mid-side slot is emptied; a node left at no element's corner is deleted.
    void RemoveMidsideNode(ElementRecord& e, int slot) {
        const std::int32_t node = e.nodes[slot];
        e.nodes[slot] = 0;
        // A node that is also a corner must stay, since elements still name it there.
        if (!g_nodes.IsValidNumber(node) || lastCornerUse_[static_cast<std::size_t>(node)] != 0) return;
        if (NodeRecord* n = g_nodes.Find(node)) {
            *n = NodeRecord{};
            nodesDeleted_ = true;
        }
    }

    static bool AnyMidsideNode() {
        for (const ElementRecord& e : g_elements.Slots()) {
            if (e.number != 0 && (e.nodes[4] | e.nodes[5] | e.nodes[6] | e.nodes[7]) != 0) return true;
        }
        return false;
    }

    // The node is only taken out of this element, neither deleted nor counted as an error. A side
    // whose middle node or either corner cannot be found is passed over.
    int DetachOffMiddleNodes() {
        for (ElementRecord& e : g_elements.Slots()) {
            if (e.number == 0) continue;
            for (int k = 0; k < CornerCount(e); ++k) {
                const NodeRecord* mid = g_nodes.Find(e.nodes[4 + k]);
                const NodeRecord* a = g_nodes.Find(SideStart(e, k));
                const NodeRecord* b = g_nodes.Find(SideEnd(e, k));
                if (!mid || !a || !b || NearMidpoint(*mid, *a, *b)) continue;
                const std::int32_t number = mid->number;
                e.nodes[4 + k] = 0;
                log_.LogMessage(kSecondaryNode, number, kOffMiddleInElement, e.number, kRemoving);
                if (!log_.Pump()) return 0;
            }
        }
        return 1;
    }

    void NoteCornerUses() {
        // One entry more than there are slots lets a node number serve as the index; 0 means that
        // the node is no element's corner.
        lastCornerUse_.assign(g_nodes.Slots().size() + 1, 0);
        for (const ElementRecord& e : g_elements.Slots()) {
            if (e.number == 0) continue;
            for (int k = 0; k < CornerCount(e); ++k) {
                if (g_nodes.IsValidNumber(e.nodes[k]))
                    lastCornerUse_[static_cast<std::size_t>(e.nodes[k])] = e.number;
            }
        }
    }

    // A side between two elements is entered once for each, and the sort brings the two entries
    // together.
    void NoteSides() {
        sides_.clear();
        for (const ElementRecord& e : g_elements.Slots()) {
            if (e.number == 0) continue;
            for (int k = 0; k < CornerCount(e); ++k)
                sides_.push_back(SideOf(SideStart(e, k), SideEnd(e, k), e.number));
        }
        std::sort(sides_.begin(), sides_.end());
    }

    // Of the other elements with the side, the nearest by number, the one after before the one before;
    // 0 when there is none.
    std::int32_t Neighbour(std::int32_t element, std::int32_t c, std::int32_t d) const {
        const SideUse key = SideOf(c, d, element);
        const auto after = std::upper_bound(sides_.begin(), sides_.end(), key);
        // Element 0 sorts before every element in use, so this finds the first entry of the side.
        const auto first = std::lower_bound(sides_.begin(), sides_.end(), SideUse{key.low, key.high, 0});
        auto before = std::lower_bound(first, after, key);
        const bool hasAfter = after != sides_.end() && after->SameSide(key);
        const bool hasBefore = before != first;
        // Until here it points at the element's own entry; one step back is the nearest lower
        // number on the same side.
        if (hasBefore) --before;
        // With elements 5, 9 and 12 on one side, 9 gets 12, as 3 is less than 4; with 6, 9 and 12
        // the distances are equal and 12 is taken again.
        if (hasAfter && (!hasBefore || after->element - element <= element - before->element))
            return after->element;
        return hasBefore ? before->element : 0;
    }

    int CheckMidsideNode(ElementRecord& e, int k) {
        const std::int32_t number = e.number;
        const std::int32_t b = e.nodes[4 + k];
        const std::int32_t c = SideStart(e, k), d = SideEnd(e, k);
        const std::int32_t f = Neighbour(number, c, d);
        // A slip surface has no mid-side nodes, so the side it borders can have none either.
        if (f != 0 && IsSlipSurface(g_elements.Slot(f))) {
            // This test precedes GiveMidsideNode, which would otherwise put the node into the
            // slip-surface element. The removal is logged but not counted as an error.
            RemoveMidsideNode(e, 4 + k);
            log_.LogMessage(kBordersSlip[0], b, kBordersSlip[1], f, kBordersSlip[2], number, kBordersSlip[3]);
            return log_.Pump();
        }
        if (f != 0 && !GiveMidsideNode(f, c, d, b)) return 0;
        if (!g_nodes.IsValidNumber(b)) return 1;
        const std::int32_t corner = lastCornerUse_[static_cast<std::size_t>(b)];
        if (corner == 0) return 1;
        // The node is a mid-side node here and a corner of another element. Nothing is changed;
        // the user has to mend the mesh.
        log_.LogMessage(kIncompatible[0], number, kIncompatible[1], corner, kIncompatible[2], b,
                        kIncompatible[3]);
        log_.CountError();
        return log_.Pump();
    }

    // Element f's mid-side slot on side (c, d) takes b when it holds another node.
    int GiveMidsideNode(std::int32_t f, std::int32_t c, std::int32_t d, std::int32_t b) {
        // The side is sought by its corner pair, as it may have another index and direction in f.
        // A different node already in the slot is replaced, so the element being visited prevails;
        // the replaced node is not deleted here.
        ElementRecord& other = g_elements.Slot(f);
        for (int k = 0; k < CornerCount(other); ++k) {
            if (!SideOf(SideStart(other, k), SideEnd(other, k), 0).SameSide(SideOf(c, d, 0))) continue;
            if (other.nodes[4 + k] == b) return 1;
            other.nodes[4 + k] = b;
            log_.LogMessage(kSecondaryNode, b, kNotFoundInElement, f, kAdding);
            return log_.Pump();
        }
        return 1;
    }

    VerifyLog& log_;
    std::vector<std::int32_t> lastCornerUse_;  // by node number: the last element with it as a corner
    std::vector<SideUse> sides_;
    // Held by reference, so the caller's test must outlive this object.
    const SlipSurfaceTest& isSlipSurface_;
    bool nodesDeleted_ = false;
};

}  // namespace

int VerifySecondaryNodes(VerifyLog& log, const SlipSurfaceTest& isSlipSurface) {
    try {
        SecondaryNodeCheck check(log, isSlipSurface);
        return check.Run();
    } catch (const std::bad_alloc&) {
        return vh::framework::ShowResourceMessage(log.Owner() ? log.Owner() : vh::framework::MessageOwner(),
                                                  kNotEnoughMemoryMessage);
    }
}

}  // namespace vh::definecore
