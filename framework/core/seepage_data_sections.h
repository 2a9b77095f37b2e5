#pragma once
// The sections of the seepage data file (.wnd) in the order the seepage DEFINE program writes them, and
// what makes a file complete: the mesh products' layout with the seepage file's own DENSITY section. It
// stands beside the shared rows because a program of another product reads the file too (the stress
// solver, the seepage side of a consolidation run): the seepage writer and readers and that reader all
// work from this one table, so that a file one of them takes is a file the others take too.
#include <cstddef>

#include "framework/core/mesh_data_layout.h"

namespace vh::framework {

// In the order written.
enum class SeepageDataSection {
    FileInfo,
    Title,
    Analysis,
    Converge,
    Time,
    Material,
    KFunction,
    SFunction,
    BFunction,
    MFunction,
    Node,
    Element,
    Pole,
    Flux,
    Density,
    WaterTable,
    QBoundary,
    MaterialColour,
};

inline constexpr MeshDataLayout<SeepageDataSection, 18> kSeepageDataLayout = {{{
    {SeepageDataSection::FileInfo, kFileInfoSection},
    {SeepageDataSection::Title, kTitleSection},
    {SeepageDataSection::Analysis, kAnalysisSection},
    {SeepageDataSection::Converge, kConvergeSection},
    {SeepageDataSection::Time, kTimeSection},
    {SeepageDataSection::Material, kMaterialSection},
    {SeepageDataSection::KFunction, kKFunctionSection},
    {SeepageDataSection::SFunction, kSFunctionSection},
    {SeepageDataSection::BFunction, kBFunctionSection},
    {SeepageDataSection::MFunction, kMFunctionSection},
    {SeepageDataSection::Node, kNodeSection},
    {SeepageDataSection::Element, kElementSection},
    {SeepageDataSection::Pole, kPoleSection},
    {SeepageDataSection::Flux, kFluxSection},
    {SeepageDataSection::Density, {"DENSITY", 4.0f}},
    {SeepageDataSection::WaterTable, kWaterTableSection},
    {SeepageDataSection::QBoundary, kEdgeBoundarySection},
    {SeepageDataSection::MaterialColour, kMaterialColourSection},
}}};
static_assert(kSeepageDataLayout.InEnumOrder());

}  // namespace vh::framework
