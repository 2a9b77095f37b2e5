/*
 * Settings are stored as INI text, and these tests check them from two sides: the raw bytes of the
 * file and the values read back. Some calls find the file through a current application title,
 * others use an IniFile on a given path. The fixture points XDG_CONFIG_HOME at a scratch folder
 * first, because the settings folder is derived from that variable. The last test compares reads
 * before and after writes to randomly made files.
 */
#include "platform/base/settings_store.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/base/text_case.h"
#include "tests/platform/base/scratch_dir.h"

namespace {

class SettingsStore : public ::testing::Test {
  protected:
    // The last argument 1 overwrites a value already in the environment. home_ is built before
    // SetUp and destroyed after TearDown, so the variable is gone before the folder object is.
    void SetUp() override { ::setenv("XDG_CONFIG_HOME", home_.path().c_str(), 1); }
    void TearDown() override { ::unsetenv("XDG_CONFIG_HOME"); }
    ScratchDir home_;
};

TEST_F(SettingsStore, OneFilePerApplicationTitleUnderTheMakersFolder) {
    EXPECT_EQ(vh::SettingsFolder(), home_.path() + "/Varnholt/");
    // The profile calls below name no file, so the title has to be set before them; it becomes the
    // file name with its blanks and case kept.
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
    // Names match without regard to case, but the rewritten line takes the caller's spelling:
    // "x=1" becomes "X=10".
    ASSERT_TRUE(file.Write("a", "X", "10"));
    // A new name goes behind the last value of its section, so z lands before "unknown line", not
    // after it.
    ASSERT_TRUE(file.Write("A", "z", "3"));
    // Removing the only value of a section leaves its header in place.
    ASSERT_TRUE(file.Remove("B", "y"));
    EXPECT_EQ(ReadWholeFile(file.path()), "; kept\n[A]\nX=10\nz=3\nunknown line\n[B]\n");
}

// A program writes its bars and window back at every end: a value written as it stands leaves the file
// as it is (its CR line ends, which a rewrite drops, show it), a changed one rewrites it.
TEST_F(SettingsStore, AValueWrittenAsItStandsLeavesTheFileAlone) {
    vh::IniFile file(home_ / "app.ini");
    const std::string original = "[Bars]\r\nBar1=1\r\nBar1Side=0\r\n";
    WriteWholeFile(file.path(), original);
    ASSERT_TRUE(file.Write("Bars", "Bar1", "1"));
    ASSERT_TRUE(file.Write("bars", "Bar1Side", "0"));
    EXPECT_EQ(ReadWholeFile(file.path()), original);
    // One changed value rewrites the whole file, so the untouched lines lose their CR as well.
    ASSERT_TRUE(file.Write("Bars", "Bar1Side", "2"));
    EXPECT_EQ(ReadWholeFile(file.path()), "[Bars]\nBar1=1\nBar1Side=2\n");
}

TEST_F(SettingsStore, ValuesKeepEveryCharacter) {
    vh::IniFile file(home_ / "Varnholt/app.ini");
    // Written raw, the "\n" would end the line early and the outer blanks could be lost, so the
    // value has to come back exactly as given.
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
    // Taken literally, this section name would close [S] and open a second section T.
    EXPECT_FALSE(file.Write("S]\n[T", "a", "1"));
    // A refused write does not even create the file.
    EXPECT_FALSE(file.Exists());
}

TEST_F(SettingsStore, ApplicationTitlesNeverLeaveTheFolder) {
    EXPECT_EQ(vh::SettingsFileName("../../etc/x"), ".._.._etc_x.ini");
    // Slashes become underscores, but ".." has none, so an underscore is put in front: "_" + ".."
    // + ".ini".
    EXPECT_EQ(vh::SettingsFileName(".."), "_...ini");
    EXPECT_EQ(vh::ApplicationSettings("A/B").path(), home_ / "Varnholt/A_B.ini");
}

TEST_F(SettingsStore, FallsBackToHomeConfigWhenTheVariableIsUnsetOrRelative) {
    const char* home = std::getenv("HOME");
    ::setenv("XDG_CONFIG_HOME", "relative/dir", 1);
    // A relative path counts as no setting at all, and the folder is then built from HOME.
    EXPECT_EQ(vh::SettingsFolder(), std::string(home ? home : "") + "/.config/Varnholt/");
}

// Whatever bytes the file holds, writing one value changes what reads of other values give in no way, and
// the value written reads back. (A header ended by "\r\r\n" once became a header only after a write.)
TEST_F(SettingsStore, AWriteChangesNoOtherValueWhateverTheFileHolds) {
    vh::IniFile file(home_ / "app.ini");
    std::mt19937 random(20261213);
    // Few characters, nearly all with a meaning in the format or in the names below, so that
    // random text often forms headers, entries and near misses.
    const std::string alphabet = "[]=;\r\n\\aAbST x";
    const auto bytes = [&](int most) {
        std::string text(std::uniform_int_distribution<int>(0, most)(random), ' ');
        for (char& c : text)
            c = alphabet[std::uniform_int_distribution<std::size_t>(0, alphabet.size() - 1)(random)];
        return text;
    };
    // Besides the names written, these lists hold variants in case, blank, CR and comment sign,
    // which a careless rewrite could turn into real entries.
    const std::vector<std::string> sections = {"S", "s", "T", " S", "S\r", ""};
    const std::vector<std::string> names = {"a", "A", "b", ";a", "a\r", " a"};
    const auto readAll = [&] {
        std::vector<std::optional<std::string>> values;
        for (const std::string& section : sections) {
            for (const std::string& name : names) {
                std::string value;
                // A missing value is kept apart from an empty one, so an entry that appears or
                // vanishes also counts as a change.
                values.push_back(file.Read(section, name, value) ? std::optional(value) : std::nullopt);
            }
        }
        return values;
    };
    for (int round = 0; round < 400; ++round) {
        const std::string original = bytes(60);
        WriteWholeFile(file.path(), original);
        const std::vector<std::optional<std::string>> before = readAll();
        const std::string section = random() % 2 ? "S" : "T";
        const std::string name = random() % 2 ? "a" : "b";
        const std::string value = bytes(6);
        SCOPED_TRACE(testing::PrintToString(original) + " then " + section + "/" + name);
        ASSERT_TRUE(file.Write(section, name, value));
        std::string readBack;
        ASSERT_TRUE(file.Read(section, name, readBack));
        EXPECT_EQ(readBack, value);
        const std::vector<std::optional<std::string>> after = readAll();
        for (std::size_t i = 0; i < before.size(); ++i) {
            // Undoes the nesting of readAll, names running fastest: with six names, i = 14 is
            // section 2 ("T") and name 2 ("b").
            const std::string& s = sections[i / names.size()];
            const std::string& n = names[i % names.size()];
            // Spellings that differ only in case are the same value: a write to S/a excuses S/a,
            // S/A, s/a and s/A, while " S" must stay as it was.
            const bool written =
                vh::EqualIgnoringAsciiCase(s, section) && vh::EqualIgnoringAsciiCase(n, name);
            if (!written) {
                EXPECT_EQ(after[i], before[i]) << "[" << s << "] " << n;
            }
        }
    }
}

}  // namespace
