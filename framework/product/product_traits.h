#pragma once
// What shared code asks of the product whose program is running. Each program's main installs its
// product's traits; until then a neutral product answers (no product settings, no plan view).

class ProductTraits {
  public:
    virtual ~ProductTraits() = default;

    // A new problem: the product's analysis settings to their defaults. `engineeringUnits` is the code in
    // force after the view settings were reset (1 m, 2 cm, 3 mm, 4 ft, 5 in).
    virtual void ResetProblemSettings(int engineeringUnits);

    // Plan view: unit fluxes lie on the nodes, not on element sides.
    virtual bool IsPlanView() const;

    // Makes the node boundary kinds agree with the edge boundary conditions after sides carrying one were
    // removed. 1, or 0 after a message.
    virtual int ReconcileQBoundaryNodes();

    // Whether an edge boundary condition carries a modifier function besides its boundary function.
    virtual bool EdgeBoundaryHasModifierFunction() const;
};

// Installs the running program's traits (not owned; nullptr restores the neutral product).
void SetProductTraits(ProductTraits* traits);
ProductTraits& ActiveProductTraits();
