/*
 * Supplies the node quantities that stress graphs can plot, as a table pairing the step files a
 * quantity needs with the function that computes it from the loaded node values. Most functions
 * need just the node's slot, while the stresses on a line also take its direction. A row's
 * position is the quantity's number, which other code uses directly, so rows cannot be reordered
 * freely.
 */
#include "stress/contour/stress_graph_quantities.h"

#include <cmath>
#include <vector>

#include "contourcore/fieldtables/result_field_tables.h"
#include "contourcore/problem/result_problem.h"
#include "stress/contour/stress_quantities.h"
#include "stress/contour/stress_step_results.h"

using namespace vh::contourcore;

namespace vh::stress {

namespace {

// A slot past the loaded values gets a shared default record instead of a null pointer, so callers
// can index without a test. The pointer leads into the field table and should not be kept across a
// reload.
const float* Words(const ResultProblem& p, std::size_t slot) {
    static const ResultNodeValues kNone;
    const std::vector<ResultNodeValues>& values = FieldOf(p).nodeValues;
    return slot < values.size() ? values[slot].values : kNone.values;
}

template <int Word>
double WordOf(const ResultProblem& p, std::size_t slot) {
    return Words(p, slot)[Word];
}

// The template argument makes a plain function for the table out of one quantity number. That
// number is StressQuantityOf's own, not the row position: row 6 computes quantity 2.
template <int Quantity>
double QuantityOf(const ResultProblem& p, std::size_t slot) {
    const std::vector<ResultNodeValues>& values = FieldOf(p).nodeValues;
    if (slot >= values.size()) return 0;
    return StressQuantityOf(values[slot], Quantity);
}

double ForceMagnitude(const ResultProblem& p, std::size_t slot) {
    const float* w = Words(p, slot);
    // Widening to double before multiplying keeps the squares of large forces from overflowing a
    // float.
    return std::sqrt(static_cast<double>(w[kWordForceX]) * w[kWordForceX] +
                     static_cast<double>(w[kWordForceY]) * w[kWordForceY]);
}

// The stresses on a line of direction (dx, dy) through the node: across it (along its normal, n = (dy,
// -dx) / L) and along it, of the total stresses or, with Effective, of the effective ones. A line of no
// length takes the x direction's.
template <bool Tangential, bool Effective>
double OnLine(const ResultProblem& p, std::size_t slot, double dx, double dy) {
    const float* w = Words(p, slot);
    const double sx = w[kWordSx], sy = w[kWordSy], txy = w[kWordTxy];
    const double u = Effective ? w[kWordPorePressure] : 0.0;
    const double length = std::hypot(dx, dy);
    // t is the angle of the line's normal. A horizontal line (1, 0) gives t = -90 degrees, so c2 =
    // -1 and s2 = 0: the stress across is sy and the one along is txy. No length gives t = 0,
    // avoiding a division by zero, and the stress across is then sx.
    const double t = length > 0 ? std::atan2(-dx / length, dy / length) : 0.0;
    const double c2 = std::cos(2 * t), s2 = std::sin(2 * t);
    // Pore pressure would cancel in sx - sy, so the effective and total shear are equal and u is
    // not used here.
    if (Tangential) return (sx - sy) / 2 * s2 - txy * c2;
    return ((sx - u) + (sy - u)) / 2 + (sx - sy) / 2 * c2 + txy * s2;
}

constexpr int kD = kStressDisplacementFile;
constexpr int kS = kStressStressFile;
// The file constants are bit flags; effective stresses need both the stress and the pore pressure
// file of a step.
constexpr int kSU = kStressStressFile | kStressPorePressureFile;
constexpr int kE = kStressStrainFile;
constexpr int kU = kStressPorePressureFile;
constexpr int kL = kStressStateFile;

// Rows with a null point function carry the line function in the next field. Inserting a row
// shifts the numbers after it, which IsPathStressQuantity and StressVersusQuantity hold as
// literals: 26, for example, must remain the row for quantity 18.
const GraphQuantitySource kQuantities[kStressGraphQuantityCount] = {
    {-1, kD, WordOf<kWordDisplacementX>},
    {-1, kD, WordOf<kWordDisplacementY>},
    {-1, kD, WordOf<kWordDisplacementMagnitude>},
    {-1, kD, WordOf<kWordForceX>},
    {-1, kD, WordOf<kWordForceY>},
    {-1, kD, ForceMagnitude},
    {-1, kS, QuantityOf<2>},
    {-1, kS, QuantityOf<3>},
    {-1, kS, QuantityOf<4>},
    {-1, kS, QuantityOf<5>},
    {-1, kS, QuantityOf<6>},
    {-1, kS, QuantityOf<7>},
    {-1, kS, nullptr, OnLine<false, false>},
    {-1, kS, nullptr, OnLine<true, false>},
    {-1, kSU, QuantityOf<8>},
    {-1, kSU, QuantityOf<9>},
    {-1, kSU, QuantityOf<10>},
    {-1, kSU, QuantityOf<11>},
    {-1, kSU, QuantityOf<12>},
    {-1, kSU, QuantityOf<13>},
    {-1, kSU, nullptr, OnLine<false, true>},
    {-1, kSU, nullptr, OnLine<true, true>},
    {-1, kS, QuantityOf<14>},
    {-1, kS, QuantityOf<15>},
    {-1, kS, QuantityOf<16>},
    {-1, kU, QuantityOf<17>},
    {-1, kE, QuantityOf<18>},
    {-1, kE, QuantityOf<19>},
    {-1, kE, QuantityOf<20>},
    {-1, kE, QuantityOf<21>},
    {-1, kE, QuantityOf<22>},
    {-1, kE, QuantityOf<23>},
    {-1, kE, QuantityOf<24>},
    {-1, kE, QuantityOf<25>},
    {-1, kE, QuantityOf<26>},
    {-1, kL, QuantityOf<27>},
    {-1, kL, QuantityOf<28>},
    {-1, kL, QuantityOf<29>},
    {-1, kL, QuantityOf<30>},
};

}  // namespace

std::span<const GraphQuantitySource> StressGraphQuantities() {
    return kQuantities;
}

// These are the rows computed by OnLine, 12 and 13 from total and 20 and 21 from effective
// stresses. They need a path direction, so a node alone gives them no value.
bool IsPathStressQuantity(int index) {
    return index == 12 || index == 13 || index == 20 || index == 21;
}

}  // namespace vh::stress
