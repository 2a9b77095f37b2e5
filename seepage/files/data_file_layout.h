#pragma once
// The sections of the seepage data file (.wnd) in the order the programs write them, and what makes a
// file complete. The DEFINE program's writer and reader and the solver's reader all work from this table,
// so that a file one of them takes is a file the others take too.
#include <array>
#include <cstddef>
#include <string_view>

#include "framework/core/mesh_file_rows.h"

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

struct DataSectionLayout {
    DataSection section;
    std::string_view keyword;
    // Every program that wrote files of this version or later wrote this section, empty or not: a file of
    // such a version without it was cut off. A file without FILEINFO is of version 2.0.
    float writtenSince;
};

inline constexpr std::array<DataSectionLayout, 18> kDataSections = {{
    {DataSection::FileInfo, "FILEINFO", 3.0f},
    {DataSection::Title, "TITLE", 2.0f},
    {DataSection::Analysis, "ANALYSIS", 2.0f},
    {DataSection::Converge, "CONVERGE", 2.0f},
    {DataSection::Time, "TIME", 2.0f},
    {DataSection::Material, "MATERIAL", 2.0f},
    {DataSection::KFunction, "KFUNCTION", 3.0f},
    {DataSection::SFunction, "SFUNCTION", 3.0f},
    {DataSection::BFunction, "BFUNCTION", 3.0f},
    {DataSection::MFunction, "MFUNCTION", 3.0f},
    {DataSection::Node, "NODE", 2.0f},
    {DataSection::Element, "ELEMENT", 2.0f},
    {DataSection::Pole, "POLE", 3.0f},
    {DataSection::Flux, "FLUX", 3.0f},
    {DataSection::Density, "DENSITY", 4.0f},
    {DataSection::WaterTable, "WATERTABLE", 3.0f},
    {DataSection::QBoundary, "qBOUNDARY", 4.0f},
    {DataSection::MaterialColour, "MATLCOLOR", 4.0f},
}};

constexpr std::size_t IndexOf(DataSection section) {
    return static_cast<std::size_t>(section);
}

constexpr const char* KeywordOf(DataSection section) {
    return kDataSections[IndexOf(section)].keyword.data();
}

// The section whose keyword starts `text` (a line without its leading blanks), compared case-sensitively
// over the keyword's length; false for a line that starts no section.
constexpr bool FindDataSection(std::string_view text, DataSection& section) {
    for (const DataSectionLayout& layout : kDataSections) {
        if (text.substr(0, layout.keyword.size()) == layout.keyword) {
            section = layout.section;
            return true;
        }
    }
    return false;
}

// The largest record number, or count of records, points or segments, a data file may carry, and how far
// a record's number may run ahead of the records read: the bounds of every mesh product's data file.
constexpr long long kMaxDataFileRecords = vh::framework::kMaxMeshFileRecords;
using vh::framework::RecordNumberFitsRecordsRead;

// The sections a reader has met.
class DataSectionsSeen {
  public:
    void Note(DataSection section) { seen_[IndexOf(section)] = true; }
    bool Saw(DataSection section) const { return seen_[IndexOf(section)]; }

    // Whether the file holds every section its writer wrote: a file that ends before them was cut off
    // and is refused, whatever its sections read so far.
    bool Complete(float version) const {
        for (const DataSectionLayout& layout : kDataSections) {
            if (version >= layout.writtenSince && !Saw(layout.section)) return false;
        }
        return true;
    }

  private:
    std::array<bool, kDataSections.size()> seen_{};
};

}  // namespace vh::seepage
