#pragma once
// The sections of the seepage data file (.wnd) in the order the programs write them, and what makes a
// file complete: the mesh products' layout with the seepage file's own DENSITY section. The DEFINE
// program's writer and reader and the solver's reader all work from this table, so that a file one of
// them takes is a file the others take too.
#include <array>
#include <cstddef>
#include <string_view>

#include "framework/core/mesh_data_layout.h"

namespace vh::seepage {

// In the order written.
enum class DataSection {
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

inline constexpr vh::framework::MeshDataLayout<DataSection, 18> kDataLayout = {{{
    {DataSection::FileInfo, vh::framework::kFileInfoSection},
    {DataSection::Title, vh::framework::kTitleSection},
    {DataSection::Analysis, vh::framework::kAnalysisSection},
    {DataSection::Converge, vh::framework::kConvergeSection},
    {DataSection::Time, vh::framework::kTimeSection},
    {DataSection::Material, vh::framework::kMaterialSection},
    {DataSection::KFunction, vh::framework::kKFunctionSection},
    {DataSection::SFunction, vh::framework::kSFunctionSection},
    {DataSection::BFunction, vh::framework::kBFunctionSection},
    {DataSection::MFunction, vh::framework::kMFunctionSection},
    {DataSection::Node, vh::framework::kNodeSection},
    {DataSection::Element, vh::framework::kElementSection},
    {DataSection::Pole, vh::framework::kPoleSection},
    {DataSection::Flux, vh::framework::kFluxSection},
    {DataSection::Density, {"DENSITY", 4.0f}},
    {DataSection::WaterTable, vh::framework::kWaterTableSection},
    {DataSection::QBoundary, vh::framework::kEdgeBoundarySection},
    {DataSection::MaterialColour, vh::framework::kMaterialColourSection},
}}};
static_assert(kDataLayout.InEnumOrder());

constexpr std::size_t IndexOf(DataSection section) {
    return kDataLayout.IndexOf(section);
}

constexpr const char* KeywordOf(DataSection section) {
    return kDataLayout.Keyword(section);
}

// The section whose keyword starts `text` (a line without its leading blanks); false for a line that
// starts no section.
constexpr bool FindDataSection(std::string_view text, DataSection& section) {
    return kDataLayout.Find(text, section);
}

// The largest record number, or count of records, points or segments, a data file may carry, and how far
// a record's number may run ahead of the records read: the bounds of every mesh product's data file.
constexpr long long kMaxDataFileRecords = vh::framework::kMaxMeshFileRecords;
using vh::framework::RecordNumberFitsRecordsRead;

// The sections a reader has met.
using DataSectionsSeen = vh::framework::MeshSectionsSeen<kDataLayout>;

}  // namespace vh::seepage
