/*
 * Copies the geometry tables whole for the shared code and finds the running problem's by their
 * dynamic type, without taking ownership.
 */
#include "tests/definecore/product/geometryshaped/geometry_tables.h"

#include "definecore/problem/problem_state.h"

namespace vh::geometryfixture {

std::unique_ptr<vh::definecore::ProductTables> GeometryTables::Clone() const {
    return std::make_unique<GeometryTables>(*this);
}

GeometryTables* ActiveGeometryTables() {
    return dynamic_cast<GeometryTables*>(vh::definecore::g_problem.tables.product.get());
}

}  // namespace vh::geometryfixture
