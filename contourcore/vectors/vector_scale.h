#pragma once
// The scale of the element vectors: the largest vector of the loaded step is drawn as long on paper as the
// engineer chooses, in inches or millimetres, and every other in proportion to its magnitude. The
// magnification relates that length to the largest vector's natural length (its world length drawn at
// the drawing scale); it takes no part in drawing.
#include <cstdint>

namespace vh::contourcore {

// The largest vector's length on paper at zoom 1.
struct NaturalVectorLength {
    double millimetres = 0;
    double inches = 0;
};

NaturalVectorLength NaturalLengthOf(double largestX, double largestY);

// The chosen length over the natural length; 0 when the natural length is 0 (every vector is zero) or the
// quotient is not a finite number.
double VectorMagnification(double lengthMillimetres, double naturalMillimetres);

// What the vector reader of a step leaves for the drawing and the Draw Vectors dialog: the largest
// magnitude, the components of the vector that has it, and the magnification the chosen length gives it.
void RememberLargestVector(double magnitude, double largestX, double largestY);

// The page length (tenths of a millimetre at zoom 1) of the largest vector.
int LargestArrowPageLength(double zoom, double maxLength, std::int32_t lengthUnit);

// The page length of a vector of `magnitude` when the largest, of `maxMagnitude`, is `largestLength`
// long; 0 when there is no largest magnitude to scale by.
int ArrowPageLength(int largestLength, double magnitude, double maxMagnitude);

// The working lengths of the Draw Vectors dialog: the chosen length in both units, rounded to a
// thousandth, and the magnification they give.
class VectorLengthEdit {
  public:
    VectorLengthEdit(std::int32_t lengthUnit, double maxLength, NaturalVectorLength natural);

    double LengthIn(std::int32_t unit) const;
    double Magnification() const { return magnification_; }

    // A length typed in `unit`; one within a thousandth of the current length changes nothing. True
    // when it changed the lengths (and the magnification).
    bool SetLength(std::int32_t unit, double length);
    // A magnification typed: both lengths follow it.
    void SetMagnification(double magnification);

  private:
    void SetLengths(double millimetres, double inches);

    NaturalVectorLength natural_;
    double millimetres_ = 0;
    double inches_ = 0;
    double magnification_ = 0;
};

}  // namespace vh::contourcore
