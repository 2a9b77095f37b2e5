#pragma once
// The skeleton every mesh product's data file is built on: keyword-led sections in a fixed written order,
// which sections a file of a given version must hold, and the bookkeeping of the sections a reader has
// met. A product lists its sections once, as an enum in the order written and a MeshDataLayout over it;
// its writer, its tolerant DEFINE reader, its solver's strict reader and its CONTOUR reader all work from
// that one table. The versions at which the shared layouts changed and the rows of the sections are in
// mesh_file_rows.h and mesh_section_rows.h, each writer beside its parser.
#include <array>
#include <cstddef>
#include <string_view>
#include <type_traits>

#include "framework/core/mesh_file_rows.h"
#include "framework/core/mesh_section_rows.h"

namespace vh::framework {

// A section's keyword, and the version from which every program wrote the section, empty or not: a file
// of that version or later without it was cut off.
struct MeshSectionKeyword {
    std::string_view text;
    float writtenSince;
};

// The sections more than one mesh product writes, under the same keyword and since the same version.
inline constexpr MeshSectionKeyword kFileInfoSection{"FILEINFO", 3.0f};
inline constexpr MeshSectionKeyword kTitleSection{"TITLE", 2.0f};
inline constexpr MeshSectionKeyword kAnalysisSection{"ANALYSIS", 2.0f};
inline constexpr MeshSectionKeyword kConvergeSection{"CONVERGE", 2.0f};
inline constexpr MeshSectionKeyword kTimeSection{"TIME", 2.0f};
inline constexpr MeshSectionKeyword kMaterialSection{"MATERIAL", 2.0f};
inline constexpr MeshSectionKeyword kKFunctionSection{"KFUNCTION", 3.0f};
inline constexpr MeshSectionKeyword kSFunctionSection{"SFUNCTION", 3.0f};
inline constexpr MeshSectionKeyword kBFunctionSection{"BFUNCTION", 3.0f};
inline constexpr MeshSectionKeyword kMFunctionSection{"MFUNCTION", 3.0f};
inline constexpr MeshSectionKeyword kNodeSection{"NODE", 2.0f};
inline constexpr MeshSectionKeyword kElementSection{"ELEMENT", 2.0f};
inline constexpr MeshSectionKeyword kPoleSection{"POLE", 3.0f};
inline constexpr MeshSectionKeyword kFluxSection{"FLUX", 3.0f};
inline constexpr MeshSectionKeyword kWaterTableSection{"WATERTABLE", 3.0f};
inline constexpr MeshSectionKeyword kEdgeBoundarySection{"qBOUNDARY", 4.0f};
inline constexpr MeshSectionKeyword kMaterialColourSection{"MATLCOLOR", 4.0f};

template <typename Section>
struct MeshSectionLayout {
    Section section;
    MeshSectionKeyword keyword;
};

// A product's sections, entry i being the section of enum value i.
template <typename Section, std::size_t N>
struct MeshDataLayout {
    static_assert(std::is_enum_v<Section>);
    using SectionType = Section;
    static constexpr std::size_t kCount = N;

    std::array<MeshSectionLayout<Section>, N> sections;

    static constexpr std::size_t IndexOf(Section section) { return static_cast<std::size_t>(section); }

    constexpr const char* Keyword(Section section) const {
        return sections[IndexOf(section)].keyword.text.data();
    }

    // Whether entry i describes the section of enum value i, which Keyword and the bookkeeping rely on.
    constexpr bool InEnumOrder() const {
        for (std::size_t i = 0; i < N; ++i) {
            if (IndexOf(sections[i].section) != i) return false;
        }
        return true;
    }

    // The section whose keyword starts `text` (a line without its leading blanks), compared
    // case-sensitively over the keyword's length; false for a line that starts no section.
    constexpr bool Find(std::string_view text, Section& section) const {
        for (const MeshSectionLayout<Section>& layout : sections) {
            if (text.substr(0, layout.keyword.text.size()) == layout.keyword.text) {
                section = layout.section;
                return true;
            }
        }
        return false;
    }
};

// The sections a reader of the file of `Layout` has met.
template <const auto& Layout>
class MeshSectionsSeen {
  public:
    using Section = typename std::remove_cvref_t<decltype(Layout)>::SectionType;

    void Note(Section section) { seen_[Layout.IndexOf(section)] = true; }
    bool Saw(Section section) const { return seen_[Layout.IndexOf(section)]; }

    // Whether the file holds every section its writer wrote: a file that ends before them was cut off
    // and is refused, whatever its sections read so far.
    bool Complete(float version) const {
        for (const auto& layout : Layout.sections) {
            if (version >= layout.keyword.writtenSince && !Saw(layout.section)) return false;
        }
        return true;
    }

  private:
    std::array<bool, std::remove_cvref_t<decltype(Layout)>::kCount> seen_{};
};

}  // namespace vh::framework
