#include "contourcore/fieldproduct/field_drawing_sections.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "contourcore/contours/contour_state.h"
#include "contourcore/drawingfile/result_drawing_file.h"
#include "contourcore/drawingfile/segment_label_records.h"
#include "contourcore/fieldproduct/field_product.h"
#include "contourcore/fieldtables/result_field_tables.h"
#include "contourcore/problem/result_problem.h"
#include "contourcore/problem/result_settings.h"
#include "framework/core/data_file_input.h"
#include "framework/core/record_slots.h"
#include "framework/defaults/custom_colours.h"
#include "framework/drawingfile/drawing_file_extension.h"
#include "framework/drawingfile/drawing_file_output.h"
#include "platform/base/number_parse.h"

namespace vh::contourcore {

using vh::framework::DrawingOutput;
using vh::framework::DrawingSectionInput;
using vh::framework::SectionRead;

namespace {

constexpr float kFirstVersionWithContourColours = 4.0f;
// Material numbers are kept in a byte.
constexpr long long kMaxMaterials = 255;
constexpr float kDefaultContourLabelSize = 10;
// FONTVIEW's sizes line: node numbers, element numbers, contour labels, flux labels, axes.
constexpr ResultLabelSize kFieldLabelSizes[] = {kLabelSizeNodeNumbers, kLabelSizeElementNumbers,
                                                kLabelSizeContours, kLabelSizeFluxes, kLabelSizeAxes};

using vh::framework::InRange;

// ---- Writing ----

// A view of several steps has no levels of its own: the last single-step view's count and step are saved.
bool WriteContour(DrawingOutput& out) {
    StoredLabels& stored = FieldOf(g_resultProblem).storedLabels;
    const ContourSettings& c = g_contours.settings;
    // Before the one step shown has levels of its own (they are made afresh when the file's were another
    // step's), the file's count and step stay, so that the labels kept with them read back.
    if (g_resultProblem.steps.size() < 2 && c.levelCount >= 1) {
        stored.singleStepLevelCount = c.levelCount;
        stored.singleStepNumber =
            g_resultProblem.steps.empty() ? 0 : g_resultProblem.steps.front().stepNumber;
    }
    using vh::framework::BlueOf;
    using vh::framework::GreenOf;
    using vh::framework::RedOf;
    return out.PutText("CONTOUR") &&
           out.Put("%5d %+12.4e %+12.4e %5d %5d", stored.singleStepLevelCount, c.firstLevel, c.increment,
                   c.quantity, stored.singleStepNumber) &&
           out.Put("%5d %5d %5d %5d %5d %5d %5d %5d", RedOf(c.startColour), GreenOf(c.startColour),
                   BlueOf(c.startColour), RedOf(c.endColour), GreenOf(c.endColour), BlueOf(c.endColour),
                   c.shadesPerInterval, c.colourMethod);
}

// The labelled segments of line sets; `setNumber` names a set in the file.
// The flux labels shown now, or, before any flux section is loaded, those the file held.
std::vector<StoredFluxLabel> CurrentFluxLabels() {
    const std::vector<FluxSectionRecord>& sections = FieldOf(g_resultProblem).fluxSections;
    if (sections.empty()) return FieldOf(g_resultProblem).storedLabels.fluxLabels;
    std::vector<StoredFluxLabel> labels;
    for (std::size_t s = 0; s < sections.size(); ++s) {
        const std::vector<FluxSegment>& segments = sections[s].segments;
        for (std::size_t g = 0; g < segments.size(); ++g) {
            const FluxSegment& f = segments[g];
            if (!f.labelShown) continue;
            const double length = std::hypot(f.ends[2] - f.ends[0], f.ends[3] - f.ends[1]);
            const double along = std::hypot(f.labelAt[0] - f.ends[0], f.labelAt[1] - f.ends[1]);
            const float at = length == 0 || along > length ? 1.0f : static_cast<float>(along / length);
            labels.push_back({static_cast<std::int32_t>(s), static_cast<std::int32_t>(g), at});
        }
    }
    return labels;
}

// The labelled contour segments of the one step shown, or those the file held.
std::vector<StoredSegmentLabel> CurrentContourLabels() {
    const ResultProblem& p = g_resultProblem;
    return p.steps.size() == 1 && !g_contours.lines.empty()
               ? LabelledSegments(g_contours.lines, [](std::int32_t s) { return s; })
               : FieldOf(p).storedLabels.contourLabels;
}

bool WriteLabels(DrawingOutput& out) {
    const ResultProblem& p = g_resultProblem;
    const StoredLabels& stored = FieldOf(p).storedLabels;
    const bool severalSteps = p.steps.size() > 1;
    const std::vector<StoredSegmentLabel> contourLabels = CurrentContourLabels();
    const std::vector<StoredSegmentLabel> waterTableLabels =
        severalSteps && !g_contours.timeLines.empty()
            ? LabelledSegments(g_contours.timeLines,
                               [&p](std::int32_t s) {
                                   return static_cast<std::size_t>(s) < p.steps.size() ? p.steps[s].stepNumber
                                                                                       : s;
                               })
            : stored.waterTableLabels;
    if (!WriteSegmentLabels(out, "CONVALUES", contourLabels) ||
        !WriteSegmentLabels(out, "TIMECONVALUES", waterTableLabels))
        return false;
    const std::vector<StoredFluxLabel> fluxLabels = CurrentFluxLabels();
    if (!out.Put("%s %5d", "FLUXVALUES", static_cast<int>(fluxLabels.size()))) return false;
    for (const StoredFluxLabel& f : fluxLabels) {
        if (!out.Put("%5d %5d %+12.4e", f.section, f.segment, f.at)) return false;
    }
    return true;
}

bool WriteVectorAndMaterials(DrawingOutput& out) {
    const VectorSettings& v = g_resultSettings.vectors;
    const std::vector<ResultMaterial>& materials = g_resultProblem.materials;
    if (!out.PutText("VECTOR") ||
        !out.Put("%5d %+12.4e %+12.4e", v.lengthUnit, v.maxArrowLength, v.maxMagnitude) ||
        !out.Put("%-10s %5d", "MATERIAL", static_cast<int>(materials.size())))
        return false;
    for (const ResultMaterial& m : materials) {
        if (m.number != 0 && !out.Put(" %5d %5d", m.number, m.hidden)) return false;
    }
    return true;
}

bool WriteFlowPaths(DrawingOutput& out) {
    const std::vector<FlowPathRecord>& paths = FieldOf(g_resultProblem).flowPaths;
    const auto inUse =
        std::count_if(paths.begin(), paths.end(), [](const FlowPathRecord& f) { return f.number != 0; });
    if (!out.Put("%s %5d", "FLOWPATH", static_cast<int>(inUse))) return false;
    for (const FlowPathRecord& f : paths) {
        if (f.number != 0 && !out.Put("%+12.4e %+12.4e", f.startX, f.startY)) return false;
    }
    return true;
}

// ---- Reading ----

// The contour colour line: start and end colours, shades per interval and colour method, whole numbers as
// the writer puts them; the values a shorter line lacks keep theirs. False for a word that is no whole
// number or a colour component outside 0 to 255: another line stands in its place.
bool ReadColourLine(const std::string& line, int colour[8]) {
    constexpr int kColourComponents = 6;
    const char* p = line.c_str();
    for (int i = 0; i < 8; ++i) {
        while (*p == ' ' || *p == '\t') ++p;
        if (*p == '\0') return true;
        char* end = nullptr;
        const long value = std::strtol(p, &end, 10);
        if (end == p || (*end != '\0' && *end != ' ' && *end != '\t')) return false;
        if (i < kColourComponents ? !InRange(value, 0, 255) : !InRange(value, INT_MIN, INT_MAX)) return false;
        colour[i] = static_cast<int>(value);
        p = end;
    }
    return true;
}

// The field programs' sections, read into a copy of their state that the drawing takes once the whole
// file has been read.
class FieldSections final : public ResultDrawingSections {
  public:
    bool WriteFontSizes(DrawingOutput& out) override { return WriteLabelSizesLine(out, kFieldLabelSizes); }
    bool WriteAfterZoom(DrawingOutput& out) override {
        return WriteContour(out) && WriteLabels(out) && WriteVectorAndMaterials(out);
    }
    bool WriteAfterPictures(DrawingOutput& out) override { return WriteFlowPaths(out); }

