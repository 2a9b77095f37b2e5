/*
 * Writes whole result files through a line sink: first the head lines of the kind, then rows
 * formatted one by one into a single reused `FixedRow`. Node and section numbers are not stored in
 * the tables but come from the position plus 1, whereas element numbers come with the data.
 * Writing ends with false at the first line the sink refuses, so a false result can leave the
 * lines before it already handed over.
 */
#include "thermal/files/thermal_result_writers.h"

namespace vh::thermal {

namespace {

bool WriteLines(ResultLineSink& out, const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
        if (!out.Line(line)) return false;
    }
    return true;
}

// A flux table shorter than the temperatures, or an empty one, gives 0 for the missing nodes
// instead of a read past its end.
float At(std::span<const float> values, std::size_t i) {
    return i < values.size() ? values[i] : 0.0f;
}

}  // namespace

// The temperatures decide the number of rows; surplus heat fluxes are ignored. Slot 0 is written
// as node 1, which the temperature reader turns back into slot 0.
bool WriteThermalTemperatureFile(ResultLineSink& out, const ThermalResultHeader& header,
                                 std::span<const float> temperatures, std::span<const float> heatFluxes) {
    if (!WriteLines(out, ThermalResultHeadLines(header, ThermalResultKind::Temperature))) return false;
    vh::FixedRow row;
    for (std::size_t i = 0; i < temperatures.size(); ++i) {
        const int node = static_cast<int>(i + 1);
        if (!out.Line(ThermalTemperatureRow(row, node, temperatures[i], At(heatFluxes, i)))) return false;
    }
    return true;
}

// Differs from the step file in its titles and in the extra zero column of its rows.
bool WriteThermalInitialTemperatureFile(ResultLineSink& out, const ThermalResultHeader& header,
                                        std::span<const float> temperatures,
                                        std::span<const float> heatFluxes) {
    if (!WriteLines(out, ThermalResultHeadLines(header, ThermalResultKind::InitialTemperature))) return false;
    vh::FixedRow row;
    for (std::size_t i = 0; i < temperatures.size(); ++i) {
        const int node = static_cast<int>(i + 1);
        if (!out.Line(ThermalInitialTemperatureRow(row, node, temperatures[i], At(heatFluxes, i))))
            return false;
    }
    return true;
}

// Any kind other than Material is written as a gradient file, head and rows alike. With no
// elements the file consists of its head.
bool WriteThermalPointFile(ResultLineSink& out, const ThermalResultHeader& header, ThermalResultKind kind,
                           int elementCount, const ThermalPointRowSource& source) {
    const bool material = kind == ThermalResultKind::Material;
    if (!WriteLines(out, ThermalResultHeadLines(header, material ? kind : ThermalResultKind::Gradient)))
        return false;
    vh::FixedRow row;
    // Shared by all elements: the source overwrites the front of it on each call, and entries past
    // the returned count may be left from an earlier element, so they must not be read.
    ThermalPointRow rows[kMaxThermalElementPoints];
    for (int e = 0; e < elementCount; ++e) {
        const int count = source(e, rows);
        // A count of 0 is allowed and writes nothing for the element; a negative one or one above
        // the array's size ends the whole file with false.
        if (count < 0 || count > kMaxThermalElementPoints) return false;
        for (int g = 0; g < count; ++g) {
            const ThermalPointRow& r = rows[g];
            // A material row uses all five values, a gradient row the first four: flux x, flux y,
            // gradient x, gradient y.
            const float* v = r.values;
            if (material) {
                const ThermalPointState state{v[0], v[1], v[2], v[3], v[4]};
                if (!out.Line(ThermalMaterialRow(row, r.element, r.point, state))) return false;
            } else if (!out.Line(ThermalGradientRow(row, r.element, r.point, v[0], v[1], v[2], v[3]))) {
                return false;
            }
        }
    }
    return true;
}

// Goes through the sections twice, because all summaries stand together before the element table.
// Both passes number a section by its position, which ties the element rows to their summary.
bool WriteThermalFluxFile(ResultLineSink& out, const ThermalResultHeader& header,
                          std::span<const ThermalSectionSums> sections) {
    if (!WriteLines(out, ThermalResultHeadLines(header, ThermalResultKind::Flux))) return false;
    for (std::size_t s = 0; s < sections.size(); ++s) {
        if (!out.Line(
                ThermalFluxSummaryLine(static_cast<int>(s + 1), sections[s].heatFlux, sections[s].storage)))
            return false;
    }
    if (!WriteLines(out, ThermalFluxElementHeadLines())) return false;
    vh::FixedRow row;
    for (std::size_t s = 0; s < sections.size(); ++s) {
        // A section without crossings keeps its summary line but has no rows here.
        for (const ThermalCrossingSums& c : sections[s].crossings) {
            if (!out.Line(
                    ThermalFluxElementRow(row, static_cast<int>(s + 1), c.element, c.heatFlux, c.storage)))
                return false;
        }
    }
    return true;
}

}  // namespace vh::thermal
