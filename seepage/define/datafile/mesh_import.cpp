#include "seepage/define/datafile/mesh_import.h"

#include <algorithm>
#include <string_view>

#include "definecore/edgelist/edge_list.h"
#include "definecore/problem/material_colours.h"
#include "definecore/problem/problem_state.h"
#include "framework/core/data_file_input.h"
#include "framework/core/record_slots.h"
#include "framework/page/page_state.h"
#include "seepage/define/problem/seepage_settings.h"
#include "seepage/define/problem/seepage_tables.h"
#include "seepage/files/data_file_layout.h"
#include "seepage/files/data_file_rows.h"

using namespace vh::framework;

using namespace vh::definecore;

namespace vh::seepage {

namespace {

constexpr int kStressConsolidationKind = 4;

class MeshImport {
  public:
    MeshImport(FileReader& file, std::string& line, int type) : input_(file, line), type_(type) {}

    bool Read() {
        for (;;) {
            const int result = input_.Next();
            if (result < 0) return false;
            if (result == 0) return Finish();
            const std::string text(TrimLeadingBlanks(input_.line()));
            if (!ReadSection(text)) return false;
        }
    }

  private:
    bool ReadSection(const std::string& text) {
        const std::string_view keyword(text);
        if (keyword.starts_with(kAnalysisSection.text)) return ReadAnalysis();
        if (keyword.starts_with(kNodeSection.text)) return ReadNodes(text.c_str());
        if (keyword.starts_with(kElementSection.text)) return ReadElements(text.c_str());
        return true;
    }

    bool ReadAnalysis() {
        MeshAnalysisHead row;
        if (!input_.Require() ||
            ParseMeshAnalysisHead(std::string(TrimLeadingBlanks(input_.line())).c_str(), row) < 2)
            return false;
        const int view = row.view;
        g_analysisView = view == 2 ? kViewAxisymmetric : view == 3 ? kViewPlan : kViewTwoDimensional;
        if (type_ == kStressMesh && row.kind == kStressConsolidationKind)
            g_analysisKind = kAnalysisConsolidation;
        return true;
    }

    bool ReadNodes(const char* keyword) {
        long long count = 0;
        if (!ScanKeywordCount(keyword, count) || !InRange(count, 0, kMaxDataFileRecords)) return false;
        std::vector<NodeRecord>& slots = g_nodes.Slots();
        std::vector<NodeRecord>().swap(slots);
        nodesRead_ = true;
        long long recordsRead = 0;
        while (count > 0) {
            MeshNodeHead row;
            if (!input_.Require() || ParseMeshNodeHead(input_.c_str(), row) != 3 ||
                !InRange(row.number, 0, count))
                return false;
            NodeRecord n;
            n.number = row.number;
            n.x = row.x;
            n.y = row.y;
            if (n.number == 0) continue;
            if (!RecordNumberFitsRecordsRead(n.number, ++recordsRead)) return false;
            SlotFor(slots, n.number) = n;
            if (n.number == count) break;
        }
        return true;
    }

    bool ReadElements(const char* keyword) {
        long long count = 0;
        if (!ScanKeywordCount(keyword, count) || !InRange(count, 0, kMaxDataFileRecords)) return false;
        std::vector<ElementRecord>& slots = g_elements.Slots();
        std::vector<ElementRecord>().swap(slots);
        long long recordsRead = 0;
        while (count > 0) {
            MeshElementRow row;
            // The infinity directions of the file are not taken: an imported mesh starts without them.
            if (!input_.Require() || ParseMeshElementRow(input_.c_str(), row) < 12) return false;
            ElementRecord e;
            e.number = row.number;
            std::copy(std::begin(row.nodes), std::end(row.nodes), std::begin(e.nodes));
            e.thickness = row.thickness;
            const int material = row.material, order = row.integrationOrder;
            if (!InRange(e.number, 0, count) || !InRange(material, 0, kMaxByteCountedSlots) ||
                !InRange(order, 0, 255) || !NodesInRange(e))
                return false;
            if (e.number == 0) continue;
            if (!RecordNumberFitsRecordsRead(e.number, ++recordsRead)) return false;
            e.material = static_cast<std::uint8_t>(material);
            e.integrationOrder = static_cast<std::uint8_t>(order);
            if (material != 0) AddMaterial(material);
            SlotFor(slots, e.number) = e;
            if (e.number == count) break;
        }
        return true;
    }

    // Elements name nodes of the table read before them; a file that gives its elements first is held to
    // its nodes at the end.
    bool NodesInRange(const ElementRecord& e) const {
        const long long last = nodesRead_ ? g_nodes.Count() : kMaxDataFileRecords;
        return std::all_of(std::begin(e.nodes), std::end(e.nodes),
                           [&](int node) { return InRange(node, 0, last); });
    }

    static void AddMaterial(int number) {
        std::vector<MaterialRecord>& slots = SeepageMaterials().Slots();
        MaterialRecord& m = SlotFor(slots, number);
        if (m.number != 0) return;
        m.number = static_cast<std::uint8_t>(number);
        m.colour = DefaultMaterialColour(number);
    }

    bool Finish() {
        nodesRead_ = true;
        for (const ElementRecord& e : g_elements.Slots()) {
            if (e.number != 0 && !NodesInRange(e)) return false;
        }
        if (BuildEdgeList(true, false, nullptr, 0) < 0) return false;
        g_unitWeightOfWater = UnitWeightOfWater(g_engineeringUnits, g_unitWeightOfWater);
        return true;
    }

    DataFileInput input_;
    int type_;
    bool nodesRead_ = false;
};

}  // namespace

int ImportMeshFile(FileReader& file, std::string& line, int type) {
    try {
        return MeshImport(file, line, type).Read() ? 1 : 0;
    } catch (const std::bad_alloc&) {
        ReportNotEnoughMemory();
        return 0;
    }
}

}  // namespace vh::seepage
