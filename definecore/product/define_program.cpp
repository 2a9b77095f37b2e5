#include "definecore/product/define_program.h"

#include <cstdio>

#include "definecore/app/define_app.h"
#include "definecore/problem/define_traits.h"
#include "definecore/problem/new_problem.h"
#include "definecore/product/define_product.h"
#include "framework/app/frame_commands.h"
#include "framework/app/program_start.h"
#include "framework/core/program_texts.h"
#include "framework/product/product_traits.h"

using namespace vh::framework;

namespace vh::definecore {

namespace {

// The title, untitled name, save question and caption every DEFINE program keeps under these ids.
constexpr vh::framework::ProgramTextIds kDefineTextIds = {1045, 1049, 1050, 1031};

}  // namespace

bool StartDefineProgram(const DefineProgram& program, const std::string& dataFile) {
    DefineProduct* product = program.product;
    // An incomplete product is refused before anything is shown, not met later as a tool that does nothing.
    if (!product) {
        std::fprintf(stderr, "The program has no DEFINE product.\n");
        return false;
    }
    if (!IsDefineProductWhole(*product)) return false;
    ProgramStart start;
    start.strings = program.strings;
    start.resources = program.resources;
    start.resourceCount = program.resourceCount;
    start.traits = &product->Traits();
    start.textIds = kDefineTextIds;
    start.viewFlags = product->Traits().ViewFlags();
    start.installKind = InstallDefineStart;
    start.installProduct = [product] { InstallDefineProduct(*product); };
    start.startDocument = [] { NewProblem(0, 1); };
    return StartProgram(start, dataFile);
}

int RunDefineMessageLoop() {
    return RunMessageLoop();
}

void FinishDefineProgram() {
    FinishProgram();
    FinishDefineStart();
}

int RunDefineProgram(const DefineProgram& program, int argc, char** argv) {
    // The whole first argument is the path: blanks included, no length limit.
    const std::string dataFile = argc > 1 && argv[1] ? argv[1] : "";
    if (!StartDefineProgram(program, dataFile)) {
        FinishDefineProgram();
        return 1;
    }
    const int code = RunDefineMessageLoop();
    FinishDefineProgram();
    return code == 0 && vh::framework::CommandLineOpenFailed() ? 1 : code;
}

}  // namespace vh::definecore
