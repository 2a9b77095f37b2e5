// The transport data file's rows against lines written by hand after the layout; a file of every section
// written, read back row by row and written again to the same bytes; the older layouts; the rows the
// parsers refuse.
#include "transport/files/transport_data_layout.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace vh::transport;

namespace {

// The expected texts are typed out, not built from the writers' own formats. The round trip
// further down would still pass if a writer and its parser changed together, while a comparison
// with fixed text would not. Reals have a sign, four decimals and a three-digit exponent, as in
// +1.0000e-001; the version alone is a plain decimal.
TEST(TransportDataRows, EachWriterSpellsItsLayout) {
    TransportNodeRow node;
    node.number = 12;
    node.x = 1.5f;
    node.y = -2.0f;
    node.z = 0.25f;
    node.boundaryValue = 3.0f;
    // Type 1, function 3, review 0 and initial type 1 share one token of the row, 10301: one digit
    // for the type, two for the function, then one digit each for the other two.
    node.boundaryType = 1;
    node.boundaryFunction = 3;
    node.exitReview = 0;
    node.initialType = 1;
    node.initialValue = 0.5f;
    TransportMaterialRow material{2, 1, 0, 1.0f, 0.1f, 0.0f, 1600.0f, 3};
    // One header goes to two kinds of function. The boundary row has all six values; the diffusion
    // row leaves out the 8 and the closing 0.
    TransportFunctionHeader boundary{4, 6, 8, 0.5f, 1.5f, 0};
    TransportEdgeRow edge{3, 7, 2, 0, -1.25e-4f, 0, 1};
    TransportTimeLine time{2, 0.0f, 1.0f, 0.0f, 1.0f, 2, 1, 1};
    struct Case {
        std::string written;
        std::string expected;
    };
    // The counts 2 and 123456 show that a keyword line puts a fixed gap before the count and does
    // not align it to the right.
    const Case cases[] = {
        {TransportKeywordOnlyLine(TransportSection::FileInfo), " FILEINFO"},
        {FormatTransportFileInfo(kTransportDataFileVersion), " MIRREN 4.23"},
        {TransportKeywordLine(TransportSection::Material, 2), " MATERIAL       2"},
        {TransportKeywordLine(TransportSection::Edge, 123456), " EDGE       123456"},
        {FormatTransportTitleLine("Pond", kTransportDateWidth), " Pond           "},
        {FormatTransportAnalysis({2, 3, 9.807f, 1, 1, 0}), "     2     3 +9.8070e+000     1     1     0"},
        {FormatTransportConverge({10, 5.0f}), "    10 +5.0000e+000"},
        {FormatTransportTimeLine(time),
         " CTIME          2 +0.0000e+000 +1.0000e+000 +0.0000e+000 +1.0000e+000     2     1     1"},
        {FormatTransportMaterial(material),
         "     2     1     0 +1.0000e+000 +1.0000e-001 +0.0000e+000 +1.6000e+003     3"},
        {FormatTransportFunctionHeader(kTransportBoundaryFunction, boundary),
         "     4     6     8 +5.0000e-001 +1.5000e+000     0"},
        {FormatTransportFunctionHeader(kTransportDiffusionFunction, boundary),
         "     4     6 +5.0000e-001 +1.5000e+000"},
        {FormatTransportNode(node),
         "    12 +1.5000e+000 -2.0000e+000 +2.5000e-001 +3.0000e+000 10301 +5.0000e-001"},
        {FormatTransportParticleRecord({1, 0.5f, 0.25f, 9}), "     1 +5.0000e-001 +2.5000e-001     9"},
        {FormatTransportEdge(edge), "     3     7     2     0 -1.2500e-004     0     1"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.written, c.expected);
}

// A file of every section, as the DEFINE program writes it, with the parser that reads each row back
// into what the writer takes.
struct Row {
    std::string line;
    // Parses the line, checks how many values were read and formats them again. Null for keywords
    // and free text, so it must be tested before the call: calling an empty std::function throws.
    std::function<std::string(const char*)> reread;
};

// The rows stand in file order, and the counts on the keyword lines match the rows below them. The
// parsing functions run after this function has returned, so they may capture values by copy but
// no reference to a local.
std::vector<Row> EverySectionFile() {
    std::vector<Row> rows;
    // A line the DEFINE program's reader takes as it stands, or by its keyword.
    auto keyword = [&](std::string line) { rows.push_back({line, nullptr}); };
    const float version = kTransportDataFileVersion;
    keyword(TransportKeywordOnlyLine(TransportSection::FileInfo));
    rows.push_back({FormatTransportFileInfo(version), [](const char* t) {
                        float v = 0;
                        EXPECT_EQ(ParseTransportFileInfo(t, v), 1);
                        return FormatTransportFileInfo(v);
                    }});
    keyword(TransportKeywordOnlyLine(TransportSection::Title));
    // Titles and descriptions are tried as keywords too, by the start of the line. A text here
    // that began like a section's name would be noted as that section and could hide a missing
    // one.
    keyword(FormatTransportTitleLine("Plume below a pond", kTransportTitleWidth));
    keyword(FormatTransportTitleLine("", kTransportTitleWidth));
    keyword(FormatTransportTitleLine("26/12/16", kTransportDateWidth));
    keyword(FormatTransportTitleLine("08:00:00", kTransportDateWidth));
    keyword(TransportKeywordOnlyLine(TransportSection::Analysis));
    // 0.03611 has no exact float, but the row keeps five significant digits, +3.6110e-002, and a
    // float carries at least six. Reading the text and writing it again therefore gives the same
    // digits.
    rows.push_back({FormatTransportAnalysis({1, 2, 0.03611f, 1, 1, 1}), [](const char* t) {
                        TransportAnalysisRow r;
                        EXPECT_EQ(ParseTransportAnalysis(t, r), 6);
                        return FormatTransportAnalysis(r);
                    }});
    keyword(TransportKeywordOnlyLine(TransportSection::Converge));
    rows.push_back({FormatTransportConverge({25, 0.5f}), [](const char* t) {
                        TransportConvergeRow r;
                        EXPECT_EQ(ParseTransportConverge(t, r), 2);
                        return FormatTransportConverge(r);
                    }});
    // CTIME has its keyword and its eight values on one line, so this row is both noted as a
    // section and parsed.
    rows.push_back({FormatTransportTimeLine({1, 0.0f, 86400.0f, 0.0f, 1.2f, 1, 1, 1}), [](const char* t) {
                        TransportTimeLine r;
                        EXPECT_EQ(ParseTransportTimeLine(t, r), 8);
                        return FormatTransportTimeLine(r);
                    }});
    rows.push_back({FormatTransportTimeRow({1, 86400.0f, 86400.0f, 1}), [](const char* t) {
                        TransportTimeRow r;
                        EXPECT_EQ(ParseTransportTimeRow(t, r), 4);
                        return FormatTransportTimeRow(r);
                    }});
    keyword(TransportKeywordLine(TransportSection::Material, 1));
    rows.push_back({FormatTransportMaterial({1, 1, 1, 2.5f, 0.25f, 1.0e6f, 1700.0f, 2}), [](const char* t) {
                        TransportMaterialRow r;
                        EXPECT_EQ(ParseTransportMaterial(t, r), kTransportMaterialValues);
                        return FormatTransportMaterial(r);
                    }});
    // The kinds are consecutive numbers and index the section table at kind - 1, so the loop needs
    // the diffusion kind to be 1 and the boundary kind to be the last.
    for (int kind = kTransportDiffusionFunction; kind <= kTransportBoundaryFunction; ++kind) {
        keyword(TransportKeywordLine(kTransportFunctionSections[kind - 1], 1));
        const TransportFunctionHeader header{1,    2,    kind == kTransportBoundaryFunction ? 9 : 0,
                                             0.1f, 2.0f, kind == kTransportBoundaryFunction ? 1 : 0};
        // The kind is captured by copy because the loop variable is gone when this runs. Parser
        // and writer both need it, since the row itself does not say which kind it belongs to.
        rows.push_back({FormatTransportFunctionHeader(kind, header), [kind](const char* t) {
                            TransportFunctionHeader r;
                            EXPECT_EQ(ParseTransportFunctionHeader(t, kind, r),
                                      kind == kTransportBoundaryFunction ? 6 : 4);
                            return FormatTransportFunctionHeader(kind, r);
                        }});
        keyword(FormatTransportDescription("Sand, fine"));
        for (float x : {0.0f, 1.0f}) {
            rows.push_back({FormatTransportFunctionPoint(x, -3.5e-7f), [](const char* t) {
                                float x = 0, y = 0;
                                EXPECT_EQ(ParseTransportFunctionPoint(t, x, y), 2);
                                return FormatTransportFunctionPoint(x, y);
                            }});
        }
    }
    keyword(TransportKeywordLine(TransportSection::Node, 2));
    // The second node has the largest type of one digit and the largest function of two, 9 and 99,
    // so a digit that ran into its neighbour in the packed token would change the text read back.
    for (const TransportNodeRow& node : {TransportNodeRow{1, 0.0f, 0.0f, 1.0f, 0.0f, 3, 0, 1, 0, 0.0f},
                                         TransportNodeRow{2, 1.0f, 0.0f, 2.0f, 5.0f, 9, 99, 0, 1, 2.5f}}) {
        rows.push_back({FormatTransportNode(node), [version](const char* t) {
                            TransportNodeRow r;
                            EXPECT_EQ(ParseTransportNode(t, version, r), kTransportNodeValues);
                            return FormatTransportNode(r);
                        }});
    }
    keyword(TransportKeywordLine(TransportSection::Element, 1));
    TransportElementRow element;
    element.number = 1;
    for (int i = 0; i < 8; ++i) element.nodes[i] = i + 1;
    // A zero among the eight node numbers must be read as a value like the others. Skipping it or
    // stopping there would shift the values behind it or give fewer than 14.
    element.nodes[3] = 0;
    element.material = 1;
    element.integrationOrder = 4;
    element.thickness = 1.0f;
    element.xInfinity = -1;
    rows.push_back({FormatTransportElement(element), [](const char* t) {
                        TransportElementRow r;
                        EXPECT_EQ(ParseTransportElement(t, r), 14);
                        return FormatTransportElement(r);
                    }});
    keyword(TransportKeywordLine(TransportSection::Pole, 1));
    rows.push_back({FormatTransportPole(-10.0f, 4.0f), [](const char* t) {
                        float x = 0, y = 0;
                        EXPECT_EQ(ParseTransportPole(t, x, y), 2);
                        return FormatTransportPole(x, y);
                    }});
    keyword(TransportKeywordLine(TransportSection::Particle, 1));
    rows.push_back({FormatTransportParticleRecord({1, 0.5f, 0.5f, 1}), [](const char* t) {
                        TransportParticleRecordRow r;
                        EXPECT_EQ(ParseTransportParticleRecord(t, r), kTransportParticleRecordValues);
                        return FormatTransportParticleRecord(r);
                    }});
    keyword(TransportKeywordLine(TransportSection::Flux, 1));
    rows.push_back({FormatTransportFluxSection(1, 1), [](const char* t) {
                        std::int32_t n = 0;
                        long long count = 0;
                        EXPECT_EQ(ParseTransportFluxSection(t, n, count), 2);
                        return FormatTransportFluxSection(n, static_cast<int>(count));
                    }});
    // The parsed row has the four coordinates but not the segment's number, so the 1 is supplied
    // again when the line is written back.
    rows.push_back({FormatTransportSegment(1, {0.0f, 0.0f, 1.0f, 1.0f}), [](const char* t) {
                        TransportSegmentRow r;
                        EXPECT_EQ(ParseTransportSegment(t, r), 4);
                        return FormatTransportSegment(1, r);
                    }});
    keyword(TransportKeywordLine(TransportSection::Edge, 1));
    rows.push_back({FormatTransportEdge({1, 2, 1, 0, 0.125f, 2, 1}), [](const char* t) {
                        TransportEdgeRow r;
                        EXPECT_EQ(ParseTransportEdge(t, r), kTransportEdgeValues);
                        return FormatTransportEdge(r);
                    }});
    keyword(TransportKeywordLine(TransportSection::MaterialColour, 1));
    rows.push_back({FormatTransportColour(TransportColourOf(1, 0x0280FFBFu)), [](const char* t) {
                        TransportColourRow r;
                        EXPECT_EQ(ParseTransportColour(t, r), 4);
                        // Equal text alone would not show a part of the colour that writer and
                        // parser both leave out, so the whole 32-bit word is compared, top byte
                        // included.
                        EXPECT_EQ(TransportColourWord(r), 0x0280FFBFu);
                        return FormatTransportColour(r);
                    }});
    return rows;
}

TEST(TransportDataRows, AFileOfEverySectionReadBackIsWrittenToTheSameBytes) {
    TransportSectionsSeen seen;
    for (const Row& row : EverySectionFile()) {
        TransportSection section;
        // Keywords are matched from the first character, so the leading blank has to go; the
        // parsers get the line with its blank. A row must not be an empty string, or substr(1)
        // throws.
        const std::string text = row.line.substr(1);
        if (FindTransportSection(text, section)) seen.Note(section);
        if (row.reread) {
            EXPECT_EQ(row.reread(row.line.c_str()), row.line);
        }
    }
    EXPECT_TRUE(seen.Complete(kTransportDataFileVersion));
    // The times stand under CTIME, whose name ends in TIME. The search must not take one for the
    // other, and a file must count as complete without a TIME section.
    EXPECT_FALSE(seen.Saw(TransportSection::Time));
}

TEST(TransportDataRows, KeywordsAreFoundByTheirOwnPrefix) {
    struct Case {
        const char* text;
        TransportSection section;
    };
    const Case cases[] = {
        {"TIME       3 +0.0000e+000", TransportSection::Time},
        {"TITLE", TransportSection::Title},
        {"CTIME      0", TransportSection::CTime},
        {"CONVERGE", TransportSection::Converge},
        {"EDGE       4", TransportSection::Edge},
        {"MATLCOLOR  1", TransportSection::MaterialColour},
        {"MATERIAL   1", TransportSection::Material},
    };
    for (const Case& c : cases) {
        TransportSection section = TransportSection::FileInfo;
        EXPECT_TRUE(FindTransportSection(c.text, section)) << c.text;
        EXPECT_EQ(section, c.section) << c.text;
    }
    TransportSection section;
    EXPECT_FALSE(FindTransportSection("KFUNCTION  2", section));
    EXPECT_FALSE(FindTransportSection("qBOUNDARY  2", section));
}

TEST(TransportDataRows, AFileCutBeforeItsLastSectionIsIncomplete) {
    TransportSectionsSeen seen;
    // Two sections are left out: TIME, which a complete file can do without, and the material
    // colours. The same set is therefore incomplete for the present version and complete for 3.0,
    // where the edges noted as well do no harm.
    for (TransportSection s :
         {TransportSection::FileInfo, TransportSection::Title, TransportSection::Analysis,
          TransportSection::Converge, TransportSection::CTime, TransportSection::Material,
          TransportSection::DFunction, TransportSection::SFunction, TransportSection::BFunction,
          TransportSection::Node, TransportSection::Element, TransportSection::Pole,
          TransportSection::Particle, TransportSection::Flux, TransportSection::Edge}) {
        seen.Note(s);
    }
    EXPECT_FALSE(seen.Complete(kTransportDataFileVersion));
    // A file of before the edge list and the colours lacks them whole.
    EXPECT_TRUE(seen.Complete(3.0f));
}

TEST(TransportDataRows, OlderNodeRowsHoldTheUnusedRealAndAShortToken) {
    TransportNodeRow row;
    row.exitReview = 7;
    // The sixth value, 9.9, is the unused real, so the 4.0 before it must become the boundary
    // value. In the token 512 the last two digits are the function and the rest is the type: 512 %
    // 100 = 12 and 512 / 100 = 5.
    EXPECT_EQ(ParseTransportNode(" 4 +1.0e+000 +2.0e+000 +3.0e+000 +4.0e+000 +9.9e+000 512", 3.0f, row),
              kTransportOlderNodeValues);
    EXPECT_EQ(row.number, 4);
    EXPECT_FLOAT_EQ(row.z, 3.0f);
    EXPECT_FLOAT_EQ(row.boundaryValue, 4.0f);
    EXPECT_EQ(row.boundaryType, 5);
    EXPECT_EQ(row.boundaryFunction, 12);
    EXPECT_EQ(row.exitReview, 7);  // not in the row: the caller's
}

TEST(TransportDataRows, OlderParticleGroupsReadTheirCounts) {
    TransportParticleGroupsLine line;
    // This line begins at the keyword itself, with no leading blank. The keyword is not counted
    // among the two values, and the groups come before the particles.
    EXPECT_EQ(ParseTransportParticleGroupsLine("PARTICLE   2   5", line), 2);
    EXPECT_EQ(line.groupCount, 2);
    EXPECT_EQ(line.particleCount, 5);
    TransportParticleGroupRow group;
    EXPECT_EQ(ParseTransportParticleGroup("    1    7    3", group), kTransportParticleGroupValues);
    EXPECT_EQ(group.element, 7);
    EXPECT_EQ(group.particleCount, 3);
}

TEST(TransportDataRows, AFunctionBeyondTwoDigitsDoesNotFitTheNodeRow) {
    TransportNodeRow row;
    row.boundaryType = 3;
    row.boundaryFunction = 99;
    EXPECT_TRUE(TransportNodeRowFits(row));
    row.boundaryFunction = 100;
    EXPECT_FALSE(TransportNodeRowFits(row));
    // Written anyway, the row would read back as another type, function and review.
    TransportNodeRow back;
    // The parser returns the full count even so. The overflow does not show on reading, so
    // TransportNodeRowFits has to be asked before the row is written.
    ASSERT_EQ(ParseTransportNode(FormatTransportNode(row).c_str(), kTransportDataFileVersion, back),
              kTransportNodeValues);
    // An intact row would give 3 * 1000 + 100 = 3100, so another number proves that the type or
    // the function has changed.
    EXPECT_NE(back.boundaryType * 1000 + back.boundaryFunction, 3100);
}

TEST(TransportDataRows, RealsThatAreNotFiniteAreRefused) {
    const float v = kTransportDataFileVersion;
    // Parsers and lines are paired by index, so both arrays must keep the same order and the
    // loop's count of 5 must grow with them. The C library's number readers accept words such as
    // nan, inf and infinity, so reading a number successfully is not enough to rule them out.
    const std::function<int(const char*)> parsers[] = {
        [](const char* t) {
            TransportAnalysisRow r;
            return ParseTransportAnalysis(t, r);
        },
        [](const char* t) {
            TransportMaterialRow r;
            return ParseTransportMaterial(t, r);
        },
        [v](const char* t) {
            TransportNodeRow r;
            return ParseTransportNode(t, v, r);
        },
        [](const char* t) {
            TransportEdgeRow r;
            return ParseTransportEdge(t, r);
        },
        [](const char* t) {
            TransportParticleRecordRow r;
            return ParseTransportParticleRecord(t, r);
        },
    };
    const char* lines[] = {
        "     0     1 nan     1     0     0",
        "     1     0     0 +1.0e+000 inf +0.0e+000 +0.0e+000     1",
        "     1 +1.0e+000 -inf +0.0e+000 +0.0e+000 10000 +0.0e+000",
        "     1     2     1     0 nan     0     1",
        "     1 +1.0e+000 infinity     1",
    };
    for (int i = 0; i < 5; ++i) EXPECT_EQ(parsers[i](lines[i]), kRefusedTransportDataRow) << lines[i];
    float x = 0, y = 0;
    EXPECT_EQ(ParseTransportFunctionPoint(" +1.0e+000 nan", x, y), kRefusedTransportDataRow);
    TransportTimeRow time;
    EXPECT_EQ(ParseTransportTimeRow("     1 inf +1.0e+000     1", time), kRefusedTransportDataRow);
}

}  // namespace
