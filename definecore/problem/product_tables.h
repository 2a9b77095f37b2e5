#pragma once
// The records in which the mesh products differ, kept by the product beside the shared tables.
//
// The shared tables hold what every mesh product has: node and element geometry and topology, the
// edges, the shared part of a function (number, description, points, fit, boundary kind and cycle),
// the time steps. A product's own records -- its material table, the fields it keeps with a kind of
// function -- live in objects of its own that the problem holds beside the shared tables:
//   - ProductTables, one object per problem, made by the product for each new problem (the product's
//     `newTables` hook) and held in ProblemTables::product. It is copied, moved and replaced with the
//     shared tables, so that an undo copy, the fall-back of a failed read and a new problem carry the
//     product's records with them without a hook of their own. The shared code asks it only what it
//     needs of any product (which materials exist, whether a material takes part in the analysis).
//   - FunctionFields, the fields a product keeps with a function of some kind, held by the function
//     record itself and copied with it (an import under a new number keeps them).
// The product reaches its own objects with a checked cast of what the problem holds; no shared file is a
// template over a product's records.
#include <memory>
#include <utility>
#include <vector>

namespace vh::definecore {

class ProductTables {
  public:
    virtual ~ProductTables() = default;
    virtual std::unique_ptr<ProductTables> Clone() const = 0;

    // The numbers of the materials in use, ascending.
    virtual std::vector<int> MaterialNumbers() const = 0;
    // Whether the elements of a material take part in the analysis (their sides take boundary
    // conditions); false for a number that is not in use.
    virtual bool MaterialIsActive(int number) const = 0;
};

class FunctionFields {
  public:
    virtual ~FunctionFields() = default;
    virtual std::unique_ptr<FunctionFields> Clone() const = 0;
};

// A product object owned by value: a copy clones it, so two copies never share one.
template <class Base>
class ClonedPart {
  public:
    ClonedPart() = default;
    explicit ClonedPart(std::unique_ptr<Base> part) : part_(std::move(part)) {}
    ClonedPart(const ClonedPart& other) : part_(other.part_ ? other.part_->Clone() : nullptr) {}
    ClonedPart(ClonedPart&&) noexcept = default;
    ClonedPart& operator=(const ClonedPart& other) {
        if (this != &other) part_ = other.part_ ? other.part_->Clone() : nullptr;
        return *this;
    }
    ClonedPart& operator=(ClonedPart&&) noexcept = default;

    Base* get() const { return part_.get(); }
    explicit operator bool() const { return part_ != nullptr; }
    void reset(std::unique_ptr<Base> part = nullptr) { part_ = std::move(part); }

  private:
    std::unique_ptr<Base> part_;
};

}  // namespace vh::definecore
