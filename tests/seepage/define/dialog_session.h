#pragma once
// The seepage DEFINE program's dialogs over a fresh problem with the seepage defaults.
#include "definecore/meshtables/mesh_tables.h"
#include "definecore/scalarfield/scalar_fields.h"
#include "framework/page/page_state.h"
#include "platform/base/format.h"
#include "seepage/define/problem/seepage_settings.h"
#include "testsupport/wendal1_dialog_session.h"

using namespace vh::definecore;
using namespace vh::framework;
using namespace vh::seepage;

class SeepageDialogSession : public Wendal1DialogSession {
  protected:
    void SetUp() override {
        Wendal1DialogSession::SetUp();
        ResetSeepageSettings(kUnitsMetres);
    }
    void TearDown() override {
        ResetSeepageSettings(kUnitsMetres);
        Wendal1DialogSession::TearDown();
    }
};

// A node at (x, y) in the next slot.
inline vh::definecore::NodeRecord& AddTestNode(float x, float y, int boundaryType = 0) {
    vh::definecore::NodeRecord node;
    node.number = vh::definecore::g_nodes.Count() + 1;
    node.x = x;
    node.y = y;
    ScalarFields(node).boundaryType = static_cast<std::uint8_t>(boundaryType);
    vh::definecore::g_nodes.Slots().push_back(node);
    return vh::definecore::g_nodes.Slots().back();
}
