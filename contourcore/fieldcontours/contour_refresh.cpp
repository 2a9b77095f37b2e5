/*
 * Rebuilds the contours from the loaded step. Node values come first, their range goes into the
 * shared g_contours.settings, levels may then be chosen from it, and generation comes last; the
 * order matters because the level choice and GenerateContours both read the stored range. The
 * values come from the active field product or, in GenerateStepContours, from a function passed in
 * with the problem.
 */
#include "contourcore/fieldcontours/contour_refresh.h"

#include "contourcore/contours/level_choice.h"
#include "contourcore/fieldcontours/element_contours.h"
#include "contourcore/fieldproduct/field_product.h"
#include "contourcore/problem/result_problem.h"
#include "contourcore/problem/result_settings.h"

namespace vh::contourcore {

namespace {

bool ComputeNodeValues() {
    // The range lands in locals first, so a failed computation leaves the stored range as it was.
    float min = 0;
    float max = 0;
    if (!ActiveFieldProductTraits().ComputeContourNodeValues(min, max)) return false;
    g_contours.settings.dataMinimum = min;
    g_contours.settings.dataMaximum = max;
    return true;
}

int Generate() {
    const ContourMesh mesh{g_resultProblem.nodes, g_resultProblem.elements, g_resultProblem.materials,
                           IsResultViewShown(kResultViewInfiniteContours)};
    return GenerateContours(mesh, IsResultViewShown(kResultViewContourLines),
                            IsResultViewShown(kResultViewContourShading));
}

}  // namespace

int GenerateStepContours(ResultProblem& problem, StepNodeValues nodeValues) {
    ContourSettings& settings = g_contours.settings;
    const bool infiniteElements = IsResultViewShown(kResultViewInfiniteContours);
    float min = 0, max = 0;
    if (!nodeValues(problem, settings.quantity, infiniteElements, min, max)) {
        // GenerateContours, which otherwise empties both lists, is not reached on this path, so
        // they are cleared here; the time lines are left alone.
        g_contours.lines.clear();
        g_contours.bands.clear();
        return 1;
    }
    settings.dataMinimum = min;
    settings.dataMaximum = max;
    const ContourMesh mesh{problem.nodes, problem.elements, problem.materials, infiniteElements};
    return GenerateContours(mesh, IsResultViewShown(kResultViewContourLines),
                            IsResultViewShown(kResultViewContourShading));
}

int GenerateContoursOfCurrentQuantity() {
    if (!ComputeNodeValues()) return 0;
    return Generate();
}

int ComputeNodeValuesOfQuantity(int quantity, float& min, float& max) {
    ContourSettings& s = g_contours.settings;
    // The product's call has no quantity argument, so the other quantity stands in the shared
    // settings while it runs. The range goes to the caller, and this method does not store it in
    // the settings.
    const std::int32_t kept = s.quantity;
    s.quantity = quantity;
    const int result = ActiveFieldProductTraits().ComputeContourNodeValues(min, max);
    s.quantity = kept;
    return result;
}

int RegenerateContoursWithDefaultLevels() {
    if (g_contours.settings.levelCount <= 0) return 1;
    if (!ComputeNodeValues()) return 0;
    ChooseLevelsForDataRange();
    return Generate();
}

void ChooseLevelsForDataRange() {
    ChooseLevelsForDataRange(g_contours.settings);
}

void ChooseLevelsForDataRange(ContourSettings& s) {
    ContourLevels levels;
    // The shade count goes in with the data range and is read back below, since the choice may
    // change it.
    levels.shadesPerInterval = s.shadesPerInterval;
    ChooseContourLevels(s.dataMinimum, s.dataMaximum, &levels);
    s.firstLevel = levels.first;
    s.increment = levels.increment;
    s.levelCount = levels.levelCount;
    s.shadesPerInterval = levels.shadesPerInterval;
}

}  // namespace vh::contourcore