    void BeginRead() override {
        settings_ = g_resultSettings;
        contours_ = g_contours.settings;
        stored_ = FieldOf(g_resultProblem).storedLabels;
        materials_ = g_resultProblem.materials;
        flowPaths_ = FieldOf(g_resultProblem).flowPaths;
        g_resultSettings.contourLabelSize = kDefaultContourLabelSize;
        g_resultSettings.fluxLabelSize = kDefaultContourLabelSize;
    }

    void RestoreRead() override {
        g_resultSettings = settings_;
        g_contours.settings = contours_;
        FieldOf(g_resultProblem).storedLabels = std::move(stored_);
        g_resultProblem.materials = std::move(materials_);
        FieldOf(g_resultProblem).flowPaths = std::move(flowPaths_);
    }

    bool ReadFontSizes(const std::string& line) override {
        return ReadLabelSizesLine(line, kFieldLabelSizes);
    }

    SectionRead ReadSection(std::string_view keyword, DrawingSectionInput& in) override {
        const auto starts = [&](std::string_view word) { return keyword.substr(0, word.size()) == word; };
        bool read = true;
        // Longer keywords first: each is recognised by its first characters.
        if (starts("CONVALUES")) {
            read = ReadContourLabels(keyword, in);
        } else if (starts("CONTOUR")) {
            read = ReadContour(in);
        } else if (starts("TIMECONVALUES")) {
            read = ReadWaterTableLabels(keyword, in);
        } else if (starts("FLUXVALUES")) {
            read = ReadFluxLabels(keyword, in);
        } else if (starts("VECTOR")) {
            read = ReadVector(in);
        } else if (starts("MATERIAL")) {
            read = ReadMaterials(keyword, in);
        } else if (starts("FLOWPATH")) {
            read = ReadFlowPaths(keyword, in);
        } else {
            return SectionRead::NotOwn;
        }
        return read ? SectionRead::Read : SectionRead::Failed;
    }

