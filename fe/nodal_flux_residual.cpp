/*
 * Multiplies an element's matrices by its nodal values, summing in double, to give eight nodal
 * fluxes.
 */
#include "fe/nodal_flux_residual.h"

#include "fe/scalar_assembly.h"

namespace vh::fe {

void ComputeElementNodalFluxes(const float* k, const float* m, const double* h, const double* change,
                               double dt, double* flux) {
    double conductivity[64];
    ConductivityInDouble(k, conductivity);
    for (int a = 0; a < 8; ++a) {
        double through = 0, stored = 0;
        for (int b = 0; b < 8; ++b) {
            through += conductivity[8 * a + b] * h[b];
            if (dt != 0) stored += double{m[8 * a + b]} * change[b];
        }
        // With through = 3, stored = 4 and dt = 2 the flux is 5.
        flux[a] = dt != 0 ? through + stored / dt : through;
    }
}

}  // namespace vh::fe
