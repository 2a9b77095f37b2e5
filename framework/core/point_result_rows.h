#pragma once
// The rows of the stress program's per-integration-point result files that other programs read as well:
// the stresses (and the strains, laid out alike) and the pore-water pressures. The stress solver writes
// them, its CONTOUR program and the slope solver read them. After the header and its rule (see
// ruled_table_input.h) each file holds one row per integration point of every element, elements in
// table order and each element's points from 1.
#include <cstdint>
#include <string_view>

#include "platform/base/fixed_row.h"

namespace vh::framework {

// "%5d%5d%+15.6E%+15.6E%+15.6E%+15.6E": element, point, then the x, y, z and xy components.
struct PointTensorRow {
    std::int32_t element = 0;
    std::int32_t point = 0;
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float xy = 0.0f;
};
std::string_view FormatPointTensorRow(vh::FixedRow& row, int element, int point, double x, double y, double z,
                                      double xy);
// True when the six numbers read ("%d %d %e %e %e %e") and the four components are finite.
bool ParsePointTensorRow(const char* text, PointTensorRow& row);

// "%5d%5d%+15.6E%+15.6E": element, point, pore-water pressure, excess pore-water pressure.
struct PointPorePressureRow {
    std::int32_t element = 0;
    std::int32_t point = 0;
    float pressure = 0.0f;
    float excessPressure = 0.0f;
};
std::string_view FormatPointPorePressureRow(vh::FixedRow& row, int element, int point, double pressure,
                                            double excessPressure);
// True when element, point and pressure read ("%d %d %e %e") and are finite. The excess pressure is
// taken when the row gives one (it must then be finite), else 0: readers that want only the pressure
// have always read rows without it.
bool ParsePointPorePressureRow(const char* text, PointPorePressureRow& row);

}  // namespace vh::framework
