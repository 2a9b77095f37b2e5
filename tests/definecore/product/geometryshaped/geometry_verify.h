#pragma once
// The geometry-shaped product's Verify: what its own tables must hold before they are saved for a solver.
#include <string>
#include <vector>

namespace vh::geometryfixture {

struct GeometryVerifyLog {
    std::vector<std::string> lines;
    int errors = 0;
    int warnings = 0;
};

// A polyline naming a point that is not there loses that point, and one left with fewer than two points
// is deleted (errors); a point on no polyline is a warning, and so are points far from the origin against
// their extent (the shared range check). The log ends with the counts.
GeometryVerifyLog VerifyGeometryProblem();

}  // namespace vh::geometryfixture
