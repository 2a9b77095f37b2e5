#include "platform/base/settings_store.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "tests/platform/base/scratch_dir.h"

namespace {

class SettingsStore : public ::testing::Test {
  protected:
    void SetUp() override { ::setenv("XDG_CONFIG_HOME", home_.path().c_str(), 1); }
    void TearDown() override { ::unsetenv("XDG_CONFIG_HOME"); }
    ScratchDir home_;
};

TEST_F(SettingsStore, OneFilePerApplicationTitleUnderTheMakersFolder) {
    EXPECT_EQ(vh::SettingsFolder(), home_.path() + "/Varnholt/");
    vh::SetProfileApplication("WENDAL DEFINE v4");
    ASSERT_TRUE(vh::WriteProfileString("Settings", "Units", "m"));
    ASSERT_TRUE(vh::WriteProfileInt("Settings", "Grid", -25));
    ASSERT_TRUE(vh::WriteProfileString("Recent File List", "File1", "/home/ann/dam.wnd"));
    EXPECT_EQ(ReadWholeFile(home_ / "Varnholt/WENDAL DEFINE v4.ini"),
              "[Settings]\nUnits=m\nGrid=-25\n[Recent File List]\nFile1=/home/ann/dam.wnd\n");

    EXPECT_EQ(vh::GetProfileString("settings", "UNITS", "?"), "m");  // names ignore case
    EXPECT_EQ(vh::GetProfileInt("Settings", "Grid", 0), -25);
    EXPECT_EQ(vh::GetProfileInt("Settings", "Missing", 7), 7);
    EXPECT_EQ(vh::GetProfileString("Missing", "Units", "dflt"), "dflt");
}

TEST_F(SettingsStore, RewritesAValueInPlaceAndKeepsEveryOtherLine) {
    vh::IniFile file(home_ / "Varnholt/app.ini");
    std::filesystem::create_directories(home_ / "Varnholt");
    WriteWholeFile(file.path(), "; kept\n[A]\nx=1\nunknown line\n[B]\ny=2\n");
    ASSERT_TRUE(file.Write("a", "X", "10"));
    ASSERT_TRUE(file.Write("A", "z", "3"));
    ASSERT_TRUE(file.Remove("B", "y"));
    EXPECT_EQ(ReadWholeFile(file.path()), "; kept\n[A]\nX=10\nz=3\nunknown line\n[B]\n");
}

TEST_F(SettingsStore, ValuesKeepEveryCharacter) {
    vh::IniFile file(home_ / "Varnholt/app.ini");
    const std::string value = " two\nlines\r with \\ and = and [x] ";
    ASSERT_TRUE(file.Write("S", "v", value));
    std::string read;
    ASSERT_TRUE(file.Read("S", "v", read));
    EXPECT_EQ(read, value);
}

TEST_F(SettingsStore, RefusesNamesThatWouldChangeTheFilesStructure) {
    vh::IniFile file(home_ / "Varnholt/app.ini");
    EXPECT_FALSE(file.Write("S", "a=b", "1"));
    EXPECT_FALSE(file.Write("S", "a\nb", "1"));
    EXPECT_FALSE(file.Write("S", "", "1"));
    EXPECT_FALSE(file.Write("S]\n[T", "a", "1"));
    EXPECT_FALSE(file.Exists());
}

TEST_F(SettingsStore, ApplicationTitlesNeverLeaveTheFolder) {
    EXPECT_EQ(vh::SettingsFileName("../../etc/x"), ".._.._etc_x.ini");
    EXPECT_EQ(vh::SettingsFileName(".."), "_...ini");
    EXPECT_EQ(vh::ApplicationSettings("A/B").path(), home_ / "Varnholt/A_B.ini");
}

TEST_F(SettingsStore, FallsBackToHomeConfigWhenTheVariableIsUnsetOrRelative) {
    const char* home = std::getenv("HOME");
    ::setenv("XDG_CONFIG_HOME", "relative/dir", 1);
    EXPECT_EQ(vh::SettingsFolder(), std::string(home ? home : "") + "/.config/Varnholt/");
}

}  // namespace
