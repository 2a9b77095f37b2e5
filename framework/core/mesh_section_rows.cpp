#include "framework/core/mesh_section_rows.h"

#include "platform/base/number_parse.h"

namespace vh::framework {

int ParseMeshRealPair(const char* text, float& a, float& b) {
    return vh::ScanNumbers(text, "%f %f", &a, &b);
}

int ParseMeshFluxSectionRow(const char* text, std::int32_t& number, std::int32_t& segmentCount) {
    return vh::ScanNumbers(text, "%d %d", &number, &segmentCount);
}

int ParseMeshSegmentRow(const char* text, MeshSegmentRow& row) {
    return vh::ScanNumbers(text, "%*d %f %f %f %f", &row.x1, &row.y1, &row.x2, &row.y2);
}

int ParseMeshEdgeBoundaryRow(const char* text, MeshEdgeBoundaryRow& row) {
    return vh::ScanNumbers(text, "%d %d %d %d %f %d %d", &row.node1, &row.node2, &row.element1, &row.element2,
                           &row.value, &row.boundaryFunction, &row.modifierFunction);
}

int ParseMeshColourRow(const char* text, MeshColourRow& row) {
    return vh::ScanNumbers(text, "%d %d %d %d", &row.number, &row.red, &row.green, &row.blue);
}

}  // namespace vh::framework
