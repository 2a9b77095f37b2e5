#pragma once
// The fields of a slope problem's project label, as both slope programs show them: description, comments,
// data-file name, last-saved date and time, the analysis method, the direction of slip, the slip-surface,
// pore-pressure and tension-crack options and the seismic coefficients in use. Each program names them by
// its own string ids; the CONTOUR program names the method it shows.
#include <string>

#include "framework/labels/project_label.h"
#include "slope/files/slope_problem.h"

namespace vh::slope {

constexpr int kSlopeProjectFieldCount = 11;

struct SlopeProjectFieldIds {
    unsigned firstCaption;  // field n is captioned firstCaption + n - 1
    int untitled;           // the file name of a problem without a data file
    int methodNames;        // the name of the method is this + the method's offset from Bishop
    int leftToRight;        // then right to left
    int slipOptionNames;    // grid and radius, fully specified, block specified
    int poreOptionNames;    // none, Ru coefficients, ... by the option's offset
    int crackOptionNames;   // none, angle, line
    int noSeismic;          // then horizontal, vertical, both
};

extern const SlopeProjectFieldIds kDefineProjectFieldIds;
extern const SlopeProjectFieldIds kContourProjectFieldIds;

// Field n (1 to 11) of the problem, the data file's path given apart; false outside. The method's name is
// `methodName` when it is not empty.
bool SlopeProjectField(const SlopeProblem& problem, const std::string& dataFilePath, int n,
                       vh::framework::ProjectLabelField& out, const SlopeProjectFieldIds& ids,
                       const std::string& methodName = {});

// The solver takes the slip to run right to left only for direction 1.
constexpr bool SlipRunsRightToLeft(const SlopeProblemSettings& settings) {
    return settings.direction == 1;
}

// The seismic coefficients the analysis applies: 0 none, 1 horizontal, 2 vertical, 3 both. A coefficient of
// either sign counts.
int SeismicCoefficientsInUse(const SlopeProblemSettings& settings);

}  // namespace vh::slope
