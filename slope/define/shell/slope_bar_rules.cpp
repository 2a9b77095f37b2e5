/*
 * Keeps the fixed button order of two bars and works out from a problem's settings which of those
 * buttons to hide. Nothing is remembered between calls: each query builds a new set, so a caller
 * must ask again after the settings, mesh or axis point change. Both bars use the same two
 * pressure tests, which keeps their mesh and pressure buttons in step.
 */
#include "slope/define/shell/slope_bar_rules.h"

#include "slope/files/slope_problem.h"

namespace vh::slope {

namespace {

constexpr int kModeBar[] = {280, 0,   148,   149,   0,     171, 40025, 172,   0,     173,   174,
                            175, 176, 40026, 40027, 40028, 0,   177,   40003, 40029, 40030, 40031,
                            0,   183, 182,   184,   185,   181, 186,   40032, 210};
constexpr int kViewBar[] = {269, 270, 272, 275, 271, 0,   274, 273, 278, 285,
                            281, 284, 282, 283, 0,   276, 277, 286, 0,   141};

bool MeshPressures(const SlopeProblem& p) {
    return p.settings.poreOption == PorePressureOption::SeepageHeads ||
           p.settings.poreOption == PorePressureOption::StressPressures;
}

// The options under which no pressures are drawn: none, Ru coefficients, or pressures from a mesh.
bool NoDrawnPressures(const SlopeProblem& p) {
    return p.settings.poreOption == PorePressureOption::None ||
           p.settings.poreOption == PorePressureOption::RuCoefficients || MeshPressures(p);
}

}  // namespace

// The span views a constant array that lives as long as the program, so callers may keep it.
std::span<const int> SlopeModeBarButtons() {
    return kModeBar;
}

std::span<const int> SlopeViewBarButtons() {
    return kViewBar;
}

std::set<int> HiddenModeBarButtons(const SlopeProblem& p) {
    std::set<int> hidden;
    // Rules only add ids, so their order does not matter and no later rule can bring a hidden
    // button back.
    const auto hideIf = [&](bool hide, std::initializer_list<int> ids) {
        if (hide) hidden.insert(ids);
    };
    const SlipSurfaceOption slip = p.settings.slipOption;
    const bool axis = p.axisPoint != 0;
    const bool stressMethod = p.settings.method == AnalysisMethod::FiniteElementStress;
    hideIf(p.points.Count() == 0, {148});
    hideIf(p.lines.Count() == 0, {149});
    hideIf(slip != SlipSurfaceOption::GridAndRadius, {173, 174});
    // Both conditions must hold: a fully specified slip surface with axisPoint 0 still hides 176.
    hideIf(!(slip == SlipSurfaceOption::FullySpecified && axis), {176});
    hideIf(NoDrawnPressures(p), {177});
    hideIf(stressMethod, {40003, 40030, 40029});
    // The option alone is not enough: with SeepageHeads chosen but meshPresent false, 40025 is
    // hidden.
    hideIf(!(MeshPressures(p) && p.meshPresent), {40025});
    hideIf(!(slip == SlipSurfaceOption::BlockSpecified && axis), {40026, 40027});
    hideIf(p.tensionCrack.option != TensionCrackOption::Line, {40031});
    return hidden;
}

std::set<int> HiddenViewBarButtons(const SlopeProblem& p) {
    std::set<int> hidden;
    if (p.tensionCrack.option != TensionCrackOption::Line) hidden.insert({282, 283});
    if (!(MeshPressures(p) && p.meshPresent)) hidden.insert(275);
    // Independent of the mesh rule above: SeepageHeads with a mesh present keeps 275 and hides
    // 273, while RuCoefficients hides both.
    if (NoDrawnPressures(p)) hidden.insert(273);
    return hidden;
}

}  // namespace vh::slope
