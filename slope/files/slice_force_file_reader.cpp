/*
 * Reads the slice-force text from top to bottom into one set of tables, each step starting where
 * the last one stopped. The outline comes first, because its slice rows fix how many slices there
 * are and every later table must then hold one row for each of them in the same order. Loads,
 * weights and method forces follow, or the two stress tables for the stress method, and node
 * pressures come last. The line being read lives in the failure record, so a refusal leaves it
 * there for the message. A refused read can leave the tables partly filled.
 */
#include "slope/files/slice_force_file_reader.h"

#include <new>
#include <vector>

#include "framework/core/messages.h"
#include "slope/files/result_line_reader.h"

namespace vh::slope {

namespace {

namespace rrows = result_rows;

// From this version on, a load row has anchor and pressure columns, a weights table follows, and a
// method row has eight columns instead of six.
constexpr float kFirstVersionWithWeights = 3.0f;

std::size_t At(int index) {
    return static_cast<std::size_t>(index);
}

// Serves one read of one file. Geometry sets the last slice and the right end that Ground and
// Slices use, so the order of calls in Read must stay.
class SliceForceReader {
  public:
    SliceForceReader(vh::framework::FileReader& file, std::string& line, const SlopeProblem& problem,
                     float version, SliceForceTables& tables, ResultFileFailure& failure)
        : in_(file, line),
          p_(problem),
          current_(version >= kFirstVersionWithWeights),
          t_(tables),
          failure_(failure) {}

    // 1, 0 or -1 as ReadSliceForceFile.
    int Read() {
        // Clears what an earlier read left. The outline is built by appending, so old points would
        // otherwise stay in front of the new ones.
        t_ = SliceForceTables{};
        // The first line only tells an empty file from a written one: no line at all gives -1,
        // while a read failure gives 0.
        const int first = in_.Next();
        if (first < 0) return 0;
        if (first == 0) {
            failure_.message = kNoMinimumComputed;
            return -1;
        }
        if (!Surface() || !Geometry()) return 0;
        Ground();
        if (!Slices()) return 0;
        // The stress method has its own layout with a single set of forces, so its file takes a
        // separate path until the node pressures.
        const bool stress = p_.settings.method == AnalysisMethod::FiniteElementStress;
        bool more = true;
        if (!(stress ? StressTables() : MethodTables(more))) return 0;
        // When the file has ended before the own method's table, nothing can follow, and the read
        // succeeds without looking for node pressures.
        return !more || NodePressures() ? 1 : 0;
    }

  private:
    // Gives back false so that a check can set its message and leave in one statement. Other
    // failures return false directly and leave the message as it was.
    bool Fail(int message) {
        failure_.message = message;
        return false;
    }

    bool Table() { return in_.FindRule() == 1; }

    bool Surface() {
        if (!in_.Require() || !Table() || !in_.Require()) return false;
        SlipSurfaceRecord& s = t_.surface;
        int method = 0;
        const int read = in_.Scan(rrows::kForceSurfaceRowRead, &s.x, &s.y, &s.radius, &s.number, &method);
        if (read < 0) return false;
        // The surface number is the fourth value. A row that stops before it gives 0, which means
        // no surface.
        if (read < 4) s.number = 0;
        // The method code is compared only when the row has one; a row without it is accepted. A
        // code of another method means the results belong to different settings.
        if (read == 5 && OptionFromFile<AnalysisMethod>(method, kAnalysisMethodBase) != p_.settings.method)
            return Fail(kResultsNotCompatible);
        return true;
    }

    void Append(int tag, float x, float y, float top, float mid = 0) {
        t_.surface.boundaries.push_back(SliceBoundaryEntry{tag, x, y, top, mid});
    }

