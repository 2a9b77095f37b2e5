/*
 * Copies, moves and clears the field layer's tables as one unit, and supplies tables for problems
 * that have none.
 */
#include "contourcore/fieldtables/result_field_tables.h"

#include <utility>

using vh::framework::LayerTables;

namespace vh::contourcore {

std::unique_ptr<LayerTables> ResultFieldTables::Clone() const {
    return std::make_unique<ResultFieldTables>(*this);
}

std::unique_ptr<LayerTables> ResultFieldTables::TakeContents() {
    auto taken = std::make_unique<ResultFieldTables>(std::move(*this));
    // Moving empties the vectors but only copies plain numbers: a loadedStep of 3 would stay 3
    // here without Clear, which restores -1.
    Clear();
    return taken;
}

void ResultFieldTables::CopyFrom(const LayerTables& other) {
    *this = static_cast<const ResultFieldTables&>(other);
}

void ResultFieldTables::MoveFrom(LayerTables& other) {
    // The cast is unchecked, so `other` must be a ResultFieldTables.
    auto& from = static_cast<ResultFieldTables&>(other);
    *this = std::move(from);
    from.Clear();
}

void ResultFieldTables::Clear() {
    *this = ResultFieldTables{};
}

ResultFieldTables& MakeFieldTables(ResultProblem& problem) {
    problem.field.Make(std::make_unique<ResultFieldTables>());
    return static_cast<ResultFieldTables&>(*problem.field.get());
}

const ResultFieldTables& EmptyFieldTables() {
    // One shared instance, so the returned reference stays valid after the call.
    static const ResultFieldTables kEmpty;
    return kEmpty;
}

}  // namespace vh::contourcore
