/*
 * Supplies the answers that hold where a product's traits override nothing, and finds the traits
 * in force. ActiveDefineTraits tests the installed traits' type at run time and falls back on one
 * shared neutral object, so its callers need no null check.
 */
#include "definecore/problem/define_traits.h"

namespace vh::definecore {

int DefineTraits::WriteDataFile(vh::framework::FileWriter&) {
    return 0;
}

int DefineTraits::ReadDataFile(vh::framework::FileReader&, std::string&) {
    return 0;
}

void DefineTraits::ResetProblemSettings(int) {}

int DefineTraits::MakeProductTables(ClonedPart<ProductTables>& tables) {
    // An empty pointer still counts as success, so code that uses the product tables must test for
    // null, as MaterialNumbers does.
    tables.reset();
    return 1;
}

int DefineTraits::SortDirection() const {
    return 0;
}

int DefineTraits::EdgeBoundariesRemoved() {
    return 1;
}

double DefineTraits::ScaleUnitWeight() const {
    return 9.807;
}

vh::framework::ViewFlagTable DefineTraits::ViewFlags() {
    return {};
}

DefineViewFlagNumbers DefineTraits::ViewFlagNumbers() const {
    return {};
}

std::vector<int> DefineTraits::DefaultSettingsViewOrder() const {
    return {};
}

vh::framework::DrawingViewFlags DefineTraits::DrawingFileViewFlags() const {
    return {};
}

vh::framework::DrawingFileWriter DefineTraits::OwnDrawingFileWriter() const {
    return nullptr;
}

vh::framework::DrawingFileLoader DefineTraits::OwnDrawingFileLoader() const {
    return nullptr;
}

int DefineTraits::AcceptImportedFile(const std::string&, int) {
    return 1;
}

DefineTraits& ActiveDefineTraits() {
    static DefineTraits neutral;
    // The pointer form of the cast gives null for traits of another kind, where the reference form
    // would throw.
    auto* traits = dynamic_cast<DefineTraits*>(&vh::framework::ActiveProductTraits());
    return traits ? *traits : neutral;
}

}  // namespace vh::definecore