  private:
    static bool ReadContour(DrawingSectionInput& in) {
        ContourSettings c = g_contours.settings;
        StoredLabels& stored = FieldOf(g_resultProblem).storedLabels;
        int stepNumber = 0;
        if (!in.Require() ||
            std::sscanf(in.Line().c_str(), "%d %f %f %d %d", &c.levelCount, &c.firstLevel, &c.increment,
                        &c.quantity, &stepNumber) != 5 ||
            !std::isfinite(c.firstLevel) || !std::isfinite(c.increment))
            return false;
        stored.singleStepLevelCount = c.levelCount;
        stored.singleStepNumber = stepNumber;
        const std::vector<StepFileRecord>& steps = g_resultProblem.steps;
        // Levels of another step than the one shown are generated afresh.
        if (steps.size() == 1 && steps.front().stepNumber != stepNumber) c.levelCount = 0;
        if (in.Version() < kFirstVersionWithContourColours) {
            c.startColour = vh::framework::PaletteColour(255, 255, 255);
            c.endColour = vh::framework::PaletteColour(255, 255, 0);
            c.colourMethod = kFade;
            c.shadesPerInterval = 1;
            if (c.increment < 0) {
                c.increment = -c.increment;
                c.firstLevel -= c.increment * static_cast<float>(c.levelCount);
            }
        } else {
            if (!in.Require()) return false;
            int colour[8] = {255, 255, 255, 255, 255, 0, 1, c.colourMethod};
            if (!ReadColourLine(in.Line(), colour)) return false;
            c.startColour = vh::framework::PaletteColour(colour[0], colour[1], colour[2]);
            c.endColour = vh::framework::PaletteColour(colour[3], colour[4], colour[5]);
            c.shadesPerInterval = colour[6];
            c.colourMethod = colour[7];
        }
        // Levels that cannot be drawn refuse the file; its line is shown.
        if (CheckContourSettings(c) != ContourSettingsFault::None) return false;
        g_contours.settings = c;
        return true;
    }

