#include "slope/solve/factor_methods.h"

#include <cmath>

#include "slope/solve/base_strength.h"
#include "slope/solve/slip_geometry.h"

namespace vh::slope {

namespace {

constexpr int kOrdinaryBishopJanbu = 1;
constexpr int kGle = 4;
constexpr float kSmall = 1e-5f;
constexpr float kLeastSideFunction = 9.9999994e-8f;
constexpr int kMostIterations = 20;
constexpr int kMostSearchIterations = 50;
constexpr int kMostLambdaUpdates = 20;
constexpr float kUnsettled = 100.0f;

// Where a sum's slice results go in the slice-force pass.
enum class SumKind { First, LambdaZero, Lambda };

bool NearZero(float v) {
    return std::fabs(v) < kSmall;
}

// AvoidZero where it runs for every slice of every iteration.
inline float Guard(float v) {
    return std::fabs(v) <= kSmall ? kSmall : v;
}

bool StrengthDependsOnNormal(const SlopeSolverProblem& p) {
    for (int k = 1; k <= p.soilCount && k <= kMostSoils; ++k) {
        const int m = p.soils[static_cast<std::size_t>(k)].model;
        if (m == 5 || m == 9 || m == 11 || m == 12) return true;
    }
    return false;
}

bool LambdaMethod(int method) {
    return method >= 2 && method <= 4;
}

// The first of equal factors stays (the panel and the result display pick the same surface); the first
// surface compared is taken whatever its factor, so every minimum names a surface of this search.
void KeepLeast(CriticalSurface& c, const TrialSurface& s, bool byForce, float moment, float force,
               float lambda) {
    const float value = byForce ? force : moment;
    const float least = byForce ? c.force : c.moment;
    if (c.recorded ? !(value < least) : !(value <= least)) return;
    c.recorded = true;
    c.centre = s.centre;
    c.radius = s.radius;
    c.slipNumber = s.slipNumber;
    c.moment = moment;
    c.force = force;
    c.lambda = lambda;
}

class Engine {
  public:
    explicit Engine(MethodContext& c)
        : c_(c),
          p_(c.problem),
          slices_(c.analysis.slices),
          tol_(c.problem.tolerance),
          d_(c.problem.directionSign),
          nonlinear_(StrengthDependsOnNormal(c.problem)) {}

    int Run();

  private:
    bool Stopped() const { return c_.running && !c_.running->load(std::memory_order_relaxed); }
    bool FirstIteration() const { return counter_ == 1 && NearZero(lambda_); }
    int Sum(SumKind kind);
    int SumNonlinear(SumKind kind);
    void NormalForces(SliceState& s, float& xLeft, float gm, float gf);
    float SideRatio(std::size_t i, float f);
    int Factors();
    void InterSliceForces();
    void StoreBlocks(SumKind kind);
    int SearchLambda();
    void UpdateLambda();
    int SolveLambdaList();
    void Record();
    int Row();
    void GiveUp(float dm, float df, bool both);

