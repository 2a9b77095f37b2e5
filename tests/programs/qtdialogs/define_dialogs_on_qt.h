#pragma once
// A DEFINE program started on the Qt backend on Qt's offscreen platform, for the tests that open its
// dialogs as the user does: its message boxes recorded, questions answered No unless a case gives its own
// answer, and a problem opened that has no drawing file, which the program says once.
#include <gtest/gtest.h>

#include <QApplication>
#include <string>
#include <vector>

#include "definecore/opensave/save_problem.h"
#include "definecore/product/define_program.h"
#include "platform/base/message_box.h"
#include "tests/programs/qtdialogs/qt_offscreen_start.h"

namespace vh::test {

template <class Session>
class DefineDialogsOnQt : public Session {
  protected:
    void TearDown() override {
        if (handlerSet_) vh::SetMessageBoxHandler(previous_);
        Session::TearDown();
    }

    // Starts the program under the test program's name, with no problem.
    void StartOnQt(const char* testProgram) {
        UseQtOffscreen(testProgram);
        ASSERT_TRUE(vh::definecore::StartDefineProgram(this->Program(), ""));
        this->running_ = true;
        QApplication::processEvents();
        previous_ = vh::SetMessageBoxHandler(
            [this](vh::Window*, const std::string& text, const std::string&, unsigned style) {
                messages_.push_back(text);
                if (answer_) return answer_;
                const unsigned buttons = style & 0xF;
                return buttons == MB_YESNO || buttons == MB_YESNOCANCEL ? IDNO
                                                                        : vh::DefaultMessageBoxAnswer(style);
            });
        handlerSet_ = true;
    }

    // Opens a problem that has no drawing file: the program says so, and nothing else.
    void OpenWithoutDrawing(const std::string& path) {
        ASSERT_EQ(vh::definecore::OpenDataFile(path), 1);
        QApplication::processEvents();
        ASSERT_EQ(messages_.size(), 1u);
        EXPECT_EQ(messages_.front().rfind("Cannot read secondary file.", 0), 0u) << messages_.front();
        messages_.clear();
    }

    std::vector<std::string> messages_;
    int answer_ = 0;

  private:
    vh::MessageBoxHandler previous_;
    bool handlerSet_ = false;
};

}  // namespace vh::test
