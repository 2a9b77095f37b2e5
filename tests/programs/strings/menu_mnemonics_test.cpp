// No two items of one menu of any program answer the same Alt letter: a second press of the letter would
// open the other item. The menu bar and every popup in it are checked on their own.
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/ui/ui_resources.h"

namespace {

constexpr const char* kPrograms[] = {"wendal1", "wendal2", "wendal3", "bravik1",   "bravik2", "bravik3",
                                     "strova1", "strova2", "strova3", "kaldor1",   "kaldor2", "kaldor3",
                                     "mirren1", "mirren2", "mirren3", "suitesetup"};

// Letters two items share as these programs have always had them: the stress and transport CONTOUR
// programs' View menus give both "&Element Regions..." and "&Element Information" the E, which is pressed
// twice to reach the second.
struct SharedLetter {
    const char* program;
    const char* menu;
    char letter;
};
constexpr SharedLetter kSharedLetters[] = {
    {"strova3", "menu 2 > View", 'e'},
    {"mirren3", "menu 2 > View", 'e'},
};

// The letter after the first single '&' (a doubled one is a plain '&'), lower case; 0 when none.
char Mnemonic(const std::string& text) {
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&') continue;
        if (text[i + 1] == '&') {
            ++i;
            continue;
        }
        return static_cast<char>(std::tolower(static_cast<unsigned char>(text[i + 1])));
    }
    return 0;
}

std::string Plain(const std::string& text) {
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\t') break;
        if (text[i] == '&' && i + 1 < text.size()) ++i;
        plain += text[i];
    }
    return plain;
}

struct Clash {
    std::string program, menu;
    char letter;
    std::vector<std::string> items;
};

void CollectClashes(const std::string& program, const std::string& menu,
                    const std::vector<vh::MenuItem>& items, std::vector<Clash>& clashes) {
    std::map<char, std::vector<std::string>> byLetter;
    for (const vh::MenuItem& item : items) {
        if (item.kind == vh::MenuItem::Separator) continue;
        if (const char letter = Mnemonic(item.text)) byLetter[letter].push_back(Plain(item.text));
        if (item.kind == vh::MenuItem::Popup)
            CollectClashes(program, menu + " > " + Plain(item.text), item.items, clashes);
    }
    for (const auto& [letter, texts] : byLetter)
        if (texts.size() > 1) clashes.push_back({program, menu, letter, texts});
}

bool Shared(const Clash& clash) {
    for (const SharedLetter& s : kSharedLetters)
        if (clash.program == s.program && clash.menu == s.menu && clash.letter == s.letter) return true;
    return false;
}

TEST(MenuMnemonics, NoTwoItemsOfAMenuShareALetterButThoseMeantTo) {
    std::vector<Clash> clashes;
    for (const char* program : kPrograms) {
        std::string error;
        ASSERT_TRUE(vh::LoadUiResourcesFromFolder(VH_SOURCE_DIR "/resources/" + std::string(program), error))
            << error;
        for (const auto& [id, menu] : vh::ActiveUiResources().menus)
            CollectClashes(program, "menu " + std::to_string(id), menu.items, clashes);
    }
    vh::SetUiResources({});
    std::set<std::string> sharedSeen;
    for (const Clash& clash : clashes) {
        std::string items;
        for (const std::string& text : clash.items) items += " \"" + text + "\"";
        if (Shared(clash))
            sharedSeen.insert(clash.program + clash.menu);
        else
            ADD_FAILURE() << clash.program << ", " << clash.menu << ": Alt+" << clash.letter << " for"
                          << items;
    }
    // A letter listed as shared that no menu shares any longer is a stale entry.
    for (const SharedLetter& s : kSharedLetters)
        EXPECT_TRUE(sharedSeen.count(std::string(s.program) + s.menu)) << s.program << ", " << s.menu;
}

}  // namespace
