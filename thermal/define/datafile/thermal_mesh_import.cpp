#include "thermal/define/datafile/thermal_mesh_import.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <string_view>
#include <utility>

#include "framework/core/data_file_input.h"
#include "framework/core/mesh_file_rows.h"
#include "framework/core/record_slots.h"
#include "framework/document/problem_table.h"
#include "thermal/define/problem/thermal_edge_list.h"
#include "thermal/define/problem/thermal_tables.h"
#include "thermal/files/thermal_data_layout.h"

using namespace vh::definecore;
using vh::framework::DataFileInput;
using vh::framework::FileReader;
using vh::framework::InRange;
using vh::framework::NodesInRange;
using vh::framework::TrimLeadingBlanks;

namespace vh::thermal {

namespace {

class MeshImport {
  public:
    MeshImport(FileReader& file, std::string& line, ProblemState& problem)
        : input_(file, line), p_(problem), part_(ThermalPart(problem)) {}

    bool Read(int engineeringUnits) {
        for (;;) {
            const int result = input_.Next();
            if (result < 0) return false;
            if (result == 0) break;
            const std::string text(TrimLeadingBlanks(input_.line()));
            ThermalSection section;
            if (!FindThermalSection(text, section)) continue;
            if (section == ThermalSection::Node && !ReadNodes(text.c_str())) return false;
            if (section == ThermalSection::Element && !ReadElements(text.c_str())) return false;
        }
        // A file cut off before its elements, or inside a line, would give part of its mesh.
        if (!input_.LastLineEnded() || !sawNodes_ || !sawElements_) return false;
        const int nodeCount = p_.tables.nodes.Count();
        for (const ElementRecord& e : p_.tables.elements.Slots()) {
            if (e.number != 0 && !NodesInRange(e.nodes, nodeCount)) return false;
        }
        if (BuildThermalEdgeList(p_, true, false, false) < 0) return false;
        part_.settings.infiniteElementCount = 0;
        ApplyUnitsToPhaseChange(part_.settings, engineeringUnits);
        return true;
    }

  private:
    bool ReadNodes(const char* keyword) {
        long long count = 0;
        if (!vh::framework::ScanKeywordCount(keyword, count) || !InRange(count, 0, kMaxMeshFileRecords))
            return false;
        std::vector<NodeRecord>& slots = p_.tables.nodes.Slots();
        std::vector<NodeRecord>().swap(slots);
        sawNodes_ = true;
        long long recordsRead = 0;
        while (count > 0) {
            vh::framework::MeshNodeHead row;
            if (!input_.Require() || vh::framework::ParseMeshNodeHead(input_.c_str(), row) != 3 ||
                !InRange(row.number, 0, count) || !std::isfinite(row.x) || !std::isfinite(row.y))
                return false;
            if (row.number == 0) continue;
            if (!RecordNumberFitsRecordsRead(row.number, ++recordsRead)) return false;
            if (slots.size() < static_cast<std::size_t>(row.number))
                slots.resize(static_cast<std::size_t>(row.number));
            NodeRecord& n = slots[static_cast<std::size_t>(row.number - 1)];
            n = NodeRecord{};
            n.number = row.number;
            n.x = row.x;
            n.y = row.y;
            if (row.number == count) break;
        }
        return true;
    }

    bool ReadElements(const char* keyword) {
        long long count = 0;
        if (!vh::framework::ScanKeywordCount(keyword, count) || !InRange(count, 0, kMaxMeshFileRecords))
            return false;
        std::vector<ElementRecord>& slots = p_.tables.elements.Slots();
        std::vector<ElementRecord>().swap(slots);
        sawElements_ = true;
        long long recordsRead = 0;
        while (count > 0) {
            vh::framework::MeshElementRow row;
            if (!input_.Require() || vh::framework::ParseMeshElementRow(input_.c_str(), row) < 12 ||
                !InRange(row.number, 0, count) || !InRange(row.material, 0, kThermalMaxByteSlots) ||
                !InRange(row.integrationOrder, 0, 255) || !std::isfinite(row.thickness) ||
                !NodesInRange(row.nodes, sawNodes_ ? p_.tables.nodes.Count() : kMaxMeshFileRecords))
                return false;
            if (row.number == 0) continue;
            if (!RecordNumberFitsRecordsRead(row.number, ++recordsRead)) return false;
            if (slots.size() < static_cast<std::size_t>(row.number))
                slots.resize(static_cast<std::size_t>(row.number));
            ElementRecord& e = slots[static_cast<std::size_t>(row.number - 1)];
            e = ElementRecord{};
            e.number = row.number;
            std::copy(std::begin(row.nodes), std::end(row.nodes), e.nodes);
            e.material = static_cast<std::uint8_t>(row.material);
            e.integrationOrder = static_cast<std::uint8_t>(row.integrationOrder);
            e.thickness = row.thickness;
            if (row.material != 0) AddMaterial(row.material);
            if (row.number == count) break;
        }
        return true;
    }

    // The material table grows to the number with free slots; the material gets its number and its
    // default colour.
    void AddMaterial(int number) {
        std::vector<ThermalMaterial>& slots = part_.materials.Slots();
        if (slots.size() < static_cast<std::size_t>(number)) slots.resize(static_cast<std::size_t>(number));
        ThermalMaterial& m = slots[static_cast<std::size_t>(number - 1)];
        const ThermalMaterial made = NewThermalMaterial(number);
        m.number = made.number;
        m.colour = made.colour;
    }

    DataFileInput input_;
    ProblemState& p_;
    ThermalTables& part_;
    bool sawNodes_ = false;
    bool sawElements_ = false;
};

}  // namespace

int ImportThermalMeshFile(FileReader& file, std::string& line, ProblemState& problem, int engineeringUnits) {
    try {
        ProblemState imported = problem;
        if (!MeshImport(file, line, imported).Read(engineeringUnits)) return 0;
        problem = std::move(imported);
        return 1;
    } catch (const std::bad_alloc&) {
        vh::framework::ReportNotEnoughMemory();
        return 0;
    }
}

}  // namespace vh::thermal
