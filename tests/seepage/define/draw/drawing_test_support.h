#pragma once
// A seepage problem read from a fixture data file with the built-in view settings, and its drawing on a
// recording context.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/gdi/recording_dc.h"
#include "seepage/define/problem/seepage_define_traits.h"

class SeepageDrawingTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // A new problem with the built-in view settings, as every test starts.
    void StartAgain();

    // Reads tests/fixtures/seepage/<name> into a new problem; fails the test when it cannot.
    void Load(const std::string& name);

    // Draws the whole page at the zoom on a fresh recording of the device, page-top form.
    const vh::RecordingDc& Draw(float zoom, vh::DeviceInfo device = vh::DeviceInfo{1024, 768, 96, 96});

    std::unique_ptr<vh::RecordingDc> dc;

  private:
    vh::seepage::SeepageDefineTraits traits_;
};

// The whole logical plane: nothing is clipped.
constexpr vh::Rect kEverywhere{-1000000, -1000000, 1000000, 1000000};

std::string ReadFixtureText(const std::string& name);
