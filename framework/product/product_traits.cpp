/*
 * Supplies the answers of a product that adds nothing, and holds the pointer through which shared
 * code reaches the active one. A product overrides what it rules on; the rest falls back to these
 * defaults.
 */
#include "framework/product/product_traits.h"

namespace vh::framework {

bool ProductTraits::RouteViewCommand(int) {
    return false;
}
void ProductTraits::UpdateToolBarButtons() {}
// False leaves enabled and checked unwritten.
bool ProductTraits::GetCommandState(int, bool&, bool&) const {
    return false;
}
std::string ProductTraits::GetAnalysisPaneText() const {
    return std::string();
}
int ProductTraits::GetCommandHelpContext(int) const {
    return kDefaultHelpContext;
}
int ProductTraits::GetDialogHelpContext(int) const {
    return kDefaultHelpContext;
}
int ProductTraits::GetToolBarHelpContext(int) const {
    return kDefaultHelpContext;
}
std::string ProductTraits::HelpFolderName() const {
    return std::string();
}
void ProductTraits::DrawProblem(vh::DeviceContext&, const vh::Rect&, int) {}

namespace {
ProductTraits g_neutralProduct;
ProductTraits* g_activeTraits = &g_neutralProduct;
}  // namespace

void SetProductTraits(ProductTraits* traits) {
    // Null selects the neutral object, so the pointer is never null.
    g_activeTraits = traits ? traits : &g_neutralProduct;
}

ProductTraits& ActiveProductTraits() {
    return *g_activeTraits;
}

}  // namespace vh::framework
