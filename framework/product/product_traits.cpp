#include "framework/product/product_traits.h"

void ProductTraits::ResetProblemSettings(int) {}
bool ProductTraits::IsPlanView() const {
    return false;
}
int ProductTraits::ReconcileQBoundaryNodes() {
    return 1;
}
bool ProductTraits::EdgeBoundaryHasModifierFunction() const {
    return true;
}

namespace {
ProductTraits g_neutralProduct;
ProductTraits* g_activeTraits = &g_neutralProduct;
}  // namespace

void SetProductTraits(ProductTraits* traits) {
    g_activeTraits = traits ? traits : &g_neutralProduct;
}

ProductTraits& ActiveProductTraits() {
    return *g_activeTraits;
}
