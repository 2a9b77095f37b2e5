/*
 * Owns the single problem object, registers it as the framework's active document at start-up and
 * offers short names for parts of it. The text setters cut their input to a character limit before
 * storing it.
 */
#include "definecore/problem/problem_state.h"

#include "platform/base/text_characters.h"

namespace vh::definecore {

ProblemState& TheProblem() {
    // Built on the first call, so the object exists whichever file's static initialisers run
    // first.
    static ProblemState problem;
    return problem;
}

ProblemState& g_problem = TheProblem();

namespace {
// The framework's drawing objects mark this problem as modified and show its project identification.
const bool g_problemIsTheDocument = (vh::framework::SetActiveDocument(&g_problem), true);
}  // namespace

// These are aliases of members, so they stay valid when NewProblem assigns new contents to
// g_problem.tables.
ProblemTable<FunctionRecord> (&g_functionTables)[kMaxFunctionKinds] = g_problem.tables.functions;
std::int32_t& g_modified = g_problem.modified;

ProblemTable<FunctionRecord>* FunctionTable(int kind) {
    // Kinds count from 1, so kind 1 is slot 0; callers must expect null outside the range.
    if (kind < 1 || kind > kMaxFunctionKinds) return nullptr;
    return &g_problem.tables.functions[kind - 1];
}

std::vector<int> MaterialNumbers() {
    const ProductTables* product = g_problem.tables.product.get();
    return product ? product->MaterialNumbers() : std::vector<int>{};
}

bool MaterialIsActive(int number) {
    const ProductTables* product = g_problem.tables.product.get();
    return product && product->MaterialIsActive(number);
}

void SetProjectTitle(std::string_view text) {
    g_problem.project.title = vh::TruncateToCharacters(text, kProjectTextMaxChars);
}

void SetProjectComments(std::string_view text) {
    g_problem.project.comments = vh::TruncateToCharacters(text, kProjectTextMaxChars);
}

void SetFunctionDescription(FunctionRecord& function, std::string_view text) {
    function.description = vh::TruncateToCharacters(text, kDescriptionMaxChars);
}

}  // namespace vh::definecore
