/*
 * Checks the configured story steps for consistent ids, types and content, and checks that a text
 * cut for typing is measured in characters, not bytes.
 */
#include "config/StoryConfig.h"
#include "support/EngineTest.h"
#include "ui/guide/story/StoryView.h"

namespace {

using StoryContent = EngineTest;

TEST_F(StoryContent, TheOpeningNarratesThenShowsItsChapterOverTheDungeonHudAndEveryFightOrMovieNamesANumber) {
    EXPECT_EQ(getStoryList(1000), (std::vector<int>{100001, 100002}));
    for (const int id : getStoryList(1000)) {
        EXPECT_EQ(StoryConfig.get(id).scene_id, 34);
        EXPECT_EQ(StoryConfig.get(id).server_record, 1);
    }
    EXPECT_EQ(StoryConfig.get(100002).type, StoryStepType::NewChapter);
    EXPECT_TRUE(getStoryList(999).empty());
    std::set<StoryStepType> kinds;
    for (const StoryRow& row : StoryConfig) {
        SCOPED_TRACE(row.id);
        kinds.insert(row.type);
        // Integer division drops the last two digits, the step's place in its story: 1007205 / 100
        // gives 10072.
        EXPECT_EQ(row.id / 100, row.story_id);
        if (row.type == StoryStepType::Fight || row.type == StoryStepType::Movie) EXPECT_TRUE(row.contentNumber());
    }
    EXPECT_EQ(kinds.size(), 12u);
    EXPECT_TRUE(StoryConfig.contains(1007205));
}

TEST_F(StoryContent, TypingStepsByWholeCharacters) {
    const struct {
        std::string_view text;
        size_t characters;
        // 云 takes three bytes in UTF-8, so cutting "a云b" after two bytes would split it; a count
        // past the end, 5 of 2, yields the whole text.
        std::string_view shown;
    } cases[] = {{"云路", 1, "云"}, {"云路", 2, "云路"}, {"云路", 5, "云路"}, {"a云b", 2, "a云"}, {"", 1, ""}};
    for (const auto& [text, characters, shown] : cases) EXPECT_EQ(utf8Prefix(text, characters), shown) << text;
}

}  // namespace
