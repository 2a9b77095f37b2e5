#pragma once
// The pages of View Information for a field product's node, element and side: their captions, the mesh's
// values and the boundary fields every field product keeps alike, with the product's own rows where they
// stand (its node coordinates and conditions, its material's values, the names of its boundary kinds).
#include <string>

#include "definecore/problem/edge_record.h"
#include "definecore/problem/records.h"
#include "framework/information/information_dialog.h"

namespace vh::definecore {

// The rows of a page: each the caption's string, a tab and the value.
class InformationRows {
  public:
    explicit InformationRows(vh::framework::InformationPage& page) : page_(page) {}
    void Add(int captionId, const std::string& value);

  private:
    vh::framework::InformationPage& page_;
};

// A value as the pages show it: a real in eleven places, a whole number, a string (none for id 0 or less).
std::string InformationReal(float value);
std::string InformationInteger(int value);
std::string InformationText(int stringId);

struct FieldInformationRows {
    // Rows after the node's x and y (its z, say); may be null.
    void (*nodeCoordinates)(const NodeRecord& node, InformationRows& rows) = nullptr;
    // The string naming a node's boundary type, 0 for none.
    int (*nodeBoundaryString)(const NodeRecord& node) = nullptr;
    // Whether the node's boundary lies on the element sides, so that it shows none of its values.
    bool (*fluxOnSides)(const NodeRecord& node) = nullptr;
    // Rows after the boundary value; may be null.
    void (*nodeValueRows)(const NodeRecord& node, InformationRows& rows) = nullptr;
    // Rows after the function numbers (review, initial conditions).
    void (*nodeStateRows)(const NodeRecord& node, InformationRows& rows) = nullptr;
    // The material's rows after the element's material number; `material` may name no material.
    void (*materialRows)(int material, InformationRows& rows) = nullptr;
    // The string naming a side's boundary kind.
    int (*sideBoundaryString)(const EdgeRecord& edge) = nullptr;
    // Whether nodes and sides show their modifier function (a product without modifiers shows none).
    bool modifierFunctions = true;
};

// The page of object `index` (from 0) of `kind` (node, element or edge information); empty for another kind.
vh::framework::InformationPage FieldInformationPage(int kind, int index, const FieldInformationRows& product);

}  // namespace vh::definecore
