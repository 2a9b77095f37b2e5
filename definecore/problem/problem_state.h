#pragma once
// The one problem a DEFINE program holds: its tables and the program-wide problem state. Everything lives
// in g_problem so that NewProblem starts it clean; the established names below refer into it.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "definecore/edgelist/edge_record.h"
#include "definecore/problem/problem_table.h"
#include "definecore/problem/records.h"

namespace vh::definecore {

struct ProblemTables {
    ProblemTable<NodeRecord> nodes;
    ProblemTable<ElementRecord> elements;
    std::vector<EdgeRecord> edges;  // sorted by node pair, no numbers, no free slots
    ProblemTable<MaterialRecord> materials{kMaxByteCountedSlots};
    ProblemTable<FunctionRecord> functions[kFunctionKinds] = {
        ProblemTable<FunctionRecord>{kMaxByteCountedSlots},
        ProblemTable<FunctionRecord>{kMaxByteCountedSlots},
        ProblemTable<FunctionRecord>{kMaxByteCountedSlots},
        ProblemTable<FunctionRecord>{kMaxByteCountedSlots}};
    std::vector<TimeStepRecord> timeSteps;
    ProblemTable<FluxSectionRecord> fluxSections;
    ProblemTable<WaterTableLineRecord> waterTableLines;
};

// The project identification fields hold 80 bytes and the stamps 15, each including its end.
constexpr int kProjectTextMaxChars = 79;
constexpr int kStampMaxChars = 14;

struct ProjectIdentification {
    std::string title;     // at most kProjectTextMaxChars characters: use SetProjectTitle
    std::string comments;  // the same: use SetProjectComments
    std::string lastSavedDate;
    std::string lastSavedTime;
};

struct ProblemState {
    ProblemTables tables;
    std::int32_t modified = 0;  // 1 after any change of the problem or the drawing
    ProjectIdentification project;
    std::string dataFileExtensionFilter;  // "*.wnd" for the seepage program
    std::string drawingFileExtension;     // ".wn2": its last character names the drawing file
};

extern ProblemState g_problem;

// The established names of the tables and the modified flag.
extern ProblemTable<NodeRecord>& g_nodes;
extern ProblemTable<ElementRecord>& g_elements;
extern std::vector<EdgeRecord>& g_edges;
extern ProblemTable<MaterialRecord>& g_materials;
extern ProblemTable<FunctionRecord> (&g_functionTables)[kFunctionKinds];
extern std::vector<TimeStepRecord>& g_timeSteps;
extern ProblemTable<FluxSectionRecord>& g_fluxSections;
extern ProblemTable<WaterTableLineRecord>& g_waterTableLines;
extern std::int32_t& g_modified;

// The table of a function kind (1-4), or nullptr for any other kind.
ProblemTable<FunctionRecord>* FunctionTable(int kind);

// Keep the first kProjectTextMaxChars characters.
void SetProjectTitle(std::string_view text);
void SetProjectComments(std::string_view text);

}  // namespace vh::definecore
