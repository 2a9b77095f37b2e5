/*
 * Checks how facts about the machine are gathered and worded, how text fields are filled, and how
 * the About and system information dialogs show the result. The first tests call the collecting
 * and formatting functions directly with fixture files and fixed callbacks, so no expected value
 * depends on the machine that runs them. The dialog tests share a fixture that starts the UI,
 * installs strings and templates and hands the same sources to the dialogs through a provider.
 * They then drive the dialogs either by a headless script through the modal loops or by messages
 * sent straight to a modeless dialog.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "framework/about/about_dialogs.h"
#include "platform/base/string_table.h"
#include "platform/gdi/recording_dc.h"
#include "platform/ui/backend.h"
#include "platform/ui/headless_backend.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/ui_resources.h"

using namespace vh::framework;

namespace {

const std::string kFixtures = VH_FIXTURES "/ui/about/";

vh::framework::SystemSources FixtureSources() {
    vh::framework::SystemSources s;
    s.osRelease = kFixtures + "os-release";
    s.cpuInfo = kFixtures + "cpuinfo";
    s.memInfo = kFixtures + "meminfo";
    s.mounts = kFixtures + "mounts";
    s.userName = [] { return std::optional<std::string>("ada"); };
    s.hostName = [] { return std::optional<std::string>("rig"); };
    s.kernelRelease = [] { return std::optional<std::string>("Linux 6.1.0"); };
    s.processorCount = [] { return 2; };
    // The two numbers are total and free space in KB, as the disk list prints them. Other mount
    // points, /home and "/mnt/my disk" among them, yield nothing and so stand for disks that
    // cannot be read.
    s.diskSpace = [](const std::string& m) -> std::optional<vh::framework::DiskSpace> {
        if (m == "/") return vh::framework::DiskSpace{1000, 400};
        if (m == "/media/usb") return vh::framework::DiskSpace{64, 32};
        return std::nullopt;
    };
    s.isRemovable = [](const std::string& device) { return device == "/dev/sdb1"; };
    s.currentDirectory = "/home/ada/dams";
    return s;
}

TEST(SystemFacts, LinesOfTheSystemList) {
    vh::framework::SystemFacts facts = vh::framework::CollectSystemFacts(FixtureSources());
    EXPECT_EQ(vh::framework::UserAndHostText(facts), "ada on rig");
    // The label and its value are parted by a tab, which the list later turns into a column when
    // it draws the row.
    EXPECT_EQ(vh::framework::SystemListLines(facts, "Unavailable"),
              (std::vector<std::string>{
                  " Operating System:\tDebian GNU/Linux 12 (bookworm) (Linux 6.1.0)",
                  " Number of Processors:\t2",
                  " Processor:\tTest CPU @ 2.00GHz",
                  " Physical Memory:\t65536 KB",
                  " Free Physical Memory:\t32768 KB",
                  " Total Paging File Size:\t8388608 KB",
                  " Free Paging File:\t0 KB",
              }));
}

TEST(SystemFacts, WhatCannotBeReadIsLeftOutOrUnavailable) {
    vh::framework::SystemSources s;  // no files, no calls
    s.osRelease = s.cpuInfo = s.memInfo = s.mounts = kFixtures + "missing";
    vh::framework::SystemFacts facts = vh::framework::CollectSystemFacts(s);
    EXPECT_EQ(vh::framework::UserAndHostText(facts), "");
    // The processor count and the memory lines vanish when they are unknown, while the operating
    // system and the processor keep their lines and show the caller's replacement text.
    EXPECT_EQ(vh::framework::SystemListLines(facts, "Unavailable"),
              (std::vector<std::string>{" Operating System:\tUnavailable", " Processor:\tUnavailable"}));
    // With just one of the two names known, the text is that name alone, without the joining " on
    // ".
    facts.hostName = "rig";
    EXPECT_EQ(vh::framework::UserAndHostText(facts), "rig");
    facts.userName = "ada";
    facts.hostName.reset();
    EXPECT_EQ(vh::framework::UserAndHostText(facts), "ada");
}

TEST(SystemFacts, DiskListMarksTheCurrentDiskAndLeavesOutRemovableAndUnreadableOnes) {
    vh::framework::SystemSources s = FixtureSources();
    vh::framework::SystemFacts facts = vh::framework::CollectSystemFacts(s);
    // Pseudo file systems are no disks; a mount point listed twice counts once; "\040" is a blank.
    ASSERT_EQ(facts.disks.size(), 4u);
    EXPECT_EQ(facts.disks[3].mountPoint, "/mnt/my disk");
    // /home is current but unreadable; the removable stick is not current; "/mnt/my disk" is unreadable.
    EXPECT_EQ(vh::framework::DiskListLines(facts, s, "Unavailable"),
              (std::vector<std::string>{" /\t1000 KB (400 KB free)", " /home*\tUnavailable"}));
    // The current directory is taken from the sources when the lines are made, so the facts
    // collected above serve again. Being current outweighs being removable: the stick now appears
    // with its star, and /home, no longer current and still unreadable, drops out.
    s.currentDirectory = "/media/usb/x";
    EXPECT_EQ(vh::framework::DiskListLines(facts, s, "Unavailable"),
              (std::vector<std::string>{" /\t1000 KB (400 KB free)", " /media/usb*\t64 KB (32 KB free)"}));
    // A bare prefix comparison would star /home here, as "/homework" begins with the same letters.
    // The match has to end at a path separator, which leaves the root as the disk that holds this
    // directory.
    s.currentDirectory = "/homework";  // not inside /home
    EXPECT_EQ(vh::framework::DiskListLines(facts, s, "Unavailable").at(0), " /*\t1000 KB (400 KB free)");
}

TEST(AboutText, OnlyTextFieldsAreFilled) {
    EXPECT_EQ(FillTextFields("%s v%s (%s) %s", {"Wendal DEFINE", "4.23", "1994", "Varnholt"}),
              "Wendal DEFINE v4.23 (1994) Varnholt");
    // "%%" becomes a single percent sign, "%d" and "%n" are copied as they stand, and the second
    // "%s", for which no value is left, becomes empty. That is why the result ends in a blank.
    EXPECT_EQ(FillTextFields("%d%% %s %n %s", {"a"}), "%d% a %n ");
}

class AboutTest : public ::testing::Test {
  protected:
    void SetUp() override {
        vh::StartUi();
        // Entries and table are static because the active table is set by pointer and is still
        // read after SetUp has returned. The 5 is the number of entries and has to change with
        // them.
        static const vh::StringEntry entries[] = {
            {2, "Wendal DEFINE"},  {1001, "4.23"},     {1002, "1994-2026"},
            {3028, "Unavailable"}, {3029, "Varnholt"},
        };
        static const vh::StringTable table{"abouttest", entries, 5};
        vh::SetActiveStringTable(&table);
        std::string error;
        ASSERT_TRUE(vh::LoadUiResourcesFromFolder(kFixtures, error)) << error;
        // The dialog procedures take no sources as an argument, so this provider is the way the
        // fixture data reaches them.
        SetSystemSourcesProvider(FixtureSources);
    }
    // The provider and the string table are global settings; clearing them keeps the fixture's
    // values out of tests that run later in the same process.
    void TearDown() override {
        vh::ShutdownUi();
        SetSystemSourcesProvider(nullptr);
        vh::SetActiveStringTable(nullptr);
    }
    // The backend keeps writing to log_ after this function has returned, which is why the stream
    // is a member and not a local.
    void UseScript(const std::string& script) {
        std::istringstream in(script);
        std::vector<std::string> errors;
        vh::InstallBackend(std::make_unique<vh::HeadlessBackend>(vh::ParseHeadlessScript(in, errors), log_));
    }
    std::ostringstream log_;
};

TEST_F(AboutTest, AboutShowsTheProgramAndOpensSystemInformationWhileDisabled) {
    // The first click opens system information from the About dialog, the wait lets the idle
    // handler look at it, and the two clicks on 1 close the inner dialog and then the outer one.
    UseScript("click 3097\nwait idle\nclick 1\nclick 1\n");
    vh::Dialog* about = nullptr;
    // Starts as true so that the final check for false also proves that the handler saw the inner
    // dialog.
    bool aboutEnabledMeanwhile = true;
    std::string userText;
    // Idle processing runs inside the modal loops: it sees which dialog is on top.
    vh::SetIdleHandler([&](int) {
        vh::Dialog* top = vh::TopmostDialog();
        // The pointer is caught while About is still on top, because it is needed once the other
        // dialog covers it.
        if (top && top->TemplateId() == kAboutDialogId) about = top;
        if (top && top->TemplateId() == kSystemInfoDialogId) {
            aboutEnabledMeanwhile = vh::IsWindowEnabled(about);
            userText = vh::GetDlgItemText(top, 3101);
        }
        return false;
    });
    std::string aboutText;
    int result = vh::DialogBoxParam(kAboutDialogId, nullptr,
                                    [&](vh::Dialog& d, unsigned m, vh::WPARAM w, vh::LPARAM l) {
                                        vh::LRESULT r = AboutDlgProc(d, m, w, l);
                                        // The text is read after AboutDlgProc has handled the
                                        // message, since that call fills the field, and it is
                                        // copied here because the dialog has ended by the time
                                        // DialogBoxParam returns.
                                        if (m == WM_INITDIALOG) aboutText = vh::GetDlgItemText(&d, 3086);
                                        return r;
                                    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(aboutText, "Wendal DEFINE\nVersion 4.23\nCopyright 1994-2026 Varnholt");
    EXPECT_FALSE(aboutEnabledMeanwhile);
    EXPECT_EQ(userText, "ada on rig");
    EXPECT_EQ(log_.str(), "");
}

TEST_F(AboutTest, CancelEndsBothDialogsWithZero) {
    UseScript("");  // the script's end closes each dialog as Esc would
    EXPECT_EQ(vh::DialogBoxParam(kAboutDialogId, nullptr, AboutDlgProc), 0);
    EXPECT_EQ(vh::DialogBoxParam(kSystemInfoDialogId, nullptr, SystemInfoDlgProc), 0);
}

TEST_F(AboutTest, SystemInformationFillsItsTextAndLists) {
    vh::Dialog* d = vh::CreateDialogParam(kSystemInfoDialogId, nullptr, SystemInfoDlgProc);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(vh::GetDlgItemText(d, 3101), "ada on rig");
    EXPECT_EQ(d->Item(3100)->Count(), 7);
    EXPECT_EQ(d->Item(3100)->RowText(3), " Physical Memory:\t65536 KB");
    EXPECT_EQ(d->Item(3102)->TabStops(), std::vector<int>{46});
    EXPECT_EQ(d->Item(3102)->RowText(1), " /home*\tUnavailable");
    // A row is drawn on the button face with the value at the tab stop (100 quarters of a 7-pixel cell).
    vh::RecordingDc dc;
    vh::DrawItemInfo row;
    row.controlId = 3100;
    row.row = 3;
    row.rect = vh::Rect{0, 20, 300, 36};
    row.dc = &dc;
    // SendMessage returns after the row has been drawn, so the local row and recording DC live
    // long enough to be passed by pointer.
    vh::SendMessage(d, WM_DRAWITEM, 3100, reinterpret_cast<vh::LPARAM>(&row));
    std::vector<std::string> texts;
    bool filled = false;
    for (const vh::DrawCall& call : dc.Calls()) {
        if (call.op == vh::DrawOp::FillRect)
            filled = call.rect == row.rect && call.brush.color == vh::Rgb(192, 192, 192);
        if (call.op == vh::DrawOp::Text)
            texts.push_back(std::to_string(call.points.at(0).x) + ":" + call.text);
    }
    EXPECT_TRUE(filled);
    // The row text is split at its tab. The label starts at x 0 and keeps its leading blank; the
    // value starts at 100 * 7 / 4 = 175.
    EXPECT_EQ(texts, (std::vector<std::string>{"0: Physical Memory:", "175:65536 KB"}));
    vh::SendMessage(d, WM_COMMAND, IDCANCEL);
    EXPECT_TRUE(d->IsDestroyed() || vh::ActiveModelessDialog() == nullptr);
}

}  // namespace
