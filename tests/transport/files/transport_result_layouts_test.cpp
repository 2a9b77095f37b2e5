// The transport result files' heads and rows against lines written by hand after the layout; every row
// written, read back and written again to the same bytes; the rows the parsers refuse.
#include "transport/files/transport_result_layouts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "framework/core/step_result_input.h"
#include "testsupport/test_folder.h"
#include "testsupport/whole_file.h"

using namespace vh::transport;

namespace {

// The lines as the line writer puts them on disk.
class FileText : public ResultLineSink {
  public:
    // The view need not end in a null, so it is appended by its length. The text grows from call
    // to call: a test that wants the bytes of one file needs a new FileText.
    bool Line(std::string_view line) override {
        text_.append(line).append("\r\n");
        return true;
    }
    std::string text_;
};

// A disk that fills after `lines` lines.
class FullDisk : public ResultLineSink {
  public:
    explicit FullDisk(int lines) : left_(lines) {}
    // With 2 lines left the calls give true, true and then false from there on, since the counter
    // goes on below zero. A disk of 0 lines refuses the first.
    bool Line(std::string_view) override { return left_-- > 0; }

  private:
    int left_;
};

// The masses are chosen so that their sum, 2.5 + 0.125 = 2.625, shows in the mass head as
// 2.6250E+000 without rounding. The empty comments give the blank second line of kTitleLines,
// which must change together with these values.
TransportResultHeader PlumeHeader() {
    TransportResultHeader header;
    header.title = "Plume below a pond";
    header.comments = "";
    header.savedDate = "26/12/16";
    header.savedTime = "08:00:00";
    header.step = 7;
    header.elapsedTime = 100;
    header.particleCount = 12;
    header.fluidMass = 2.5;
    header.solidMass = 0.125;
    return header;
}

const std::string kTitleLines = "Plume below a pond\r\n\r\n26/12/16\r\n08:00:00\r\n";
const std::string kStepLine = "7   +1.0000E+002  = Step Number, Elapsed time\r\n";

TEST(TransportResultHead, EachKindWritesItsLinesBeforeTheRows) {
    struct Case {
        TransportResultKind kind;
        std::string afterTitles;
    };
    // The mass-flux head and the two particle heads spell out their own step line, because they
    // space or word it differently from kStepLine. The blank separator lines differ too, three
    // blanks in some heads and two in others, and are part of the layout.
    const Case cases[] = {
        {TransportResultKind::Concentration,
         kStepLine + "   \r\n" +
             "Node#  Concentration  Mass_Flux(Qm)    Sum_Mass      Total_Head    Flux(Q_water)\r\n" +
             std::string(80, '=') + "\r\n"},
        {TransportResultKind::PecletCourant,
         kStepLine + "   \r\nElem#  Pnt#   Peclet# X      Peclet# Y     Courant# X     Courant# Y\r\n" +
             std::string(70, '=') + "\r\n"},
        {TransportResultKind::Dispersion, kStepLine + "   \r\n" +
                                              "Elem# Pnt#   Velocity _X    Velocity_Y      Vol. W/C         "
                                              "Dxx            Dyy            Dxy    "
                                              "\r\n" +
                                              std::string(100, '=') + "\r\n"},
        {TransportResultKind::Mass,
         kStepLine + "  \r\n" + "System Mass Data :  Total mass in flow system =  2.6250E+000 \r\n" +
             "                          Mass in fluid phase =  2.5000E+000 \r\n" +
             "                          Mass in solid phase =  1.2500E-001 \r\n" + "   \r\n" +
             "Elem# Pnt#  Concentration   Mass_Total     Mass_Fluid     Mass_Solid     Slope_of_S     "
             "Adsorption"
             "\r\n" +
             std::string(100, '=') + "\r\n"},
        {TransportResultKind::MassFlux,
         "7   +1.0000E+002 = Step Number, Elapsed time\r\n  \r\n"
         "Flux Summary Data:   Total       Advection    Dispersion      Stored        Decayed\r\n" +
             std::string(85, '=') + "\r\n  \r\n"},
        {TransportResultKind::Particle,
         "7   +1.0000E+002 12 = Step #, Elapsed time, # of Particles\r\n   \r\n"
         "Particle  Point/Total  Coord_X       Coord_Y     Element  Elapsed_Time  Distance      "
         "Ave_Speed\r\n" +
             std::string(97, '=') + "\r\n"},
        {TransportResultKind::ParticleProperty,
         "7   +1.0000E+002 12 = Step #, Elapsed time, # of Particles\r\n   \r\n"
         "Elem#  Pnt#  Velocity X   Velocity Y   Vol. W/C     Pressure  \r\n" +
             std::string(63, '=') + "\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(TransportResultLetter(c.kind));
        FileText text;
        ASSERT_TRUE(WriteTransportResultHead(text, PlumeHeader(), c.kind));
        EXPECT_EQ(text.text_, kTitleLines + c.afterTitles);
        // A line that cannot be written, wherever it falls, fails the head.
        const int lines = static_cast<int>(std::count(text.text_.begin(), text.text_.end(), '\n'));
        // The sink adds one line end to each call, so counting line ends gives the number of
        // calls. The concentration head has 8, and disks that take 0 to 7 lines make each of those
        // calls fail in turn.
        for (int written = 0; written < lines; ++written) {
            FullDisk disk(written);
            EXPECT_FALSE(WriteTransportResultHead(disk, PlumeHeader(), c.kind)) << written;
        }
    }
    // The initial state of a run that starts at step 1.
    TransportResultHeader initial = PlumeHeader();
    initial.step = 0;
    initial.elapsedTime = 0;
    FileText text;
    ASSERT_TRUE(WriteTransportResultHead(text, initial, TransportResultKind::Concentration));
    // The line end in front ties the 0 to the start of a line; without it a step of 10 would match
    // too.
    EXPECT_NE(text.text_.find("\r\n0   +0.0000E+000  = Step Number, Elapsed time\r\n"), std::string::npos);
}

TEST(TransportResultNames, TheStepDigitsFollowTheKindsLetterInPlaceOfTheExtension) {
    struct Case {
        TransportResultKind kind;
        int step;
        const char* name;
    };
    // The folder has a dot of its own, so the extension has to be cut at the last dot and not at
    // the first one in the path. Steps are padded to two digits, 7 giving 07, while a longer one
    // such as 123 is kept whole.
    const Case cases[] = {
        {TransportResultKind::Concentration, 7, "/site.v2/pond.c07"},
        {TransportResultKind::PecletCourant, 10, "/site.v2/pond.n10"},
        {TransportResultKind::Dispersion, 123, "/site.v2/pond.k123"},
        {TransportResultKind::Mass, 0, "/site.v2/pond.b00"},
        {TransportResultKind::MassFlux, 9, "/site.v2/pond.q09"},
        {TransportResultKind::Particle, 1, "/site.v2/pond.p01"},
        {TransportResultKind::ParticleProperty, 100, "/site.v2/pond.a100"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TransportStepFileName("/site.v2/pond.mrn", TransportResultLetter(c.kind), c.step), c.name);
    }
    // The letters "in" take the place of the digits, so the initial state's file cannot collide
    // with that of step 0, which ends in 00.
    EXPECT_EQ(TransportInitialFileName("/site.v2/pond.mrn", 'c'), "/site.v2/pond.cin");
    EXPECT_EQ(TransportInitialFileName("/site.v2/pond.mrn", 'p'), "/site.v2/pond.pin");
}

// One row kind: its writer's text, and its parser, both over a row's values.
struct RowKind {
    const char* name;
    int values;
    // The writers format into the buffer the caller lends. The text is returned as a std::string
    // of its own, so it stays good when the buffer is used for another row.
    std::function<std::string(vh::FixedRow&, int)> write;  // the writer over the i-th row of the table
    // Returns the parser's count and hands back the rewritten text through the second argument.
    // The text is written even when the parser refuses or falls short, so it means something only
    // together with the full count.
    std::function<int(const char*, std::string&)> reread;  // parse, then write what was read
};

// The tables are local arrays, and [=] copies a whole array into the function that uses it, so the
// functions stay valid after the return. Each table has two rows and the index must be 0 or 1: the
// first row is compared with typed text, and both go through the round trip.
std::vector<RowKind> RowKinds() {
    // The second row has exponents of three digits, a negative zero whose sign must survive, and
    // more digits than the row holds: 9.87654321e+120 is written as +9.876543E+120, and that text
    // has to come back unchanged.
    const TransportConcentrationRow concentrations[] = {
        {1, 0.5, -1.25e-3, 12.5, 101.25, -3.0e-7},
        {123, -1.0e-300, 0.0, 9.87654321e+120, -0.0, 1.0},
    };
    // The second row has the highest point number the parser takes, 9, and an element of five
    // digits. Its last value, 123456.789, is rounded to +1.234568E+005 on the first writing and
    // stays so on the second.
    const TransportPecletCourantRow pecletCourant[] = {
        {1, 1, 2.0, 0.125, 1.0e-5, -3.5},
        {99999, 9, -1.0e+150, 7.0, 0.0, 123456.789},
    };
    const TransportDispersionRow dispersion[] = {
        {4, 3, 0.24, -0.01, 0.25, 0.777817, 0.777817, -0.636396},
        {12345, 9, 1.0e-30, 0.0, 0.35, 1.0e+3, 2.0e-3, 0.0},
    };
    // The total is left at 0.0 because the writer works it out from the two parts, 0.16 + 0.4 =
    // 0.56. The second writing adds up the rounded parts again, so a new row here should use
    // masses that six decimals hold exactly, or the last digit of its total may differ.
    const TransportMassRow masses[] = {
        {1, 1, 0.5, 0.0, 0.16, 0.4, 0.8, 0.4},
        {777, 4, 1.0e-12, 0.0, 3.2e-13, 0.0, 0.0, 0.0},
    };
    // The third value, the total, is not handed to the writers. They add up the four sums: 1.5 -
    // 0.25 + 0.0003 - 0.000001 = 1.250299, written as 1.2503E+000.
    const TransportFluxElementRow fluxElements[] = {
        {1, 17, 0.0, {1.5, -0.25, 3.0e-4, -1.0e-6}},
        {12, 4194304, 0.0, {-2.0, 0.0, 0.0, 0.0}},  // the largest element a data file holds
    };
    // The second particle is at the last point of its path, 3 of 3, and has element 0 because it
    // has left the flow system. Both are limits the parser must still accept.
    const TransportParticleRow particles[] = {
        {1, 1, 3, 10.0, -2.5, 17, 0.0, 0.0, 0.0},
        {12, 3, 3, 1.0e+5, 5.0e+5, 0, 400.0, 50.0, 0.0},
    };
    const TransportParticlePropertyRow properties[] = {
        {1, 1, 1.0e-4, -2.0e-4, 0.3, -9.81},
        {5000, 9, 0.0, 0.0, 0.0, 1.0e+6},
    };
    return {
        {"concentration", kTransportConcentrationValues,
         [=](vh::FixedRow& row, int i) {
             return std::string(FormatTransportConcentrationRow(row, concentrations[i]));
         },
         [](const char* line, std::string& text) {
             TransportConcentrationRow row;
             const int got = ParseTransportConcentrationRow(line, row);
             vh::FixedRow again;
             text = FormatTransportConcentrationRow(again, row);
             return got;
         }},
        {"Peclet and Courant", kTransportPecletCourantValues,
         [=](vh::FixedRow& row, int i) {
             return std::string(FormatTransportPecletCourantRow(row, pecletCourant[i]));
         },
         [](const char* line, std::string& text) {
             TransportPecletCourantRow row;
             const int got = ParseTransportPecletCourantRow(line, row);
             vh::FixedRow again;
             text = FormatTransportPecletCourantRow(again, row);
             return got;
         }},
        {"dispersion", kTransportDispersionValues,
         [=](vh::FixedRow& row, int i) {
             return std::string(FormatTransportDispersionRow(row, dispersion[i]));
         },
         [](const char* line, std::string& text) {
             TransportDispersionRow row;
             const int got = ParseTransportDispersionRow(line, row);
             vh::FixedRow again;
             text = FormatTransportDispersionRow(again, row);
             return got;
         }},
        {"mass", kTransportMassValues,
         [=](vh::FixedRow& row, int i) { return std::string(FormatTransportMassRow(row, masses[i])); },
         [](const char* line, std::string& text) {
             TransportMassRow row;
             const int got = ParseTransportMassRow(line, row);
             vh::FixedRow again;
             text = FormatTransportMassRow(again, row);
             return got;
         }},
        {"mass-flux element", kTransportFluxElementValues,
         [=](vh::FixedRow& row, int i) {
             const TransportFluxElementRow& r = fluxElements[i];
             return std::string(FormatTransportFluxElementRow(row, r.section, r.element, r.sums));
         },
         [](const char* line, std::string& text) {
             TransportFluxElementRow row;
             const int got = ParseTransportFluxElementRow(line, row);
             vh::FixedRow again;
             text = FormatTransportFluxElementRow(again, row.section, row.element, row.sums);
             return got;
         }},
        {"mass-flux summary", kTransportFluxSummaryValues,
         [=](vh::FixedRow&, int i) { return TransportFluxSummaryLine(i + 1, fluxElements[i].sums); },
         [](const char* line, std::string& text) {
             TransportFluxSummaryRow row;
             const int got = ParseTransportFluxSummaryLine(line, row);
             text = TransportFluxSummaryLine(row.section, row.sums);
             return got;
         }},
        {"particle", kTransportParticleValues,
         [=](vh::FixedRow& row, int i) { return std::string(FormatTransportParticleRow(row, particles[i])); },
         [](const char* line, std::string& text) {
             TransportParticleRow row;
             const int got = ParseTransportParticleRow(line, row);
             vh::FixedRow again;
             text = FormatTransportParticleRow(again, row);
             return got;
         }},
        {"particle property", kTransportParticlePropertyValues,
         [=](vh::FixedRow& row, int i) {
             return std::string(FormatTransportParticlePropertyRow(row, properties[i]));
         },
         [](const char* line, std::string& text) {
             TransportParticlePropertyRow row;
             const int got = ParseTransportParticlePropertyRow(line, row);
             vh::FixedRow again;
             text = FormatTransportParticlePropertyRow(again, row);
             return got;
         }},
    };
}

// The first row of each kind's table as the layout spells it.
TEST(TransportResultRows, EachWriterSpellsItsLayout) {
    // The texts are paired with RowKinds by index and must follow its order. The flux and particle
    // rows keep four decimals, the others six, and the blank that ends the mass-flux element row
    // belongs to its layout.
    const std::vector<std::string> expected = {
        "    1 +5.000000E-001 -1.250000E-003 +1.250000E+001 +1.012500E+002 -3.000000E-007",
        "    1    1 +2.000000E+000 +1.250000E-001 +1.000000E-005 -3.500000E+000",
        "    4   3  +2.400000E-001 -1.000000E-002 +2.500000E-001 +7.778170E-001 +7.778170E-001 "
        "-6.363960E-001",
        // Mass_Total is written as fluid plus solid mass.
        "    1   1  +5.000000E-001 +5.600000E-001 +1.600000E-001 +4.000000E-001 +8.000000E-001 "
        "+4.000000E-001",
        "   1       17     1.2503E+000   1.5000E+000  -2.5000E-001   3.0000E-004  -1.0000E-006 ",
        "Section     1 :   1.2503E+000   1.5000E+000  -2.5000E-001   3.0000E-004  -1.0000E-006",
        // At travel time 0 the average speed is 0.
        "    1       1     3   +1.0000E+001  -2.5000E+000    17   +0.0000E+000  +0.0000E+000  +0.0000E+000",
        "    1    1  +1.0000E-004 -2.0000E-004 +3.0000E-001 -9.8100E+000",
    };
    const std::vector<RowKind> kinds = RowKinds();
    // A kind added without its text must stop the test here, before the loop indexes past the end
    // of the expected texts.
    ASSERT_EQ(kinds.size(), expected.size());
    for (std::size_t k = 0; k < kinds.size(); ++k) {
        vh::FixedRow row;
        EXPECT_EQ(kinds[k].write(row, 0), expected[k]) << kinds[k].name;
    }
}

TEST(TransportResultRows, EveryRowReadBackIsWrittenToTheSameBytes) {
    for (const RowKind& kind : RowKinds()) {
        for (int i = 0; i < 2; ++i) {
            SCOPED_TRACE(std::string(kind.name) + " row " + std::to_string(i));
            vh::FixedRow row;
            const std::string line = kind.write(row, i);
            std::string again;
            EXPECT_EQ(kind.reread(line.c_str(), again), kind.values) << line;
            EXPECT_EQ(again, line);
        }
    }
}

// A row cut anywhere reads fewer values than a whole one; readers that need the whole row refuse it.
TEST(TransportResultRows, ARowCutShortReadsFewerValues) {
    for (const RowKind& kind : RowKinds()) {
        vh::FixedRow row;
        const std::string line = kind.write(row, 0);
        // Cut before the last value's last blank-separated field begins.
        const std::size_t last = line.find_last_not_of(' ');
        // Starting from the last character that is not blank matters for the mass-flux element
        // row, which ends in a blank. A search from the end of the line would cut off that blank
        // alone and leave all the values.
        const std::size_t start = line.find_last_of(' ', last);
        std::string again;
        const int got = kind.reread(line.substr(0, start).c_str(), again);
        EXPECT_GE(got, 0) << kind.name;
        EXPECT_LT(got, kind.values) << kind.name;
        EXPECT_EQ(kind.reread("", again), 0) << kind.name;
    }
}

TEST(TransportResultRows, NumbersOutOfRangeAndValuesNotFiniteAreRefused) {
    struct Case {
        const char* line;
        std::function<int(const char*)> parse;
    };
    // These small functions give parsers of different row types one signature. The row they fill
    // is thrown away, since a refusal shows in the return value.
    auto concentration = [](const char* line) {
        TransportConcentrationRow row;
        return ParseTransportConcentrationRow(line, row);
    };
    auto peclet = [](const char* line) {
        TransportPecletCourantRow row;
        return ParseTransportPecletCourantRow(line, row);
    };
    auto dispersion = [](const char* line) {
        TransportDispersionRow row;
        return ParseTransportDispersionRow(line, row);
    };
    auto mass = [](const char* line) {
        TransportMassRow row;
        return ParseTransportMassRow(line, row);
    };
    auto summary = [](const char* line) {
        TransportFluxSummaryRow row;
        return ParseTransportFluxSummaryLine(line, row);
    };
    auto element = [](const char* line) {
        TransportFluxElementRow row;
        return ParseTransportFluxElementRow(line, row);
    };
    auto particle = [](const char* line) {
        TransportParticleRow row;
        return ParseTransportParticleRow(line, row);
    };
    auto property = [](const char* line) {
        TransportParticlePropertyRow row;
        return ParseTransportParticlePropertyRow(line, row);
    };
    // Many of these rows are also short, so the refusal has to win over the count: "    0
    // +1.0E+000" would otherwise give 2. Numbers above 4194304 are refused, as are points outside
    // 1 to 9 in the element rows. 1.0E+400 is beyond the range of a double and reads as infinite,
    // so it is refused like inf.
    const Case cases[] = {
        {"    0 +1.0E+000", concentration},
        {"   -3 +1.0E+000", concentration},
        {"4194305 +1.0E+000", concentration},
        {"4294967297 +1.0E+000", concentration},  // 2^32 + 1 must not wrap to node 1
        {"    1 nan", concentration},
        {"    1 +1.0E+000 +1.0E+000 +1.0E+000 +1.0E+000 inf", concentration},
        {"    1 +1.0E+000 +1.0E+400", concentration},
        {"    0    1 +1.0E+000", peclet},
        {"    1    0 +1.0E+000", peclet},
        {"    1   10 +1.0E+000", peclet},
        {"    1    1 -inf", peclet},
        {"    1   1  +1.0E+000 nan", dispersion},
        {"    1   1  +1.0E+000 +1.0E+000 +1.0E+000 +1.0E+000 +1.0E+000 -1.0E+999", mass},
        {"Section     0 :   1.0E+000", summary},
        {"Section     1 :   nan", summary},
        {"   0        1   1.0E+000", element},
        {"   1        0   1.0E+000", element},
        {"   1  4194305   1.0E+000", element},
        {"   1        1   1.0E+000 inf", element},
        {"    0       1     1 +1.0E+000 +1.0E+000     1", particle},
        {"    1       0     1 +1.0E+000 +1.0E+000     1", particle},
        {"    1       2     1 +1.0E+000 +1.0E+000     1", particle},  // a point beyond its path
        {"    1       1     1 +1.0E+000 +1.0E+000    -1", particle},
        {"    1       1     1 nan +1.0E+000     1", particle},
        {"    1       1     1 +1.0E+000 +1.0E+000     1 +1.0E+000 +1.0E+000 inf", particle},
        {"    1    1 +1.0E+000 +1.0E+000 +1.0E+000 nan", property},
        {"99999999999999999999    1 +1.0E+000", property},
    };
    for (const Case& c : cases) EXPECT_EQ(c.parse(c.line), kRefusedTransportRow) << c.line;
    // What the row does not give keeps its value, and an initial state needs only node and concentration.
    TransportConcentrationRow row;
    row.waterFlux = 7.0;
    EXPECT_EQ(ParseTransportConcentrationRow("   12 +2.5E-001", row), 2);
    EXPECT_EQ(row.node, 12);
    EXPECT_EQ(row.concentration, 0.25);
    EXPECT_EQ(row.waterFlux, 7.0);
    // A particle that has left the flow system has element 0.
    TransportParticleRow exited;
    // The element is the sixth value, and the time, distance and speed after it are absent.
    // Element 0 is accepted here although the Peclet and mass-flux rows refuse it.
    EXPECT_EQ(ParseTransportParticleRow("    3       2     2 +1.0E+000 +1.0E+000     0", exited), 6);
    EXPECT_EQ(exited.element, 0);
}

// The summary states what passes the section whichever way it was drawn, by advection and dispersion; an
// element row states its own sums as they are.
TEST(TransportFluxRows, TheSummaryTurnsItsSignsByAdvectionAndDispersion) {
    struct Case {
        TransportFluxSums sums;
        double total;
        double advection;
    };
    // The sign is taken from advection plus dispersion, not from the total. In the second case -2
    // + 1 is below 0, so all four sums are turned: 2 - 1 - 5 - 0.5 = -4.5. The first has 2 + 1
    // above 0 and keeps its total of -1.5. In the third -2 + 2 is 0, and nothing is turned.
    const Case cases[] = {
        {{2.0, 1.0, -5.0, 0.5}, -1.5, 2.0},
        {{-2.0, 1.0, 5.0, 0.5}, -4.5, 2.0},
        {{-2.0, 2.0, 5.0, 0.0}, 5.0, -2.0},
    };
    for (const Case& c : cases) {
        TransportFluxSummaryRow row;
        ASSERT_EQ(ParseTransportFluxSummaryLine(TransportFluxSummaryLine(3, c.sums).c_str(), row), 6);
        EXPECT_EQ(row.section, 3);
        EXPECT_DOUBLE_EQ(row.total, c.total);
        EXPECT_DOUBLE_EQ(row.sums.advection, c.advection);
        // The total has to be stated after the same turn as its parts, or it would no longer be
        // their sum.
        EXPECT_DOUBLE_EQ(row.total,
                         row.sums.advection + row.sums.dispersion + row.sums.stored + row.sums.decayed);
        vh::FixedRow text;
        TransportFluxElementRow element;
        // The seven values are the section, the element, the total and the four sums. In the
        // second case the element row keeps its advection of -2.0 where the summary says 2.0.
        ASSERT_EQ(ParseTransportFluxElementRow(
                      std::string(FormatTransportFluxElementRow(text, 3, 8, c.sums)).c_str(), element),
                  7);
        EXPECT_DOUBLE_EQ(element.sums.advection, c.sums.advection);
    }
    FileText titles;
    ASSERT_TRUE(WriteTransportFluxElementTitles(titles));
    EXPECT_EQ(titles.text_,
              "Section  Element     Total       Advection    Dispersion      Stored        Decayed\r\n" +
                  std::string(85, '=') + "\r\n");
}

// The CONTOUR programs' shared reader of section totals takes the mass-flux file as the writer lays it out:
// summaries between the first and the second rule, the element table after them.
TEST(TransportFluxRows, TheSharedSectionReaderTakesTheTotalsOfAWholeFile) {
    const TransportFluxSums sections[] = {{2.0, 1.0, -5.0, 0.5}, {-2.0, 1.0, 5.0, 0.5}, {0.0, 0.0, 0.0, 0.0}};
    FileText file;
    TransportResultHeader header = PlumeHeader();
    ASSERT_TRUE(WriteTransportResultHead(file, header, TransportResultKind::MassFlux));
    for (int k = 0; k < 3; ++k) {
        file.Line(TransportFluxSummaryLine(k + 1, sections[k]));
        file.Line("  ");
    }
    // These titles end in the second rule, which closes the summaries, so they have to come after
    // the last of them.
    ASSERT_TRUE(WriteTransportFluxElementTitles(file));
    vh::FixedRow row;
    file.Line(FormatTransportFluxElementRow(row, 1, 4, sections[0]));
    // The element row of section 2 states a total of 4.5 against -4.5 in the summary, so a reader
    // that ran on past the second rule could not pass unnoticed. Both element rows are formatted
    // into the same buffer, so the first must be in the file's text before this one is formatted.
    file.Line(FormatTransportFluxElementRow(row, 2, 5, sections[1]));
    const std::string path = vh::test::MakeTestFolder("transport_q") + "/pond.q07";
    vh::test::WriteWholeFile(path, file.text_);
    float totals[3] = {};
    std::string failed;
    ASSERT_EQ(vh::framework::ReadFluxSectionTotals(path, totals, failed), vh::framework::ResultFileRead::Read)
        << failed;
    // Advection and dispersion are positive together here, so the sums count as drawn: 2 + 1 - 5 +
    // 0.5 = -1.5.
    EXPECT_FLOAT_EQ(totals[0], -1.5f);
    EXPECT_FLOAT_EQ(totals[1], -4.5f);  // stated the way advection and dispersion pass the section
    EXPECT_FLOAT_EQ(totals[2], 0.0f);
}

}  // namespace