    bool ReadContourLabels(std::string_view keyword, DrawingSectionInput& in) {
        if (FieldOf(g_resultProblem).storedLabels.singleStepLevelCount < 1 ||
            in.Version() < kFirstVersionWithContourColours)
            return true;
        std::vector<StoredSegmentLabel> labels;
        if (!ReadSegmentLabels(keyword, in, labels)) return false;
        FieldOf(g_resultProblem).storedLabels.contourLabels = std::move(labels);
        return true;
    }

    bool ReadWaterTableLabels(std::string_view keyword, DrawingSectionInput& in) {
        // Kept by step number, as the file has them: a save before the lines are drawn writes them back
        // unchanged, whichever steps are selected.
        std::vector<StoredSegmentLabel> labels;
        if (!ReadSegmentLabels(keyword, in, labels)) return false;
        FieldOf(g_resultProblem).storedLabels.waterTableLabels = std::move(labels);
        return true;
    }

    static bool ReadFluxLabels(std::string_view keyword, DrawingSectionInput& in) {
        long long count = 0;
        if (!ReadRecordCount(keyword, in, count)) return false;
        std::vector<StoredFluxLabel> labels;
        for (long long i = 0; i < count; ++i) {
            StoredFluxLabel f;
            if (!in.Require() ||
                std::sscanf(in.Line().c_str(), "%d %d %f", &f.section, &f.segment, &f.at) != 3)
                return false;
            if (f.section < 0 || f.segment < 0 || !(f.at >= 0 && f.at <= 1))
                in.Refuse(in.LineNumber(), in.Line());
            else
                labels.push_back(f);
        }
        FieldOf(g_resultProblem).storedLabels.fluxLabels = std::move(labels);
        return true;
    }

    static bool ReadVector(DrawingSectionInput& in) {
        int unit = 0;
        char length[64] = {};
        char magnitude[64] = {};
        if (!in.Require() || std::sscanf(in.Line().c_str(), "%d %63s %63s", &unit, length, magnitude) != 3)
            return false;
        const auto arrow = static_cast<float>(vh::ParseAtof(length));
        const auto largest = static_cast<float>(vh::ParseAtof(magnitude));
        // The arrows are scaled by both.
        if (!std::isfinite(arrow) || !std::isfinite(largest)) return false;
        VectorSettings& v = g_resultSettings.vectors;
        v.lengthUnit = unit;
        v.maxArrowLength = arrow;
        v.maxMagnitude = largest;
        return true;
    }

    // The hidden flags of Element Regions; the data file read later keeps them.
    static bool ReadMaterials(std::string_view keyword, DrawingSectionInput& in) {
        long long count = 0;
        if (std::sscanf(std::string(keyword).c_str(), "%*s %lld", &count) != 1 ||
            !InRange(count, 0, kMaxMaterials))
            return false;
        std::vector<ResultMaterial>& materials = g_resultProblem.materials;
        materials.resize(static_cast<std::size_t>(count));
        for (long long number = count == 0 ? 0 : -1; number != count;) {
            // The writer lists the materials that have a number: without the last one, a keyword line ends
            // the section (the end of the file inside it still refuses it).
            if (!StartsRecord(in)) return !AtEnd(in);
            long long read = 0;
            int hidden = 0;
            if (!in.Require() || std::sscanf(in.Line().c_str(), "%lld %d", &read, &hidden) != 2) return false;
            if (!InRange(read, 1, count)) {
                in.Refuse(in.LineNumber(), in.Line());
                continue;
            }
            number = read;
            materials[static_cast<std::size_t>(read - 1)].number = static_cast<std::uint8_t>(read);
            materials[static_cast<std::size_t>(read - 1)].hidden = hidden;
        }
        return true;
    }

