/*
 * Holds the one active set of hooks through which the shared tools reach a product's extra tables.
 * It starts out with hooks that do nothing, so callers can invoke them without testing each one.
 * Installing a set replaces the old one whole and checks nothing; MissingFurtherTableHooks is the
 * separate check, and calling a hook left empty would throw std::bad_function_call.
 */
#include "definecore/problem/further_object_tables.h"

#include <utility>

namespace vh::definecore {

namespace {

FurtherObjectTables g_furtherTables = NoFurtherObjectTables();

}  // namespace

FurtherObjectTables NoFurtherObjectTables() {
    // The list of kinds stays empty, so FurtherKindFlag answers 0 for every kind while this set is
    // active.
    FurtherObjectTables tables;
    tables.reset = [] {};
    tables.reserveUndo = [] {};
    tables.takeUndo = [] {};
    tables.restoreUndo = [] {};
    tables.freeUndo = [] {};
    tables.anyVisible = [] { return false; };
    tables.slotCount = [](int) { return 0; };
    tables.selectedFlag = [](int, int) -> std::uint8_t* { return nullptr; };
    tables.selectInside = [](const vh::framework::SelectionViewRect&) { return false; };
    tables.pick = [](double, double, vh::framework::ObjectPick&) { return false; };
    tables.widenBySelected = [](float*) {};
    tables.drawMark = [](vh::DeviceContext&, const vh::framework::MarkSize&, int, int) {};
    tables.drawSelectedMarks = [](vh::DeviceContext&, const vh::framework::MarkSize&) {};
    tables.mapSelectedPoints = [](const std::function<void(float&, float&)>&) {};
    tables.deleteSelected = [] { return false; };
    return tables;
}

std::vector<std::string> MissingFurtherTableHooks(const FurtherObjectTables& tables) {
    std::vector<std::string> missing;
    const auto need = [&missing](bool present, const char* name) {
        if (!present) missing.emplace_back(name);
    };
    // A std::function turns into bool only explicitly when passed as an argument, hence the cast
    // for a lone hook; the && operator converts its operands by itself.
    need(static_cast<bool>(tables.reset), "further tables reset");
    // Hooks that work together share one name: if only takeUndo is left out, the whole group is
    // reported, once.
    need(tables.reserveUndo && tables.takeUndo && tables.restoreUndo && tables.freeUndo,
         "further tables undo copy");
    need(static_cast<bool>(tables.anyVisible), "further tables visibility");
    need(tables.slotCount && tables.selectedFlag && tables.selectInside && tables.pick &&
             tables.widenBySelected && tables.drawMark && tables.drawSelectedMarks &&
             tables.mapSelectedPoints && tables.deleteSelected,
         "further tables selection");
    return missing;
}

void SetFurtherObjectTables(FurtherObjectTables tables) {
    g_furtherTables = std::move(tables);
}

const FurtherObjectTables& ActiveFurtherTables() {
    // The reference is to the global itself, so one kept across SetFurtherObjectTables sees the
    // new hooks.
    return g_furtherTables;
}

int FurtherKindFlag(int kind) {
    for (const FurtherObjectKind& k : g_furtherTables.kinds) {
        if (k.kind == kind) return k.viewFlag;
    }
    return 0;
}

}  // namespace vh::definecore
