#include "contourcore/product/result_product.h"

namespace vh::contourcore {

namespace {

ResultProductTraits g_neutralProduct;
ResultProductTraits* g_activeProduct = nullptr;

}  // namespace

int ResultProductTraits::ContourQuantityCount() const {
    return 0;
}

int ResultProductTraits::GraphQuantityCount() const {
    return 0;
}

void SetResultProductTraits(ResultProductTraits* traits) {
    g_activeProduct = traits;
    vh::framework::SetProductTraits(traits);
}

ResultProductTraits& ActiveResultProductTraits() {
    return g_activeProduct ? *g_activeProduct : g_neutralProduct;
}

}  // namespace vh::contourcore
