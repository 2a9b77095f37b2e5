#include "slope/files/factor_file_reader.h"

#include <algorithm>
#include <new>

#include "framework/core/messages.h"
#include "slope/files/result_line_reader.h"

namespace vh::slope {

namespace {

namespace rrows = result_rows;

constexpr float kFirstVersionWithMethod = 3.0f;
// A file's count sizes nothing beyond what its rows fill: the table grows as they are read.
constexpr std::size_t kMostReserved = 1 << 20;
constexpr int kMostSurfaces = 1 << 26;

class FactorFileReader {
  public:
    FactorFileReader(vh::framework::FileReader& file, std::string& line, const SlopeProblem& problem,
                     float version, SlipSurfaceTables& tables, ResultFileFailure& failure)
        : in_(file, line), p_(problem), version_(version), t_(tables), failure_(failure) {}

    bool Read() {
        t_ = SlipSurfaceTables{};
        t_.method = p_.settings.method;
        return Head() && Centres() && in_.FindRule() == 1 && in_.Require() && Surfaces() && Summary();
    }

  private:
    bool Fail(int message) {
        failure_.message = message;
        return false;
    }

    bool StressMethod() const { return t_.method == AnalysisMethod::FiniteElementStress; }
    bool GridAndRadius() const { return p_.settings.slipOption == SlipSurfaceOption::GridAndRadius; }

    bool Head() {
        if (!in_.Skip(rrows::kTitleLines) || !in_.Require()) return false;
        if (version_ >= kFirstVersionWithMethod) {
            int method = 0;
            if (in_.Scan(rrows::kFactorHeadRead, &method, &count_) != 2) return false;
            if (OptionFromFile<AnalysisMethod>(method, kAnalysisMethodBase) != t_.method)
                return Fail(kResultsNotCompatible);
        } else if (in_.Scan(rrows::kFactorHeadOldRead, &count_) != 1) {
            return false;
        }
        if (count_ < 0 || count_ > kMostSurfaces) return false;
        t_.surfaces.reserve(std::min(static_cast<std::size_t>(count_), kMostReserved));
        if (t_.method == AnalysisMethod::GeneralLimitEquilibrium)
            t_.gle.reserve(std::min(static_cast<std::size_t>(count_), kMostReserved));
        return true;
    }

    // A grid-and-radius file holds at most the centres of the data file's grid (a file with more was
    // written for another grid). The radius increments do not bound them: where the radius lines
    // coincide the solver tries one radius per centre, whatever the increments say.
    bool Centres() {
        if (GridAndRadius()) {
            const SlipBlockDefinition& g = p_.grid.corners;
            mostCentres_ = (std::max(g.xIncrements, 0) + 1) * (std::max(g.yIncrements, 0) + 1);
            return true;
        }
        const SlopePointRecord* axis = p_.axisPoint > 0 ? p_.points.Find(p_.axisPoint) : nullptr;
        if (!axis) return Fail(kRefusedSilently);
        t_.centres.push_back(SlipCentre{1, axis->x, axis->y});
        return true;
    }

    // Whether the line holds a slip number, and which.
    bool SlipOf(int& slip) const { return in_.Scan(rrows::kFactorSlipRead, &slip) == 1; }

    bool Surfaces() {
        for (int i = 0; i < count_; ++i) {
            if (!Surface(i)) return false;
        }
        return true;
    }

    // The rows of surface i; the line holds its first row on entry and the line after its last on exit.
    bool Surface(int i) {
        SlipSurfaceResult r;
        int slip = 0;
        float x = 0, y = 0;
        if (StressMethod()) {
            float factor = 0;
            if (in_.Scan(rrows::kFactorStressRowRead, &slip, &x, &y, &r.radius, &factor) != 5 ||
                slip != i + 1)
                return false;
            r.ordinary = r.bishop = r.janbu = r.moment = r.force = factor;
        } else if (in_.Scan(rrows::kFactorFirstRowRead, &slip, &x, &y, &r.radius, &r.ordinary) != 5 ||
                   slip != i + 1) {
            return false;
        }
        if (!Centre(i, x, y, r)) return false;
        if (StressMethod()) {
            t_.surfaces.push_back(r);
            return in_.Next() >= 0;
        }
        int second = 0, third = 0;
        if (!in_.Require() || in_.Scan(rrows::kFactorRowRead, &second, &r.lambda, &r.bishop, &r.janbu) != 4 ||
            second != slip)
            return false;
        const int got = in_.Next();
        if (got < 0) return false;
        GleResult gle;
        gle.moment[0] = r.bishop;
        gle.force[0] = r.janbu;
        r.lambda = 0;
        if (got == 0 || !SlipOf(third)) {
            if (slip != count_) return false;
        } else if (third == slip && t_.method != AnalysisMethod::Bishop) {
            if (!OwnMethodRows(slip, r, gle)) return false;
        }
        t_.surfaces.push_back(r);
        if (t_.method == AnalysisMethod::GeneralLimitEquilibrium) t_.gle.push_back(gle);
        return true;
    }