    // The start points; the paths are traced again once the results are loaded.
    static bool ReadFlowPaths(std::string_view keyword, DrawingSectionInput& in) {
        long long count = 0;
        if (!ReadRecordCount(keyword, in, count)) return false;
        if (count < 1) return true;
        std::vector<FlowPathRecord> paths;
        for (long long i = 0; i < count; ++i) {
            FlowPathRecord f;
            if (!in.Require() || std::sscanf(in.Line().c_str(), "%f %f", &f.startX, &f.startY) != 2)
                return false;
            if (!std::isfinite(f.startX) || !std::isfinite(f.startY)) {
                in.Refuse(in.LineNumber(), in.Line());
            } else {
                f.number = static_cast<std::int32_t>(paths.size() + 1);
                paths.push_back(std::move(f));
            }
        }
        FieldOf(g_resultProblem).flowPaths = std::move(paths);
        return true;
    }

    // Whether the file has no further line; a line there is read again.
    static bool AtEnd(DrawingSectionInput& in) {
        if (!in.Require()) return true;
        in.Unread();
        return false;
    }

    // Whether the next line can start a record (it does not begin with a letter); it is read again.
    static bool StartsRecord(DrawingSectionInput& in) {
        if (!in.Require()) return false;
        const std::string_view text = vh::framework::TrimLeadingBlanks(in.Line());
        in.Unread();
        return text.empty() || !std::isalpha(static_cast<unsigned char>(text[0]));
    }

    ResultSettings settings_;
    ContourSettings contours_;
    StoredLabels stored_;
    std::vector<ResultMaterial> materials_;
    std::vector<FlowPathRecord> flowPaths_;
};

}  // namespace

std::unique_ptr<ResultDrawingSections> MakeFieldDrawingSections() {
    return std::make_unique<FieldSections>();
}

// A product with node fields keeps these sections unless it adds its own around them.
std::unique_ptr<ResultDrawingSections> FieldResultProductTraits::DrawingSections() {
    return MakeFieldDrawingSections();
}

bool WriteContourSection(DrawingOutput& out) {
    return WriteContour(out);
}

bool WriteContourLabelSection(DrawingOutput& out) {
    return WriteSegmentLabels(out, "CONVALUES", CurrentContourLabels());
}

void ApplyStoredContourLabels() {
    std::vector<StoredSegmentLabel>& labels = FieldOf(g_resultProblem).storedLabels.contourLabels;
    for (const StoredSegmentLabel& l : labels) {
        if (l.set >= 0) LabelSegment(g_contours.lines, static_cast<std::size_t>(l.set), l.segment);
    }
    labels.clear();
}

void ApplyStoredWaterTableLabels() {
    std::vector<StoredSegmentLabel>& labels = FieldOf(g_resultProblem).storedLabels.waterTableLabels;
    const std::vector<StepFileRecord>& steps = g_resultProblem.steps;
    for (const StoredSegmentLabel& l : labels) {
        // The lines follow the selected steps in their order.
        for (std::size_t index = 0; index < steps.size(); ++index) {
            if (steps[index].stepNumber != l.set) continue;
            LabelSegment(g_contours.timeLines, index, l.segment);
            break;
        }
    }
    labels.clear();
}

void ApplyStoredFluxLabels() {
    std::vector<FluxSectionRecord>& sections = FieldOf(g_resultProblem).fluxSections;
    for (const StoredFluxLabel& f : FieldOf(g_resultProblem).storedLabels.fluxLabels) {
        if (static_cast<std::size_t>(f.section) >= sections.size()) continue;
        std::vector<FluxSegment>& segments = sections[static_cast<std::size_t>(f.section)].segments;
        if (static_cast<std::size_t>(f.segment) >= segments.size()) continue;
        FluxSegment& s = segments[static_cast<std::size_t>(f.segment)];
        s.labelAt[0] = s.ends[0] + f.at * (s.ends[2] - s.ends[0]);
        s.labelAt[1] = s.ends[1] + f.at * (s.ends[3] - s.ends[1]);
        s.labelShown = 1;
    }
    FieldOf(g_resultProblem).storedLabels.fluxLabels.clear();
}

}  // namespace vh::contourcore
