/*
 * Checks the Monte Carlo analysis of slope stability from its random numbers up to a whole run.
 * The means are saved once, each trial then overwrites the problem's parameters with samples drawn
 * around them, an evaluation turns the problem into factors of safety, and the factors are reduced
 * to mean, spread, reliability index and probability of failure. Fixed seeds make every run
 * repeatable, and most random results are held to three standard errors of the quantity tested.
 * Whole runs use made-up evaluations, so the expected answers follow from a formula and no slope
 * is solved.
 */
#include "slope/solve/monte_carlo.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <vector>

#include "tests/slope/solve/solve_test_support.h"

namespace vh::slope {
namespace {

using test::MessageLog;

constexpr double kPi = 3.14159265358979;

double Radians(double degrees) {
    return degrees * kPi / 180;
}

struct Moments {
    double mean = 0, sd = 0;
};

// The mean must be complete before the second pass can sum the squared deviations from it. The sum
// is divided by n, not n - 1, and an empty list would divide by zero.
Moments MomentsOf(const std::vector<double>& xs) {
    Moments m;
    for (double x : xs) m.mean += x;
    m.mean /= static_cast<double>(xs.size());
    for (double x : xs) m.sd += (x - m.mean) * (x - m.mean);
    m.sd = std::sqrt(m.sd / static_cast<double>(xs.size()));
    return m;
}

// These are the first values the Microsoft C runtime's rand() gives after srand(1), so any change
// to the generator's constants or shift shows at once.
TEST(ClassicRandom, GivesTheClassicFifteenBitSequence) {
    ClassicRandom random(1);
    for (int expected : {41, 18467, 6334, 26500, 19169}) EXPECT_EQ(random.Next(), expected);
}

TEST(ClassicRandom, NormalDeviatesAreRealAndStandard) {
    // Every draw of the generator lies in 0 .. 32767, so no deviate is NaN (the C library's 31-bit rand()
    // pushed u beyond 1 and the root of a negative logarithm into every trial).
    constexpr int n = 1000000;
    ClassicRandom random(12345);
    std::vector<double> z(n);
    for (double& value : z) {
        value = NormalRandom(random);
        ASSERT_TRUE(std::isfinite(value));
    }
    const Moments m = MomentsOf(z);
    // The standard error of a mean is SD/√n and that of an SD is SD/√(2n). With a million draws
    // the bands are 0.003 and about 0.0021.
    EXPECT_NEAR(m.mean, 0, 3 / std::sqrt(double(n)));
    EXPECT_NEAR(m.sd, 1, 3 / std::sqrt(2.0 * n));
}

// A setting counts only if the whole text is an unsigned decimal number that fits 32 bits:
// 4294967295 is the last one taken, and 4294967296 falls back to the time. A sign, a leading blank
// or a trailing letter does so too.
TEST(MonteCarloSeed, ASettingFixesTheSeedElseTheTimeDoes) {
    struct Case {
        const char* setting;
        std::uint32_t seed;
    };
    // The time is passed in, so the fallback can be checked exactly. This value fits 32 bits and
    // the cast loses nothing.
    const std::time_t now = 1765726800;
    const Case cases[] = {
        {"123", 123u},
        {"4294967295", 4294967295u},
        {nullptr, static_cast<std::uint32_t>(now)},
        {"", static_cast<std::uint32_t>(now)},
        {"12x", static_cast<std::uint32_t>(now)},
        {"-5", static_cast<std::uint32_t>(now)},
        {" 7", static_cast<std::uint32_t>(now)},
        {"4294967296", static_cast<std::uint32_t>(now)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MonteCarloSeed(c.setting, now), c.seed) << (c.setting ? c.setting : "null");
}

SlopeSolverProblem OneSoil() {
    SlopeSolverProblem p;
    p.method = 2;
    p.soilCount = 1;
    // The soil sits at index 1, and the tests read it there. Its four unit weights are equal, so
    // the position of the water makes no difference.
    SoilColumns& s = p.soils[1];
    s.model = 1;
    s.unitWeight = s.unitWeightAbove = s.effectiveUnitWeight = s.effectiveUnitWeightAbove = 20;
    s.cohesion = 10;
    s.cohesionDev = 2;
    s.phi = 30;
    s.phiDev = 5;
    return p;
}

TEST(TrialSampling, CorrelatedFrictionKeepsItsSpreadAndTakesTheCorrelation) {
    // tan φ = tan(mean) + zφ·tan(SD): its SD is tan(SD) and its correlation with c that of zφ with z1.
    constexpr int n = 20000;
    for (float rho : {0.5f, -0.8f, 0.0f}) {
        SlopeSolverProblem p = OneSoil();
        p.soils[1].cPhiCorrelation = rho;
        // Must come before the first sample: sampling writes into the problem, and trials centred
        // on the previous sample instead of the saved means would drift.
        const MonteCarloMeans means = SaveMonteCarloMeans(p);
        // Each correlation starts from the same seed, so the three cases use the same draws.
        ClassicRandom random(777);
        std::vector<double> c(n), t(n);
        for (int i = 0; i < n; ++i) {
            SampleTrialParameters(p, means, random);
            c[i] = p.soils[1].cohesion;
            // The tangent is compared, not the angle, because it is tan φ that varies normally.
            // Both means lie at least five SD above zero, so cutting samples at zero does not
            // disturb the moments.
            t[i] = std::tan(Radians(p.soils[1].phi));
        }
        const Moments mc = MomentsOf(c), mt = MomentsOf(t);
        EXPECT_NEAR(mc.sd, 2, 3 * 2 / std::sqrt(2.0 * n)) << rho;
        EXPECT_NEAR(mt.sd, std::tan(Radians(5)), 3 * std::tan(Radians(5)) / std::sqrt(2.0 * n)) << rho;
        double covariance = 0;
        for (int i = 0; i < n; ++i) covariance += (c[i] - mc.mean) * (t[i] - mt.mean);
        const double correlation = covariance / n / (mc.sd * mt.sd);
        // The standard error of a correlation is about (1 - ρ²)/√n. For ρ = -0.8 the band is 3 ·
        // 0.36 / 141.4 = 0.0076, plus a margin of 0.001.
        EXPECT_NEAR(correlation, rho, 3 * (1 - rho * rho) / std::sqrt(double(n)) + 1e-3) << rho;
    }
}

TEST(TrialSampling, FullCorrelationMakesFrictionFollowOrMirrorCohesion) {
    for (float rho : {1.0f, -1.0f}) {
        SlopeSolverProblem p = OneSoil();
        p.soils[1].cPhiCorrelation = rho;
        const MonteCarloMeans means = SaveMonteCarloMeans(p);
        ClassicRandom random(99);
        for (int i = 0; i < 200; ++i) {
            SampleTrialParameters(p, means, random);
            // The deviates are worked back from the samples. With ρ = 1, a cohesion of 12 means z
            // = 1, so tan φ must be tan 30° + tan 5° = 0.665, a φ of about 33.6°. No independent
            // part may remain, so this holds in each trial and not just on average.
            const double zc = (p.soils[1].cohesion - 10) / 2;
            const double zphi =
                (std::tan(Radians(p.soils[1].phi)) - std::tan(Radians(30))) / std::tan(Radians(5));
            EXPECT_NEAR(zphi, rho * zc, 1e-3) << i;
        }
    }
}

TEST(TrialSampling, SamplesStayInTheirPhysicalRange) {
    SlopeSolverProblem p = OneSoil();
    SoilColumns& s = p.soils[1];
    // The deviations far exceed the means, so many draws fall below zero: for the unit weight,
    // every z under -0.5. The reference s sees each new sample because sampling writes into p.
    s.unitWeight = 5;
    s.unitWeightDev = 10;
    s.cohesion = 1;
    s.cohesionDev = 10;
    s.phi = 5;
    s.phiDev = 40;
    p.seismicVertical = 0.1f;
    p.seismicVerticalDev = 0.05f;
    const MonteCarloMeans means = SaveMonteCarloMeans(p);
    ClassicRandom random(2024);
    int zeroCohesion = 0, zeroFriction = 0;
    for (int i = 0; i < 2000; ++i) {
        SampleTrialParameters(p, means, random);
        // A unit weight of 0 or less would have made the layer bedrock.
        ASSERT_GT(s.unitWeight, 0) << i;
        // The vertical seismic coefficient is sampled as well, so the effective weight must use
        // the coefficient of the same trial: 0.1 with a weight of 5 gives 5.5.
        EXPECT_FLOAT_EQ(s.effectiveUnitWeight, (1 + p.seismicVertical) * s.unitWeight) << i;
        ASSERT_GE(s.cohesion, 0) << i;
        ASSERT_GE(s.phi, 0) << i;
        ASSERT_LT(s.phi, 90) << i;
        zeroCohesion += s.cohesion == 0;
        zeroFriction += s.phi == 0;
    }
    // Cohesion and friction are cut to exactly 0, which the unit weight may not reach. The counts
    // show that the cut really happened, as otherwise the range checks above could pass untested.
    EXPECT_GT(zeroCohesion, 0);
    EXPECT_GT(zeroFriction, 0);
}

// With one factor for all methods, an expectation holds for whichever series a method shows.
TrialFactors Same(float f) {
    TrialFactors t;
    t.ordinary = t.bishop = t.janbu = t.moment = t.force = t.finiteElement = f;
    return t;
}

TEST(TrialStatistics, WithoutSpreadTheProbabilityIsZeroHalfOrOne) {
    struct Case {
        float factor;
        float probability;
    };
    // Without spread the index (mean - 1)/SD has no value, so it is given as 0 and the mean alone
    // decides: above 1 gives 0, exactly 1 gives 0.5 and below 1 gives 1.
    for (const Case& c : {Case{1.3f, 0.0f}, Case{1.0f, 0.5f}, Case{0.8f, 1.0f}}) {
        for (int method : {1, 2, 4, 6, 8}) {
            const TrialStatistics st =
                ComputeTrialStatistics(method, std::vector<TrialFactors>(50, Same(c.factor)));
            for (TrialSeries series : SeriesShownFor(method)) {
                const MethodStatistics& m = st[static_cast<std::size_t>(series)];
                EXPECT_EQ(m.count, 50);
                EXPECT_FLOAT_EQ(m.mean, c.factor);
                // Compared exactly, since even a rounding residue of 1e-8 in the SD would turn a
                // mean of 1.3 into an index of 30 million.
                EXPECT_EQ(m.sd, 0);
                EXPECT_EQ(m.reliabilityIndex, 0);
                EXPECT_EQ(m.probabilityOfFailure, c.probability) << c.factor << " " << method;
            }
        }
    }
}

TEST(TrialStatistics, TrialsWithoutASolutionDoNotCountAndGleTakesItsMomentMean) {
    // 999 and 994 mark trials without a solution. Counted as factors they would lift the mean from
    // 1.3 to 498.9.
    std::vector<TrialFactors> trials = {Same(1.2f), Same(1.4f), Same(999), Same(994)};
    // The force factors now average (1.2 + 1.6)/2 = 1.4. The 1.3 expected for them below is
    // therefore the moment mean, not their own.
    trials[1].force = 1.6f;
    const TrialStatistics st = ComputeTrialStatistics(4, trials);
    const MethodStatistics& moment = st[static_cast<std::size_t>(TrialSeries::Moment)];
    EXPECT_EQ(moment.count, 2);
    EXPECT_FLOAT_EQ(moment.mean, 1.3f);
    EXPECT_NEAR(moment.sd, 0.1f, 1e-6f);  // the population form, divided by n
    EXPECT_NEAR(moment.reliabilityIndex, 3.0f, 1e-4f);
    EXPECT_FLOAT_EQ(st[static_cast<std::size_t>(TrialSeries::Force)].mean, 1.3f);
    EXPECT_EQ(st[static_cast<std::size_t>(TrialSeries::FiniteElement)].count, 0);  // not a series of GLE
}

TEST(TrialStatistics, TheTwentyPanelIntegralMatchesTheNormalDistribution) {
    // The midpoint rule is exact to 1e-5 over ±5 SD in 20 panels; over a part of the curve its error is
    // (b − a)·h²/24 times the density's curvature, some 2e-4 here.
    EXPECT_NEAR(IntegrateNormalDensity(-5, 5, 0, 1), 1.0, 1e-5);
    // The limits 0.5 and 1.0 lie 3.5 and 1 SD below the mean of 1.2, so the exact area is the
    // difference of two tails, about 0.158.
    const double exact = 0.5 * std::erfc(1 / std::sqrt(2.0)) - 0.5 * std::erfc(3.5 / std::sqrt(2.0));
    EXPECT_NEAR(IntegrateNormalDensity(0.5, 1.0, 1.2, 0.2), exact, 3e-4);
}

// An infinite slope with a slip plane 5 deep at 30°, γ = 20, φ = 20° and a normally distributed cohesion:
// F = c/(γ·z·sinβ·cosβ) + tanφ/tanβ, linear in c.
TEST(MonteCarloAnalysis, ALinearFactorHasTheExactMeanSpreadAndProbabilityOfFailure) {
    SlopeSolverProblem p = OneSoil();
    p.trialCount = 10000;
    p.soils[1].cohesion = 24;
    p.soils[1].cohesionDev = 6;
    p.soils[1].phi = 20;
    // Friction is held fixed, which leaves cohesion as the only varying term in F and makes F
    // normal too. Its cut at zero lies four SD below the mean and hardly matters.
    p.soils[1].phiDev = 0;
    // The numbers are 43.30 for the driving term and 0.630 for the friction term, which give a
    // mean F of 1.185 and an SD of 0.139.
    const double driving = 20 * 5 * std::sin(Radians(30)) * std::cos(Radians(30));
    const double frictional = std::tan(Radians(20)) / std::tan(Radians(30));
    TrialEvaluation evaluate = [&](SlopeSolverProblem& q, float, TrialFactors& f) {
        f = Same(static_cast<float>(q.soils[1].cohesion / driving + frictional));
        return 1;
    };
    MonteCarloResult result;
    MessageLog log;
    int shown = 0;
    ASSERT_EQ(RunMonteCarloAnalysis(p, 4711, evaluate, result, log, [&](int t) { shown = t; }),
              kMonteCarloDone);
    EXPECT_EQ(shown, 10000);
    EXPECT_EQ(result.seed, 4711u);
    ASSERT_EQ(result.trials.size(), 10000u);

    const double n = 10000, mean = 24 / driving + frictional, sd = 6 / driving;
    // F = 1 lies 1.33 SD below the mean, so about 9 percent of the trials should fail.
    const double z = (1 - mean) / sd;
    const double probability = 0.5 * std::erfc(-z / std::sqrt(2.0));
    const double seMean = sd / std::sqrt(n), seSd = sd / std::sqrt(2 * n);
    const double density = std::exp(-z * z / 2) / std::sqrt(2 * kPi);
    // The probability is computed from the sample's mean and SD, so the errors of both pass into
    // it. Its slope is density/sd for the mean and z times that for the SD, and the two are
    // combined as independent errors, to about 0.0023.
    const double seProbability = density / sd * std::sqrt(seMean * seMean + z * z * seSd * seSd);
    for (TrialSeries series : SeriesShownFor(2)) {
        const MethodStatistics& m = result.statistics[static_cast<std::size_t>(series)];
        EXPECT_NEAR(m.mean, mean, 3 * seMean);
        EXPECT_NEAR(m.sd, sd, 3 * seSd);
        EXPECT_NEAR(m.probabilityOfFailure, probability, 3 * seProbability);
        // The index is compared with the run's own mean and SD, so sampling error plays no part
        // and the tolerance covers rounding only.
        EXPECT_NEAR(m.reliabilityIndex, (m.mean - 1) / m.sd, 1e-4);
    }

    // The same seed repeats the run.
    SlopeSolverProblem again = OneSoil();
    again.trialCount = 10000;
    again.soils[1] = p.soils[1];
    // The copied soil may hold whatever sample the first run left in it, so the cohesion is set
    // back to its mean. The other values did not vary.
    again.soils[1].cohesion = 24;
    MonteCarloResult repeated;
    ASSERT_EQ(RunMonteCarloAnalysis(again, 4711, evaluate, repeated, log), kMonteCarloDone);
    for (std::size_t i = 0; i < result.trials.size(); ++i)
        ASSERT_EQ(repeated.trials[i].ordinary, result.trials[i].ordinary) << i;
    EXPECT_TRUE(log.shown.empty());
}

TEST(MonteCarloAnalysis, NoValidTrialIsToldAndAStopEndsTheRun) {
    SlopeSolverProblem p = OneSoil();
    p.trialCount = 5;
    MessageLog log;
    MonteCarloResult result;
    int evaluated = 0;
    // Five of the six factors are valid, yet the run must still report no valid trial, since the
    // one marked 999 belongs to the method being analysed.
    TrialEvaluation noSolution = [&](SlopeSolverProblem&, float, TrialFactors& f) {
        ++evaluated;
        f = Same(1.5f);
        f.moment = 999;  // Spencer never converges
        return 1;
    };
    EXPECT_EQ(RunMonteCarloAnalysis(p, 1, noSolution, result, log), kMonteCarloNoValidTrials);
    // All trials are tried before the run gives up.
    EXPECT_EQ(evaluated, 5);
    ASSERT_EQ(log.shown.size(), 1u);
    EXPECT_EQ(log.shown[0].stringId, 1893);

    // The flag is already false when the run starts, so it must stop before the first trial, and
    // the evaluation count stays at 5.
    std::atomic<bool> running{false};
    log.shown.clear();
    EXPECT_EQ(RunMonteCarloAnalysis(p, 1, noSolution, result, log, {}, &running), kMonteCarloStopped);
    EXPECT_EQ(evaluated, 5);
    // An evaluation that returns 0 ends the run like a stop, and the run adds no message of its
    // own.
    TrialEvaluation failing = [](SlopeSolverProblem&, float, TrialFactors&) { return 0; };
    EXPECT_EQ(RunMonteCarloAnalysis(p, 1, failing, result, log), kMonteCarloStopped);
    EXPECT_TRUE(log.shown.empty());
}

TEST(MonteCarloAnalysis, EveryStandardDeviationZeroRepeatsTheDataFileValues) {
    SlopeSolverProblem p = OneSoil();
    p.soils[1].cohesionDev = 0;
    p.soils[1].phiDev = 0;
    p.trialCount = 3;
    // The third value is the load's magnitude, which the evaluation below reads back as 50.
    p.loads = {{0, 0, 50, 0, 0}};
    MessageLog log;
    MonteCarloResult result;
    TrialEvaluation evaluate = [&](SlopeSolverProblem& q, float head, TrialFactors& f) {
        // These checks run inside every trial, so a sample that strays from the data file is
        // caught where it is used.
        EXPECT_EQ(head, 0);
        EXPECT_EQ(q.soils[1].cohesion, 10);
        EXPECT_EQ(q.soils[1].phi, 30);
        EXPECT_EQ(q.loads[0].magnitude, 50);
        f = Same(1.25f);
        return 1;
    };
    ASSERT_EQ(RunMonteCarloAnalysis(p, 8, evaluate, result, log), kMonteCarloDone);
    const MethodStatistics& bishop = result.statistics[static_cast<std::size_t>(TrialSeries::Bishop)];
    EXPECT_FLOAT_EQ(bishop.mean, 1.25f);
    EXPECT_EQ(bishop.sd, 0);
    EXPECT_EQ(bishop.probabilityOfFailure, 0);
}

}  // namespace
}  // namespace vh::slope
