// The DEFINE program's import of property functions from another data file, followed into what uses
// the functions read: the curve the function editor and its graph draw (the weighted spline, the fit,
// the spline's values between the points), and the problem's data file, which must read back once the
// functions are appended to it.
#include <vector>

#include "definecore/app/define_app.h"
#include "definecore/opensave/function_import.h"
#include "definecore/problem/new_problem.h"
#include "definecore/problem/problem_state.h"
#include "framework/product/product_traits.h"
#include "numerics/function_spline.h"
#include "platform/base/message_box.h"
#include "platform/base/string_table.h"
#include "seepage/define/datafile/function_section.h"
#include "seepage/define/datafile/seepage_data_file.h"
#include "seepage/define/problem/seepage_define_traits.h"
#include "seepage/define/problem/seepage_tables.h"
#include "tests/fuzz/fuzz_input.h"

using namespace vh::definecore;

extern const vh::StringTable g_wendal1StringTable;

namespace {

vh::seepage::SeepageDefineTraits g_traits;

void StartClean() {
    static bool quiet = false;
    if (!quiet) {
        AnswerMessageBoxesSilently();
        vh::SetActiveStringTable(&g_wendal1StringTable);
        vh::framework::SetProductTraits(&g_traits);
        InstallDefineResetSteps();
        SetFunctionSectionReader(
            {vh::seepage::ReadFunctionSection, {"KFUNCTION", "SFUNCTION", "BFUNCTION", "MFUNCTION"}});
        quiet = true;
    }
    NewProblem(1, 0);
}

// The curve of a function as its editor fits it and its graph draws it.
void DrawnCurve(const FunctionRecord& f) {
    std::vector<vh::numerics::FunctionPoint> points = f.points;
    const int n = static_cast<int>(points.size());
    if (n < 2) return;
    vh::numerics::Weighted_Spline(points.data(), n, f.exponent);
    std::vector<vh::numerics::FunctionPoint> curve = points;
    if (f.fitWeight > 0)
        vh::numerics::SmoothAndFitFunction(points.data(), curve.data(), n, f.fitWeight, f.exponent);
    for (int i = 1; i < n; ++i) {
        const float x0 = curve[i - 1].x, x1 = curve[i].x;
        vh::numerics::EvaluateFunctionSpline(curve.data(), n, x0 + (x1 - x0) / 2);
        vh::numerics::EvaluateFunctionSpline(curve.data(), n, x1);
    }
    vh::numerics::EvaluateFunctionSpline(curve.data(), n, 0.0f);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = WriteFuzzInput(data, size, "source.wnd");
    StartClean();
    bool appended = false;
    for (int kind = 1; kind <= vh::seepage::kFunctionKinds; ++kind) {
        ProblemTable<FunctionRecord> imported(kMaxByteCountedSlots);
        if (!ReadFunctionsFromDataFile(nullptr, path, kind, imported)) continue;
        for (FunctionRecord& f : imported.Slots()) {
            if (f.number == 0) continue;
            DrawnCurve(f);
            appended = g_functionTables[kind - 1].Append(std::move(f)) != 0 || appended;
        }
    }
    if (!appended) return 0;
    const std::string saved = path + ".saved";
    if (!vh::seepage::SaveSeepageDataFile(saved)) return 0;
    StartClean();
    if (!vh::seepage::LoadSeepageDataFile(saved))
        FuzzPropertyFailed("a problem with imported functions saved a file it cannot read");
    return 0;
}