    MethodContext& c_;
    const SlopeSolverProblem& p_;
    std::vector<SliceState>& slices_;
    const float tol_;
    const float d_;
    const bool nonlinear_;
    float fm_ = 1, ff_ = 1, pm_ = 1, pf_ = 1;  // new and previous factors
    float lambda_ = 0;
    int counter_ = 0;
    bool crossing_ = false;  // the GLE crossing is being recorded: the method's result, whatever its λ
    int updates_ = 2, inner_ = 0;
    float prevLambda_ = 0, prevFm_ = 0, prevFf_ = 0;
    float nrtp_ = 0, nf_ = 0, ncatp_ = 0, nsa_ = 0;
    std::array<float, kSliceSlots> ratios_{};
    float ratioLambda_ = 0;
    bool ratioValid_ = false;
};

void Engine::NormalForces(SliceState& s, float& xLeft, float gm, float gf) {
    float* b = s.b;
    if (!FirstIteration()) {
        const float mam = Guard(b[8] / gm + b[7]);
        const float maf = Guard(b[8] / gf + b[7]);
        b[14] = (b[12] - xLeft + b[5] - b[6] / gm) / mam;
        b[15] = (b[12] - xLeft + b[5] - b[6] / gf) / maf;
    }
    nrtp_ += b[1] * b[14];
    nf_ += b[2] * b[14];
    ncatp_ += b[3] * b[15];
    nsa_ += b[4] * b[15];
    xLeft = b[12];
}

// 1, or 2 when a denominator vanishes (the factor it belongs to keeps its value).
int Engine::Factors() {
    const SurfaceSums& sums = c_.analysis.sums;
    // A very stable slope keeps its true factor: a scaled value would be reported as a real, lower one.
    const float dm = sums.drivingMoment - nf_;
    if (std::fabs(dm) < kSmall) return 2;
    fm_ = (sums.cpR + nrtp_) / dm;
    const float df = sums.drivingForce + nsa_;
    if (std::fabs(df) < kSmall) return 2;
    ff_ = (sums.cpA + ncatp_) / df;
    return 1;
}

int Engine::Sum(SumKind kind) {
    if (!FirstIteration() && nonlinear_) return SumNonlinear(kind);
    nrtp_ = nf_ = ncatp_ = nsa_ = 0;
    float xLeft = 0;
    const float gm = Guard(pm_), gf = Guard(pf_);
    for (SliceState& s : slices_) NormalForces(s, xLeft, gm, gf);
    const int r = Factors();
    if (c_.pass == MethodPass::SliceForces) StoreBlocks(kind);
    return r;
}

int Engine::SumNonlinear(SumKind kind) {
    SurfaceSums& sums = c_.analysis.sums;
    sums = c_.analysis.surfaceWideSums;
    nrtp_ = nf_ = ncatp_ = nsa_ = 0;
    const float k = p_.seismicHorizontal;
    float xLeft = 0;
    const float gm = Guard(pm_), gf = Guard(pf_);
    for (SliceState& s : slices_) {
        const float previousN = s.b[14];
        const float e = s.b[11], x = s.b[12], f = s.b[13];
        const float sigma = (previousN - s.waterForce) / AvoidZero(s.baseLength);
        // Weight, base and pore pressure are those of the first pass; the strength starts again from the
        // soil's first segment and is taken at this iteration's normal stress.
        const SoilColumns& soil = p_.soils[static_cast<std::size_t>(s.soil)];
        ComputeStrengthAngles(p_, s);
        ComputeCohesionForce(p_, s);
        if (soil.model != 8 && soil.model != 10) s.phiAngle = soil.phi;
        BuildSliceCoefficients(p_, s);
        if (soil.model == 9) {
            if (ApplyShearNormalFunction(p_, s, sigma) != kSliceDone) return 2;
        } else if ((soil.model == 5 || soil.model == 11 || soil.model == 12) && soil.phi != soil.phi2) {
            ApplySecondSegment(p_, s, sigma);
        }
        s.b[11] = e;
        s.b[12] = x;
        s.b[13] = f;
        s.b[14] = previousN;
        sums.drivingMoment += s.weightArm * s.weight + s.seismicArm * k * s.seismicWeight;
        sums.drivingForce += k * s.seismicWeight;
        sums.cpR += s.cp * s.shearArm;
        sums.cpA += s.cp * std::cos(s.alpha);
        NormalForces(s, xLeft, gm, gf);
    }
    const int r = Factors();
    if (c_.pass == MethodPass::SliceForces) StoreBlocks(kind);
    return r;
}

void Engine::StoreBlocks(SumKind kind) {
    std::vector<SliceForceBlocks>& out = c_.sliceForces->slices;
    out.resize(slices_.size());
    const bool methodUsesForce = p_.method >= 5 && p_.method <= 7;
    float eLeft = d_ > 0 ? c_.analysis.water.left : -c_.analysis.water.left;
    float xLeft = 0;
    for (std::size_t i = 0; i < slices_.size(); ++i) {
        const SliceState& s = slices_[i];
        SliceForceBlocks& f = out[i];
        auto shear = [&](float n, float factor) {
            const float t = (s.tanPhi * n + s.cp) / AvoidZero(factor);
            return d_ < 0 ? -t : t;
        };
        auto fill = [&](SliceForceBlock& b, float n, float factor) {
            b.normal = n;
            b.shear = shear(n, factor);
            b.eLeft = eLeft;
            b.xLeft = xLeft;
            b.eRight = s.b[11];
            b.xRight = s.b[12];
            b.phiAngle = s.phiAngle;
            b.cohesion = s.cohesionForce / AvoidZero(s.baseLength * s.modifier);
        };
        if (kind == SumKind::First) {
            fill(f.ordinary, s.b[14], fm_);
        } else if (kind == SumKind::LambdaZero) {
            fill(f.bishop, s.b[14], fm_);
            fill(f.janbu, s.b[15], ff_);
        } else {
            fill(f.method, methodUsesForce ? s.b[15] : s.b[14], methodUsesForce ? ff_ : fm_);
        }
        eLeft = s.b[11];
        xLeft = s.b[12];
    }
}

// tan θ of the interslice force on a slice's right side, θ = atan(λ·f): kept per slice while λ stays.
float Engine::SideRatio(std::size_t i, float f) {
    const bool cached = i < ratios_.size();
    if (cached && ratioLambda_ == lambda_ && ratioValid_) return ratios_[i];
    const float g = f < kLeastSideFunction ? kLeastSideFunction : f;
    const float theta = std::atan(lambda_ * g);
    float c = Guard(std::cos(theta));
    if (std::fabs(c) < kSmall) c = kSmall;
    const float ratio = std::sin(theta) / c;
    if (cached) ratios_[i] = ratio;
    return ratio;
}

void Engine::InterSliceForces() {
    float eLeft = d_ > 0 ? c_.analysis.water.left : -c_.analysis.water.left;
    if (NearZero(pf_)) pf_ = kSmall;
    const float tf = Guard(pf_);
    const bool fresh = !(ratioValid_ && ratioLambda_ == lambda_);
    if (fresh) ratioValid_ = false;
    for (std::size_t i = 0; i < slices_.size(); ++i) {
        float* b = slices_[i].b;
        const float a = b[9] / tf;
        const float bb = (b[4] - b[3] / tf) * b[15];
        const float m = a - bb - b[10];
        const float eRight = d_ > 0 ? eLeft - m : eLeft + m;
        b[11] = eRight;
        b[12] = SideRatio(i, b[13]) * eRight;
        eLeft = eRight;
    }
    ratioLambda_ = lambda_;
    ratioValid_ = true;
}

void Engine::Record() {
    if (c_.pass == MethodPass::Trial) {
        TrialFactors& t = *c_.trial;
        if (FirstIteration()) {
            if (fm_ < p_.lowestAcceptableFactor) fm_ = ff_ = kNoSolution;
            if (ff_ < p_.lowestAcceptableFactor) ff_ = kNoSolution;
            t.ordinary = fm_;
            t.moment = fm_;
            t.force = ff_;
        } else if (NearZero(lambda_) && !crossing_) {
            t.bishop = fm_;
            t.janbu = ff_;
        } else {
            t.moment = fm_;
            t.force = ff_;
        }
        return;
    }
    const TrialSurface& s = c_.surface;
    if (c_.pass == MethodPass::SliceForces) {
        SliceForceResults& r = *c_.sliceForces;
        auto set = [&](CriticalSurface& cs) {
            cs.recorded = true;
            cs.centre = s.centre;
            cs.radius = s.radius;
            cs.slipNumber = s.slipNumber;
            cs.moment = fm_;
            cs.force = ff_;
            cs.lambda = lambda_;
        };
        if (FirstIteration()) {
            if (fm_ < p_.lowestAcceptableFactor) fm_ = ff_ = kNoSolution;
            if (ff_ < p_.lowestAcceptableFactor) ff_ = kNoSolution;
            set(r.factors.ordinary);
        } else if (NearZero(lambda_) && !crossing_) {
            set(r.factors.bishop);
            set(r.factors.janbu);
        } else {
            set(r.factors.method);
        }
        r.lambda = lambda_;
        r.iterations = counter_;
        return;
    }
    MethodMinima& m = *c_.minima;
    SlopeProgressSink* progress = c_.progress;
    if (FirstIteration()) {
        if (fm_ < p_.lowestAcceptableFactor) fm_ = ff_ = kNoSolution;
        if (ff_ < p_.lowestAcceptableFactor) ff_ = kNoSolution;
        const int before = m.ordinary.slipNumber;
        KeepLeast(m.ordinary, s, false, fm_, ff_, 0);
        if (progress && m.ordinary.slipNumber != before) progress->SetMethodValue(1, m.ordinary.moment);
        // Methods that iterate further replace this with their own result; until then it is theirs.
    } else if (NearZero(lambda_) && !crossing_) {
        const int bishop = m.bishop.slipNumber, janbu = m.janbu.slipNumber;
        KeepLeast(m.bishop, s, false, fm_, ff_, 0);
        KeepLeast(m.janbu, s, true, fm_, ff_, 0);
        if (progress && m.bishop.slipNumber != bishop) progress->SetMethodValue(3, m.bishop.moment);
        if (progress && m.janbu.slipNumber != janbu) progress->SetMethodValue(5, m.janbu.force);
    } else if (counter_ > 1) {
        const int before = m.method.slipNumber;
        const bool byMoment = LambdaMethod(p_.method);
        KeepLeast(m.method, s, !byMoment, fm_, ff_, lambda_);
        if (progress && m.method.slipNumber != before) {
            if (byMoment) {
                progress->SetMethodValue(7, m.method.moment);
            } else {
                progress->ClearMethodValue(7);
            }
            progress->SetMethodValue(8, m.method.force);
        }
    }
}

int Engine::Row() {
    if (c_.pass != MethodPass::Search || !c_.rows) return 1;
    const TrialSurface& s = c_.surface;
    return c_.rows->WriteRow({s.slipNumber, s.centre, s.radius, counter_, lambda_, fm_, ff_});
}

void Engine::GiveUp(float dm, float df, bool both) {
    if (dm > tol_) fm_ = kNoSolution;
    if (df > tol_) ff_ = kNoSolution;
    if (both && LambdaMethod(p_.method) && (fm_ == kNoSolution || ff_ == kNoSolution))
        fm_ = ff_ = kNoSolution;
}

int Engine::Run() {
    lambda_ = 0;
    pm_ = pf_ = 1.0f;
    counter_ = 0;
    for (;;) {
        if (Stopped()) return 0;
        ++counter_;
        float dm, df;
        bool settled = true;
        if (counter_ == 1) {
            const int r = Sum(SumKind::First);
            if (r != 1) return r;
        } else {
            InterSliceForces();
            if (Sum(SumKind::LambdaZero) == 0) return 0;
            if (fm_ <= p_.lowestAcceptableFactor || ff_ <= p_.lowestAcceptableFactor) settled = false;
        }
        dm = settled ? std::fabs(pm_ - fm_) : kUnsettled;
        df = settled ? std::fabs(pf_ - ff_) : kUnsettled;
        if (!settled || (counter_ >= 2 && counter_ >= kMostIterations)) {
            GiveUp(dm, df, false);
            Record();
            if (!Row()) return 0;
            break;
        }
        if (counter_ >= 2 && dm <= tol_ && df <= tol_) {
            Record();
            if (!Row()) return 0;
            break;
        }
        pm_ = fm_;
        pf_ = ff_;
        if (counter_ == 1) {
            // The second iteration starts a little above the Ordinary factors.
            pm_ *= 1.15f;
            pf_ *= 1.15f;
            // Every later normal force divides by these: a surface whose Ordinary factor vanishes (a base
            // without strength) cannot be iterated, and has no solution as one whose sums vanish has none.
            if (NearZero(pm_) || NearZero(pf_)) return kMethodNoSolution;
            Record();
            if (!Row()) return 0;
        }
    }
    // Ordinary, Bishop and Janbu are the whole answer of method 1, whatever λ values the data holds.
    if (p_.method == kOrdinaryBishopJanbu) return 1;
    if (c_.lambda.count >= 2 && c_.lambda.values[1] > kFirstCode) return SearchLambda();
    if (c_.lambda.count != 1) return SolveLambdaList();
    return 1;
}

void Engine::UpdateLambda() {
    if (updates_ <= 2) {
        prevLambda_ = lambda_;
        prevFm_ = fm_;
        prevFf_ = ff_;
        const TrialSurface& s = c_.surface;
        const float chord = std::fabs(s.leftEnd.y - s.rightEnd.y) / AvoidZero(s.rightEnd.x - s.leftEnd.x);
        float l = (2.0f / 3.0f) * std::atan(chord);
        if (d_ > 0) l = -l;
        lambda_ = l < -0.25f ? -0.25f : (l > 0.25f ? 0.25f : l);
    } else {
        const float dl = AvoidZero(lambda_ - prevLambda_);
        const float slope = AvoidZero((ff_ - prevFf_) / dl - (fm_ - prevFm_) / dl);
        prevLambda_ = lambda_;
        prevFm_ = fm_;
        prevFf_ = ff_;
        inner_ = 0;
        lambda_ += (fm_ - ff_) / slope;
    }
    ++updates_;
}

int Engine::SearchLambda() {
    counter_ = 0;
    updates_ = 2;
    const int leastInner = tol_ < 0.009f ? 4 : 3;
    float dm = kUnsettled, df = kUnsettled;
    for (;;) {
        if (updates_ >= kMostLambdaUpdates) break;
        UpdateLambda();
        inner_ = 0;
        bool nextLambda = false;
        while (inner_ < kMostSearchIterations && !nextLambda) {
            if (Stopped()) return 0;
            ++counter_;
            ++inner_;
            InterSliceForces();
            if (Sum(SumKind::Lambda) == 0) return 0;
            if (fm_ <= p_.lowestAcceptableFactor || ff_ <= p_.lowestAcceptableFactor) {
                dm = df = kUnsettled;
                goto unsettled;
            }
            dm = std::fabs(pm_ - fm_);
            df = std::fabs(pf_ - ff_);
            pm_ = fm_;
            pf_ = ff_;
            if (inner_ >= leastInner) {
                if (counter_ >= kMostSearchIterations) goto unsettled;
                if (dm <= tol_ && df <= tol_) {
                    if (std::fabs(fm_ - ff_) < tol_) {
                        Record();
                        return Row();
                    }
                    nextLambda = true;
                }
            }
        }
    }
unsettled:
    if (dm >= tol_) fm_ = kNoSolution;
    if (df >= tol_) ff_ = kNoSolution;
    if (LambdaMethod(p_.method) && (fm_ == kNoSolution || ff_ == kNoSolution)) fm_ = ff_ = kNoSolution;
    // A search that ran out of λ updates with settled but unequal factors has no answer either.
    if (fm_ != kNoSolution && std::fabs(fm_ - ff_) >= tol_) fm_ = ff_ = kNoSolution;
    Record();
    return Row();
}

int Engine::SolveLambdaList() {
    struct Entry {
        float lambda, fm, ff;
    };
    std::array<Entry, kLambdaValues> entries{};
    const int count = c_.lambda.count;
    // The factors at hand are those of λ = 0, whatever value the list begins with.
    entries[0] = {0.0f, fm_, ff_};
    for (int k = 1; k < count; ++k) {
        lambda_ = c_.lambda.values[static_cast<std::size_t>(k)];
        counter_ = 0;
        for (;;) {
            if (Stopped()) return 0;
            ++counter_;
            InterSliceForces();
            if (Sum(SumKind::Lambda) == 0) return 0;
            if (fm_ <= p_.lowestAcceptableFactor || ff_ <= p_.lowestAcceptableFactor) {
                GiveUp(kUnsettled, kUnsettled, true);
                break;
            }
            const float dm = std::fabs(pm_ - fm_), df = std::fabs(pf_ - ff_);
            pm_ = fm_;
            pf_ = ff_;
            if (counter_ >= 4 && dm <= tol_ && df <= tol_) break;
            if (counter_ >= kMostIterations) {
                GiveUp(dm, df, true);
                break;
            }
        }
        if (!Row()) return 0;
        entries[static_cast<std::size_t>(k)] = {lambda_, fm_, ff_};
    }
    if (p_.method != kGle || c_.pass == MethodPass::SliceForces) {
        Record();
        return 1;
    }
    // Ascending λ; the exchange keeps equal λ values in a fixed order.
    for (int i = 0; i < count - 1; ++i) {
        for (int j = 0; j < count - 1 - i; ++j) {
            if (entries[static_cast<std::size_t>(j + 1)].lambda <=
                entries[static_cast<std::size_t>(j)].lambda)
                std::swap(entries[static_cast<std::size_t>(j)], entries[static_cast<std::size_t>(j + 1)]);
        }
    }
    float f = kNoCrossing, l = 0;
    for (int j = 0; j + 1 < count; ++j) {
        const Entry& a = entries[static_cast<std::size_t>(j)];
        const Entry& b = entries[static_cast<std::size_t>(j + 1)];
        if (a.fm > kFirstCode || a.ff > kFirstCode || b.fm > kFirstCode || b.ff > kFirstCode) continue;
        // A λ met twice spans no interval to cross in.
        if (NearZero(b.lambda - a.lambda)) continue;
        Point2 crossing;
        if (IntersectSlipSegments({a.lambda, a.fm}, {b.lambda, b.fm}, {a.lambda, a.ff}, {b.lambda, b.ff},
                                  crossing)) {
            f = crossing.y;
            l = crossing.x;
            break;
        }
    }
    fm_ = ff_ = f;
    lambda_ = l;
    if (!Row()) return 0;
    // Curves that never cross give the surface no GLE factor: a trial counts it as none, and the search
    // leaves the minimum to the surfaces that have one.
    if (f != kNoCrossing || c_.pass == MethodPass::Trial) {
        counter_ = 2;
        crossing_ = true;
        Record();
        crossing_ = false;
    }
    counter_ = 1;
    return 1;
}

}  // namespace

LambdaList ProblemLambdaList(const SlopeSolverProblem& problem) {
    LambdaList list;
    list.values = problem.lambda;
    list.count = 1;
    for (int k = 1; k < kLambdaValues; ++k) {
        if (problem.lambda[static_cast<std::size_t>(k)] != 0.0f) list.count = k + 1;
    }
    if (list.count < 2 || list.values[1] > kFirstCode) return list;
    // A positive λ inclines the interslice forces with a slope that moves from left to right, a negative
    // one with a slope that moves from right to left (Spencer's search starts so). A list without a value
    // of the movement's sign (the DEFINE program's λ of 1 of the Corps of Engineers and Lowe-Karafiath
    // methods, or GLE values keyed in for the other direction) is taken in the movement's direction.
    const float withMovement = -problem.directionSign;
    for (int k = 0; k < list.count; ++k) {
        if (list.values[static_cast<std::size_t>(k)] * withMovement > 0.0f) return list;
    }
    for (float& v : list.values) {
        if (v != 0.0f) v = -v;  // a zero stays one, not -0 in the rows
    }
    return list;
}

int RowsPerSurface(const SlopeSolverProblem& problem) {
    if (problem.method == kOrdinaryBishopJanbu) return 2;
    const LambdaList list = ProblemLambdaList(problem);
    if (list.count < 2) return 2;
    if (list.values[1] > kFirstCode) return 3;
    // The two rows of λ = 0, one per further λ, and GLE's crossing.
    return 2 + (list.count - 1) + (problem.method == kGle ? 1 : 0);
}

void RecordSurfaceCode(MethodMinima& minima, const TrialSurface& surface, float code, int method) {
    KeepLeast(minima.ordinary, surface, false, code, code, 0);
    KeepLeast(minima.bishop, surface, false, code, code, 0);
    KeepLeast(minima.janbu, surface, true, code, code, 0);
    if (method != kOrdinaryBishopJanbu) KeepLeast(minima.method, surface, method >= 5, code, code, 0);
}

void MergeSurfaceMinima(MethodMinima& into, const MethodMinima& surface, int method) {
    const auto merge = [](CriticalSurface& c, const CriticalSurface& s, bool byForce) {
        if (!s.recorded) return;
        TrialSurface t;
        t.centre = s.centre;
        t.radius = s.radius;
        t.slipNumber = s.slipNumber;
        KeepLeast(c, t, byForce, s.moment, s.force, s.lambda);
    };
    merge(into.ordinary, surface.ordinary, false);
    merge(into.bishop, surface.bishop, false);
    merge(into.janbu, surface.janbu, true);
    // The method's own minimum is kept by its moment for the λ methods, by its force for the others.
    merge(into.method, surface.method, method >= 5);
}

int SolveOrdinaryBishopJanbu(MethodContext& context) {
    Engine engine(context);
    return engine.Run();
}

}  // namespace vh::slope
