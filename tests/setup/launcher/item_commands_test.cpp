// What choosing an item starts, with stand-ins for the suite's programs and the desktop's opener.
#include "setup/launcher/item_commands.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "testsupport/stand_in_programs.h"
#include "testsupport/test_folder.h"

namespace {

using vh::setup::ItemAction;
using vh::setup::LauncherItem;

// Fills every field by hand, so a case reaches RunItemCommand without the string table or the
// lookups that give a loaded item its path. The label just repeats the target.
LauncherItem Item(ItemAction action, const std::string& target, const std::string& path) {
    LauncherItem item;
    item.label = target;
    item.action = action;
    item.target = target;
    item.path = path;
    return item;
}

TEST(ItemCommands, StartTheProgramAloneAndTheOpenerWithTheDocumentsPathAsOneArgument) {
    const std::string folder = vh::test::MakeTestFolder("vh_item_commands_");
    const std::string program = folder + "/wendal1", opener = folder + "/xdg-open";
    vh::test::WriteStandInProgram(program);
    vh::test::WriteStandInProgram(opener);
    vh::setup::ItemPlaces places;
    places.opener = opener;
    // A document path with a blank and a shell's special characters reaches the opener as it stands.
    const std::string document = folder + "/docs/a guide; $(touch x).md";

    EXPECT_TRUE(vh::setup::RunItemCommand(Item(ItemAction::StartProgram, "wendal1", program), places));
    EXPECT_TRUE(vh::setup::RunItemCommand(Item(ItemAction::OpenDocument, "docs/x.md", document), places));
    const std::vector<std::string> started = vh::test::StandInRecord(program);
    // A record holds one "script " line and one "arg " line for each argument, so a single line
    // means the program got no arguments.
    ASSERT_EQ(started.size(), 1u) << "no arguments, only the line on the script";
    EXPECT_EQ(started[0].rfind("script ", 0), 0u);
    const std::vector<std::string> opened = vh::test::StandInRecord(opener);
    ASSERT_FALSE(opened.empty());
    // A path split at its blank would come first as "arg " plus the folder and "/docs/a", and the
    // record would have more than two lines.
    EXPECT_EQ(opened.front(), "arg " + document);
    EXPECT_EQ(opened.size(), 2u);
    EXPECT_FALSE(std::filesystem::exists(folder + "/x"));
    std::filesystem::remove_all(folder);
}

TEST(ItemCommands, WhatCannotStartIsReportedAsNotStarted) {
    const std::string folder = vh::test::MakeTestFolder("vh_item_commands_");
    // The file is there but cannot be run, since a stream creates files without execute
    // permission.
    const std::string notExecutable = folder + "/wendal2";
    std::filesystem::create_directories(folder);
    { std::ofstream(notExecutable) << "#!/bin/sh\n"; }
    // The opener stays empty here, which the document case depends on.
    vh::setup::ItemPlaces none;
    struct Case {
        const char* what;
        LauncherItem item;
    } cases[] = {
        {"a program removed since the launcher started",
         Item(ItemAction::StartProgram, "wendal1", folder + "/wendal1")},
        {"a program that may not be run", Item(ItemAction::StartProgram, "wendal2", notExecutable)},
        {"a document without an opener", Item(ItemAction::OpenDocument, "README.md", folder + "/README.md")},
        {"Exit", Item(ItemAction::Exit, "", "")},
    };
    // Exit gives false too: the result says that nothing was started, not that something went
    // wrong.
    for (const Case& c : cases) EXPECT_FALSE(vh::setup::RunItemCommand(c.item, none)) << c.what;
    std::filesystem::remove_all(folder);
}

}  // namespace
