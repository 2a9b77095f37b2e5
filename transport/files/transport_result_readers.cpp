/*
 * Turns the text of the solver's result files into the float tables the display works with.
 * OpenTransportResultFile has to run first: it takes an input up to the '=' rule, and the
 * concentration, flux and particle readers then pull their rows from that same input.
 * NextTransportPointRow hands over one row at a time to a caller that keeps its own input open.
 * The file readers fill their tables as rows arrive, so after a refusal a table may hold part of a
 * file and only the result Read makes it usable.
 */
#include "transport/files/transport_result_readers.h"

#include <cmath>
#include <cstring>
#include <new>

#include "platform/base/number_parse.h"

namespace vh::transport {

namespace {

// A summary line written with an '=' holds its fluxes from this character on.
constexpr std::size_t kFluxValuesColumn = 28;

// The end of the string stops it too, so a blank line comes back as a pointer to '\0', which the
// flux reader tests for.
const char* SkipBlanks(const char* line) {
    while (*line == ' ' || *line == '\t') ++line;
    return line;
}

// Has to be called before another Next(), while the input still holds the line to report. The text
// is copied because the file readers' inputs are locals that end when they return.
ResultFileRead Malformed(const TransportResultInput& in, std::string& failedLine) {
    failedLine = in.Line();
    return ResultFileRead::Malformed;
}

// The two kinds whose step line must yield a third value, the particle count.
bool IsParticleKind(TransportResultKind kind) {
    return kind == TransportResultKind::Particle || kind == TransportResultKind::ParticleProperty;
}

// The three system-mass lines of a mass file start at the line that begins "System Mass".
bool ReadSystemMasses(TransportResultInput& in, TransportFileHead& head) {
    // The caller's Next() already brought in the total's line, so only the fluid and solid lines
    // are fetched here. The input is left on the solid mass line, and the caller's loop goes on
    // with the line after it.
    if (!ParseTransportSystemMassLine(in.Line(), head.totalMass)) return false;
    return in.Next() == 1 && ParseTransportSystemMassLine(in.Line(), head.fluidMass) && in.Next() == 1 &&
           ParseTransportSystemMassLine(in.Line(), head.solidMass);
}

}  // namespace

ResultFileRead OpenTransportResultFile(TransportResultInput& in, const std::string& path,
                                       TransportResultKind kind, TransportFileHead& head,
                                       std::string& failedLine) {
    if (!in.Open(path)) return ResultFileRead::CannotOpen;
    // Leaves the fifth line current, which is the step line; the four before it are passed over
    // unchecked.
    for (int i = 0; i < 5; ++i) {
        if (in.Next() != 1) return Malformed(in, failedLine);
    }
    // Kept as text because the following Next() calls replace the current line, while the particle
    // reader may have to report this one after the head is finished.
    head.stepLine = in.Line();
    const int stepValues = ParseTransportStepLine(in.Line(), head.step);
    // A step line that yields two values is enough for a concentration file but is refused for a
    // particle file, which needs three.
    if (stepValues < (IsParticleKind(kind) ? 3 : 2)) return Malformed(in, failedLine);
    bool masses = false;
    for (;;) {
        // The head must be closed by its rule, so the end of the file is as much a failure here as
        // a read error.
        if (in.Next() != 1) return Malformed(in, failedLine);
        const char* line = SkipBlanks(in.Line());
        if (*line == '=') break;
        if (kind == TransportResultKind::Mass && std::strncmp(line, "System Mass", 11) == 0) {
            if (!ReadSystemMasses(in, head)) return Malformed(in, failedLine);
            masses = true;
        }
    }
    // Without this test a mass file that never states its masses would pass with all three still
    // at 0.
    if (kind == TransportResultKind::Mass && !masses) return Malformed(in, failedLine);
    return ResultFileRead::Read;
}

ResultFileRead ReadTransportConcentrationFile(const std::string& path, int nodeCount,
                                              TransportConcentrationValues& values, std::string& failedLine) {
    TransportResultInput in;
    TransportFileHead head;
    const ResultFileRead opened =
        OpenTransportResultFile(in, path, TransportResultKind::Concentration, head, failedLine);
    if (opened != ResultFileRead::Read) return opened;
    values.elapsedTime = static_cast<float>(head.step.elapsedTime);
    // Cast to an unsigned size, a count of -1 would ask for the largest possible table; as 0 it
    // gives empty tables and reads no rows.
    if (nodeCount < 0) nodeCount = 0;
    const std::size_t count = static_cast<std::size_t>(nodeCount);
    std::vector<bool> seen;
    try {
        values.nodes.assign(count, {});
        values.whole.assign(count, 0);
        seen.assign(count, false);
    } catch (const std::bad_alloc&) {
        // No line is to blame when memory runs out, so an earlier message's text must not stay
        // behind.
        failedLine.clear();
        return ResultFileRead::OutOfMemory;
    }
    // A row for every node, each taken by its number: a node lost or named twice would show another's
    // value or none.
    for (std::size_t row = 0; row < count; ++row) {
        TransportConcentrationRow read;
        if (in.Next() != 1) return Malformed(in, failedLine);
        const int got = ParseTransportConcentrationRow(in.Line(), read);
        // The node number counts among the values got, so 2 means the number and one value. The
        // range tests must stand before the lookup in seen, which would otherwise be indexed
        // outside its bounds.
        if (got < 2 || read.node < 1 || static_cast<std::size_t>(read.node) > count ||
            seen[static_cast<std::size_t>(read.node - 1)] || !in.LastLineEnded()) {
            return Malformed(in, failedLine);
        }
        const std::size_t slot = static_cast<std::size_t>(read.node - 1);
        seen[slot] = true;
        // The position in this list is the column index, so the order must stay that of
        // TransportConcentrationColumn.
        values.nodes[slot] = {static_cast<float>(read.concentration), static_cast<float>(read.massFlux),
                              static_cast<float>(read.sumMass), static_cast<float>(read.totalHead),
                              static_cast<float>(read.waterFlux)};
        // A short row is still accepted; this flag is what tells the caller that its later columns
        // were not read.
        values.whole[slot] = got == kTransportConcentrationValues ? 1 : 0;
    }
    return ResultFileRead::Read;
}

int NextTransportPointRow(TransportResultInput& in, TransportResultKind kind, TransportPointRow& row,
                          int required) {
    const int got = in.Next();
    // The end of the file (0) and a failed read pass through unchanged, and row is left as it was.
    if (got != 1) return got;
    int read = kRefusedTransportRow;
    const char* line = in.Line();
    switch (kind) {
        case TransportResultKind::PecletCourant: {
            TransportPecletCourantRow r;
            read = ParseTransportPecletCourantRow(line, r);
            // The element and point numbers count in read, so a row of 6 scanned values holds 4
            // reals. The row is filled before the checks below, and its contents count only when 1
            // is returned.
            row = {r.element, r.point, read - 2, {r.pecletX, r.pecletY, r.courantX, r.courantY}};
            break;
        }
        case TransportResultKind::Dispersion: {
            TransportDispersionRow r;
            read = ParseTransportDispersionRow(line, r);
            // The order of the reals here and in the other cases is the one
            // FormatTransportPointRow writes from; change both together.
            row = {r.element,
                   r.point,
                   read - 2,
                   {r.velocityX, r.velocityY, r.waterContent, r.dxx, r.dyy, r.dxy}};
            break;
        }
        case TransportResultKind::Mass: {
            TransportMassRow r;
            read = ParseTransportMassRow(line, r);
            row = {r.element,
                   r.point,
                   read - 2,
                   {r.concentration, r.total, r.fluid, r.solid, r.adsorptionSlope, r.adsorption}};
            break;
        }
        case TransportResultKind::ParticleProperty: {
            TransportParticlePropertyRow r;
            read = ParseTransportParticlePropertyRow(line, r);
            row = {r.element, r.point, read - 2, {r.velocityX, r.velocityY, r.waterContent, r.pressure}};
            break;
        }
        default:
            return -1;
    }
    // The dispersion and mass rows were always written with their six reals, and a Peclet and Courant
    // row with two or four: a row short of one lost a field, and the values after it stand in the wrong
    // columns.
    const int reals = read - 2;
    // A Peclet and Courant row that scans 5 values has 3 reals and is refused, while 4 or 6 values
    // pass. For that kind and for particle properties the lower limit comes from required alone.
    const bool whole = kind == TransportResultKind::Dispersion || kind == TransportResultKind::Mass
                           ? reals == 6
                           : kind != TransportResultKind::PecletCourant || reals != 3;
    // A last row cut inside its line may still scan whole.
    if (read < 2 + required || !whole || !in.LastLineEnded()) return -1;
    return 1;
}

ResultFileRead ReadTransportFluxFile(const std::string& path, int sectionCount,
                                     std::vector<TransportSectionFluxes>& fluxes, std::string& failedLine) {
    TransportResultInput in;
    TransportFileHead head;
    const ResultFileRead opened =
        OpenTransportResultFile(in, path, TransportResultKind::MassFlux, head, failedLine);
    if (opened != ResultFileRead::Read) return opened;
    if (sectionCount < 0) sectionCount = 0;
    std::vector<bool> seen;
    try {
        fluxes.assign(static_cast<std::size_t>(sectionCount), {});
        seen.assign(static_cast<std::size_t>(sectionCount), false);
    } catch (const std::bad_alloc&) {
        failedLine.clear();
        return ResultFileRead::OutOfMemory;
    }
    int named = 0;
    for (;;) {
        // Only the closing rule ends the loop well; a file that stops among its summaries is
        // refused.
        if (in.Next() != 1 || !in.LastLineEnded()) return Malformed(in, failedLine);
        // The untrimmed line is kept because the fluxes are found by their column, which skipping
        // blanks would shift.
        const char* raw = in.Line();
        const char* line = SkipBlanks(raw);
        // Looks at the first character after the blanks only, so a summary with an '=' further
        // along is not taken for the rule. The element rows after the rule are not read.
        if (*line == '=') break;
        // Blank lines part the summaries; the element table's column titles stand over the closing rule.
        if (*line == '\0' || std::strncmp(line, "Section  Element", 16) == 0) continue;
        TransportFluxSummaryRow row;
        TransportSectionFluxes values{};
        if (std::strchr(raw, '=') != nullptr) {
            double total = 0, advective = 0, dispersive = 0;
            // In this form the parser supplies just the section number. The length is tested
            // before the scan so that the scan starts inside the string: a line of 28 characters
            // is refused, one of 29 has a single character to scan.
            if (ParseTransportFluxSummaryLine(raw, row) < 1 || std::strlen(raw) <= kFluxValuesColumn ||
                vh::ScanNumbers(raw + kFluxValuesColumn, " %lf %lf %lf", &total, &advective, &dispersive) !=
                    3 ||
                !std::isfinite(total) || !std::isfinite(advective) || !std::isfinite(dispersive)) {
                return Malformed(in, failedLine);
            }
            values = {static_cast<float>(total), static_cast<float>(advective),
                      static_cast<float>(dispersive), 0.0f, 0.0f};
        } else {
            if (ParseTransportFluxSummaryLine(raw, row) != kTransportFluxSummaryValues)
                return Malformed(in, failedLine);
            values = {static_cast<float>(row.total), static_cast<float>(row.sums.advection),
                      static_cast<float>(row.sums.dispersion), static_cast<float>(row.sums.stored),
                      static_cast<float>(row.sums.decayed)};
        }
        // The range tests come first because they keep the index into seen within the table.
        if (row.section < 1 || row.section > sectionCount || seen[static_cast<std::size_t>(row.section - 1)])
            return Malformed(in, failedLine);
        seen[static_cast<std::size_t>(row.section - 1)] = true;
        fluxes[static_cast<std::size_t>(row.section - 1)] = values;
        ++named;
    }
    // A section the file does not name would show another run's flux or none.
    if (named != sectionCount) return Malformed(in, failedLine);
    return ResultFileRead::Read;
}

ResultFileRead ReadTransportParticleFile(const std::string& path, int particleCount,
                                         TransportParticleStep& step, std::string& failedLine) {
    TransportResultInput in;
    TransportFileHead head;
    const ResultFileRead opened =
        OpenTransportResultFile(in, path, TransportResultKind::Particle, head, failedLine);
    if (opened != ResultFileRead::Read) return opened;
    // A file of another problem's particles would hang its paths on these.
    if (head.step.particleCount != particleCount) {
        // The input has moved on to the rule by now, so the saved step line is reported instead of
        // the current one.
        failedLine = head.stepLine;
        return ResultFileRead::Malformed;
    }
    step.elapsedTime = static_cast<float>(head.step.elapsedTime);
    try {
        step.paths.assign(static_cast<std::size_t>(particleCount), {});
    } catch (const std::bad_alloc&) {
        failedLine.clear();
        return ResultFileRead::OutOfMemory;
    }
    // The block being read: its particle, the last point taken and the length it stated. Starting
    // all at 0 makes an empty block look complete, so the first row can only be point 1 of
    // particle 1.
    int particle = 0, point = 0, pointCount = 0;
    for (;;) {
        const int got = in.Next();
        if (got < 0) return Malformed(in, failedLine);
        // These rows have no closing rule, so the end of the file is the normal way out; whether
        // it came too early is tested after the loop.
        if (got == 0) break;
        TransportParticleRow row;
        if (ParseTransportParticleRow(in.Line(), row) != kTransportParticleValues || !in.LastLineEnded())
            return Malformed(in, failedLine);
        // After point 2 of 3 for particle 4, only point 3 of particle 4, again stating 3 points,
        // is accepted.
        const bool nextPoint = point < pointCount && row.particle == particle && row.point == point + 1 &&
                               row.pointCount == pointCount;
        // Every particle has a block: its path holds at least the point it stood at.
        const bool nextBlock = point == pointCount && row.particle == particle + 1 && row.point == 1;
        // Particle numbers start at 1 and rise by one per block, so only the upper bound needs
        // testing before the number becomes an index.
        if ((!nextPoint && !nextBlock) || row.particle > particleCount) return Malformed(in, failedLine);
        std::vector<TransportPathPoint>& path = step.paths[static_cast<std::size_t>(row.particle - 1)];
        if (nextBlock) {
            particle = row.particle;
            // A stated length below 1 leaves point above pointCount, so neither a further row nor
            // the end of the file can then be accepted.
            pointCount = row.pointCount;
        }
        point = row.point;
        try {
            path.push_back({static_cast<float>(row.x), static_cast<float>(row.y),
                            static_cast<float>(row.elapsedTime), static_cast<float>(row.distance),
                            static_cast<float>(row.averageSpeed)});
        } catch (const std::bad_alloc&) {
            failedLine.clear();
            return ResultFileRead::OutOfMemory;
        }
    }
    // A block cut short lost the particle's last positions; a block missing, a particle's whole path.
    if (point != pointCount || particle != particleCount) return Malformed(in, failedLine);
    return ResultFileRead::Read;
}

}  // namespace vh::transport
