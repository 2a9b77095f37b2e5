#pragma once
// The one problem a DEFINE program holds: its tables and the program-wide problem state. Everything lives
// in g_problem so that NewProblem starts it clean; the established names below refer into it, and those of
// the mesh tables (definecore/meshtables/mesh_tables.h) into its layer's part. The problem
// is the program's document: its modified flag, project identification and file extensions are the ones
// the framework's drawing objects read and mark.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "definecore/problem/framework_names.h"
#include "definecore/problem/product_tables.h"
#include "definecore/problem/records.h"
#include "framework/document/drawing_document.h"
#include "framework/document/layer_part.h"
#include "framework/document/problem_table.h"

namespace vh::definecore {

struct ProblemTables {
    ProblemTable<FunctionRecord> functions[kMaxFunctionKinds] = {
        ProblemTable<FunctionRecord>{kMaxByteCountedSlots},
        ProblemTable<FunctionRecord>{kMaxByteCountedSlots},
        ProblemTable<FunctionRecord>{kMaxByteCountedSlots},
        ProblemTable<FunctionRecord>{kMaxByteCountedSlots}};
    // The product's own records (its materials among them); none in a problem reset without a product.
    ClonedPart<ProductTables> product;
    // The tables of the program's layer (the mesh layer's MeshTables); none in a program without one.
    vh::framework::LayerPart layer;
};

// The document part (modified, project, dataFileExtensionFilter, drawingFileExtension) comes first.
struct ProblemState : vh::framework::DrawingDocument {
    ProblemTables tables;
};

// The program's active document from the start of the program on, made on the first asking, so that the
// layers may bind their names to it while the program starts.
ProblemState& TheProblem();
extern ProblemState& g_problem;

// The established names of the tables and the modified flag.
extern ProblemTable<FunctionRecord> (&g_functionTables)[kMaxFunctionKinds];
extern std::int32_t& g_modified;

// The table of a function kind (1-4), or nullptr for any other kind.
ProblemTable<FunctionRecord>* FunctionTable(int kind);

// The numbers of the problem's materials in use, ascending; none without product tables.
std::vector<int> MaterialNumbers();
// Whether the elements of a material take part in the analysis (the product says).
bool MaterialIsActive(int number);

// Keep the first kProjectTextMaxChars characters.
void SetProjectTitle(std::string_view text);
void SetProjectComments(std::string_view text);

}  // namespace vh::definecore
