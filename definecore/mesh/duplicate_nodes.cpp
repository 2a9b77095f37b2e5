#include "definecore/mesh/duplicate_nodes.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>
#include <numeric>
#include <vector>

#include "definecore/mesh/mesh_renumbering.h"
#include "definecore/meshrules/mesh_field_rules.h"
#include "definecore/meshtables/mesh_tables.h"
#include "definecore/problem/define_traits.h"
#include "definecore/problem/problem_state.h"
#include "framework/core/messages.h"
#include "framework/page/page_state.h"
#include "framework/product/product_traits.h"

namespace vh::definecore {

namespace {

bool WithinTolerance(const NodeRecord& a, const NodeRecord& b) {
    return std::fabs(static_cast<double>(a.x) - b.x) <= vh::framework::g_pickTolerance[0] &&
           std::fabs(static_cast<double>(a.y) - b.y) <= vh::framework::g_pickTolerance[1];
}

// A used node filed by the band of the main sort axis it lies in (bands one tolerance wide) and by its
// coordinate across that axis. Every node within the tolerances of a node lies in its band or in one of
// the two beside it, within the tolerance across: a few short searches find them however the sort placed
// them, where the neighbours in slot order miss a coincident node once another lies between them.
struct FiledNode {
    double band;
    float across;
    int slot;
};

bool FiledBefore(const FiledNode& a, const FiledNode& b) {
    if (a.band != b.band) return a.band < b.band;
    if (a.across != b.across) return a.across < b.across;
    return a.slot < b.slot;
}

class NodeFile {
  public:
    // Files the used nodes along x when the table runs up columns, else along y. The sorts leave the
    // table so that the file is usually in order already.
    explicit NodeFile(const std::vector<NodeRecord>& slots) {
        const double tx = vh::framework::g_pickTolerance[0], ty = vh::framework::g_pickTolerance[1];
        bool sorted = false;
        for (bool alongX : {true, false}) {
            Fill(slots, alongX, alongX ? tx : ty, alongX ? ty : tx);
            sorted = std::is_sorted(filed_.begin(), filed_.end(), FiledBefore);
            if (sorted) break;
        }
        if (!sorted) {
            Fill(slots, true, tx, ty);
            std::sort(filed_.begin(), filed_.end(), FiledBefore);
        }
        positionOf_.assign(slots.size(), -1);
        bandOf_.resize(filed_.size());
        for (std::size_t i = 0; i < filed_.size(); ++i) {
            positionOf_[static_cast<std::size_t>(filed_[i].slot)] = static_cast<int>(i);
            if (bands_.empty() || bands_.back().band != filed_[i].band)
                bands_.push_back({filed_[i].band, static_cast<int>(i), static_cast<int>(i)});
            ++bands_.back().end;
            bandOf_[i] = static_cast<int>(bands_.size()) - 1;
        }
    }

    // The slots after `after` of the filed nodes that may lie within the tolerances of `node`, in slot
    // order. `slot` is the node's own slot while it stands where it was filed, else -1.
    void Near(const NodeRecord& node, int slot, int after, std::vector<int>& found) const {
        found.clear();
        const double along = alongX_ ? node.x : node.y, across = alongX_ ? node.y : node.x;
        if (std::isnan(along) || std::isnan(across)) return;
        const double band = Band(along), beside = Banded() ? 1 : 0;
        const double low = across - margin_ * acrossTolerance_, high = across + margin_ * acrossTolerance_;
        const int position = slot >= 0 ? positionOf_[static_cast<std::size_t>(slot)] : -1;
        std::size_t first;
        if (position >= 0) {
            // Its own band and the one before it, when that one lies beside it.
            first = static_cast<std::size_t>(bandOf_[static_cast<std::size_t>(position)]);
            if (first > 0 && bands_[first - 1].band >= band - beside) --first;
        } else {
            first = static_cast<std::size_t>(
                std::lower_bound(bands_.begin(), bands_.end(), band - beside,
                                 [](const Band_& b, double v) { return b.band < v; }) -
                bands_.begin());
        }
        for (std::size_t b = first; b < bands_.size() && bands_[b].band <= band + beside; ++b) {
            const auto begin = filed_.begin() + bands_[b].begin, end = filed_.begin() + bands_[b].end;
            auto it = position >= 0 && bands_[b].band == band
                          ? FirstAtOrAbove(begin, filed_.begin() + position, low)
                          : std::lower_bound(begin, end, low,
                                             [](const FiledNode& f, double v) { return f.across < v; });
            for (; it != end && it->across <= high; ++it)
                if (it->slot > after) found.push_back(it->slot);
        }
        std::sort(found.begin(), found.end());
    }

