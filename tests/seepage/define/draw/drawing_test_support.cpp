#include "tests/seepage/define/draw/drawing_test_support.h"

#include <fstream>
#include <sstream>

#include "definecore/meshedit/mesh_modify_hooks.h"
#include "definecore/problem/framework_names.h"
#include "definecore/problem/new_problem.h"
#include "framework/app/mode_state.h"
#include "framework/defaults/view_fonts.h"
#include "framework/modify/object_kinds.h"
#include "framework/page/output_kind.h"
#include "framework/page/page_state.h"
#include "framework/product/product_traits.h"
#include "platform/base/message_box.h"
#include "seepage/define/datafile/seepage_data_file.h"
#include "seepage/define/draw/seepage_drawing.h"
#include "seepage/define/view/seepage_view_flags.h"

using namespace vh::framework;

using namespace vh::definecore;
using namespace vh::seepage;

std::string ReadFixtureText(const std::string& name) {
    std::ifstream in(std::string(VH_FIXTURES) + "/seepage/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void SeepageDrawingTest::SetUp() {
    SetProductTraits(&traits_);
    // The flux sections, the pole, the nodes and the elements among Modify Objects' kinds, as the product's
    // mesh layer installs them.
    vh::framework::SetModifyObjectKinds(vh::definecore::MeshProblemObjectKinds());
    vh::SetMessageBoxHandler([](vh::Window*, const std::string& text, const std::string&, unsigned style) {
        ADD_FAILURE() << "message: " << text;
        return vh::DefaultMessageBoxAnswer(style);
    });
    StartAgain();
}

void SeepageDrawingTest::StartAgain() {
    ASSERT_EQ(NewProblem(1, 0), 1);
    ResetPageState();
    // The bare seepage traits have no flag table of their own (the shell's do): the flags are reset where
    // they live, or a test that hid some would hide them from every later test in the process.
    SeepageViewFlags().Reset();
    vh::definecore::ResetViewFonts();
    vh::framework::g_recordingMetafile = 0;
    g_currentMode = kModeNone;
}

void SeepageDrawingTest::TearDown() {
    vh::SetMessageBoxHandler(nullptr);
    SetProductTraits(nullptr);
    vh::framework::g_recordingMetafile = 0;
}

void SeepageDrawingTest::Load(const std::string& name) {
    ASSERT_EQ(LoadSeepageDataFile(std::string(VH_FIXTURES) + "/seepage/" + name), 1) << name;
}

const vh::RecordingDc& SeepageDrawingTest::Draw(float zoom, vh::DeviceInfo device) {
    g_zoom = zoom;
    UpdatePageMapping();
    dc = std::make_unique<vh::RecordingDc>(device);
    dc->SetMapMode(MM_LOMETRIC);
    vh::seepage::DrawSeepageProblem(*dc, kEverywhere, 0);
    return *dc;
}
