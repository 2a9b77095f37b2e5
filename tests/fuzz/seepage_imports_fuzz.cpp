// The seepage DEFINE program's imports of outside files: the older text format, the meshes of seepage,
// stress and thermal data files, and the page and scale of another product's drawing file. A problem an
// import takes must save into a data file that reads back.
#include "definecore/meshtables/mesh_tables.h"
#include "definecore/problem/new_problem.h"
#include "definecore/problem/problem_state.h"
#include "framework/axes/drawing_axes.h"
#include "framework/core/text_file.h"
#include "framework/drawingfile/page_scale_import.h"
#include "framework/page/engineering_units.h"
#include "framework/page/page_fit.h"
#include "framework/product/product_traits.h"
#include "platform/base/file_save.h"
#include "platform/base/message_box.h"
#include "platform/base/string_table.h"
#include "seepage/define/datafile/mesh_import.h"
#include "seepage/define/datafile/older_file_import.h"
#include "seepage/define/datafile/seepage_data_file.h"
#include "seepage/define/problem/seepage_define_traits.h"
#include "tests/fuzz/fuzz_input.h"

using namespace vh::framework;

using namespace vh::definecore;
using namespace vh::seepage;

extern const vh::StringTable g_wendal1StringTable;

namespace {

SeepageDefineTraits g_traits;

void StartClean() {
    static bool quiet = false;
    if (!quiet) {
        AnswerMessageBoxesSilently();
        vh::SetActiveStringTable(&g_wendal1StringTable);
        SetProductTraits(&g_traits);
        quiet = true;
    }
    NewProblem(1, 0);
}

// Runs one reader on the file; 1 when it took it.
template <class Reader>
int ReadWith(const std::string& path, Reader read) {
    StartClean();
    const int fd = vh::OpenForReading(path);
    if (fd < 0) return 0;
    std::string line;
    int taken;
    {
        FileReader reader(fd);
        taken = read(reader, line);
        ReleaseFileReader(reader);
    }
    vh::CloseFile(fd);
    return taken;
}

void SavedProblemReadsBack(const std::string& path) {
    if (!SaveSeepageDataFile(path + ".saved")) return;
    StartClean();
    if (!LoadSeepageDataFile(path + ".saved"))
        FuzzPropertyFailed("an imported problem saved a file it cannot read");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = WriteFuzzInput(data, size, "imported.wnd");
    if (ReadWith(path, [](FileReader& r, std::string& l) { return vh::seepage::ImportOldSeepageFile(r, l); }))
        SavedProblemReadsBack(path);
    for (int type : {vh::seepage::kStressMesh, vh::seepage::kSeepageMesh, vh::seepage::kThermalMesh}) {
        if (ReadWith(path, [type](FileReader& r, std::string& l) {
                return vh::seepage::ImportMeshFile(r, l, type);
            })) {
            // The open goes on to fit the page to the mesh and build the axes on it.
            vh::framework::FitPageToNodes(vh::framework::kUnitsMetres, vh::definecore::g_nodes.Slots());
            vh::framework::BuildDrawingAxes();
            SavedProblemReadsBack(path);
        }
    }
    ReadWith(path, [](FileReader& r, std::string& l) { return vh::framework::ImportPageAndScale(r, l); });
    return 0;
}
