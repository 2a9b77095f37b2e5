#pragma once
// The data-file sections the scalar-field products' DEFINE programs read alike: the POLE point, the FLUX
// sections with their segments, the side conditions of qBOUNDARY and the rows of MATLCOLOR. Each reader
// takes the section's keyword line and the lines after it, refuses a row that is not whole, names a
// record outside its table or holds a number that is not finite, and returns false for a file the
// program refuses. What a product does around them (when the side list is built, what colours for more
// materials than the file holds mean) stays the product's.
#include <cstdint>
#include <functional>
#include <vector>

#include "definecore/problem/edge_record.h"
#include "definecore/problem/records.h"
#include "framework/core/data_file_input.h"
#include "framework/core/mesh_section_rows.h"
#include "framework/document/problem_table.h"

namespace vh::definecore {

// POLE: with a count of 1 or more, the point on the next line.
bool ReadPoleSection(vh::framework::DataFileInput& input, const char* keywordLine, float& x, float& y);

// `count` segment rows.
bool ReadSegmentRows(vh::framework::DataFileInput& input, long long count,
                     std::vector<vh::framework::LineSegment>& segments);

// FLUX: the table takes the sections, in rising order, up to the one numbered with the count.
bool ReadFluxSections(vh::framework::DataFileInput& input, const char* keywordLine,
                      vh::framework::ProblemTable<FluxSectionRecord>& table);

// qBOUNDARY: the rows as read, to be applied to the side list (ApplyEdgeBoundaryRows).
bool ReadEdgeBoundaryRows(vh::framework::DataFileInput& input, const char* keywordLine,
                          std::vector<vh::framework::MeshEdgeBoundaryRow>& rows);
// Each row's condition goes to the side of its two nodes; a row for a side the mesh does not have is
// passed over, and so are its element numbers.
void ApplyEdgeBoundaryRows(const std::vector<vh::framework::MeshEdgeBoundaryRow>& rows,
                           std::vector<EdgeRecord>& edges);

// MATLCOLOR's rows up to the one of the last material (numbers 1 to materialCount, at least 1), in rising
// order and one for every material `inUse` names, each handing its material's palette-relative colour to
// `take`.
bool ReadMaterialColourRows(vh::framework::DataFileInput& input, int materialCount,
                            const std::function<bool(int number)>& inUse,
                            const std::function<void(int number, std::uint32_t colour)>& take);

}  // namespace vh::definecore
