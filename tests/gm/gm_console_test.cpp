/*
 * Checks the GM console's text helpers and its preset table by direct calls, with no scene, player
 * or server.
 */
#include <gtest/gtest.h>

#include "ui/gm/DelegateGm.h"

namespace {

// Letters, digits, "_" and "-" stay, in their original case. Any run of other bytes, Chinese text
// included, becomes one space between words and nothing at the ends, so "1.5" turns into "1 5".
TEST(GmTokenizer, KeepsWordsAndSplitsAtEveryOtherByte) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"add gold 5000", "add gold 5000"},
        {"   ADD,,  GOLD   5000  ", "ADD GOLD 5000"},
        {"SEND_MAIL PLAYER_ID TITLE CONTENT [{7,10001,1},{7,30011,10}]",
         "SEND_MAIL PLAYER_ID TITLE CONTENT 7 10001 1 7 30011 10"},
        {"add dh 1.5", "add dh 1 5"},
        {"加金币", ""},
        {"add 金币 5", "add 5"},
        {"cls mystery-1_a", "cls mystery-1_a"},
        {"", ""},
        {"   ", ""},
    };
    for (const auto& [text, words] : cases) EXPECT_EQ(DelegateGm::translateGm(text), words) << text;
}

// The pair holds the remaining text and the number of characters skipped. Blank is the default,
// and a tab does not count as one.
TEST(GmTokenizer, SkipsOnlyTheLeadingCharacterAsked) {
    EXPECT_EQ(DelegateGm::skipBlank("  -add"), std::pair(std::string_view("-add"), size_t{2}));
    EXPECT_EQ(DelegateGm::skipBlank("--add", '-'), std::pair(std::string_view("add"), size_t{2}));
    EXPECT_EQ(DelegateGm::skipBlank("\tadd"), std::pair(std::string_view("\tadd"), size_t{0}));
}

TEST(GmPresets, AreTheFortyEightInTheirOrder) {
    const std::vector<GmPreset>& presets = DelegateGm::getGmList();
    ASSERT_EQ(presets.size(), 48u);
    EXPECT_EQ(presets.front().commond, "-add gold 5000");
    EXPECT_EQ(presets.front().des, "加5000金币");
    EXPECT_EQ(presets[12].des, "");
    EXPECT_EQ(presets[29].commond, "+OPEN STORY");
    EXPECT_EQ(presets.back().commond, "+openAllSys");
    EXPECT_EQ(presets.back().des, "开启所有系统");
}

}  // namespace
