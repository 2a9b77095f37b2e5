#pragma once
// The sections of the stress data file (.stv) in the order the stress DEFINE program writes them and the
// version from which each is written. It stands beside the shared rows because a program of another
// product reads the file too (the seepage side of a consolidation run): the stress writer and readers and
// that reader all work from this one table.
#include "framework/core/mesh_data_layout.h"

namespace vh::framework {

// Node condition types, boundary-function kinds and the current ANALYSIS row came with this version, and
// with it the sections below that a file of it must hold.
constexpr float kStressCurrentCodesSince = 4.0f;

// In the order written; LOAD is the load-step section of earlier files, which no writer writes now.
enum class StressSection {
    FileInfo,
    Title,
    Analysis,
    Converge,
    Load,
    Time,
    Material,
    BCFunction,
    ACFunction,
    HFunction,
    BFunction,
    Node,
    Element,
    Pole,
    WaterTable,
    PressureBoundary,
    Structural,
    MaterialColour,
};

// The keywords the stress file alone writes. A version no file reaches marks a section a file may lack.
inline constexpr float kNeverRequired = 1.0e9f;
inline constexpr MeshSectionKeyword kLoadSection{"LOAD", kNeverRequired};
inline constexpr MeshSectionKeyword kStressTimeSection{"TIME", kStressCurrentCodesSince};
inline constexpr MeshSectionKeyword kBCFunctionSection{"BCFUNCTION", kStressCurrentCodesSince};
inline constexpr MeshSectionKeyword kACFunctionSection{"ACFUNCTION", kStressCurrentCodesSince};
inline constexpr MeshSectionKeyword kHFunctionSection{"HFUNCTION", kStressCurrentCodesSince};
inline constexpr MeshSectionKeyword kStressBFunctionSection{"BFUNCTION", kStressCurrentCodesSince};
inline constexpr MeshSectionKeyword kStressPoleSection{"POLE", kStressCurrentCodesSince};
inline constexpr MeshSectionKeyword kStressWaterTableSection{"WATERTABLE", kStressCurrentCodesSince};
// Writers of the current version left out the side sections when they were empty: a file without them is
// complete.
inline constexpr MeshSectionKeyword kPressureBoundarySection{"PRESSUREBOUNDARY", kNeverRequired};
inline constexpr MeshSectionKeyword kStructuralSection{"STRUCTURAL", kNeverRequired};

inline constexpr MeshDataLayout<StressSection, 18> kStressLayout = {{{
    {StressSection::FileInfo, kFileInfoSection},
    {StressSection::Title, kTitleSection},
    {StressSection::Analysis, kAnalysisSection},
    {StressSection::Converge, kConvergeSection},
    {StressSection::Load, kLoadSection},
    {StressSection::Time, kStressTimeSection},
    {StressSection::Material, kMaterialSection},
    {StressSection::BCFunction, kBCFunctionSection},
    {StressSection::ACFunction, kACFunctionSection},
    {StressSection::HFunction, kHFunctionSection},
    {StressSection::BFunction, kStressBFunctionSection},
    {StressSection::Node, kNodeSection},
    {StressSection::Element, kElementSection},
    {StressSection::Pole, kStressPoleSection},
    {StressSection::WaterTable, kStressWaterTableSection},
    {StressSection::PressureBoundary, kPressureBoundarySection},
    {StressSection::Structural, kStructuralSection},
    {StressSection::MaterialColour, kMaterialColourSection},
}}};
static_assert(kStressLayout.InEnumOrder());

}  // namespace vh::framework
