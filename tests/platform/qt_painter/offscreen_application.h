#pragma once
// The one application of the painter tests, on the offscreen platform (painting into images needs no
// display), made by whichever suite starts first.
#include <gtest/gtest.h>

#include <QApplication>

namespace qt_painter_test {

class ApplicationEnvironment : public ::testing::Environment {
  public:
    explicit ApplicationEnvironment(QApplication* app) : app_(app) {}
    void TearDown() override { delete app_; }

  private:
    QApplication* app_;
};

inline void EnsureOffscreenApplication() {
    if (QApplication::instance()) return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "vh_qt_painter_tests";
    static char* argv[] = {name, nullptr};
    // Destroyed when the tests end, not among the program's static objects: the toolkit's clean-up of the
    // hatch patterns it made needs them still there.
    ::testing::AddGlobalTestEnvironment(new ApplicationEnvironment(new QApplication(argc, argv)));
}

}  // namespace qt_painter_test
