#include "contourcore/fieldcontours/element_contours.h"

#include <new>
#include <utility>

#include "contourcore/fieldcontours/element_contour_points.h"
#include "contourcore/fieldcontours/element_regions.h"
#include "framework/core/messages.h"
#include "framework/core/rounding.h"

namespace vh::contourcore {

namespace {

constexpr int kNotEnoughMemoryMessage = 1869;  // "Not enough memory available."

int ReportNotEnoughMemory() {
    return framework::ShowResourceMessage(framework::MessageOwner(), kNotEnoughMemoryMessage);
}

template <class List>
void FreeList(List& list) {
    List().swap(list);
}

// Every list down to its count, so that what stays between generations costs no more than it holds.
template <class List>
void ShrinkEach(List& lists) {
    for (auto& list : lists) list.shrink_to_fit();
}

// Calls visit(triangle) for every contour triangle of every contoured element, in slot order.
template <class Visit>
void ForEachContourTriangle(const ContourMesh& mesh, const std::vector<float>& rounded, Visit visit) {
    ContourPoint points[9];
    ContourPoint triangle[3];
    for (const ResultElement& element : mesh.elements) {
        if (element.number == 0 || !IsElementContoured(element, mesh.materials, mesh.infiniteElementsShown))
            continue;
        const int shape = GetContourElementShape(element);
        if (!GetElementContourPoints(element, shape, mesh.nodes, rounded, points)) continue;
        for (int j = 0; j < GetSubTriangleCount(shape); ++j) {
            GetSubTriangle(shape, j, points, triangle);
            visit(triangle);
        }
    }
}

}  // namespace

int ContourAllElements(const ContourMesh& mesh, ContourBuildParameters& p, std::vector<ContourLineSet>& lines,
                       std::vector<ShadingPolygonSet>& bands) {
    try {
        PrepareContourBuild(p);
        // Every node value is rounded once here, not once for each triangle, level and band that meets it.
        std::vector<float> rounded(mesh.nodes.size());
        for (std::size_t i = 0; i < mesh.nodes.size(); ++i)
            rounded[i] = framework::RoundToSignificantFloat(mesh.nodes[i].displayValue, 6);
        lines.assign(p.levels.size(), {});
        bands.assign(p.bandsWanted ? static_cast<std::size_t>(p.bandCount) : 0, {});
        if (!bands.empty()) {
            // The bands hold most of what a run makes: counted first, each gets its exact room at once,
            // and no polygon is copied again or lands in memory the band does not keep.
            std::vector<std::int64_t> counts(bands.size(), 0);
            ForEachContourTriangle(mesh, rounded, [&](const ContourPoint* triangle) {
                CountTriangleShadingPolygons(p, triangle, counts);
            });
            for (std::size_t b = 0; b < bands.size(); ++b)
                bands[b].reserve(static_cast<std::size_t>(counts[b]));
        }
        // The lines are few beside the bands: their lists grow by doubling.
        ForEachContourTriangle(mesh, rounded, [&](const ContourPoint* triangle) {
            if (p.linesWanted) AddTriangleContourSegments(p, triangle, lines);
            if (p.bandsWanted) AddTriangleShadingPolygons(p, triangle, bands);
        });
    } catch (const std::bad_alloc&) {
        FreeList(lines);
        FreeList(bands);
        return ReportNotEnoughMemory();
    }
    return 1;
}

int GenerateContours(const ContourMesh& mesh, bool linesShown, bool shadingShown) {
    FreeList(g_contours.lines);
    FreeList(g_contours.bands);
    const ContourSettings& s = g_contours.settings;
    if (framework::RoundToSignificantFloat(s.dataMaximum, 6) <=
        framework::RoundToSignificantFloat(s.dataMinimum, 6))
        return 1;  // a flat field has no contours
    if (CheckContourSettings(s) != ContourSettingsFault::None) return 1;
    ContourBuildParameters p;
    p.firstLevel = s.firstLevel;
    p.levelCount = s.levelCount;
    p.bandCount = static_cast<std::int32_t>(ContourBandCount(s.levelCount, s.shadesPerInterval));
    p.increment = s.increment;
    p.shadesPerInterval = s.shadesPerInterval;
    p.linesWanted = linesShown && s.levelCount > 0;
    p.bandsWanted = shadingShown && p.bandCount > 0;
    if (!p.linesWanted && !p.bandsWanted) return 1;
    std::vector<ContourLineSet> lines;
    std::vector<ShadingPolygonSet> bands;
    if (!ContourAllElements(mesh, p, lines, bands)) return 0;
    try {
        ShrinkEach(lines);
        ShrinkEach(bands);
    } catch (const std::bad_alloc&) {
        return ReportNotEnoughMemory();
    }
    g_contours.lines = std::move(lines);
    g_contours.bands = std::move(bands);
    return 1;
}

int GenerateSingleLevelContour(const ContourMesh& mesh, float level) {
    ContourBuildParameters p;
    p.firstLevel = level;
    p.levelCount = 1;
    p.increment = 1.0f;
    p.linesWanted = true;
    std::vector<ContourLineSet> lines;
    std::vector<ShadingPolygonSet> bands;
    if (!ContourAllElements(mesh, p, lines, bands)) return 0;
    try {
        lines[0].shrink_to_fit();
        g_contours.timeLines.push_back(std::move(lines[0]));
    } catch (const std::bad_alloc&) {
        return ReportNotEnoughMemory();
    }
    return 1;
}

}  // namespace vh::contourcore
