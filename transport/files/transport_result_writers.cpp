/*
 * Writes a step's values as result files, one formatted line after another into a sink. Each file
 * writer puts out the shared head first, then its rows in index order, turning indexes from 0 into
 * numbers from 1 where it numbers the rows itself. Point rows are the exception: a callback
 * delivers them an element at a time with their numbers already set. The first line the sink
 * refuses ends the writing.
 */
#include "transport/files/transport_result_writers.h"

namespace vh::transport {

namespace {

// Lets an optional node column be empty or short: past its end the row gets 0 instead of a read
// outside the span.
double At(std::span<const float> values, std::size_t i) {
    return i < values.size() ? values[i] : 0.0;
}

}  // namespace

// Reads the reals by position and ignores realCount, so a Peclet and Courant row is always
// formatted from four reals, even if it was read with two.
std::string_view FormatTransportPointRow(vh::FixedRow& line, TransportResultKind kind,
                                         const TransportPointRow& r) {
    const double* v = r.reals;
    switch (kind) {
        case TransportResultKind::PecletCourant:
            return FormatTransportPecletCourantRow(line, {r.element, r.point, v[0], v[1], v[2], v[3]});
        case TransportResultKind::Dispersion:
            return FormatTransportDispersionRow(line,
                                                {r.element, r.point, v[0], v[1], v[2], v[3], v[4], v[5]});
        case TransportResultKind::Mass:
            return FormatTransportMassRow(line, {r.element, r.point, v[0], v[1], v[2], v[3], v[4], v[5]});
        case TransportResultKind::ParticleProperty:
            return FormatTransportParticlePropertyRow(line, {r.element, r.point, v[0], v[1], v[2], v[3]});
        default:
            return {};
    }
}

// The concentration is indexed without a check, so i must be below that column's size; the other
// columns go through At.
TransportConcentrationRow TransportConcentrationRowAt(const TransportNodeColumns& nodes, std::size_t i) {
    return {static_cast<int>(i + 1), nodes.concentration[i], At(nodes.massFlux, i),
            At(nodes.sumMass, i),    At(nodes.totalHead, i), At(nodes.waterFlux, i)};
}

bool WriteTransportConcentrationFile(ResultLineSink& out, const TransportResultHeader& header,
                                     const TransportNodeColumns& nodes) {
    if (!WriteTransportResultHead(out, header, TransportResultKind::Concentration)) return false;
    vh::FixedRow line;
    for (std::size_t i = 0; i < nodes.concentration.size(); ++i) {
        if (!out.Line(FormatTransportConcentrationRow(line, TransportConcentrationRowAt(nodes, i))))
            return false;
    }
    return true;
}

bool WriteTransportPointFile(ResultLineSink& out, const TransportResultHeader& header,
                             TransportResultKind kind, int elementCount,
                             const TransportPointRowSource& source) {
    // Tested before the head is written, so a wrong kind leaves the sink untouched.
    if (kind != TransportResultKind::PecletCourant && kind != TransportResultKind::Dispersion &&
        kind != TransportResultKind::Mass && kind != TransportResultKind::ParticleProperty) {
        return false;
    }
    if (!WriteTransportResultHead(out, header, kind)) return false;
    vh::FixedRow line;
    // One buffer serves all elements and is not cleared between them, so the source must set every
    // field of each row it counts.
    TransportPointRow rows[kMaxTransportElementPoints];
    for (int e = 0; e < elementCount; ++e) {
        const int count = source(e, rows);
        // A negative count is the source's own stop; one above 9 would make the loop below read
        // past the buffer.
        if (count < 0 || count > kMaxTransportElementPoints) return false;
        for (int g = 0; g < count; ++g) {
            if (!out.Line(FormatTransportPointRow(line, kind, rows[g]))) return false;
        }
    }
    return true;
}

bool WriteTransportFluxFile(ResultLineSink& out, const TransportResultHeader& header,
                            std::span<const TransportSectionSums> sections) {
    if (!WriteTransportResultHead(out, header, TransportResultKind::MassFlux)) return false;
    for (std::size_t s = 0; s < sections.size(); ++s) {
        // The line of two blanks parts the summaries, and ReadTransportFluxFile skips it as blank.
        if (!out.Line(TransportFluxSummaryLine(static_cast<int>(s + 1), sections[s].sums)) || !out.Line("  "))
            return false;
    }
    if (!WriteTransportFluxElementTitles(out)) return false;
    vh::FixedRow line;
    // A second pass over the sections, because all summaries must stand before the element table.
    for (std::size_t s = 0; s < sections.size(); ++s) {
        for (const TransportCrossingSums& c : sections[s].crossings) {
            if (!out.Line(FormatTransportFluxElementRow(line, static_cast<int>(s + 1), c.element, c.sums)))
                return false;
        }
    }
    return true;
}

bool WriteTransportParticleFile(ResultLineSink& out, const TransportResultHeader& header,
                                std::span<const std::vector<TransportParticleRow>> paths) {
    if (!WriteTransportResultHead(out, header, TransportResultKind::Particle)) return false;
    vh::FixedRow line;
    for (std::size_t p = 0; p < paths.size(); ++p) {
        const int count = static_cast<int>(paths[p].size());
        for (int k = 0; k < count; ++k) {
            // A copy, so that the numbers set below do not alter the caller's paths. The second
            // particle's path of 3 points is numbered 2 1 3, 2 2 3 and 2 3 3 (particle, point,
            // count), the sequence ReadTransportParticleFile checks.
            TransportParticleRow row = paths[p][static_cast<std::size_t>(k)];
            row.particle = static_cast<int>(p + 1);
            row.point = k + 1;
            row.pointCount = count;
            if (!out.Line(FormatTransportParticleRow(line, row))) return false;
        }
    }
    return true;
}

}  // namespace vh::transport
