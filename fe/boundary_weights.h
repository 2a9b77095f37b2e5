#pragma once
// The shares of a distributed boundary flux that fall on the nodes: along an element edge (a flux per
// unit length) and over an element's area (a flux per unit area, in plan view).
#include <cmath>

#include "fe/element_view.h"

namespace vh::fe {

// The nodal weights of a straight edge from a to b of an element of thickness t: a flux q per unit length
// gives the nodes q wa, q wb and, with a mid-side node, q wm. Plane: t L / 2 each end, or L t / 6 at the
// ends and 4 L t / 6 in the middle. Axisymmetric (radius = x): (2 xa + xb) t L / 6 and (xa + 2 xb) t L / 6,
// or xa t L / 6, xb t L / 6 and (xa + xb) t L / 3. Worked out in the precision of the arguments, the one
// the product's boundary fluxes are summed in.
template <class Real>
struct EdgeWeightsOf {
    Real a = 0, b = 0, mid = 0;
};
using EdgeWeights = EdgeWeightsOf<float>;

template <class Real>
EdgeWeightsOf<Real> ComputeEdgeWeights(Real ax, Real ay, Real bx, Real by, Real thickness, bool withMidside,
                                       bool axisymmetric) {
    const Real t = thickness;
    const Real length = std::hypot(bx - ax, by - ay);
    const bool mid = withMidside;
    EdgeWeightsOf<Real> w;
    if (axisymmetric) {
        const Real ra = ax, rb = bx;
        w.a = mid ? ra * t * length / 6 : (2 * ra + rb) * t * length / 6;
        w.b = mid ? rb * t * length / 6 : (ra + 2 * rb) * t * length / 6;
        if (mid) w.mid = (ra + rb) * t * length / 3;
    } else {
        w.a = w.b = mid ? length * t / 6 : length * t / 2;
        if (mid) w.mid = 4 * length * t / 6;
    }
    return w;
}

// The area of the element (coordinates as GetElementNodeCoordinates gives them, pointCount integration
// points) lumped onto its node slots: the diagonal of the integral of N N^T, summed in double and scaled so
// the slots carry the whole area. false when a point's Jacobian is zero or negative.
bool ComputeLumpedNodalAreas(const ElementView& element, const float* coordinates, int pointCount,
                             float* areas);

}  // namespace vh::fe
