/*
 * Writes the transport solver's result files and reads them back, one line at a time. On the way
 * out, WriteTransportResultHead sends the lines above the table to a sink, and the row formatters
 * then fill a FixedRow the caller passes in and hand back a view of it. On the way in, each parser
 * scans into local variables, checks what was read and copies it to the caller's struct only once
 * everything has passed, so a refused line leaves that struct as it was. The integration-point
 * tables share one template parser, while the others spell out their own fields. Column order ties
 * the two directions together: a formatter and its parser have to change in step.
 */
#include "transport/files/transport_result_layouts.h"

#include <cmath>
#include <cstring>
#include <initializer_list>
#include <utility>

#include "framework/core/data_file_name.h"
#include "framework/core/mesh_file_rows.h"
#include "framework/core/result_table_titles.h"
#include "platform/base/format.h"
#include "platform/base/number_parse.h"

namespace vh::transport {

namespace {

using vh::framework::ResultTableTitles;

constexpr ResultTableTitles kConcentrationTitles = {
    "Node#  Concentration  Mass_Flux(Qm)    Sum_Mass      Total_Head    Flux(Q_water)", 80};
constexpr ResultTableTitles kPecletCourantTitles = {
    "Elem#  Pnt#   Peclet# X      Peclet# Y     Courant# X     Courant# Y", 70};
constexpr ResultTableTitles kDispersionTitles = {
    "Elem# Pnt#   Velocity _X    Velocity_Y      Vol. W/C         Dxx            Dyy            Dxy    ",
    100};
constexpr ResultTableTitles kMassTitles = {
    "Elem# Pnt#  Concentration   Mass_Total     Mass_Fluid     Mass_Solid     Slope_of_S     Adsorption",
    100};
constexpr ResultTableTitles kFluxSummaryTitles = {
    "Flux Summary Data:   Total       Advection    Dispersion      Stored        Decayed", 85};
constexpr ResultTableTitles kFluxElementTitles = {
    "Section  Element     Total       Advection    Dispersion      Stored        Decayed", 85};
constexpr ResultTableTitles kParticleTitles = {
    "Particle  Point/Total  Coord_X       Coord_Y     Element  Elapsed_Time  Distance      Ave_Speed", 97};
constexpr ResultTableTitles kParticlePropertyTitles = {
    "Elem#  Pnt#  Velocity X   Velocity Y   Vol. W/C     Pressure  ", 63};

// The numbers a row may name: nodes, elements, particles, flux sections and path points count from 1 up
// to what a data file may hold; an element's integration points up to the highest order.
constexpr long long kMaxNumber = vh::framework::kMaxMeshFileRecords;
// Bounds the point column in ParseElementPointRow, so a row naming point 10 is refused.
constexpr long long kMaxElementPoints = 9;

// Holds a scanned whole number in a type wider than int, so that it can be compared with its
// limits before it is narrowed. The default value 0 lies below the default low of 1, which is why
// a field that was not read must be left out of the range test.
struct NumberField {
    long long value = 0;
    long long low = 1;
    long long high = kMaxNumber;
};

// Whether each of the `got` values read from the front of a row, at the positions given, lies in its
// range (the numbers) or is finite (the reals).
bool FitsRanges(int got, std::initializer_list<std::pair<int, const NumberField*>> numbers,
                std::initializer_list<std::pair<int, const double*>> reals) {
    // A position counts conversions from 0, so `position < got` picks the fields the scan filled.
    // With got = 1 the field at position 0 is tested and one at position 1 is skipped; testing it
    // too would refuse a short row for its untouched 0.
    for (const auto& [position, field] : numbers) {
        if (position < got && (field->value < field->low || field->value > field->high)) return false;
    }
    for (const auto& [position, value] : reals) {
        // Catches infinities and NaN, which a range comparison written like the one above would
        // let through in the case of NaN.
        if (position < got && !std::isfinite(*value)) return false;
    }
    return true;
}

// Turns a negative scan result into "nothing read". kRefusedTransportRow is itself -1, so without
// this step a line that merely gave no values could pass for a refused one.
int Counted(int got) {
    return got < 0 ? 0 : got;
}

// The count read, or the refusal when the row holds more than those fields or a field the scan stopped
// inside ("1.0x5" read as 1.0): what follows would be taken for the next value, or lost.
int WholeRow(const char* line, const char* format, int got) {
    // A row from which nothing was read skips the whole-field check and stays 0, so callers can
    // tell a line without numbers from a malformed row.
    return got > 0 && !vh::ScannedFieldsWhole(line, format, got) ? kRefusedTransportRow : got;
}

// For the mass-flux kind this gives the section summary's titles; the element table further down
// that file gets its own from WriteTransportFluxElementTitles. Concentration leaves the switch and
// takes the final return, which also gives the function a result for a value outside the
// enumerators.
const ResultTableTitles& TitlesOf(TransportResultKind kind) {
    switch (kind) {
        case TransportResultKind::PecletCourant:
            return kPecletCourantTitles;
        case TransportResultKind::Dispersion:
            return kDispersionTitles;
        case TransportResultKind::Mass:
            return kMassTitles;
        case TransportResultKind::MassFlux:
            return kFluxSummaryTitles;
        case TransportResultKind::Particle:
            return kParticleTitles;
        case TransportResultKind::ParticleProperty:
            return kParticlePropertyTitles;
        case TransportResultKind::Concentration:
            break;
    }
    return kConcentrationTitles;
}

}  // namespace

// The letters are part of the file names, so changing one here means files already written under
// the old letter are no longer found by name.
char TransportResultLetter(TransportResultKind kind) {
    switch (kind) {
        case TransportResultKind::PecletCourant:
            return 'n';
        case TransportResultKind::Dispersion:
            return 'k';
        case TransportResultKind::Mass:
            return 'b';
        case TransportResultKind::MassFlux:
            return 'q';
        case TransportResultKind::Particle:
            return 'p';
        case TransportResultKind::ParticleProperty:
            return 'a';
        case TransportResultKind::Concentration:
            break;
    }
    return 'c';
}

std::string TransportStepFileName(std::string_view dataPath, char letter, int step) {
    return vh::framework::PathWithoutExtension(dataPath) + vh::Format(".%c%02d", letter, step);
}

std::string TransportInitialFileName(std::string_view dataPath, char letter) {
    return vh::framework::PathWithoutExtension(dataPath) + vh::Format(".%cin", letter);
}

bool WriteTransportResultHead(ResultLineSink& out, const TransportResultHeader& header,
                              TransportResultKind kind) {
    // The first line the sink refuses ends the head with false. Lines sent before it are not taken
    // back, so a false result can leave a partial head in the sink.
    for (std::string_view line : {header.title, header.comments, header.savedDate, header.savedTime}) {
        if (!out.Line(line)) return false;
    }
    std::string stepLine;
    // The number order here is what ParseTransportStepLine expects: step, time, then a count for
    // the two particle kinds. In the other kinds an '=' follows the time, so the scan stops there
    // with two values and the reader's particle count is kept.
    switch (kind) {
        case TransportResultKind::MassFlux:
            stepLine =
                vh::Format("%d   %+12.4E = Step Number, Elapsed time", header.step, header.elapsedTime);
            break;
        case TransportResultKind::Particle:
        case TransportResultKind::ParticleProperty:
            stepLine = vh::Format("%d   %+12.4E %d = Step #, Elapsed time, # of Particles", header.step,
                                  header.elapsedTime, header.particleCount);
            break;
        default:
            stepLine =
                vh::Format("%d   %+12.4E  = Step Number, Elapsed time", header.step, header.elapsedTime);
            break;
    }
    // The mass and mass-flux files have two blanks on their blank line, the others three.
    const bool twoBlanks = kind == TransportResultKind::Mass || kind == TransportResultKind::MassFlux;
    if (!out.Line(stepLine) || !out.Line(twoBlanks ? "  " : "   ")) return false;
    if (kind == TransportResultKind::Mass) {
        // The total is derived here from the two phases, so the header struct has no separate
        // total that could disagree with them.
        const double total = header.fluidMass + header.solidMass;
        // The number has to follow the first '=' on each of these three lines, because
        // ParseTransportSystemMassLine looks for that character and ignores the words before it.
        // The || chain stops at the first line that fails.
        if (!out.Line(vh::Format("System Mass Data :  Total mass in flow system = %12.4E ", total)) ||
            !out.Line(
                vh::Format("                          Mass in fluid phase = %12.4E ", header.fluidMass)) ||
            !out.Line(
                vh::Format("                          Mass in solid phase = %12.4E ", header.solidMass)) ||
            !out.Line("   ")) {
            return false;
        }
    }
    if (!vh::framework::WriteResultTableTitles(out, TitlesOf(kind))) return false;
    // Other kinds are finished once the titles are out; for mass flux the result also depends on
    // the extra blank line being accepted.
    return kind != TransportResultKind::MassFlux || out.Line("  ");
}

// The numbers are followed by explanatory words on this line, so it does not go through WholeRow,
// which would refuse the row for that text.
int ParseTransportStepLine(const char* line, TransportStepLine& values) {
    NumberField step, count;
    // Step 0 and a count of no particles are valid here, unlike the row numbers that start at 1.
    step.low = count.low = 0;
    TransportStepLine read = values;
    const int got =
        Counted(vh::ScanNumbers(line, "%lld %lf %lld", &step.value, &read.elapsedTime, &count.value));
    if (!FitsRanges(got, {{0, &step}, {2, &count}}, {{1, &read.elapsedTime}})) return kRefusedTransportRow;
    // The casts come after the range test, and each depends on its field having been read;
    // otherwise the placeholder 0 would overwrite the caller's step or count.
    if (got > 0) read.step = static_cast<int>(step.value);
    if (got > 2) read.particleCount = static_cast<int>(count.value);
    values = read;
    return got;
}

// Expects a null-terminated line, as strchr requires. For "Mass in fluid phase =   1.2500E+01" it
// gives 12.5; on a false result `mass` keeps its earlier value.
bool ParseTransportSystemMassLine(const char* line, double& mass) {
    const char* equals = std::strchr(line, '=');
    double read = 0;
    if (equals == nullptr || vh::ScanNumbers(equals + 1, "%lf", &read) != 1 || !std::isfinite(read))
        return false;
    mass = read;
    return true;
}

// The returned string_view owns no characters, and every call clears the row it came from, so the
// text has to be used or copied before the same row is formatted again.
std::string_view FormatTransportConcentrationRow(vh::FixedRow& row, const TransportConcentrationRow& values) {
    row.Clear().Integer(values.node, 5);
    for (double value :
         {values.concentration, values.massFlux, values.sumMass, values.totalHead, values.waterFlux}) {
        // A signed value with six decimals and a three-digit exponent, such as +1.234567E+100,
        // takes all 14 columns. The separate blank is what keeps it apart from its neighbour when
        // the row is scanned back.
        row.Text(" ").Exponent(value, 14, 6, true);
    }
    return row.View();
}

int ParseTransportConcentrationRow(const char* line, TransportConcentrationRow& row) {
    NumberField node;
    TransportConcentrationRow read = row;
    // One format serves both the scan and the whole-field check; if the two differed, the check
    // would judge other fields than those that were read.
    constexpr const char* kFormat = "%lld %lf %lf %lf %lf %lf";
    const int got =
        WholeRow(line, kFormat,
                 Counted(vh::ScanNumbers(line, kFormat, &node.value, &read.concentration, &read.massFlux,
                                         &read.sumMass, &read.totalHead, &read.waterFlux)));
    // This has to come before FitsRanges: with got = -1 no position is below got, so the range
    // test would pass and the refused row would be stored.
    if (got < 0) return kRefusedTransportRow;
    // The positions follow the conversions in kFormat, so adding or moving a column means
    // renumbering them. A row "12 3.5" gives got = 2: node 12 and concentration 3.5 are checked
    // and taken, and the other four values stay as the caller had them.
    if (!FitsRanges(got, {{0, &node}},
                    {{1, &read.concentration},
                     {2, &read.massFlux},
                     {3, &read.sumMass},
                     {4, &read.totalHead},
                     {5, &read.waterFlux}})) {
        return kRefusedTransportRow;
    }
    if (got > 0) read.node = static_cast<int>(node.value);
    row = read;
    return got;
}

std::string_view FormatTransportPecletCourantRow(vh::FixedRow& row, const TransportPecletCourantRow& values) {
    row.Clear().Integer(values.element, 5).Integer(values.point, 5);
    // No separating blank is written here. Width 15 leaves at least one column free even for a
    // 14-character value with a three-digit exponent, so the columns still scan apart; a narrower
    // width would need the blank.
    row.Exponent(values.pecletX, 15, 6, true).Exponent(values.pecletY, 15, 6, true);
    return row.Exponent(values.courantX, 15, 6, true).Exponent(values.courantY, 15, 6, true).View();
}

namespace {

// Element and point, then N reals: the rows of the integration-point files.
template <int N>
int ParseElementPointRow(const char* line, int& element, int& point, double* const (&reals)[N]) {
    // The code below knows two formats, and treats an N other than 4 as 6, so another size would
    // read the wrong number of columns or run past `v`.
    static_assert(N == 4 || N == 6);
    NumberField e, p;
    p.high = kMaxElementPoints;
    double v[N] = {};
    // Starts from the caller's present values, so the unconditional copy back at the end leaves
    // the ones a short row does not give unchanged.
    for (int i = 0; i < N; ++i) v[i] = *reals[i];
    constexpr const char* kFormat4 = "%lld %lld %lf %lf %lf %lf";
    constexpr const char* kFormat6 = "%lld %lld %lf %lf %lf %lf %lf %lf";
    const int got = WholeRow(
        line, N == 4 ? kFormat4 : kFormat6,
        Counted(N == 4 ? vh::ScanNumbers(line, kFormat4, &e.value, &p.value, &v[0], &v[1], &v[2], &v[3])
                       : vh::ScanNumbers(line, kFormat6, &e.value, &p.value, &v[0], &v[1], &v[2], &v[3],
                                         &v[4], &v[5])));
    if (got < 0) return kRefusedTransportRow;
    // The list of reals is empty because their number depends on N; the loop below does their
    // finite test instead.
    if (!FitsRanges(got, {{0, &e}, {1, &p}}, {})) return kRefusedTransportRow;
    for (int i = 0; i < N; ++i) {
        // The reals sit behind element and point, hence the offset of 2. With got = 5, v[0] to
        // v[2] are tested and the rest were not read.
        if (2 + i < got && !std::isfinite(v[i])) return kRefusedTransportRow;
    }
    if (got > 0) element = static_cast<int>(e.value);
    if (got > 1) point = static_cast<int>(p.value);
    for (int i = 0; i < N; ++i) *reals[i] = v[i];
    return got;
}

}  // namespace

int ParseTransportPecletCourantRow(const char* line, TransportPecletCourantRow& row) {
    // The pointers must be listed in column order. Two swapped entries would still compile and
    // parse, but put the values in the wrong fields.
    return ParseElementPointRow<4>(line, row.element, row.point,
                                   {&row.pecletX, &row.pecletY, &row.courantX, &row.courantY});
}

std::string_view FormatTransportDispersionRow(vh::FixedRow& row, const TransportDispersionRow& values) {
    row.Clear().Integer(values.element, 5).Integer(values.point, 4).Exponent(values.velocityX, 16, 6, true);
    for (double value : {values.velocityY, values.waterContent, values.dxx, values.dyy, values.dxy}) {
        row.Exponent(value, 15, 6, true);
    }
    return row.View();
}

int ParseTransportDispersionRow(const char* line, TransportDispersionRow& row) {
    return ParseElementPointRow<6>(
        line, row.element, row.point,
        {&row.velocityX, &row.velocityY, &row.waterContent, &row.dxx, &row.dyy, &row.dxy});
}

std::string_view FormatTransportMassRow(vh::FixedRow& row, const TransportMassRow& values) {
    row.Clear()
        .Integer(values.element, 5)
        .Integer(values.point, 4)
        .Exponent(values.concentration, 16, 6, true);
    // The total is added before rounding, so after reading back it may differ from the sum of its
    // parts in the last digit: fluid and solid of 1.0000004 are written as 1.000000 each, their
    // total as 2.000001.
    for (double value : {values.fluid + values.solid, values.fluid, values.solid, values.adsorptionSlope,
                         values.adsorption}) {
        row.Exponent(value, 15, 6, true);
    }
    return row.View();
}

int ParseTransportMassRow(const char* line, TransportMassRow& row) {
    return ParseElementPointRow<6>(
        line, row.element, row.point,
        {&row.concentration, &row.total, &row.fluid, &row.solid, &row.adsorptionSlope, &row.adsorption});
}

std::string TransportFluxSummaryLine(int section, const TransportFluxSums& sums) {
    TransportFluxSums stated = sums;
    // The sign is decided by advection plus dispersion alone. Parts of -3, 1, 0.5 and 0.25 add up
    // to -2 in the first two, so they are written as 3, -1, -0.5 and -0.25 with a total of 1.25.
    // With 1, 0, -2 and 0 nothing is negated and the total is -1, so a written total can still be
    // negative.
    if (sums.advection + sums.dispersion < 0) {
        stated = {-sums.advection, -sums.dispersion, -sums.stored, -sums.decayed};
    }
    const double total = stated.advection + stated.dispersion + stated.stored + stated.decayed;
    return vh::Format("Section %5d :  %12.4E %13.4E %13.4E %13.4E %13.4E", section, total, stated.advection,
                      stated.dispersion, stated.stored, stated.decayed);
}

int ParseTransportFluxSummaryLine(const char* line, TransportFluxSummaryRow& row) {
    NumberField section;
    TransportFluxSummaryRow read = row;
    // Refers to the sums inside the local copy, not the caller's row, so the scan can write
    // through it before the values have been checked.
    TransportFluxSums& s = read.sums;
    // The word and the colon are part of the scan format, so a line that does not begin with
    // "Section" yields 0 values. A change to the wording in TransportFluxSummaryLine has to be
    // made here too.
    const int got = Counted(vh::ScanNumbers(line, "Section %lld : %lf %lf %lf %lf %lf", &section.value,
                                            &read.total, &s.advection, &s.dispersion, &s.stored, &s.decayed));
    if (!FitsRanges(
            got, {{0, &section}},
            {{1, &read.total}, {2, &s.advection}, {3, &s.dispersion}, {4, &s.stored}, {5, &s.decayed}})) {
        return kRefusedTransportRow;
    }
    if (got > 0) read.section = static_cast<int>(section.value);
    row = read;
    return got;
}

bool WriteTransportFluxElementTitles(ResultLineSink& out) {
    return vh::framework::WriteResultTableTitles(out, kFluxElementTitles);
}

std::string_view FormatTransportFluxElementRow(vh::FixedRow& row, int section, int element,
                                               const TransportFluxSums& sums) {
    // Uses the signs as given, so the elements of a section whose summary was negated show the
    // opposite direction: the parts -3, 1, 0.5 and 0.25 give -1.25 here against 1.25 in the
    // summary.
    const double total = sums.advection + sums.dispersion + sums.stored + sums.decayed;
    row.Clear().Integer(section, 4).Text(" ").Integer(element, 8).Text(" ").Exponent(total, 15, 4, false);
    for (double value : {sums.advection, sums.dispersion, sums.stored, sums.decayed}) {
        row.Text(" ").Exponent(value, 13, 4, false);
    }
    return row.Text(" ").View();
}

int ParseTransportFluxElementRow(const char* line, TransportFluxElementRow& row) {
    NumberField section, element;
    TransportFluxElementRow read = row;
    TransportFluxSums& s = read.sums;
    constexpr const char* kFormat = "%lld %lld %lf %lf %lf %lf %lf";
    const int got =
        WholeRow(line, kFormat,
                 Counted(vh::ScanNumbers(line, kFormat, &section.value, &element.value, &read.total,
                                         &s.advection, &s.dispersion, &s.stored, &s.decayed)));
    if (got < 0) return kRefusedTransportRow;
    // Two whole numbers lead this row, so the reals start at position 2, one later than in the
    // section summary.
    if (!FitsRanges(
            got, {{0, &section}, {1, &element}},
            {{2, &read.total}, {3, &s.advection}, {4, &s.dispersion}, {5, &s.stored}, {6, &s.decayed}})) {
        return kRefusedTransportRow;
    }
    if (got > 0) read.section = static_cast<int>(section.value);
    if (got > 1) read.element = static_cast<int>(element.value);
    row = read;
    return got;
}

std::string_view FormatTransportParticleRow(vh::FixedRow& row, const TransportParticleRow& values) {
    // The test avoids dividing by zero at a path's start, and gives 0 for a negative time as well.
    // A distance of 12 after a time of 4 is written as speed 3.
    const double speed = values.elapsedTime > 0 ? values.distance / values.elapsedTime : 0.0;
    row.Clear().Integer(values.particle, 5).Text(" ").Integer(values.point, 7).Text(" ");
    row.Integer(values.pointCount, 5).Text(" ").Exponent(values.x, 14, 4, true).Text(" ");
    row.Exponent(values.y, 13, 4, true).Text(" ").Integer(values.element, 5).Text(" ");
    row.Exponent(values.elapsedTime, 14, 4, true).Text(" ").Exponent(values.distance, 13, 4, true).Text(" ");
    return row.Exponent(speed, 13, 4, true).View();
}

int ParseTransportParticleRow(const char* line, TransportParticleRow& row) {
    NumberField particle, point, count, element;
    // Element 0 marks a particle that has left the flow system, so the usual lower limit of 1
    // would refuse valid rows.
    element.low = 0;
    TransportParticleRow read = row;
    constexpr const char* kFormat = "%lld %lld %lld %lf %lf %lld %lf %lf %lf";
    const int got = WholeRow(
        line, kFormat,
        Counted(vh::ScanNumbers(line, kFormat, &particle.value, &point.value, &count.value, &read.x, &read.y,
                                &element.value, &read.elapsedTime, &read.distance, &read.averageSpeed)));
    if (got < 0) return kRefusedTransportRow;
    // The element stands between the coordinates and the time, which is why position 5 is among
    // the numbers and missing from the reals.
    if (!FitsRanges(got, {{0, &particle}, {1, &point}, {2, &count}, {5, &element}},
                    {{3, &read.x},
                     {4, &read.y},
                     {6, &read.elapsedTime},
                     {7, &read.distance},
                     {8, &read.averageSpeed}})) {
        return kRefusedTransportRow;
    }
    // A path point beyond its path's count names a point no block holds.
    if (got > 2 && point.value > count.value) return kRefusedTransportRow;
    if (got > 0) read.particle = static_cast<int>(particle.value);
    if (got > 1) read.point = static_cast<int>(point.value);
    if (got > 2) read.pointCount = static_cast<int>(count.value);
    if (got > 5) read.element = static_cast<int>(element.value);
    row = read;
    return got;
}

std::string_view FormatTransportParticlePropertyRow(vh::FixedRow& row,
                                                    const TransportParticlePropertyRow& values) {
    row.Clear().Integer(values.element, 5).Integer(values.point, 5).Exponent(values.velocityX, 14, 4, true);
    row.Exponent(values.velocityY, 13, 4, true).Exponent(values.waterContent, 13, 4, true);
    // As in the other tables without separators, the width does the separating: four decimals with
    // a sign and a three-digit exponent take 12 characters, one less than the 13 columns.
    return row.Exponent(values.pressure, 13, 4, true).View();
}

int ParseTransportParticlePropertyRow(const char* line, TransportParticlePropertyRow& row) {
    // Goes through the shared integration-point parser, so the limit on the point number and the
    // handling of short rows are the same as for the Peclet and Courant rows.
    return ParseElementPointRow<4>(line, row.element, row.point,
                                   {&row.velocityX, &row.velocityY, &row.waterContent, &row.pressure});
}

}  // namespace vh::transport
