// The display's readers of the transport result files against files written by hand after the layouts
// (three-digit exponents, the .q section lines), and a table of damaged files per reader, each refused
// with the line it failed at.
#include "transport/files/transport_result_readers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testsupport/test_folder.h"
#include "testsupport/whole_file.h"

using namespace vh::transport;

namespace {

// Every line, the last one too, ends in "\r\n", so a test that wants a file cut inside its last
// row has to drop those two bytes before it reaches the row itself.
std::string Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

// Four lines, so in each file built below the step line has index 4. The line numbers in the
// damage tables count from this, and a line added here would shift all of them.
const std::vector<std::string> kTitle = {"Plume below a pond", "", "26/12/16", "08:00:00"};

// The head comes in by value, so the insert grows a copy and kTitle stays at four lines for the
// next file.
std::vector<std::string> With(std::vector<std::string> head, const std::vector<std::string>& rest) {
    head.insert(head.end(), rest.begin(), rest.end());
    return head;
}

// Indexes 0 to 7 are the head, ending with the rule of '='; rows 8, 9 and 10 hold nodes 2, 1 and
// 3. The rows are out of order on purpose, so a reader filling nodes by position would fail, and
// node 3 carries its concentration alone, which makes it the row that is not whole.
std::vector<std::string> ConcentrationFile() {
    return With(kTitle,
                {"7   +1.0000E+002  = Step Number, Elapsed time", "   ",
                 "Node#  Concentration  Mass_Flux(Qm)    Sum_Mass      Total_Head    Flux(Q_water)",
                 std::string(80, '='),
                 "    2  +5.000000E-001  +0.000000E+000  +0.000000E+000  +1.200000E+001  +0.000000E+000",
                 "    1  -1.234567E-003  +2.000000E-002  +4.000000E-001  +1.000000E+001  +3.000000E-002",
                 "    3  +1.000000E+000"});
}

// The single row must stay the last line, because the tests damage it through back(). It is
// exactly 100 characters: 11 for the element and point columns, five reals of 14 characters with a
// space after each (75), and 14 for Dxy.
std::vector<std::string> DispersionFile() {
    return With(
        kTitle,
        {"7   +1.0000E+002  = Step Number, Elapsed time", "   ",
         "Elem# Pnt#   Velocity _X    Velocity_Y      Vol. W/C         Dxx            Dyy            Dxy    ",
         std::string(100, '='),
         "    1   1  +1.000000E-006 +2.000000E-006 +3.000000E-001 +4.000000E-004 +5.000000E-004 "
         "+6.000000E-005"});
}

// The three masses stand at indexes 6, 7 and 8, and the file ends at the rule without a row, so it
// tests the head alone. The total agrees with its parts: 2.5 + 0.125 = 2.625.
std::vector<std::string> MassFile() {
    return With(kTitle,
                {"7   +1.0000E+002  = Step Number, Elapsed time", "  ",
                 "System Mass Data :  Total mass in flow system =   2.6250E+000 ",
                 "                          Mass in fluid phase =   2.5000E+000 ",
                 "                          Mass in solid phase =   1.2500E-001 ", "   ",
                 "Elem# Pnt#  Concentration   Mass_Total     Mass_Fluid     Mass_Solid     Slope_of_S     "
                 "Adsorption",
                 std::string(100, '=')});
}

// The summaries stand at index 9 (section 2) and 11 (section 1), again out of order, with blank
// lines between them and one element row after the second rule. Each total is the sum of its four
// parts: 4 + 2 + 0.5 + 0.5 = 7 for section 1, and 2 - 1 + 0 + 0 = 1 for section 2.
std::vector<std::string> FluxFile() {
    return With(
        kTitle,
        {"7   +1.0000E+002 = Step Number, Elapsed time", "  ",
         "Flux Summary Data:   Total       Advection    Dispersion      Stored        Decayed",
         std::string(85, '='), "  ",
         "Section     2 :    1.0000E+000   2.0000E+000  -1.0000E+000   0.0000E+000   0.0000E+000", "  ",
         "Section     1 :    7.0000E+000   4.0000E+000   2.0000E+000   5.0000E-001   5.0000E-001", "  ",
         "Section  Element     Total       Advection    Dispersion      Stored        Decayed",
         std::string(85, '='),
         "   1        3      7.0000E+000   4.0000E+000   2.0000E+000   5.0000E-001   5.0000E-001 "});
}

// Rows 8 and 9 are particle 1's block of two points, row 10 is particle 2 and row 11 is particle
// 3. The numbers hang together: from (1, 2) to (4, 6) is a distance of 5, covered in a time of 10,
// which gives the speed 0.5; particle 3 has 1 / 30 = 3.3333E-002.
std::vector<std::string> ParticleFile() {
    return With(kTitle,
                {"3   +3.0000E+001 3 = Step #, Elapsed time, # of Particles", "   ",
                 "Particle  Point/Total  Coord_X       Coord_Y     Element  Elapsed_Time  Distance      "
                 "Ave_Speed",
                 std::string(97, '='),
                 "    1       1     2    +1.0000E+000  +2.0000E+000     4    +0.0000E+000  +0.0000E+000  "
                 "+0.0000E+000",
                 "    1       2     2    +4.0000E+000  +6.0000E+000     5    +1.0000E+001  +5.0000E+000  "
                 "+5.0000E-001",
                 "    2       1     1    +5.0000E+000  +5.0000E+000     2    +3.0000E+001  +0.0000E+000  "
                 "+0.0000E+000",
                 "    3       1     1    +7.0000E+000  +8.0000E+000     0    +3.0000E+001  +1.0000E+000  "
                 "+3.3333E-002"});
}

// Gives each test a folder of its own. The tests share one pattern: build the good lines, change
// one thing, put the bytes on disk through Write, and check both the reader's result and the line
// it hands back in failed.
class TransportResultReaders : public ::testing::Test {
  protected:
    void SetUp() override { folder_ = vh::test::MakeTestFolder("transport_readers_"); }
    // Takes the folder with whatever files the test left in it; the inputs a test opened are its
    // locals and are gone by now.
    void TearDown() override { std::filesystem::remove_all(folder_); }

