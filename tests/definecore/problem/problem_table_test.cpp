/*
 * Exercises numbered record tables, together with helpers for limited text and material colours. A
 * record's number is its slot position plus one and a slot with number 0 is free, so a table can
 * have holes; the cases follow how holes appear, are refilled and vanish from the end. Others fix
 * the refusal at 255 records and the checks on counts and numbers read from a file.
 */
#include "framework/document/problem_table.h"

#include <gtest/gtest.h>

#include "definecore/problem/framework_names.h"
#include "definecore/problem/material_colours.h"
#include "definecore/problem/problem_state.h"
#include "definecore/problem/records.h"
#include "testsupport/recorded_messages.h"

using namespace vh::definecore;

namespace {

// Lists free slots too, as 0, so one comparison shows both the holes and the trimmed length.
std::vector<int> Numbers(const ProblemTable<NodeRecord>& table) {
    std::vector<int> numbers;
    for (const NodeRecord& node : table.Slots()) numbers.push_back(node.number);
    return numbers;
}

TEST(ProblemTable, DeletingTrimsOnlyTrailingFreeSlots) {
    ProblemTable<NodeRecord> nodes;
    for (int i = 0; i < 3; ++i) ASSERT_EQ(nodes.Append(NodeRecord{}), i + 1);

    ProblemTable<NodeRecord> lastGone = nodes;
    lastGone.Delete(3);
    EXPECT_EQ(Numbers(lastGone), (std::vector<int>{1, 2}));

    nodes.Delete(2);
    EXPECT_EQ(Numbers(nodes), (std::vector<int>{1, 0, 3}));
    EXPECT_FALSE(nodes.InUse(2));
    EXPECT_EQ(nodes.Find(2), nullptr);
    EXPECT_EQ(nodes.FirstFreeNumber(), 2);
    NodeRecord refill;
    refill.x = 4.5f;
    ASSERT_EQ(nodes.AddInFirstFreeSlot(refill), 2);
    EXPECT_EQ(nodes.Find(2)->x, 4.5f);

    // Deleting 3 trims the end to {1, 2}; deleting 1 then leaves a hole, {0, 2}. Deleting 2 frees
    // the last slot, and the trim also takes the older hole before it, down to count 0.
    nodes.Delete(3);
    nodes.Delete(1);
    EXPECT_EQ(Numbers(nodes), (std::vector<int>{0, 2}));
    nodes.Delete(2);
    EXPECT_EQ(nodes.Count(), 0) << "a table with no record in use has count 0";
    for (int outside : {0, -1, 7}) nodes.Delete(outside);
    EXPECT_EQ(nodes.Count(), 0);
}

TEST(ProblemTable, ByteCountedTableRefusesThe256thRecord) {
    RecordedMessages messages;
    ProblemTable<FunctionRecord> functions(kMaxByteCountedSlots);
    for (int i = 1; i <= 255; ++i) ASSERT_EQ(functions.Append(FunctionRecord{}), i);
    EXPECT_EQ(functions.Slot(255).number, 255);
    EXPECT_EQ(functions.Append(FunctionRecord{}), 0);
    EXPECT_EQ(functions.AddInFirstFreeSlot(FunctionRecord{}), 0);
    EXPECT_EQ(functions.Count(), 255);
    EXPECT_EQ(messages.texts,
              (std::vector<std::string>{"Not enough memory available.", "Not enough memory available."}));

    // Slot 255 is still in use, so this delete leaves a hole instead of shortening the table, and
    // the refill needs no further slot.
    functions.Delete(17);
    EXPECT_EQ(functions.AddInFirstFreeSlot(FunctionRecord{}), 17)
        << "a free slot below the limit is still usable";
}

TEST(ProblemTable, ReaderChecksCountsAndNumbersFromTheFile) {
    RecordedMessages messages;
    struct ByteCountedRecord {
        std::uint8_t number = 0;
        float value = 0.0f;
    };
    ProblemTable<ByteCountedRecord> materials(kMaxByteCountedSlots);
    ASSERT_EQ(materials.Append(ByteCountedRecord{}), 1);
    // 256 is one past the limit, and 1LL << 40 has zero low 32 bits, so a check made after
    // narrowing to int would take it for 0.
    for (long long bad : {-1LL, 256LL, 1LL << 40}) {
        EXPECT_EQ(materials.Reset(bad), 0) << bad;
        EXPECT_EQ(materials.Count(), 1) << "a refused count leaves the table";
    }
    // Reset drops the record appended above: four free slots remain, which is why Find(1) gives
    // null further down.
    ASSERT_EQ(materials.Reset(4), 1);
    EXPECT_EQ(materials.Count(), 4);
    ByteCountedRecord record;
    record.value = 2.0f;
    // 0 marks a free slot and 5 lies one past the four slots, so neither names a place to store.
    for (int number : {0, 5}) {
        record.number = static_cast<std::uint8_t>(number);
        EXPECT_EQ(materials.Store(record), 0) << number;
    }
    record.number = 3;
    EXPECT_EQ(materials.Store(record), 1);
    EXPECT_EQ(materials.Find(3)->value, 2.0f);
    EXPECT_EQ(materials.Find(1), nullptr) << "slots the file did not fill stay free";
    EXPECT_TRUE(messages.texts.empty()) << "the reader reports the offending line itself";
}

TEST(ProblemText, TitleCommentsAndDescriptionsKeepRoomForTheEnd) {
    const std::string eighty(80, 'x');
    SetProjectTitle(eighty);
    SetProjectComments(eighty);
    EXPECT_EQ(g_problem.project.title, std::string(79, 'x'));
    EXPECT_EQ(g_problem.project.comments, std::string(79, 'x'));
    FunctionRecord function;
    SetFunctionDescription(function, eighty);
    EXPECT_EQ(function.description.size(), 79u);

    // Characters, not bytes: each one is a single byte on disk.
    std::string accented;
    for (int i = 0; i < 80; ++i) accented += "\xC3\xA9";
    SetProjectTitle(accented);
    EXPECT_EQ(g_problem.project.title, accented.substr(0, 158));
    SetProjectTitle("short");
    EXPECT_EQ(g_problem.project.title, "short");
}

TEST(MaterialColours, RepeatEveryTenMaterials) {
    struct Case {
        int material;
        std::uint32_t colour;
    };
    // 11 and 12 repeat 1 and 2; 255 is 25 full rounds plus 5, so it takes the fifth colour.
    const Case cases[] = {{1, 0x0280FFFF},  {2, 0x0280FFBF},  {10, 0x0280BFFF},
                          {11, 0x0280FFFF}, {12, 0x0280FFBF}, {255, 0x02FFFF80}};
    for (const Case& c : cases) EXPECT_EQ(DefaultMaterialColour(c.material), c.colour) << c.material;
}

}  // namespace
