#include "definecore/problem/problem_state.h"

ProblemState g_problem;

ProblemTable<NodeRecord>& g_nodes = g_problem.tables.nodes;
ProblemTable<ElementRecord>& g_elements = g_problem.tables.elements;
std::vector<EdgeRecord>& g_edges = g_problem.tables.edges;
ProblemTable<MaterialRecord>& g_materials = g_problem.tables.materials;
ProblemTable<FunctionRecord> (&g_functionTables)[kFunctionKinds] = g_problem.tables.functions;
std::vector<TimeStepRecord>& g_timeSteps = g_problem.tables.timeSteps;
ProblemTable<FluxSectionRecord>& g_fluxSections = g_problem.tables.fluxSections;
ProblemTable<WaterTableLineRecord>& g_waterTableLines = g_problem.tables.waterTableLines;
std::int32_t& g_modified = g_problem.modified;

ProblemTable<FunctionRecord>* FunctionTable(int kind) {
    if (kind < 1 || kind > kFunctionKinds) return nullptr;
    return &g_problem.tables.functions[kind - 1];
}

std::string TruncateToCharacters(std::string_view text, int maxChars) {
    int chars = 0;
    std::size_t end = 0;
    while (end < text.size()) {
        // A character starts at every byte that is not a UTF-8 continuation byte.
        std::size_t next = end + 1;
        while (next < text.size() && (static_cast<unsigned char>(text[next]) & 0xC0) == 0x80) ++next;
        if (chars == maxChars) break;
        ++chars;
        end = next;
    }
    return std::string(text.substr(0, end));
}

void SetProjectTitle(std::string_view text) {
    g_problem.project.title = TruncateToCharacters(text, kProjectTextMaxChars);
}

void SetProjectComments(std::string_view text) {
    g_problem.project.comments = TruncateToCharacters(text, kProjectTextMaxChars);
}

void SetFunctionDescription(FunctionRecord& function, std::string_view text) {
    function.description = TruncateToCharacters(text, kDescriptionMaxChars);
}
