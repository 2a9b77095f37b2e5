// The DEFINE program's reader of seepage data files (.wnd), and for a file it takes, the writer of the
// problem it read.
#include "definecore/problem/new_problem.h"
#include "framework/product/product_traits.h"
#include "platform/base/message_box.h"
#include "seepage/define/datafile/seepage_data_file.h"
#include "seepage/define/problem/seepage_define_traits.h"
#include "tests/fuzz/fuzz_input.h"

using namespace vh::definecore;
using namespace vh::seepage;

namespace {

SeepageDefineTraits g_traits;

void StartClean() {
    static bool quiet = false;
    if (!quiet) {
        AnswerMessageBoxesSilently();
        SetProductTraits(&g_traits);
        quiet = true;
    }
    NewProblem(1, 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    StartClean();
    const std::string path = WriteFuzzInput(data, size, "problem.wnd");
    if (LoadSeepageDataFile(path)) SaveSeepageDataFile(path + ".saved");
    return 0;
}
