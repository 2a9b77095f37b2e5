#pragma once
// What the slice analysis asks of the pore-pressure fields prepared before the search from other products'
// result files and from the grid of values: a value at a point of a slice base. The analysis never reads
// those files itself.

namespace vh::slope {

class PorePressureSource {
  public:
    PorePressureSource() = default;
    PorePressureSource(const PorePressureSource&) = delete;
    PorePressureSource& operator=(const PorePressureSource&) = delete;
    virtual ~PorePressureSource() = default;

    // The pore-water pressure at (x, y) interpolated in the mesh from the nodal pressures (seepage heads,
    // or the stress program's pore pressures); 0 where no element holds the point.
    virtual float MeshPorePressureAt(float x, float y) = 0;

    // The interpolant through the grid-of-values points at (x, y) (a head, a pressure or an Ru value as
    // the pore-pressure option says). False when no interpolant was set up; the analysis then takes the
    // nearest grid points around the base itself.
    virtual bool GridValueAt(float x, float y, float& value) = 0;
};

}  // namespace vh::slope