    bool Geometry() {
        if (!Table() || !in_.Require()) return false;
        int slice = 0;
        float xLeft = 0, top = 0, bottom = 0, xRight = 0, rightTop = 0, rightBottom = 0, mid = 0;
        // This line is scanned twice: here for the left end of the outline, and again in the loop
        // as the row of slice 1.
        if (in_.Scan(rrows::kForceGeometryStartRead, &slice, &xLeft, &top, &bottom) != 4) return false;
        // A left end with height gets its top point first and its base point second. The base
        // point must come last, because slice 1 takes the entry just before its own as its left
        // end.
        if (bottom != top) Append(0, xLeft, top, top);
        Append(0, xLeft, bottom, top);
        int rowsRead = 0;
        for (;;) {
            const int read = in_.Scan(rrows::kForceGeometryRowRead, &slice, &xLeft, &top, &bottom, &xRight,
                                      &rightTop, &rightBottom, &mid);
            if (read == kNonFiniteValue) return false;
            // A line with fewer than seven values ends the table. It is already consumed, so the
            // next search for a rule starts on the line after it.
            if (read < 7) break;
            // The rows stand in the order of their slices: one moved or doubled would draw a slice at
            // another's place.
            if (slice != rowsRead + 1) return false;
            // Rows without an eighth value get the mean height of the slice: tops 10 and 12 and
            // bottoms 4 and 6 give 11 - 5 = 6.
            if (read == 7) mid = (top + rightTop) / 2 - (bottom + rightBottom) / 2;
            Append(slice, xRight, rightBottom, rightTop, mid);
            ++rowsRead;
            lastSlice_ = slice;
            lastX_ = xRight;
            lastTop_ = rightTop;
            lastBottom_ = rightBottom;
            lastMid_ = mid;
            const int got = in_.Next();
            if (got < 0) return false;
            // The end of the file is a valid end for this table; the tables that must follow then
            // fail on their own.
            if (got == 0) break;
        }
        // A first line that is no full row leaves no slices, and the outline is refused.
        if (rowsRead == 0) return false;
        // Closes a right end that has height. This entry repeats the last slice's tag, which does
        // no harm because Slices takes the first match and the base point was appended earlier.
        if (lastBottom_ != lastTop_) Append(lastSlice_, lastX_, lastTop_, lastTop_, lastMid_);
        // Slices are found by their numbers among the rows read: a number beyond them names no slice.
        if (lastSlice_ < 1 || lastSlice_ > rowsRead) return false;
        return true;
    }

    // Soil line 1 closes the outline between the two ends, from right to left.
    void Ground() {
        // Runs after Geometry, whose first point and right end bound the search. With ends at 10
        // and 40 and ground points at 0, 20, 30 and 50, it skips 50, appends 30 and 20, and stops
        // at 0.
        if (p_.lines.Count() < 1) return;
        const LineRecord& line = p_.lines.Slot(1);
        const int count = PointListCount(line.points);
        const float firstX = t_.surface.boundaries.front().x;
        for (int i = count - 1; i >= 0; --i) {
            // A point number that the problem does not have is passed over, and the rest of the
            // line still counts.
            const SlopePointRecord* point = p_.points.Find(line.points[At(i)]);
            if (!point) continue;
            if (point->x <= firstX) break;
            if (point->x < lastX_) Append(0, point->x, point->y, point->y);
        }
    }

    bool Slices() {
        const std::vector<SliceBoundaryEntry>& outline = t_.surface.boundaries;
        t_.slices.assign(At(lastSlice_), SliceForceRecord{});
        for (int i = 1; i <= lastSlice_; ++i) {
            // Slice i stands at entry i, or at i + 1 when the left end has a top point as well, so
            // the search can begin at i - 1.
            std::size_t at = At(i - 1);
            while (at < outline.size() && outline[at].tag != i) ++at;
            if (at == 0 || at >= outline.size()) return false;
            SliceForceRecord& r = t_.slices[At(i - 1)];
            // The left side of a slice is the entry before its own, which is the right base end of
            // its neighbour or the left end of the outline. The y values are those of the base,
            // not of the tops.
            r[kXLeft] = outline[at - 1].x;
            r[kXRight] = outline[at].x;
            r[kYLeft] = outline[at - 1].y;
            r[kYRight] = outline[at].y;
        }
        return true;
    }

    // Whether the line read is the row of slice `number`: rows are matched by their slices, so that one
    // moved, doubled or lost refuses the file instead of giving a slice another's values.
    bool RowOfSlice(int number) const {
        int slice = 0;
        return in_.Scan("%d", &slice) == 1 && slice == number;
    }

    // The next table's rows, one per slice, each handed to `row` with the slice's record: false ends the
    // read as a failure.
    template <class Row>
    bool Rows(Row row) {
        if (!Table()) return false;
        int number = 0;
        for (SliceForceRecord& r : t_.slices) {
            // The order of the tests matters: a line is fetched, its slice number is checked, and
            // only then does the callback scan that same line.
            if (!in_.Require() || !RowOfSlice(++number) || !row(r)) return false;
        }
        return true;
    }

    // A slot's heading: its factor and applied lambda. False at the end of the file.
    int Heading(int slot) {
        // Moves on two lines and scans the second. The result is 1 for a factor read, 0 for the
        // end of the file or a line without a factor, and -1 for a failed read or a non-finite
        // value.
        for (int i = 0; i < 2; ++i) {
            const int got = in_.Next();
            if (got != 1) return got;
        }
        float& factor = t_.factor[At(slot)];
        float& lambda = t_.lambda[At(slot)];
        // Lambda may be absent from the heading, and then it stays 0.
        lambda = 0;
        const int read = in_.Scan(rrows::kForceHeadingRead, &factor, &lambda);
        return read == kNonFiniteValue ? -1 : read >= 1 ? 1 : 0;
    }

