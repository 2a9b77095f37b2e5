// The seepage SOLVE program.
#include "programs/wendal2/solver_app.h"

int main(int argc, char** argv) {
    return wendal2::RunWendal2(argc, argv);
}
