// The bravik1 executable under headless scripts: the examples open and save to the same bytes, the
// commands still to come are greyed, a changed problem is never dropped without the question, and the
// companion programs get the data file as one argument.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace {

struct ProgramRun {
    std::string output;
    int status = -1;
};

std::string ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The lines of a data file but its last-saved date and time (its sixth and seventh lines).
std::string LinesButTheStamp(const std::string& text) {
    std::istringstream in(text);
    std::string line, out;
    for (int n = 1; std::getline(in, line); ++n)
        if (n != 6 && n != 7) out += line + "\n";
    return out;
}

class Bravik1Program : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/bravik1-run-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    // Runs the program in the test's folder; one that waits on something is ended after 60 s.
    ProgramRun Run(const std::string& script, const std::string& argument = "",
                   const std::string& program = BRAVIK1_EXE, const std::string& environment = "") {
        std::ofstream(folder_ + "/run.script") << script;
        const std::string command = "cd '" + folder_ + "' && " + environment + " XDG_CONFIG_HOME='" +
                                    folder_ +
                                    "' VARNHOLT_UI=headless VARNHOLT_SCRIPT=run.script timeout 60 '" +
                                    program + "' " + argument + " 2>&1";
        ProgramRun run;
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) return run;
        char buffer[512];
        while (fgets(buffer, sizeof buffer, pipe)) run.output += buffer;
        run.status = pclose(pipe);
        return run;
    }
    std::string CopyOfExample(const std::string& example, const std::string& name) {
        const std::string path = folder_ + "/" + name;
        std::filesystem::copy_file(VH_SOURCE_DIR "/examples/slope/" + example, path);
        return path;
    }

    std::string folder_;
};

// Each example opens (its drawing generated, said once) and Save writes the data file back as it was but
// for the time of the save; opened again with the drawing file saved, nothing is said and the drawing
// file stays as it is.
TEST_F(Bravik1Program, TheExamplesOpenAndSaveAsTheyWereButForTheStamp) {
    for (const char* example : {"homogeneous.brv", "clay-circle.brv", "dam-shoulder.brv"}) {
        SCOPED_TRACE(example);
        const std::string path = CopyOfExample(example, example);
        const ProgramRun first = Run("answer ok\ncommand 104\nquit\n", "'" + path + "'");
        EXPECT_EQ(first.status, 0) << first.output;
        const std::string original = ReadWholeFile(VH_SOURCE_DIR "/examples/slope/" + std::string(example));
        const std::string saved = ReadWholeFile(path);
        EXPECT_EQ(LinesButTheStamp(saved), LinesButTheStamp(original));
        EXPECT_NE(saved, original) << "the save is stamped";
        const std::string drawingPath = path.substr(0, path.size() - 1) + "2";
        const std::string drawing = ReadWholeFile(drawingPath);
        ASSERT_FALSE(drawing.empty()) << first.output;

        const ProgramRun second = Run("command 104\nquit\n", "'" + path + "'");
        EXPECT_EQ(second.status, 0) << second.output;
        EXPECT_EQ(second.output.find("message:"), std::string::npos) << second.output;
        EXPECT_EQ(ReadWholeFile(drawingPath), drawing);
    }
}

// The whole first argument is the path, blanks and all: the drawing file is named after it and nothing
// else appears.
TEST_F(Bravik1Program, APathWithBlanksIsTakenWhole) {
    const std::string path = CopyOfExample("homogeneous.brv", "my slope.brv");
    const ProgramRun run = Run("answer ok\ncommand 104\nquit\n", "'" + path + "'");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(std::filesystem::exists(folder_ + "/my slope.br2")) << run.output;
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder_)) files += entry.is_regular_file();
    EXPECT_EQ(files, 3) << "data file, drawing file and script only";
}

// With nothing drawn, Print and Modify Text are greyed, and without mesh pore pressures so is their tool.
TEST_F(Bravik1Program, CommandsWithNothingToWorkOnAreGreyed) {
    const int greyed[] = {40025, 200, 186};
    std::string script;
    for (int id : greyed) script += "command " + std::to_string(id) + "\n";
    script += "quit\n";
    const ProgramRun run = Run(script);
    EXPECT_EQ(run.status, 0) << run.output;
    for (int id : greyed)
        EXPECT_NE(run.output.find("command " + std::to_string(id) + ": disabled"), std::string::npos)
            << id << "\n"
            << run.output;
}

// The bar's New starts from the user's defaults without the New dialog, but asks before it drops a changed
// problem: Cancel keeps it.
TEST_F(Bravik1Program, TheBarsNewAsksBeforeDroppingChanges) {
    const ProgramRun run =
        Run("command 183\nmouse press 1 1\nmouse release 1 1\nmouse press 5 5\nmouse release 5 5\n"
            "command 264\nanswer cancel\ncommand 104\nfile sketched.brv\nquit\n");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("Save current changes"), std::string::npos) << run.output;
    EXPECT_NE(ReadWholeFile(folder_ + "/sketched.br2").find("LINE"), std::string::npos) << run.output;
}