    bool StressTables() {
        if (!Rows([this](SliceForceRecord& r) {
                // These three are set before the scan because a shorter row leaves them untouched.
                // Only a non-finite value refuses a row of this table.
                r[kPoreAir] = 0;
                r[kPhiB] = 0;
                r[kAnchorModifier] = 1.0f;
                return in_.Scan(rrows::kForceStressBaseRead, &r[kPoreWater], &r[kAlpha], &r[kSigmaX],
                                &r[kSigmaY], &r[kTauXY], &r[kPoreAir], &r[kPhiB],
                                &r[kAnchorModifier]) != kNonFiniteValue;
            }))
            return false;
        float factor = 0;
        if (!in_.Skip(2) || in_.Scan(rrows::kForceStressFactorRead, &factor) == kNonFiniteValue) return false;
        // The stress method has one factor for the whole surface, so every slot shows it, with no
        // lambda.
        t_.factor.fill(factor);
        t_.lambda.fill(0);
        return Rows([this](SliceForceRecord& r) {
            float normal = 0, phi = 0, cohesion = 0, shear = 0;
            if (in_.ScanRow(rrows::kForceStressRead, &normal, &phi, &cohesion, &r[kStrength], &shear,
                            &r[kLocalFactor]) != 6)
                return false;
            // The one set of values is copied to all four slots, so a reader of any slot finds it.
            // Slot 2 puts its normal force at 18 + 2 = 20.
            for (int s = 0; s < kMethodSlots; ++s) {
                r[At(kNormal + s)] = normal;
                r[At(kShearMob + s)] = shear;
                r[At(kPhiAngle + s)] = phi;
                r[At(kCohesion + s)] = cohesion;
            }
            return true;
        });
    }

    bool SlotRows(int slot) { return Table() && SlotRowsAfterRule(slot); }

    // `more` is cleared when the file ends where the own method's table may begin.
    bool MethodTables(bool& more) {
        // Takes the tables in file order: loads, weights in the newer layout, then a heading and
        // rows for each of slots 0, 1 and 2, and last the own method's table if there is one.
        if (!Rows([this](SliceForceRecord& r) {
                // The first four values are required. Missing later ones keep these defaults, 0
                // for loads and 1 for the anchor modifier.
                float v[7] = {0, 0, 0, 0, 0, 0, 1.0f};
                if (in_.ScanRow(rrows::kForceLoadsRead, &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6]) < 4)
                    return false;
                if (current_) {
                    // Gives the record place of each column in file order. The modifier lies apart
                    // from the loads, so the columns cannot be copied as one block.
                    const int places[7] = {kLineLoadX,     kLineLoadY,     kAnchorLoadX,   kAnchorLoadY,
                                           kPressureLoadX, kPressureLoadY, kAnchorModifier};
                    for (int i = 0; i < 7; ++i) r[At(places[i])] = v[i];
                } else {
                    // In the older layout the same first four columns hold the seismic values and
                    // then the line load.
                    r[kSeismicF] = v[0];
                    r[kSeismicY] = v[1];
                    r[kLineLoadX] = v[2];
                    r[kLineLoadY] = v[3];
                }
                return true;
            }))
            return false;
        // Every value of a row is read, and nothing after the last: a letter in one would give the slice 0
        // there.
        if (current_ && !Rows([this](SliceForceRecord& r) {
                return in_.ScanRow(rrows::kForceWeightsRead, &r[kWeight], &r[kPoreWater], &r[kAlpha],
                                   &r[kForceFunction], &r[kSeismicF], &r[kSeismicY], &r[kPoreAir],
                                   &r[kPhiB]) == 8;
            }))
            return false;
        if (Heading(0) != 1 || !Rows([this](SliceForceRecord& r) {
                // The last two columns depend on the layout: phi and cohesion in the newer one,
                // weight and pore water in the older one, which has no weights table to give them.
                return current_ ? in_.ScanRow(rrows::kForceOrdinaryRead, &r[kNormal], &r[kShearMob],
                                              &r[kPhiAngle], &r[kCohesion]) == 4
                                : in_.ScanRow(rrows::kForceOrdinaryRead, &r[kNormal], &r[kShearMob],
                                              &r[kWeight], &r[kPoreWater]) == 4;
            }))
            return false;
        // Slots 1 and 2 must be complete; a file that ends inside them is refused.
        if (Heading(1) != 1 || !SlotRows(1) || Heading(2) != 1 || !SlotRows(2)) return false;
        const AnalysisMethod m = p_.settings.method;
        // Bishop's own table is the one already read into slot 1, so there is no fourth table, and
        // node pressures may still follow.
        if (m == AnalysisMethod::Bishop || m == AnalysisMethod::FiniteElementStress) return true;
        const int heading = Heading(3);
        if (heading < 0) return false;
        // A missing own-method table is no failure. Slot 3 of the slices keeps its zeros, and the
        // caller is told that the file is used up.
        if (heading == 0) {
            more = false;
            return true;
        }
        // The rule is sought here and not through SlotRows, because here the end of the file is
        // accepted, while SlotRows would refuse it.
        const int rule = in_.FindRule();
        if (rule < 0) return false;
        if (rule == 0) {
            more = false;
            return true;
        }
        return SlotRowsAfterRule(3);
    }