    // Returns the full path so that the call can stand directly as a reader's argument. The damage
    // loops write one name again and again, so each case needs the earlier bytes replaced, not
    // added to.
    std::string Write(const std::string& name, const std::string& bytes) {
        const std::string path = folder_ + "/" + name;
        vh::test::WriteWholeFile(path, bytes);
        return path;
    }

    std::string folder_;
};

// The 3 passed to the reader is the number of nodes the table must have; the file itself does not
// state it.
TEST_F(TransportResultReaders, AConcentrationFileFillsEveryNodeByItsNumber) {
    TransportConcentrationValues values;
    std::string failed;
    ASSERT_EQ(ReadTransportConcentrationFile(Write("a.c07", Lines(ConcentrationFile())), 3, values, failed),
              ResultFileRead::Read);
    EXPECT_FLOAT_EQ(values.elapsedTime, 100.0f);
    // Node 1 is the second row of the file and still lands at index 0, because the index is the
    // row's node number less one.
    EXPECT_FLOAT_EQ(values.nodes[0][kColumnConcentration], -1.234567e-3f);
    EXPECT_FLOAT_EQ(values.nodes[0][kColumnWaterFlux], 0.03f);
    EXPECT_FLOAT_EQ(values.nodes[1][kColumnTotalHead], 12.0f);
    EXPECT_FLOAT_EQ(values.nodes[2][kColumnConcentration], 1.0f);
    // The flags follow the node order: nodes 1 and 2 had all five columns, node 3 only the first.
    // A short row like this is accepted and marked, not refused.
    EXPECT_EQ(values.whole, (std::vector<std::uint8_t>{1, 1, 0}));
}

// Each case replaces one line of a good file, so the refusal can come from that line alone, and
// failed must give it back without its line end.
TEST_F(TransportResultReaders, ADamagedConcentrationFileIsRefusedAtItsLine) {
    struct Case {
        const char* what;
        int line;  // replaced (from 0), or -1 to cut the file after its rule
        std::string text;
        std::string failed;
    };
    // The index decides what a text means. At 10 stood node 3, so "2" there repeats the node of
    // row 8 and "4" passes the table of three; 9 is node 1's row and 4 is the step line. The
    // literals with \x01 are split in two because a hex escape takes every hex digit after it, and
    // the zeros that follow would become part of it.
    const std::vector<Case> cases = {
        {"a node doubled", 10, "    2  +1.0E+000", "    2  +1.0E+000"},
        {"a node beyond the table", 10, "    4  +1.0E+000", "    4  +1.0E+000"},
        {"a concentration not finite", 10, "    3  nan", "    3  nan"},
        {"a row of letters", 9, "    x  +1.0E+000", "    x  +1.0E+000"},
        {"no elapsed time", 4, "7", "7"},
        // A byte inside a number, or junk after the last one, would give the row "node 3, 7.0".
        {"a control byte inside a number", 10,
         "    3  +7.0\x01"
         "000000E-001",
         "    3  +7.0\x01"
         "000000E-001"},
        {"junk after the last number", 10, "    3  +7.000000E+000 x", "    3  +7.000000E+000 x"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> lines = ConcentrationFile();
        lines[static_cast<std::size_t>(c.line)] = c.text;
        TransportConcentrationValues values;
        std::string failed;
        EXPECT_EQ(ReadTransportConcentrationFile(Write("a.c07", Lines(lines)), 3, values, failed),
                  ResultFileRead::Malformed)
            << c.what;
        // Checking the result alone would let a reader pass that refused the file for another
        // reason or at another line.
        EXPECT_EQ(failed, c.failed) << c.what;
    }
    // A file ending before its last node, and one cut inside its last row.
    std::vector<std::string> lines = ConcentrationFile();
    // Leaves the rows of nodes 2 and 1, both good in themselves; the refusal comes from node 3
    // having had no row when the file ends.
    lines.pop_back();
    TransportConcentrationValues values;
    std::string failed;
    EXPECT_EQ(ReadTransportConcentrationFile(Write("a.c07", Lines(lines)), 3, values, failed),
              ResultFileRead::Malformed);
    std::string cut = Lines(ConcentrationFile());
    // Only the closing "\r\n" goes, so the last row still shows every digit. It is refused all the
    // same, since without its line end nothing tells a complete number from one cut short, such as
    // 1.0E+00 from 1.0E+001.
    cut.resize(cut.size() - 2);
    EXPECT_EQ(ReadTransportConcentrationFile(Write("a.c07", cut), 3, values, failed),
              ResultFileRead::Malformed);
    EXPECT_EQ(failed, "    3  +1.000000E+000");
    // A file that is not there has a result of its own, so a caller can tell it from a damaged
    // one.
    EXPECT_EQ(ReadTransportConcentrationFile(folder_ + "/none.c07", 3, values, failed),
              ResultFileRead::CannotOpen);
}

// Point files are read in two stages: OpenTransportResultFile checks the head and leaves the input
// at the first row, then each NextTransportPointRow call gives 1 for a row, 0 at the end of the
// file and -1 for a row it refuses.
TEST_F(TransportResultReaders, PointRowsKeepTheirLastValueAndRefuseACutOrShortRow) {
    TransportResultInput in;
    TransportFileHead head;
    std::string failed;
    ASSERT_EQ(OpenTransportResultFile(in, Write("a.k07", Lines(DispersionFile())),
                                      TransportResultKind::Dispersion, head, failed),
              ResultFileRead::Read);
    EXPECT_EQ(head.step.step, 7);
    TransportPointRow row;
    ASSERT_EQ(NextTransportPointRow(in, TransportResultKind::Dispersion, row, 6), 1);
    EXPECT_EQ(row.element, 1);
    EXPECT_EQ(row.point, 1);
    // The row's hundredth character ends Dxy: a reader cutting rows shorter would read another number.
    EXPECT_DOUBLE_EQ(row.reals[5], 6e-5);
    EXPECT_EQ(NextTransportPointRow(in, TransportResultKind::Dispersion, row, 6), 0);

    std::string cut = Lines(DispersionFile());
    // Six bytes are the line end and the "-005" of Dxy, which leaves "+6.000000E" as the last
    // text. The head is untouched, so opening succeeds and the damage only shows when the row is
    // read.
    cut.resize(cut.size() - 6);
    TransportResultInput cutIn;
    ASSERT_EQ(
        OpenTransportResultFile(cutIn, Write("b.k07", cut), TransportResultKind::Dispersion, head, failed),
        ResultFileRead::Read);
    EXPECT_EQ(NextTransportPointRow(cutIn, TransportResultKind::Dispersion, row, 6), -1);

    std::vector<std::string> shorter = DispersionFile();
    // Two reals where six are asked for; this row has its line end, so its missing columns alone
    // must refuse it.
    shorter.back() = "    1   1  +1.000000E-006 +2.000000E-006";
    TransportResultInput shortIn;
    ASSERT_EQ(OpenTransportResultFile(shortIn, Write("c.k07", Lines(shorter)),
                                      TransportResultKind::Dispersion, head, failed),
              ResultFileRead::Read);
    EXPECT_EQ(NextTransportPointRow(shortIn, TransportResultKind::Dispersion, row, 6), -1);

    // Read for its velocities alone, a row that lost a field is still refused: the reals after it stand in
    // other columns, and a lost element number puts the point's values at another element.
    for (const std::string& damaged :
         {std::string(
              "    1   1  +1.000000E-006 +2.000000E-006 +3.000000E-001 +4.000000E-004 +5.000000E-004"),
          std::string("    1  +1.000000E-006 +2.000000E-006 +3.000000E-001 +4.000000E-004 +5.000000E-004 "
                      "+6.000000E-005"),
          DispersionFile().back() + " 9"}) {
        // The three damages are a row without its last real, a row with one whole number where
        // element and point should stand, and a row with a number too many.
        std::vector<std::string> lost = DispersionFile();
        lost.back() = damaged;
        TransportResultInput lostIn;
        ASSERT_EQ(OpenTransportResultFile(lostIn, Write("d.k07", Lines(lost)),
                                          TransportResultKind::Dispersion, head, failed),
                  ResultFileRead::Read);
        // Only two reals are asked for, and in the first and third rows those two are undamaged.
        // The -1 therefore shows that the row's full width is checked whatever count the caller
        // wants.
        EXPECT_EQ(NextTransportPointRow(lostIn, TransportResultKind::Dispersion, row, 2), -1) << damaged;
    }
}

// The masses are part of the head, so they are known once the file is open, before a row is read.
TEST_F(TransportResultReaders, TheMassFileStatesItsSystemMassesOverItsRows) {
    TransportResultInput in;
    TransportFileHead head;
    std::string failed;
    ASSERT_EQ(OpenTransportResultFile(in, Write("a.b07", Lines(MassFile())), TransportResultKind::Mass, head,
                                      failed),
              ResultFileRead::Read);
    EXPECT_DOUBLE_EQ(head.totalMass, 2.625);
    EXPECT_DOUBLE_EQ(head.fluidMass, 2.5);
    EXPECT_DOUBLE_EQ(head.solidMass, 0.125);

    std::vector<std::string> lines = MassFile();
    // The fluid mass loses its '=' and keeps its number. Opening itself must fail here, and not a
    // later row, because the line belongs to the head.
    lines[7] = "                          Mass in fluid phase   2.5000E+000 ";
    TransportResultInput damaged;
    EXPECT_EQ(OpenTransportResultFile(damaged, Write("b.b07", Lines(lines)), TransportResultKind::Mass, head,
                                      failed),
              ResultFileRead::Malformed);
    EXPECT_EQ(failed, lines[7]);
}

// The 2 is the number of sections expected. Section 1 is named second in the file and must still
// fill index 0.
TEST_F(TransportResultReaders, TheFluxFileGivesEachSectionItsFiveFluxes) {
    std::vector<TransportSectionFluxes> fluxes;
    std::string failed;
    ASSERT_EQ(ReadTransportFluxFile(Write("a.q07", Lines(FluxFile())), 2, fluxes, failed),
              ResultFileRead::Read);
    EXPECT_EQ(fluxes[0], (TransportSectionFluxes{7.0f, 4.0f, 2.0f, 0.5f, 0.5f}));
    EXPECT_EQ(fluxes[1], (TransportSectionFluxes{1.0f, 2.0f, -1.0f, 0.0f, 0.0f}));

    // A summary with an '=' holds total, advective and dispersive flux from its 29th character.
    std::vector<std::string> older = FluxFile();
    // The '3' is the 29th character of this line, so the two 0.0 before it are passed over. The
    // three values read are 3, 1 and 2, and since this form holds no stored or decayed flux, those
    // two come out as zero. Section 1 keeps the ':' form, so one file may mix both.
    older[9] = "Section     2 = 0.0 0.0     3.0E+000 1.0E+000 2.0E+000";
    ASSERT_EQ(ReadTransportFluxFile(Write("b.q07", Lines(older)), 2, fluxes, failed), ResultFileRead::Read);
    EXPECT_EQ(fluxes[1], (TransportSectionFluxes{3.0f, 1.0f, 2.0f, 0.0f, 0.0f}));

    struct Case {
        const char* what;
        int line;
        std::string text;
    };
    // Index 9 is section 2's summary and 11 is section 1's, so naming section 2 at 11 makes it a
    // duplicate. The last text is 17 characters long and ends before the 29th, where the values of
    // an '=' line begin.
    const std::vector<Case> cases = {
        {"a section beyond the table", 9, "Section     3 :  1.0E+000 1.0E+000 0.0E+000 0.0E+000 0.0E+000"},
        {"a section named twice", 11, "Section     2 :  1.0E+000 1.0E+000 0.0E+000 0.0E+000 0.0E+000"},
        {"a flux not finite", 9, "Section     2 :  inf 1.0E+000 0.0E+000 0.0E+000 0.0E+000"},
        {"a summary short of its parts", 9, "Section     2 :  1.0E+000 1.0E+000"},
        {"an '=' line shorter than its values' column", 9, "Section     2 = 1"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> lines = FluxFile();
        lines[static_cast<std::size_t>(c.line)] = c.text;
        EXPECT_EQ(ReadTransportFluxFile(Write("c.q07", Lines(lines)), 2, fluxes, failed),
                  ResultFileRead::Malformed)
            << c.what;
        EXPECT_EQ(failed, c.text) << c.what;
    }
    // A section the file never names.
    EXPECT_EQ(ReadTransportFluxFile(Write("d.q07", Lines(FluxFile())), 3, fluxes, failed),
              ResultFileRead::Malformed);
}

// One path comes back for each particle, indexed by its number less one, and each path holds its
// points in file order; paths[0][1] is thus particle 1's second point.
TEST_F(TransportResultReaders, AParticleFileHangsEachBlockOnItsParticle) {
    TransportParticleStep step;
    std::string failed;
    ASSERT_EQ(ReadTransportParticleFile(Write("a.p03", Lines(ParticleFile())), 3, step, failed),
              ResultFileRead::Read);
    EXPECT_FLOAT_EQ(step.elapsedTime, 30.0f);
    ASSERT_EQ(step.paths.size(), 3u);
    ASSERT_EQ(step.paths[0].size(), 2u);
    EXPECT_FLOAT_EQ(step.paths[0][1].x, 4.0f);
    EXPECT_FLOAT_EQ(step.paths[0][1].averageSpeed, 0.5f);
    ASSERT_EQ(step.paths[1].size(), 1u);
    ASSERT_EQ(step.paths[2].size(), 1u);
    EXPECT_FLOAT_EQ(step.paths[2][0].distance, 1.0f);

    // Particle 1's first row once more. Put at index 10 it follows particle 1's finished block,
    // where only a later particle may start.
    const std::string row11 =
        "    1       1     2    +1.0000E+000  +2.0000E+000     4    +0.0000E+000  +0.0000E+000  +0.0000E+000";
    struct Case {
        const char* what;
        int line;
        std::string text;
    };
    // Rows 8 and 9 must run 1 of 2, then 2 of 2. At index 9 the text "3 3" skips a point and
    // changes the count, while "3 2" passes the count that row 8 gave. The step line's 4 disagrees
    // with the 3 particles the reader is told to expect.
    const std::vector<Case> cases = {
        {"a particle beyond the problem's", 10,
         "    4       1     1    +7.0000E+000  +8.0000E+000     0    +3.0000E+001  +1.0000E+000  "
         "+3.3333E-002"},
        {"a block before the one it follows", 10, row11},
        {"a point out of its order", 9,
         "    1       3     3    +4.0000E+000  +6.0000E+000     5    +1.0000E+001  +5.0000E+000  "
         "+5.0000E-001"},
        {"a point beyond its block's count", 9,
         "    1       3     2    +4.0000E+000  +6.0000E+000     5    +1.0000E+001  +5.0000E+000  "
         "+5.0000E-001"},
        {"a coordinate not finite", 9,
         "    1       2     2    nan  +6.0000E+000     5    +1.0000E+001  +5.0000E+000  +5.0000E-001"},
        {"a particle count that is not the problem's", 4,
         "3   +3.0000E+001 4 = Step #, Elapsed time, # of Particles"},
        // A row that lost a field reads the next ones into its columns; a byte inside a number cuts it.
        {"a row without its x", 10,
         "    2       1     1    +5.0000E+000     2    +3.0000E+001  +0.0000E+000  +0.0000E+000"},
        {"a control byte inside a number", 10,
         "    2       1     1    +5.0\x01"
         "000E+000  +5.0000E+000     2    +3.0000E+001  +0.0000E+000  "
         "+0.0000E+000"},
        {"junk after the last number", 10,
         "    2       1     1    +5.0000E+000  +5.0000E+000     2    +3.0000E+001  +0.0000E+000  "
         "+0.0000E+000 7"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> lines = ParticleFile();
        lines[static_cast<std::size_t>(c.line)] = c.text;
        EXPECT_EQ(ReadTransportParticleFile(Write("b.p03", Lines(lines)), 3, step, failed),
                  ResultFileRead::Malformed)
            << c.what;
        EXPECT_EQ(failed, c.text) << c.what;
    }
    // A particle's whole path lost, in the middle or at the end: every particle's path holds at least the
    // point it stood at.
    for (std::size_t lost : {10u, 11u}) {
        std::vector<std::string> lines = ParticleFile();
        // Particles 2 and 3 have one row each, so erasing index 10 or 11 removes a whole block and
        // leaves every other block complete. Only the missing particle can cause the refusal.
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(lost));
        EXPECT_EQ(ReadTransportParticleFile(Write("c.p03", Lines(lines)), 3, step, failed),
                  ResultFileRead::Malformed)
            << lost;
    }
    // A block cut short of its count.
    std::vector<std::string> lines = ParticleFile();
    // Takes particle 1's second point, and the two removals after it take particles 3 and 2. The
    // file then ends on a row saying 1 of 2, with the second point still owed.
    lines.erase(lines.begin() + 9);
    lines.pop_back();
    lines.pop_back();
    EXPECT_EQ(ReadTransportParticleFile(Write("c.p03", Lines(lines)), 3, step, failed),
              ResultFileRead::Malformed);
}

}  // namespace
