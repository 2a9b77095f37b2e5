#pragma once
// The transport solver's per-step result files, line by line: concentration (.c), Peclet and Courant
// numbers (.n), dispersion (.k), masses (.b), mass flux through the flux sections (.q), particle paths
// (.p) and particle properties (.a), and the initial-state files (.cin, .pin; .nin, .kin, .bin and .qin are
// copies). Every file starts with the project's four title lines and the step line; then one table's
// column titles over a rule of '=' characters and its rows. Each row's writer stands beside its parser.
// A parser returns the number of values it read from the front of the row (the values the row does not
// give keep theirs), or kRefusedTransportRow when a value it read is not finite, a number is outside
// what it may name, or a row of numbers holds anything but its fields, each whole (a byte inside a number
// would end it there), so that no reader stores such a value or indexes with such a number.
#include <string>
#include <string_view>

#include "framework/core/result_line_sink.h"
#include "platform/base/fixed_row.h"

namespace vh::transport {

using ResultLineSink = vh::framework::ResultLineSink;

enum class TransportResultKind {
    Concentration,
    PecletCourant,
    Dispersion,
    Mass,
    MassFlux,
    Particle,
    ParticleProperty
};

// The letter of the kind's extension: c, n, k, b, q, p, a.
char TransportResultLetter(TransportResultKind kind);

// The file of step `step` beside the data file: the data file's extension replaced by the letter and the
// step, two digits at least ("site.mrn", 'c', 7 gives "site.c07"; step 123 "site.c123").
std::string TransportStepFileName(std::string_view dataPath, char letter, int step);
// The initial-state file of the letter: "site.cin", "site.pin", ...
std::string TransportInitialFileName(std::string_view dataPath, char letter);

struct TransportResultHeader {
    std::string_view title;
    std::string_view comments;
    std::string_view savedDate;
    std::string_view savedTime;
    int step = 0;
    double elapsedTime = 0;
    // The particle files' step line names the problem's particles, exited ones included.
    int particleCount = 0;
    // The mass file states the system's masses over its table.
    double fluidMass = 0;
    double solidMass = 0;
};

// Every line before the rows: the title lines, the step line, a blank line, the heading lines of the kind
// (the mass file's system masses), the column titles and the rule. The mass-flux file's head ends with the
// blank line before its section summaries (TransportFluxSummaryLine); its element rows follow
// WriteTransportFluxElementTitles.
bool WriteTransportResultHead(ResultLineSink& out, const TransportResultHeader& header,
                              TransportResultKind kind);

constexpr int kRefusedTransportRow = -1;

// The step line read back: the step number, the elapsed time and, in the particle files, the particle
// count; the number of values read from the front, or kRefusedTransportRow for a time that is not finite
// or a step or count out of range.
struct TransportStepLine {
    int step = 0;
    double elapsedTime = 0;
    int particleCount = 0;
};
int ParseTransportStepLine(const char* line, TransportStepLine& values);

// One of the mass file's three system-mass lines: the number after its '='. False when the line has no
// '=' or no finite number after it.
bool ParseTransportSystemMassLine(const char* line, double& mass);

// .c: "%5d %+14.6E %+14.6E %+14.6E %+14.6E %+14.6E": node, concentration, mass flux, summed mass, total
// head, water flux. A row read as an initial state needs the node and the concentration only.
struct TransportConcentrationRow {
    int node = 0;
    double concentration = 0;
    double massFlux = 0;
    double sumMass = 0;
    double totalHead = 0;
    double waterFlux = 0;
};
constexpr int kTransportConcentrationValues = 6;
std::string_view FormatTransportConcentrationRow(vh::FixedRow& row, const TransportConcentrationRow& values);
int ParseTransportConcentrationRow(const char* line, TransportConcentrationRow& row);

// .n: "%5d%5d%+15.6E%+15.6E%+15.6E%+15.6E": element, point, Peclet number x and y, Courant number x and y.
struct TransportPecletCourantRow {
    int element = 0;
    int point = 0;
    double pecletX = 0;
    double pecletY = 0;
    double courantX = 0;
    double courantY = 0;
};
constexpr int kTransportPecletCourantValues = 6;
std::string_view FormatTransportPecletCourantRow(vh::FixedRow& row, const TransportPecletCourantRow& values);
int ParseTransportPecletCourantRow(const char* line, TransportPecletCourantRow& row);

// .k: "%5d%4d%+16.6E%+15.6E%+15.6E%+15.6E%+15.6E%+15.6E": element, point, water velocity x and y,
// volumetric water content, Dxx, Dyy, Dxy.
struct TransportDispersionRow {
    int element = 0;
    int point = 0;
    double velocityX = 0;
    double velocityY = 0;
    double waterContent = 0;
    double dxx = 0;
    double dyy = 0;
    double dxy = 0;
};
constexpr int kTransportDispersionValues = 8;
std::string_view FormatTransportDispersionRow(vh::FixedRow& row, const TransportDispersionRow& values);
int ParseTransportDispersionRow(const char* line, TransportDispersionRow& row);

// .b: the dispersion row's format: element, point, concentration, total, fluid and solid mass, slope of
// the adsorption function, adsorption. The writer states the total as fluid plus solid mass, whatever
// `total` holds.
struct TransportMassRow {
    int element = 0;
    int point = 0;
    double concentration = 0;
    double total = 0;
    double fluid = 0;
    double solid = 0;
    double adsorptionSlope = 0;
    double adsorption = 0;
};
constexpr int kTransportMassValues = 8;
std::string_view FormatTransportMassRow(vh::FixedRow& row, const TransportMassRow& values);
int ParseTransportMassRow(const char* line, TransportMassRow& row);

// .q: what a section or one crossed element passes, by its four parts; the total is their sum.
struct TransportFluxSums {
    double advection = 0;
    double dispersion = 0;
    double stored = 0;
    double decayed = 0;
};
// A section's summary, "Section %5d :  %12.4E %13.4E %13.4E %13.4E %13.4E": section, total and the parts.
// It states the mass passing the section whichever way it was drawn: when advection and dispersion add up
// to less than 0 every part is written negated. The blank line after it is the caller's.
std::string TransportFluxSummaryLine(int section, const TransportFluxSums& sums);
// The summary read back: section, total and the four parts (six values when it is whole).
struct TransportFluxSummaryRow {
    int section = 0;
    double total = 0;
    TransportFluxSums sums;
};
constexpr int kTransportFluxSummaryValues = 6;
int ParseTransportFluxSummaryLine(const char* line, TransportFluxSummaryRow& row);

// The element table's column titles and rule, after the last summary's blank line.
bool WriteTransportFluxElementTitles(ResultLineSink& out);

// "%4d %8d %15.4E %13.4E %13.4E %13.4E %13.4E ": section, element, total and the parts, as summed (no
// sign rule).
struct TransportFluxElementRow {
    int section = 0;
    int element = 0;
    double total = 0;
    TransportFluxSums sums;
};
constexpr int kTransportFluxElementValues = 7;
std::string_view FormatTransportFluxElementRow(vh::FixedRow& row, int section, int element,
                                               const TransportFluxSums& sums);
int ParseTransportFluxElementRow(const char* line, TransportFluxElementRow& row);

// .p: "%5d %7d %5d %+14.4E %+13.4E %5d %+14.4E %+13.4E %+13.4E": particle, point of the path, the path's
// point count, x, y, the element holding the point (0 once the particle has left the flow system), travel
// time, distance travelled and average speed. The writer states the speed as distance over time, 0 at
// time 0, whatever `averageSpeed` holds.
struct TransportParticleRow {
    int particle = 0;
    int point = 0;
    int pointCount = 0;
    double x = 0;
    double y = 0;
    int element = 0;
    double elapsedTime = 0;
    double distance = 0;
    double averageSpeed = 0;
};
constexpr int kTransportParticleValues = 9;
std::string_view FormatTransportParticleRow(vh::FixedRow& row, const TransportParticleRow& values);
int ParseTransportParticleRow(const char* line, TransportParticleRow& row);

// .a: "%5d%5d%+14.4E%+13.4E%+13.4E%+13.4E": element, point, velocity x and y, volumetric water content,
// pore-water pressure.
struct TransportParticlePropertyRow {
    int element = 0;
    int point = 0;
    double velocityX = 0;
    double velocityY = 0;
    double waterContent = 0;
    double pressure = 0;
};
constexpr int kTransportParticlePropertyValues = 6;
std::string_view FormatTransportParticlePropertyRow(vh::FixedRow& row,
                                                    const TransportParticlePropertyRow& values);
int ParseTransportParticlePropertyRow(const char* line, TransportParticlePropertyRow& row);

}  // namespace vh::transport