// The Mode and View Preferences bars drop the buttons the problem has no use for, with the separators
// left with nothing to separate, after the problem opens, after a command and when a mode ends.
TEST_F(Bravik1Program, TheBarsShowOnlyTheButtonsTheProblemUses) {
    const std::string newModeBar =
        "280 | 171 172 | 173 174 175 40028 | 177 40003 40029 40030 | 183 182 184 185 181 186 40032 210";
    const std::string newViewBar = "269 270 272 271 | 274 273 278 285 281 284 | 276 277 286 | 141";
    struct Case {
        const char* name;
        const char* example;  // none: an untitled problem
        const char* script;
        std::string modeBar, viewBar;
    };
    const Case cases[] = {
        {"a new problem: no point or line tools, no mesh or crack buttons", nullptr, "", newModeBar,
         newViewBar},
        {"points drawn, shown when Draw Points ends", nullptr,
         "command 171\nmouse press 1 1\nmouse release 1 1\ncommand 171\n",
         "280 | 148 | 171 172 | 173 174 175 40028 | 177 40003 40029 40030 | 183 182 184 185 181 186 40032 "
         "210",
         newViewBar},
        {"points, lines and drawn pore pressures", "clay-circle.brv", "",
         "280 | 148 149 | 171 172 | 173 174 175 40028 | 40003 40029 40030 | 183 182 184 185 181 186 40032 "
         "210",
         "269 270 272 271 | 274 278 285 281 284 | 276 277 286 | 141"},
        {"seepage heads on a mesh", "dam-shoulder.brv", "",
         "280 | 148 149 | 171 40025 172 | 173 174 175 40028 | 40003 40029 40030 | 183 182 184 185 181 186 "
         "40032 "
         "210",
         "269 270 272 275 271 | 274 278 285 281 284 | 276 277 286 | 141"},
        {"the bar's New after the mesh problem", "dam-shoulder.brv", "command 264\n", newModeBar, newViewBar},
    };
    const auto lastLine = [](const std::string& output, const std::string& start) {
        const std::size_t at = output.rfind("\n" + start);
        if (at == std::string::npos) return std::string();
        const std::size_t from = at + 1 + start.size();
        return output.substr(from, output.find('\n', from) - from);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string argument =
            c.example ? "'" + CopyOfExample(c.example, std::to_string(&c - cases) + c.example) + "'" : "";
        const ProgramRun run = Run(std::string("answer ok\n") + c.script + "quit\nanswer no\n", argument);
        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_EQ(lastLine("\n" + run.output, "bar 600: "), c.modeBar) << run.output;
        EXPECT_EQ(lastLine("\n" + run.output, "bar 3043: "), c.viewBar) << run.output;
    }
}

// Draw Points adds a point at each click; the slip-surface axis clicked beside a point takes that point
// and ends its tool, so the next click adds nothing.
TEST_F(Bravik1Program, PointsAndTheAxisPointAreDrawnWithTheMouse) {
    const ProgramRun run = Run(
        "command 171\nmouse press 1 1\nmouse release 1 1\nmouse press 5 1\nmouse release 5 1\n"
        "mouse press 9 3\nmouse release 9 3\ncommand 175\nmouse press 5.01 1.01\nmouse release 5.01 1.01\n"
        "mouse press 7 7\nmouse release 7 7\ncommand 104\nfile drawn.brv\nquit\n");
    EXPECT_EQ(run.status, 0) << run.output;
    const std::string data = ReadWholeFile(folder_ + "/drawn.brv");
    EXPECT_NE(data.find(" POINT          3\r\n"), std::string::npos) << data;
    EXPECT_NE(data.find(" AXIS      \r\n     2\r\n"), std::string::npos) << data;
}

