#pragma once
// The range check of Verify, over whatever points a product's problem holds: coordinates far from the
// origin against a small extent lose their precision in the solver's single-precision files.

namespace vh::definecore {

class VerifyLog;

// The box of the points the product takes into the check.
struct DataExtent {
    bool any = false;
    double xMin = 0, xMax = 0, yMin = 0, yMax = 0;

    void Add(double x, double y);
};

// When along x (or else along y) the extent is at most a tenth of the coordinates' size, the message (a
// warning) is logged; an extent without width or height is not examined. 1 to go on, 0 when the user
// stopped the run.
int CheckExtentPrecision(const DataExtent& extent, VerifyLog& log, int messageId);

// The test of one axis: `warned` tells whether the message was logged.
int CheckRangePrecision(double minimum, double maximum, VerifyLog& log, int messageId, bool& warned);

}  // namespace vh::definecore