    // A slot's rows: eight columns, six in the older layout (without phi and cohesion).
    bool SlotRowsAfterRule(int slot) {
        const std::size_t s = At(slot);
        int number = 0;
        for (SliceForceRecord& r : t_.slices) {
            if (!in_.Require() || !RowOfSlice(++number)) return false;
            // The file gives the side force and shear of the left side, then those of the right,
            // while the record keeps both side forces before both shears. The argument order
            // therefore follows the file.
            const int read = current_
                                 ? in_.ScanRow(rrows::kForceMethodRead, &r[kNormal + s], &r[kShearMob + s],
                                               &r[kPhiAngle + s], &r[kCohesion + s], &r[kSideLeft + s],
                                               &r[kShearLeft + s], &r[kSideRight + s], &r[kShearRight + s])
                                 : in_.ScanRow(rrows::kForceMethodOldRead, &r[kNormal + s], &r[kShearMob + s],
                                               &r[kSideLeft + s], &r[kShearLeft + s], &r[kSideRight + s],
                                               &r[kShearRight + s]);
            if (read != (current_ ? 8 : 6)) return false;
        }
        return true;
    }

    // The pore-water pressure of every node, for pressures from the seepage or stress program's mesh.
    bool NodePressures() {
        const PorePressureOption pore = p_.settings.poreOption;
        // Only the newer layout with pressures from a mesh has this table. Otherwise there is
        // nothing to read, and the pressure list stays empty.
        if (!current_ ||
            (pore != PorePressureOption::SeepageHeads && pore != PorePressureOption::StressPressures))
            return true;
        const int nodes = p_.meshNodes.Count();
        t_.nodePressures.assign(At(nodes), 0.0f);
        int count = 0;
        if (!in_.Skip(2) || in_.Scan(rrows::kForceNodeCountRead, &count) != 1) return false;
        // The count must equal that of the mesh now in the problem, or the pressures would go to
        // the wrong nodes.
        if (count != nodes) return Fail(kMeshChanged);
        const int rule = in_.FindRule();
        // A file that ends before the rule is accepted with every pressure left at 0; a failed
        // read is refused.
        if (rule <= 0) return rule == 0;
        // Every node of the mesh once, taken by its number: a row of no node, or one doubled, would leave a
        // node of the mesh without its pressure.
        std::vector<bool> seen(At(nodes), false);
        for (int i = 0; i < nodes; ++i) {
            int node = 0;
            float pressure = 0;
            // The range is checked before the number is used as an index. As many rows as nodes,
            // all in range and none repeated, leave no node out.
            if (!in_.Require() || in_.ScanRow(rrows::kForceNodeRead, &node, &pressure) != 2 || node < 1 ||
                node > nodes || seen[At(node - 1)])
                return false;
            seen[At(node - 1)] = true;
            t_.nodePressures[At(node - 1)] = pressure;
        }
        return true;
    }

    ResultLineReader in_;
    const SlopeProblem& p_;
    bool current_;
    SliceForceTables& t_;
    ResultFileFailure& failure_;
    // The last slice and its right side, as Geometry left them.
    int lastSlice_ = 0;
    float lastX_ = 0, lastTop_ = 0, lastBottom_ = 0, lastMid_ = 0;
};

}  // namespace

int ReadSliceForceFile(vh::framework::FileReader& file, const SlopeProblem& problem, float version,
                       SliceForceTables& tables, ResultFileFailure& failure) {
    // Must come before the reader is made, since the reader uses the line inside this record as
    // its working buffer.
    failure = ResultFileFailure{};
    try {
        SliceForceReader reader(file, failure.line, problem, version, tables, failure);
        return reader.Read();
    } catch (const std::bad_alloc&) {
        vh::framework::ReportNotEnoughMemory();
        // The memory message has been shown by now, so the failure carries the code that stands
        // for no further message.
        failure.message = kRefusedSilently;
        return 0;
    }
}

}  // namespace vh::slope
