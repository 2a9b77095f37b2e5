/*
 * Folds the node, element and edge tables, the sort direction and the pole into one 64-bit number,
 * by which the dialog tells whether a run changed the problem. The values enter as 32-bit words,
 * each mixed with the result of those before it, so the order of the calls is part of the result.
 */
#include "definecore/verify/problem_fingerprint.h"

#include <bit>
#include <cstddef>
#include <cstring>

#include "definecore/meshattributes/infinite_elements.h"
#include "definecore/meshtables/mesh_tables.h"
#include "definecore/problem/define_traits.h"
#include "definecore/problem/problem_state.h"
#include "framework/product/product_traits.h"

namespace vh::definecore {

namespace {

// 64-bit FNV-1a over 32-bit words, each word mixed whole.
class Fingerprint {
  public:
    void Add(std::uint32_t word) {
        hash_ ^= word;
        hash_ *= 0x100000001b3ull;
        // The multiplication carries a difference only towards the higher bits; the shift brings
        // it back down, so that the low bits depend on it as well.
        hash_ ^= hash_ >> 29;
    }
    void Add(std::int32_t value) { Add(static_cast<std::uint32_t>(value)); }
    // Floats go in by their bits, so 0.0 and -0.0 give different words.
    void Add(float value) { Add(std::bit_cast<std::uint32_t>(value)); }
    void AddBytes(std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d) {
        // Material 2, order 4 and the flags 1 and 0 pack into 0x00010402.
        Add(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b) << 8 |
            static_cast<std::uint32_t>(c) << 16 | static_cast<std::uint32_t>(d) << 24);
    }
    // The product's fields, word by word (their layouts hold no padding).
    template <std::size_t Bytes>
    void AddFields(const ProductFieldBlock<Bytes>& block) {
        static_assert(Bytes % 4 == 0);
        for (std::size_t i = 0; i < Bytes; i += 4) {
            std::uint32_t word = 0;
            std::memcpy(&word, block.bytes + i, 4);
            Add(word);
        }
    }
    std::uint64_t Value() const { return hash_; }

  private:
    std::uint64_t hash_ = 0xcbf29ce484222325ull;
};

void AddNodes(Fingerprint& f) {
    f.Add(g_nodes.Count());
    // Empty slots are mixed in too, so a gap that moves or closes changes the result.
    for (const NodeRecord& n : g_nodes.Slots()) {
        f.Add(n.number);
        f.Add(n.x);
        f.Add(n.y);
        f.Add(n.z);
        f.AddFields(n.fields);
    }
}

void AddElements(Fingerprint& f) {
    f.Add(g_elements.Count());
    for (const ElementRecord& e : g_elements.Slots()) {
        f.Add(e.number);
        for (std::int32_t node : e.nodes) f.Add(node);
        f.AddBytes(e.material, e.integrationOrder, static_cast<std::uint8_t>(e.xInfinity),
                   static_cast<std::uint8_t>(e.yInfinity));
        f.Add(e.thickness);
        f.AddFields(e.fields);
    }
}

void AddEdges(Fingerprint& f) {
    f.Add(static_cast<std::uint32_t>(g_edges.size()));
    for (const EdgeRecord& e : g_edges) {
        f.Add(e.node1);
        f.Add(e.node2);
        f.Add(e.element1);
        f.Add(e.element2);
        f.AddFields(e.fields);
    }
}

}  // namespace

std::uint64_t ProblemFingerprint() {
    Fingerprint f;
    AddNodes(f);
    AddElements(f);
    AddEdges(f);
    // The dialog takes its first fingerprint before it stores the chosen direction, so a new
    // direction alone marks the problem as modified.
    f.Add(static_cast<std::int32_t>(vh::definecore::ActiveDefineTraits().SortDirection()));
    f.Add(static_cast<std::int32_t>(PoleExists()));
    f.Add(PoleX());
    f.Add(PoleY());
    return f.Value();
}

}  // namespace vh::definecore
