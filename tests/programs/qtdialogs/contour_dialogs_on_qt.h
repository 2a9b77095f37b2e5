#pragma once
// A CONTOUR program started on the Qt backend on Qt's offscreen platform, for the tests that open its
// dialogs as the user does: a picture of the test's own to import, and System Information told by a server
// of the day, so that its long names show as users see them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "contourcore/graph/graph_window.h"
#include "framework/about/about_dialogs.h"
#include "framework/about/system_facts.h"
#include "framework/app/program_start.h"
#include "tests/programs/qtdialogs/qt_dialog_player.h"
#include "tests/programs/qtdialogs/qt_offscreen_start.h"

namespace vh::test {

// A command of the graph window.
inline Act GraphCommand(int id) {
    return WindowCommand([] { return vh::contourcore::GraphWindow(); }, id);
}

template <class Session>
class ContourDialogsOnQt : public Session {
  protected:
    void TearDown() override {
        vh::framework::SetSystemSourcesProvider(nullptr);
        Session::TearDown();
    }

    // Starts the program under the test program's name, with no problem.
    void StartOnQt(const char* testProgram) {
        UseQtOffscreen(testProgram);
        ASSERT_TRUE(vh::framework::StartProgram(this->Program(), ""));
        this->running_ = true;
        QApplication::processEvents();
    }

    // A picture to import: a small bitmap of the test's own; its path.
    std::string SiteBitmap() { return SiteBitmapIn(this->folder_); }

    // System Information as a server of the day tells itself: the long names of its system and processor.
    void TellSystemAsAServer() {
        const std::string osRelease = this->folder_ + "/os-release";
        const std::string cpuInfo = this->folder_ + "/cpuinfo";
        std::ofstream(osRelease) << "PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n";
        std::ofstream(cpuInfo) << "model name\t: Intel(R) Xeon(R) Platinum 8375C CPU @ 2.90GHz\n";
        vh::framework::SetSystemSourcesProvider([osRelease, cpuInfo] {
            vh::framework::SystemSources sources = vh::framework::LiveSystemSources();
            sources.osRelease = osRelease;
            sources.cpuInfo = cpuInfo;
            sources.kernelRelease = [] { return std::optional<std::string>("Linux 6.1.0-28-cloud-amd64"); };
            return sources;
        });
    }

    std::vector<std::string> messages_;
    int answer_ = 0;
};

}  // namespace vh::test