    // The surface's rows of the own method, one per lambda tried (the GLE keeps at most six).
    bool OwnMethodRows(int slip, SlipSurfaceResult& r, GleResult& rows) {
        // The other methods' rows step through lambda: the last row holds the solution.
        const bool gle = t_.method == AnalysisMethod::GeneralLimitEquilibrium;
        for (int k = 1;; ++k) {
            int number = 0, next = 0;
            float lambda = 0, moment = 0, force = 0;
            if ((gle && k >= kGleRows) ||
                in_.Scan(rrows::kFactorRowRead, &number, &lambda, &moment, &force) != 4)
                return false;
            if (gle) {
                rows.moment[static_cast<std::size_t>(k)] = moment;
                rows.force[static_cast<std::size_t>(k)] = force;
            }
            r.moment = moment;
            r.force = force;
            const int got = in_.Next();
            if (got < 0) return false;
            if (got == 1 && SlipOf(next)) {
                if (next == slip) continue;
                r.lambda = lambda;
                return true;
            }
            r.lambda = lambda;
            return slip == count_;
        }
    }

    // The surfaces of a centre follow each other: a new centre starts where the first row's centre
    // changes. A file with more centres than its count allows was written for another grid.
    bool Centre(int i, float x, float y, SlipSurfaceResult& r) {
        if (!GridAndRadius()) {
            r.centre = 1;
            return true;
        }
        if (i == 0 || x != lastX_ || y != lastY_) {
            const int number = static_cast<int>(t_.centres.size()) + 1;
            if (number > mostCentres_) return false;
            t_.centres.push_back(SlipCentre{number, x, y});
        }
        lastX_ = x;
        lastY_ = y;
        r.centre = static_cast<int>(t_.centres.size());
        return true;
    }

    // One method's summary: its heading, then its minimum. `hasSlip` says whether the line named its
    // surface.
    bool SummaryLine(int slot, bool& hasSlip) {
        SlipSurfaceRecord& c = t_.critical[static_cast<std::size_t>(slot)];
        int slip = 0;
        if (!in_.Require() || !in_.Require() ||
            in_.Scan(rrows::kFactorSummaryRead, &c.x, &c.y, &c.radius, &c.factor, &slip) < 4)
            return false;
        if (c.radius == 0) return Fail(kNoMinimumComputed);
        if (slip < 0 || slip > count_) return false;
        hasSlip = slip != 0;
        if (hasSlip) c.number = slip;
        return true;
    }

    bool Summary() {
        if (!in_.Skip(rrows::kSummaryHeadLines)) return false;
        bool hasSlip = false;
        if (StressMethod()) {
            if (!SummaryLine(0, hasSlip)) return false;
            if (!hasSlip) return Fail(kNoMinimumComputed);
            for (int slot = 1; slot < kMethodSlots; ++slot)
                t_.critical[static_cast<std::size_t>(slot)] = t_.critical[0];
            return true;
        }
        bool allNamed = true;
        for (int slot = 0; slot < 3; ++slot) {
            if (!SummaryLine(slot, hasSlip)) return false;
            allNamed = allNamed && hasSlip;
        }
        // A file of no surfaces whose summary names none has no minimum to show: the search over nothing
        // named surface 1 of an empty table.
        if (!allNamed && t_.surfaces.empty()) return Fail(kNoMinimumComputed);
        if (!allNamed) {
            const CriticalSearch all = FindCriticalSlipSurfaces(t_, 0);
            for (std::size_t slot = 0; slot < 3; ++slot) t_.critical[slot].number = all.index[slot] + 1;
        }
        // The Bishop method has nothing in the fourth slot: its file ends after the Janbu summary.
        if (t_.method == AnalysisMethod::Bishop) return true;
        SlipSurfaceRecord& own = t_.critical[3];
        int slip = 0;
        for (int line = 0; line < 2; ++line) {
            const int got = in_.Next();
            if (got < 0) return false;
            if (got == 0) return true;
        }
        if (in_.Scan(rrows::kFactorSummaryRead, &own.x, &own.y, &own.radius, &own.factor, &slip) < 4)
            return false;
        if (own.radius == 0) return Fail(kNoMinimumComputed);
        if (slip < 0 || slip > count_) return false;
        if (slip == 0 && t_.surfaces.empty()) return Fail(kNoMinimumComputed);
        if (slip == 0) slip = FindCriticalSlipSurfaces(t_, 0).index[3] + 1;
        if (slip == 0) return Fail(kNoMinimumComputed);
        own.number = slip;
        return true;
    }

    ResultLineReader in_;
    const SlopeProblem& p_;
    float version_;
    SlipSurfaceTables& t_;
    ResultFileFailure& failure_;
    int count_ = 0;
    int mostCentres_ = 1;
    float lastX_ = 0;
    float lastY_ = 0;
};

}  // namespace

int ReadFactorOfSafetyFile(vh::framework::FileReader& file, const SlopeProblem& problem, float version,
                           SlipSurfaceTables& tables, ResultFileFailure& failure) {
    failure = ResultFileFailure{};
    try {
        FactorFileReader reader(file, failure.line, problem, version, tables, failure);
        return reader.Read() ? 1 : 0;
    } catch (const std::bad_alloc&) {
        vh::framework::ReportNotEnoughMemory();
        failure.message = kRefusedSilently;
        return 0;
    }
}

}  // namespace vh::slope
