#pragma once
// The seepage programs' names for the sections of the seepage data file (.wnd), whose layout stands in
// framework/core beside the shared rows.
#include <cstddef>
#include <string_view>

#include "framework/core/seepage_data_sections.h"

namespace vh::seepage {

using DataSection = vh::framework::SeepageDataSection;
inline constexpr const auto& kDataLayout = vh::framework::kSeepageDataLayout;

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
using DataSectionsSeen = vh::framework::MeshSectionsSeen<vh::framework::kSeepageDataLayout>;

}  // namespace vh::seepage
