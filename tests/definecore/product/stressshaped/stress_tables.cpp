/*
 * Keeps the product's materials, starts a new problem with one of them, and finds the tables again
 * from the running problem.
 */
#include "tests/definecore/product/stressshaped/stress_tables.h"

#include "definecore/problem/material_colours.h"
#include "definecore/problem/problem_state.h"

namespace vh::stressfixture {

std::unique_ptr<vh::definecore::ProductTables> StressTables::Clone() const {
    return std::make_unique<StressTables>(*this);
}

std::vector<int> StressTables::MaterialNumbers() const {
    std::vector<int> numbers;
    for (const StressMaterial& m : materials.Slots())
        if (m.number != 0) numbers.push_back(m.number);
    return numbers;
}

bool StressTables::MaterialIsActive(int number) const {
    // Number 0 means no material and is not looked up; an unknown number also counts as inactive.
    const StressMaterial* m = number != 0 ? materials.Find(number) : nullptr;
    return m && m->model != 0;
}

std::unique_ptr<vh::definecore::ProductTables> NewStressTables() {
    auto tables = std::make_unique<StressTables>();
    StressMaterial first;
    first.model = 1;
    first.colour = vh::definecore::DefaultMaterialColour(1);
    tables->materials.Append(first);
    return tables;
}

StressTables* ActiveStressTables() {
    // The cast checks the real type, so callers must test for null before use.
    return dynamic_cast<StressTables*>(vh::definecore::g_problem.tables.product.get());
}

}  // namespace vh::stressfixture