  private:
    struct Band_ {
        double band;
        int begin, end;  // positions in filed_
    };

    // A hair wider than the tolerances, so that rounding in the division never puts two nodes exactly
    // one tolerance apart two bands apart.
    static constexpr double margin_ = 1.0001;

    // Without a usable tolerance along the axis only nodes on one line along it can coincide.
    bool Banded() const { return alongTolerance_ > 0 && std::isfinite(alongTolerance_); }
    double Band(double along) const {
        return Banded() ? std::floor(along / (margin_ * alongTolerance_)) : along;
    }

    // The first node of the band from `begin` whose coordinate across is at least `low`, stepping down
    // from a node of the band that is: nodes rarely lie close together across.
    static std::vector<FiledNode>::const_iterator FirstAtOrAbove(std::vector<FiledNode>::const_iterator begin,
                                                                 std::vector<FiledNode>::const_iterator at,
                                                                 double low) {
        while (at != begin && (at - 1)->across >= low) --at;
        return at;
    }

    void Fill(const std::vector<NodeRecord>& slots, bool alongX, double alongTolerance,
              double acrossTolerance) {
        alongX_ = alongX;
        alongTolerance_ = alongTolerance;
        acrossTolerance_ = acrossTolerance;
        filed_.clear();
        for (std::size_t s = 0; s < slots.size(); ++s) {
            const NodeRecord& node = slots[s];
            const float along = alongX ? node.x : node.y, across = alongX ? node.y : node.x;
            // A node without a place is within no tolerance of another.
            if (node.number == 0 || std::isnan(along) || std::isnan(across)) continue;
            filed_.push_back({Band(along), across, static_cast<int>(s)});
        }
    }

    std::vector<FiledNode> filed_;
    std::vector<Band_> bands_;
    std::vector<int> bandOf_;      // by position in filed_
    std::vector<int> positionOf_;  // by slot, -1 when not filed
    bool alongX_ = true;
    double alongTolerance_ = 0, acrossTolerance_ = 0;
};

}  // namespace

int DeleteDuplicateNodes(vh::Window* owner) {
    std::vector<NodeRecord>& slots = g_nodes.Slots();
    if (slots.size() < 2) return 1;
    vh::Window* messageOwner = owner ? owner : vh::framework::MessageOwner();
    std::vector<int> mapTo;
    std::vector<int> near;
    std::unique_ptr<NodeFile> file;
    try {
        mapTo.resize(slots.size() + 1);
        near.reserve(16);
        file = std::make_unique<NodeFile>(slots);
    } catch (const std::bad_alloc&) {
        return vh::framework::ShowResourceMessage(messageOwner, kNotEnoughMemoryMessage);
    }
    std::iota(mapTo.begin(), mapTo.end(), 0);
    const vh::definecore::MeshFieldRules& rules = vh::definecore::ActiveMeshFieldRules();
    bool merged = false, reconcile = false, complete = true;
    for (std::size_t s = 0; s < slots.size() && complete; ++s) {
        if (slots[s].number == 0) continue;
        NodeRecord& kept = slots[s];
        const bool keptIsUnitFlux = rules.NodeConditionBelongsOnSides(kept);
        // A kept node that takes a merged node's place looks again around its new place.
        for (bool moved = true, first = true; moved; first = false) {
            moved = false;
            try {
                file->Near(kept, first ? static_cast<int>(s) : -1, static_cast<int>(s), near);
            } catch (const std::bad_alloc&) {
                complete = false;
                break;
            }
            for (int d : near) {
                NodeRecord& duplicate = slots[static_cast<std::size_t>(d)];
                if (duplicate.number == 0 || !WithinTolerance(kept, duplicate)) continue;
                if (!keptIsUnitFlux && rules.NodeHasCondition(duplicate)) {
                    const NodeRecord replaced = kept;
                    moved |= duplicate.x != kept.x || duplicate.y != kept.y;
                    kept = duplicate;
                    kept.number = replaced.number;
                    rules.KeepConditionOfMergedNode(kept, replaced);
                } else {
                    rules.KeepConditionOfMergedNode(kept, duplicate);
                }
                reconcile |= !keptIsUnitFlux;
                duplicate = NodeRecord{};
                mapTo[static_cast<std::size_t>(d) + 1] = static_cast<int>(s) + 1;
                merged = true;
            }
        }
    }
    // The merges made stand with their references moved, also when memory ran out on the way.
    if (merged) {
        RenumberNodeReferences(mapTo);
        if (reconcile) vh::definecore::ActiveDefineTraits().EdgeBoundariesRemoved();
    }
    if (!complete) return vh::framework::ShowResourceMessage(messageOwner, kNotEnoughMemoryMessage);
    return 1;
}

}  // namespace vh::definecore
