#pragma once
// The fields a product keeps with every node, element and element side, held in a fixed block of the
// shared record. Being part of the record, they move with it through every copy, sort, renumbering,
// merge, undo copy and table replacement the shared code makes, so no shared routine has to know them to
// keep them; what the shared mesh code must know of them it asks the product
// (definecore/meshrules/mesh_field_rules.h).
//
// A product lays its fields out in a plain struct that fits the block, without pointers and without
// padding of its own (the block is compared and fingerprinted byte for byte; name any spare bytes), and
// reaches them with FieldsOf<ItsFields>(record.fields). A new record's block is all zeros, which is the
// product's "no condition".
#include <cstddef>
#include <new>
#include <type_traits>

namespace vh::definecore {

template <std::size_t Bytes>
struct ProductFieldBlock {
    static constexpr std::size_t kBytes = Bytes;
    // An array of bytes provides storage for the product's struct (which it creates implicitly); four-byte
    // alignment suits the int32 and float32 fields of every layout.
    alignas(4) std::byte bytes[Bytes] = {};

    friend bool operator==(const ProductFieldBlock&, const ProductFieldBlock&) = default;
};

// The largest of the products' layouts decides each size: a node's two actions with their kinds,
// functions and flags; an element's fill or excavation step; a side's two actions, kinds and functions
// with a structural element's three constants.
using NodeFields = ProductFieldBlock<16>;
using ElementFields = ProductFieldBlock<4>;
using EdgeFields = ProductFieldBlock<24>;

template <class Fields, std::size_t Bytes>
Fields& FieldsOf(ProductFieldBlock<Bytes>& block) {
    static_assert(std::is_trivially_copyable_v<Fields> && std::is_trivially_destructible_v<Fields>,
                  "product fields are plain data");
    static_assert(std::is_aggregate_v<Fields> || std::is_trivially_default_constructible_v<Fields>,
                  "product fields are plain data");
    static_assert(sizeof(Fields) <= Bytes, "the product's fields do not fit the record's block");
    static_assert(alignof(Fields) <= 4, "the record's block is aligned to four bytes");
    return *std::launder(reinterpret_cast<Fields*>(block.bytes));
}

template <class Fields, std::size_t Bytes>
const Fields& FieldsOf(const ProductFieldBlock<Bytes>& block) {
    return FieldsOf<Fields>(const_cast<ProductFieldBlock<Bytes>&>(block));
}

}  // namespace vh::definecore
