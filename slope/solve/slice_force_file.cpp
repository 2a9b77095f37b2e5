/*
 * Writes the slice forces of one slip surface as a text file of fixed-width tables. Both entry
 * points go through WriteWith, which opens the file, runs one table writer and closes it. The
 * writers share the title and geometry block at the start and the node pressures at the end, with
 * their own per-slice tables between. Each write is checked and the first failure ends the job, so
 * a false result passes straight up and becomes 0 for the caller.
 */
#include "slope/solve/slice_force_file.h"

#include "platform/base/format.h"
#include "slope/files/result_file_layouts.h"
#include "slope/solve/result_file_lines.h"

namespace vh::slope {

namespace {

constexpr ResultFileMessages kSliceForceMessages = {1739, 1802, 1748};
// Factors above this are codes rather than factors of safety, such as the 995 of a surface without
// a solution.
constexpr float kCodeThreshold = 990.0f;

// The column heads of the method tables.
constexpr const char* kMomentColumns =
    "SL#  Normal_M     ShearMob     Phi_Angle    Cohesion     SideLeft     ShearLeft    SideRight    "
    "ShearRight";
constexpr const char* kForceColumns =
    "SL#  Normal_F     ShearMob     Phi_Angle    Cohesion     SideLeft     ShearLeft    SideRight    "
    "ShearRight";

// The width is converted to an unsigned size, so it must not be negative.
bool Rule(ResultFileLines& out, int width) {
    return out.Heading(std::string(static_cast<std::size_t>(width), '='));
}

// Writes the block both kinds of file begin with. The method number is a parameter because the
// stress tables pass their own instead of the problem's.
bool TitleAndGeometry(ResultFileLines& out, const SlopeSolverProblem& p, const SliceForceSummary& sum,
                      int method, const std::vector<SliceRecord>& slices) {
    for (const std::string* line : {&p.title, &p.comments, &p.date, &p.time}) {
        if (!out.Heading(*line)) return false;
    }
    if (!out.Heading(kBlankLine) || !out.Heading(kBlankLine)) return false;
    if (!out.Heading("     Center_X       Center_Y       Radius         Slip_Surface   Method")) return false;
    if (!Rule(out, 78)) return false;
    if (!out.Heading(vh::Format(result_rows::kForceSurfaceRow, sum.centre.x, sum.centre.y, sum.radius,
                                sum.slipNumber, method)))
        return false;
    if (!out.Heading(kBlankLine)) return false;
    if (!out.Heading("SL#  X_Left         Y_L_Top        Y_L_Bottom     X_Right        Y_R_Top        "
                     "Y_R_Bottom     Mid_Height"))
        return false;
    if (!Rule(out, 108)) return false;
    int n = 0;
    for (const SliceRecord& r : slices) {
        if (!out.Row(vh::Format(result_rows::kForceGeometryRow, ++n, r.xLeft, r.yLeftTop, r.yLeftBottom,
                                r.xRight, r.yRightTop, r.yRightBottom, r.midHeight)))
            return false;
    }
    return true;
}

// The side force turned round for the free-body diagram; a zero stays 0 rather than becoming "-0".
float Opposite(float value) {
    // Adding +0 to -0 gives +0 in floating point, so the addition matters although it looks
    // redundant: 12.5 becomes -12.5, but 0 prints without a sign.
    return -value + 0.0f;
}

// One row of the eight method columns: the side forces as the free-body diagram draws them.
std::string MethodRow(int n, const SliceMethodForces& f) {
    // The left side force and the right shear are turned round, while the left shear and right
    // side force print as stored. The argument order must follow the column heads SideLeft,
    // ShearLeft, SideRight, ShearRight.
    return vh::Format("%3d %12.4e %12.4e %12.4e %12.4e %12.4e %12.4e %12.4e %12.4e", n, f.normal, f.shearMob,
                      f.phiAngle, f.cohesion, Opposite(f.eLeft), f.xLeft, f.eRight, Opposite(f.xRight));
}

// One table for any method with side forces. `block` is a pointer to member that picks which set
// of forces to read from each record, so Bishop, Janbu and the chosen method share this code. With
// `zeroed` the records are not read and each row prints a default block, which keeps one row per
// slice.
bool MethodTable(ResultFileLines& out, const std::string& factorLine, const char* columns,
                 const std::vector<SliceRecord>& slices, SliceMethodForces SliceRecord::*block, bool zeroed) {
    if (!out.Heading(kBlankLine) || !out.Heading(factorLine) || !out.Heading(columns) || !Rule(out, 107))
        return false;
    int n = 0;
    for (const SliceRecord& r : slices) {
        if (!out.Row(MethodRow(++n, zeroed ? SliceMethodForces{} : r.*block))) return false;
    }
    return true;
}

// The pore pressures of the nodes, for pressures taken from the seepage or stress program.
bool NodeBlock(ResultFileLines& out, const SlopeSolverProblem& p) {
    // Other pore pressure options have no node block; returning true lets the file finish
    // normally.
    if (p.poreOption != 7 && p.poreOption != 8) return true;
    const int count = static_cast<int>(p.nodes.size());
    if (!out.Heading(kBlankLine) ||
        !out.Heading(vh::Format("Number_of_Node_with_Pore_Water_Pressure= %5d", count)) ||
        !out.Heading("Node#      PWP") || !Rule(out, 81))
        return false;
    for (int i = 0; i < count; ++i) {
        const std::size_t node = static_cast<std::size_t>(i);
        // The pressure list may be shorter than the node list; nodes beyond its end are printed
        // with 0, so the rows still match the count announced above.
        const float pressure = node < p.nodePorePressures.size() ? p.nodePorePressures[node] : 0.0f;
        if (!out.Row(vh::Format("%5d %12.4e", i + 1, pressure))) return false;
    }
    return true;
}

// A factor line paired with its column heads. The format must take exactly two values, the factor
// and then lambda, because the caller passes them in that order.
struct MethodLine {
    const char* format;
    const char* columns;
};

// The factor line and column heads of methods 2 to 7; methods 2 to 4 print `Fm`, 5 to 7 `Ff`.
MethodLine MethodLineOf(int method) {
    switch (method) {
        case 2:
            return {"Spencer_Method_Fm= %6.3f      Applied_Lambda= %7.4f", kMomentColumns};
        case 3:
            return {"M-P_Method_Fm= %6.3f          Applied_Lambda= %7.4f", kMomentColumns};
        case 4:
            return {"GLE_Method_Fm= %6.3f          Applied_Lambda= %7.4f", kMomentColumns};
        case 5:
            return {"C.ofE.#1_Method_Ff= %6.3f     Applied_Lambda= %7.4f", kForceColumns};
        case 6:
            return {"C.ofE.#2_Method_Ff= %6.3f     Applied_Lambda= %7.4f", kForceColumns};
        case 7:
            return {"L_K_Method_Ff= %6.3f          Applied_Lambda= %7.4f", kForceColumns};
        // A null format tells the caller that the method has no table of its own.
        default:
            return {nullptr, nullptr};
    }
}

// Writes the loads, then the weights and pressures, then the Ordinary, Bishop and Janbu tables
// whichever method was chosen, and last the chosen method's table if it has one.
bool WriteLimitEquilibriumTables(ResultFileLines& out, const SlopeSolverProblem& p,
                                 const SliceForceSummary& sum, const std::vector<SliceRecord>& slices) {
    if (!TitleAndGeometry(out, p, sum, p.method, slices)) return false;
    if (!out.Heading(kBlankLine) ||
        !out.Heading("SL#  L_Load_X     L_Load_Y     A_Load_X     A_Load_Y     P_Load_X     P_Load_Y     "
                     "A_Modifier") ||
        !Rule(out, 94))
        return false;
    // Slice numbers come from the order of the records. The counter goes back to 0 before each
    // table, so the same number means the same slice throughout the file.
    int n = 0;
    for (const SliceRecord& r : slices) {
        if (!out.Row(vh::Format("%3d %12.4e %12.4e %12.4e %12.4e %12.4e %12.4e %12.4e", ++n, r.lineLoadX,
                                r.lineLoadY, r.anchorLoadX, r.anchorLoadY, r.pressureLoadX, r.pressureLoadY,
                                r.modifier)))
            return false;
    }
    if (!out.Heading(kBlankLine) ||
        !out.Heading("SL#  Weight       Pore_Water   Alpha        Force Fn.    Seismic_F    Seismic_Y    "
                     "Pore_Air     Phi_B ") ||
        !Rule(out, 107))
        return false;
    n = 0;
    for (const SliceRecord& r : slices) {
        if (!out.Row(vh::Format("%3d %12.4e %12.4e %12.4e %12.4e %12.4e %12.4e %12.4e %12.4e", ++n, r.weight,
                                r.poreWater, r.alpha, r.forceFunction, r.seismicForce, r.seismicY, r.poreAir,
                                r.phiB)))
            return false;
    }

    // Lambda is printed as a literal 0 for Ordinary, Bishop and Janbu, which keeps their factor
    // lines in the same layout as those of the methods that have one.
    if (!out.Heading(kBlankLine) ||
        !out.Heading(vh::Format("Ordinary_Method_Fm= %6.3f     Applied_Lambda= %7.4f", sum.ordinary, 0.0)) ||
        !out.Heading("SL#  Normal_M     ShearMob     Phi_Angle    Cohesion") || !Rule(out, 81))
        return false;
    n = 0;
    // When the factor is a code, the line above still shows it, for example 995.000, while the
    // rows below print a default block instead of the record's forces.
    const bool ordinaryFailed = sum.ordinary > kCodeThreshold;
    for (const SliceRecord& r : slices) {
        const SliceMethodForces f = ordinaryFailed ? SliceMethodForces{} : r.ordinary;
        if (!out.Row(vh::Format("%3d %12.4e %12.4e %12.4e %12.4e", ++n, f.normal, f.shearMob, f.phiAngle,
                                f.cohesion)))
            return false;
    }
    if (!MethodTable(out, vh::Format("Bishop_Method_Fm= %6.3f       Applied_Lambda= %7.4f", sum.bishop, 0.0),
                     kMomentColumns, slices, &SliceRecord::bishop, sum.bishop > kCodeThreshold))
        return false;
    if (!MethodTable(out, vh::Format("Janbu_Method_Ff= %6.3f        Applied_Lambda= %7.4f", sum.janbu, 0.0),
                     kForceColumns, slices, &SliceRecord::janbu, sum.janbu > kCodeThreshold))
        return false;
    // The chosen method's rows are printed as the records hold them, with no threshold test as in
    // the three tables before.
    const MethodLine line = MethodLineOf(p.method);
    if (line.format && !MethodTable(out, vh::Format(line.format, sum.methodFactor, sum.lambda), line.columns,
                                    slices, &SliceRecord::method, false))
        return false;
    return NodeBlock(out, p);
}

// The counterpart for the finite-element stress method: it reads each record's `stress` block and
// the single finiteElement factor, and has no load or side-force tables.
bool WriteStressTables(ResultFileLines& out, const SlopeSolverProblem& p, const SliceForceSummary& sum,
                       const std::vector<SliceRecord>& slices) {
    // The literal 8 is what the surface row shows as the method, whatever p.method holds.
    if (!TitleAndGeometry(out, p, sum, 8, slices)) return false;
    if (!out.Heading(kBlankLine) ||
        !out.Heading("SL#  Pore_Water   Alpha        Sigma_X      Sigma_Y      Tau_XY       Pore_Air     "
                     "Phi_B        A_Modifier") ||
        !Rule(out, 107))
        return false;
    int n = 0;
    for (const SliceRecord& r : slices) {
        if (!out.Row(vh::Format("%3d %12.4e %12.4e %12.4e %12.4e %12.4e %12.4e %12.4e %12.4e", ++n,
                                r.poreWater, r.alpha, r.stress.sigmaX, r.stress.sigmaY, r.stress.tauXY,
                                r.poreAir, r.phiB, r.modifier)))
            return false;
    }
    if (!out.Heading(kBlankLine) ||
        !out.Heading(vh::Format("Finite_Element_Method= %6.3f", sum.finiteElement)) ||
        !out.Heading("SL#  Normal       Phi_Angle    Cohesion     Strength     ShearMob     Local S.F.") ||
        !Rule(out, 81))
        return false;
    n = 0;
    for (const SliceRecord& r : slices) {
        const SliceStressForces& f = r.stress;
        if (!out.Row(vh::Format("%3d %12.4e %12.4e %12.4e %12.4e %12.4e %12.4e", ++n, f.normal, f.phiAngle,
                                f.cohesion, f.strength, f.shearMob, f.localFactor)))
            return false;
    }
    return NodeBlock(out, p);
}

// `tables` is called with the open file and returns whether all its lines were written. It runs
// before this function returns, so the callers' lambdas can capture their arguments by reference.
// Close is checked too, because buffered text may fail to reach the disk only at that point.
template <class Tables>
int WriteWith(const std::string& path, const std::string& shownPath, SlopeMessageSink& messages,
              Tables tables) {
    ResultFileLines out(path, kSliceForceMessages, messages, shownPath);
    if (!out.IsOpen()) return 0;
    if (!tables(out)) return 0;
    return out.Close() ? 1 : 0;
}

}  // namespace

// Returns 1 when the whole file was written and closed, else 0. The records must be in slice
// order, since the numbers printed are their positions.
int WriteSliceForceFile(const std::string& path, const SlopeSolverProblem& problem,
                        const SliceForceSummary& summary, const std::vector<SliceRecord>& slices,
                        SlopeMessageSink& messages, const std::string& shownPath) {
    return WriteWith(path, shownPath, messages, [&](ResultFileLines& out) {
        return WriteLimitEquilibriumTables(out, problem, summary, slices);
    });
}

// Same contract as WriteSliceForceFile, but the records need their `stress` blocks filled, as the
// method forces are not read here.
int WriteSliceForceFileFem(const std::string& path, const SlopeSolverProblem& problem,
                           const SliceForceSummary& summary, const std::vector<SliceRecord>& slices,
                           SlopeMessageSink& messages, const std::string& shownPath) {
    return WriteWith(path, shownPath, messages,
                     [&](ResultFileLines& out) { return WriteStressTables(out, problem, summary, slices); });
}

}  // namespace vh::slope
