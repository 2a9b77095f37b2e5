/*
 * Writes and reads the fixed-width rows of the integration-point result files. The writers build
 * the text in the caller's FixedRow and return a view, to be used before that row is cleared for
 * the next one. The parsers reset the caller's struct first, so a rejected row has still
 * overwritten it.
 */
#include "framework/core/point_result_rows.h"

#include "framework/core/finite_values.h"
#include "platform/base/number_parse.h"

namespace vh::framework {

std::string_view FormatPointTensorRow(vh::FixedRow& row, int element, int point, double x, double y, double z,
                                      double xy) {
    return row.Clear()
        .Integer(element, 5)
        .Integer(point, 5)
        .Exponent(x, 15, 6, true)
        .Exponent(y, 15, 6, true)
        .Exponent(z, 15, 6, true)
        .Exponent(xy, 15, 6, true)
        .View();
}

bool ParsePointTensorRow(const char* text, PointTensorRow& row) {
    row = PointTensorRow{};
    return vh::ScanNumbers(text, "%d %d %e %e %e %e", &row.element, &row.point, &row.x, &row.y, &row.z,
                           &row.xy) == 6 &&
           AllFinite({row.x, row.y, row.z, row.xy});
}

std::string_view FormatPointPorePressureRow(vh::FixedRow& row, int element, int point, double pressure,
                                            double excessPressure) {
    return row.Clear()
        .Integer(element, 5)
        .Integer(point, 5)
        .Exponent(pressure, 15, 6, true)
        .Exponent(excessPressure, 15, 6, true)
        .View();
}

bool ParsePointPorePressureRow(const char* text, PointPorePressureRow& row) {
    // The reset is what makes a missing excess pressure 0: without it a struct reused from row to
    // row would keep the previous row's value, and the finite test below would look at that.
    row = PointPorePressureRow{};
    return vh::ScanNumbers(text, "%d %d %e %e", &row.element, &row.point, &row.pressure,
                           &row.excessPressure) >= 3 &&
           AllFinite({row.pressure, row.excessPressure});
}

}  // namespace vh::framework