// Tools/SOLVE and Tools/CONTOUR start their program beside bravik1 with the data file as its one
// argument; a stand-in program writes down what it was given.
TEST_F(Bravik1Program, SolveAndContourStartTheirProgramWithThePathAsOneArgument) {
    for (const auto& [command, name] :
         {std::pair{"command 258", "bravik2"}, std::pair{"command 251", "bravik3"}}) {
        SCOPED_TRACE(name);
        std::filesystem::create_directories(folder_ + "/bin");
        const std::string program = folder_ + "/bin/bravik1";
        if (!std::filesystem::exists(program)) std::filesystem::copy_file(BRAVIK1_EXE, program);
        const std::string companion = folder_ + "/bin/" + name;
        std::filesystem::remove(folder_ + "/started");
        std::ofstream(companion) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" << folder_
                                 << "/started.part'\nmv '" << folder_ << "/started.part' '" << folder_
                                 << "/started'\n";
        std::filesystem::permissions(companion, std::filesystem::perms::owner_all);
        const std::string data = folder_ + "/my \"slope\".brv";
        if (!std::filesystem::exists(data)) CopyOfExample("homogeneous.brv", "my \"slope\".brv");
        const ProgramRun run = Run("answer ok\n" + std::string(command) + "\nquit\n", "'" + data + "'",
                                   program, "PATH=/usr/bin:/bin");
        EXPECT_EQ(run.status, 0) << run.output;
        for (int i = 0; i < 100 && !std::filesystem::exists(folder_ + "/started"); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_EQ(ReadWholeFile(folder_ + "/started"), "1\n" + data + "\n") << run.output;
    }
}

// The text of a data file from the keyword line of one section to the keyword line of the next.
std::string Section(const std::string& text, const std::string& keyword, const std::string& next) {
    const std::size_t from = text.find(" " + keyword);
    const std::size_t to = text.find(" " + next, from);
    return from == std::string::npos || to == std::string::npos ? std::string()
                                                                : text.substr(from, to - from);
}

// The undrained clay example keyed in through the dialogs: its points, soil and line come out in the
// data file as the example has them.
TEST_F(Bravik1Program, TheClayCircleKeyedInSavesTheExamplesGeometryAndSoil) {
    const char* points[][3] = {{"1", "0", "10"}, {"2", "20", "10"}, {"3", "40", "0"},
                               {"4", "60", "0"}, {"5", "30", "25"}, {"6", "30", "-1"}};
    std::string script = "command 153\n";
    for (const auto& p : points)
        script +=
            std::string("set 273 ") + p[0] + "\nset 254 " + p[1] + "\nset 255 " + p[2] + "\nclick 241\n";
    script +=
        "click 1\ncommand 155\nset 273 1\nselect 321 1\nset 263 18\nset 330 20\nset 440 Soft clay\n"
        "click 241\nclick 1\ncommand 154\n";
    for (int n = 1; n <= 4; ++n)
        script += "set 316 " + std::to_string(n) + "\nset 273 " + std::to_string(n) + "\nclick 241\n";
    script += "click 1\ncommand 105\nfile keyed.brv\nquit\n";
    const ProgramRun run = Run(script);
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("error:"), std::string::npos) << run.output;
    const std::string keyed = ReadWholeFile(folder_ + "/keyed.brv");
    const std::string example = ReadWholeFile(VH_SOURCE_DIR "/examples/slope/clay-circle.brv");
    for (const auto& [keyword, next] :
         {std::pair{"SOIL", "SFUNCTION"}, std::pair{"POINT", "LINE"}, std::pair{"LINE", "TENSION"}}) {
        SCOPED_TRACE(keyword);
        EXPECT_FALSE(Section(example, keyword, next).empty());
        EXPECT_EQ(Section(keyed, keyword, next), Section(example, keyword, next));
    }
}

// File / Import of a seepage data file brings its mesh in as a new, untitled problem that saves with it
// and with the seepage heads as its pore pressures.
TEST_F(Bravik1Program, ASeepageMeshImportsAndSaves) {
    std::filesystem::copy_file(VH_SOURCE_DIR "/examples/seepage/dam.wnd", folder_ + "/dam.wnd");
    std::filesystem::copy_file(VH_SOURCE_DIR "/examples/seepage/dam.wn2", folder_ + "/dam.wn2");
    const ProgramRun run = Run("command 103\nfile dam.wnd\ncommand 104\nfile imported.brv\nquit\n");
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string saved = ReadWholeFile(folder_ + "/imported.brv");
    EXPECT_NE(saved.find(" NODE         121\r\n"), std::string::npos) << run.output;
    EXPECT_NE(saved.find(" ELEMENT      100\r\n     1    13     2     1    12     0     0     0     0     4"),
              std::string::npos);
    EXPECT_NE(saved.find(" ANALYSIS\r\n     1     7"), std::string::npos)
        << Section(saved, "ANALYSIS", "CONVERGE");
}

// Save Default Settings keeps the view flags in the settings' order, the anchors (flag 15 of the drawing
// file's VIEW line) tenth; the next start reads them back in that order and saves them unchanged.
TEST_F(Bravik1Program, DefaultViewFlagsAreKeptInTheSettingsOrder) {
    const auto savedView = [&] {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder_)) {
            if (!entry.is_regular_file()) continue;
            const std::string text = ReadWholeFile(entry.path().string());
            const std::size_t at = text.find("\nView=");
            if (at != std::string::npos) return text.substr(at + 6, text.find('\n', at + 6) - at - 6);
        }
        return std::string();
    };
    ProgramRun run = Run("command 278\ncommand 110\nquit\n");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(savedView(), "1 1 1 1 1 1 1 1 1 0 1 1 1 1 1 1") << run.output;
    run = Run("command 110\nquit\n");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(savedView(), "1 1 1 1 1 1 1 1 1 0 1 1 1 1 1 1") << run.output;
}

}  // namespace
