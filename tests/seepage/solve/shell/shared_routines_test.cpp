/*
 * Checks three shared helpers: stripping quotes from a path, composing a message from string
 * resources and numbers, and matching a result file's elapsed time. The tests are independent, and
 * only the message test needs the string table. File cases read fixtures from disk.
 */
#include "framework/core/shared_routines.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/base/message_box.h"
#include "platform/base/string_table.h"

using namespace vh::framework;

extern const vh::StringTable g_wendal2StringTable;

namespace {

const std::string kFixtures = std::string(VH_FIXTURES) + "/wendal2/";

// Each end is handled by itself, so a quote on one side only is removed too. Doubled quotes lose
// just the outer pair, and a lone quote leaves an empty path.
TEST(StripQuotes, RemovesOnePairOfSurroundingQuotes) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"\"/data/my dam.wnd\"", "/data/my dam.wnd"},
        {"/data/dam.wnd", "/data/dam.wnd"},
        {"\"/data/dam.wnd", "/data/dam.wnd"},
        {"/data/dam.wnd\"", "/data/dam.wnd"},
        {"\"\"dam.wnd\"\"", "\"dam.wnd\""},
        {"\"", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        std::string path = c.in;
        StripQuotes(path);
        EXPECT_EQ(path, c.out) << c.in;
    }
}

TEST(ComposedMessage, JoinsTextsAndNumbersAndShowsThemUnderTheProgramName) {
    vh::SetActiveStringTable(&g_wendal2StringTable);
    const std::string t819 = vh::LoadResString(819), t820 = vh::LoadResString(820),
                      t818 = vh::LoadResString(818);
    // Were this text empty, the comparisons below could pass without showing that it was joined
    // in.
    ASSERT_FALSE(t819.empty());
    EXPECT_EQ(ComposeMessageText(819, 1, 820, 7, 818), t819 + "1" + t820 + "7" + t818);
    // A zero number is left out, not printed as "0"; a zero string id likewise adds nothing.
    EXPECT_EQ(ComposeMessageText(819, 1, 820, 0, 818), t819 + "1" + t820 + t818);
    EXPECT_EQ(ComposeMessageText(819, 0, 820, 0, 818), t819 + t820 + t818);
    EXPECT_EQ(ComposeMessageText(4026, 0, 0, 0, 0), vh::LoadResString(4026));

    std::string text, caption;
    unsigned style = 0;
    // The handler stands in for the real box and answers at once. It captures locals by reference,
    // so the previous one is put back before they go out of scope.
    auto previous =
        vh::SetMessageBoxHandler([&](vh::Window*, const std::string& t, const std::string& c, unsigned s) {
            text = t;
            caption = c;
            style = s;
            return IDOK;
        });
    EXPECT_EQ(ShowComposedMessage(nullptr, 819, 1, 820, 3, 818, MB_ICONEXCLAMATION), IDOK);
    vh::SetMessageBoxHandler(previous);
    EXPECT_EQ(text, t819 + "1" + t820 + "3" + t818);
    EXPECT_EQ(caption, "Wendal SOLVE");
    EXPECT_EQ(style, MB_ICONEXCLAMATION);
}

// A file that exists but does not match, or lacks the time, gives 0; a missing file gives -1.
TEST(ResultFileMatchesTime, ComparesTheElapsedTimeOfTheStepLineExactly) {
    struct Case {
        const char* file;
        float elapsed;
        int result;
    } cases[] = {
        {"problem.h03", 300.0f, 1},  {"problem.h03", 400.0f, 0},
        {"late.h03", 300.0f, 0},    // differs in the last digit only
        {"notime.h03", 300.0f, 0},  // step line without a time
        {"short.h03", 300.0f, 0},   // fewer than five lines
        {"missing.h03", 300.0f, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ResultFileMatchesTime(kFixtures + c.file, c.elapsed), c.result)
            << c.file << " " << c.elapsed;
}

}  // namespace
