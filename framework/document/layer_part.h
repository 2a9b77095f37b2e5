#pragma once
// The tables a layer of a core keeps in the problem beside the base's own: the DEFINE mesh layer's nodes,
// elements, edges and time steps, the CONTOUR field layer's node values, flux sections and flow paths. The
// base knows them only as a LayerTables; a program without that layer never makes one, and carries neither
// the tables nor their code.
//
// A problem holds its layer's object for life once made: copying or moving a problem copies or moves the
// tables' contents into it, never the object, so that the established names of the live problem's tables
// (g_nodes and the like, bound when the program starts) stay bound through a new problem, an undo, and the
// fall-back of a failed read.
#include <memory>
#include <utility>

namespace vh::framework {

class LayerTables {
  public:
    virtual ~LayerTables() = default;
    virtual std::unique_ptr<LayerTables> Clone() const = 0;
    // A new object holding this one's contents; this one is left empty.
    virtual std::unique_ptr<LayerTables> TakeContents() = 0;
    // `other` is of this one's type: a problem holds one layer's tables.
    virtual void CopyFrom(const LayerTables& other) = 0;
    virtual void MoveFrom(LayerTables& other) = 0;
    virtual void Clear() = 0;
};

// A layer's tables owned by value; none stands for empty tables.
class LayerPart {
  public:
    LayerPart() = default;
    LayerPart(const LayerPart& other) : part_(other.part_ ? other.part_->Clone() : nullptr) {}
    LayerPart(LayerPart&& other) : part_(other.part_ ? other.part_->TakeContents() : nullptr) {}
    LayerPart& operator=(const LayerPart& other) {
        if (this == &other) return *this;
        if (!other.part_) {
            if (part_) part_->Clear();
        } else if (part_) {
            part_->CopyFrom(*other.part_);
        } else {
            part_ = other.part_->Clone();
        }
        return *this;
    }
    LayerPart& operator=(LayerPart&& other) {
        if (this == &other) return *this;
        if (!other.part_) {
            if (part_) part_->Clear();
        } else if (part_) {
            part_->MoveFrom(*other.part_);
        } else {
            part_ = other.part_->TakeContents();
        }
        return *this;
    }
    ~LayerPart() = default;

    LayerTables* get() const { return part_.get(); }
    // Makes the layer's tables for a problem that has none yet.
    void Make(std::unique_ptr<LayerTables> part) { part_ = std::move(part); }

  private:
    std::unique_ptr<LayerTables> part_;
};

}  // namespace vh::framework
