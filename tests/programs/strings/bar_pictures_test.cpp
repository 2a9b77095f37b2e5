// Every tool-bar button of every program shows a picture: a bar command without one fails here.
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/ui_resources.h"

namespace {

// A failed ASSERT leaves just this function, so the caller's loop still goes on to the next
// program.
void CheckBarPictures(const std::string& program) {
    std::string error;
    ASSERT_TRUE(vh::LoadUiResourcesFromFolder(VH_SOURCE_DIR "/resources/" + program, error)) << error;
    const vh::UiResources& resources = vh::ActiveUiResources();
    for (const auto& [id, bar] : resources.toolBars) {
        // The loop below reads icons with an index taken from buttons, so the two lists must be
        // equally long before it starts.
        ASSERT_EQ(bar.icons.size(), bar.buttons.size());
        for (std::size_t i = 0; i < bar.buttons.size(); ++i) {
            // An entry with command 0 needs no picture.
            if (bar.buttons[i] == 0) continue;
            EXPECT_NE(vh::FindImage(bar.icons[i]), nullptr)
                << program << ": button " << bar.buttons[i] << " of " << bar.caption << " has no picture \""
                << bar.icons[i] << "\"";
        }
    }
    for (const auto& [id, cursor] : resources.cursors)
        EXPECT_NE(vh::FindCursorImage(id), nullptr) << program << ": cursor " << id << " has no picture";
    EXPECT_NE(vh::FindProgramIcon(), nullptr) << program << " has no window icon";
    // Empty resources replace this program's, so that its pictures do not stay active once it has
    // been checked.
    vh::SetUiResources({});
}

TEST(BarPictures, EveryButtonCursorAndWindowOfTheProgramsHasAPicture) {
    for (const char* program : {"wendal1", "wendal2"}) CheckBarPictures(program);
}

}  // namespace
