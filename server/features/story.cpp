#include "server/features/story.h"

#include "protocol/story.h"

#include "config/DungeonConfig.h"
#include "config/MonsterConfig.h"
#include "config/StoryConfig.h"
#include "protocol/battle.h"
#include "server/Feature.h"
#include "server/features/battle.h"
#include "server/features/deploy.h"
#include "server/features/dungeon.h"
#include "types/DeployType.h"

namespace server {

namespace {

/// The first trial, told once the main dungeon's first chapter is behind the player: the bandits of its sections
/// come down on the village, and two fights drive them off.
constexpr int kFirstTrial = 1002;
constexpr int kFirstChapter = 1;

/// Accounts that are past the opening have seen every story.
void completeEverything(Player& player) {
    StoryProgress& progress = player.state<StoryProgress>();
    for (const auto& [story, steps] : *storyList) progress.completed.insert(story);
    progress.current = 0;
}

}  // namespace

FEATURE(Story) {
    onSeed(Profile::MidGame, completeEverything);
    onSeed(Profile::Novice, completeEverything);
    onSeed(Profile::Rival, completeEverything);
    onEvent<DungeonCleared>([](Player& p, const DungeonCleared& cleared) {
        const DungeonChapRow* chapter = DungeonChapConfig.find(kFirstChapter);
        if (chapter && cleared.section == chapter->lastId()) pushNewStory(p, kFirstTrial);
    });

    on(cmd::GetPlot, [](Player& p) {
        const StoryProgress& progress = p.state<StoryProgress>();
        return s2c_get_plot{progress.completed, progress.current};
    });

    // The end of a recorded story.
    on(cmd::UpdatePlot, [](Player& p, int story) {
        require(!getStoryList(story).empty());
        StoryProgress& progress = p.state<StoryProgress>();
        progress.completed.insert(story);
        if (progress.current == story) progress.current = 0;
        return s2c_update_plot{};
    });

    // A story's fight: the player's line-up against the step's monster, which the client may skip at once.
    on(cmd::StoryFight, [](Player& p, int fight) {
        require(MonsterConfig.find(fight) != nullptr);
        const int kind = toInt(E_DEPLOY_TYPE::ATTENDANT);
        const std::vector<int> attendants = fightingAttendants(p, kind, {});
        require(std::ranges::any_of(attendants, [](int tid) { return tid != 0; }), ResultCode::NoLineUp);
        const FightSetup setup{.seed = p.world.random.next()};
        pushFight(p, simulateFight(playerSide(p, attendants, fightingTalismans(p, kind)), monsterSide(fight), setup));
        return CodeReply{};
    });
}

/// Starts a story on the client, as the game's progress asks for it.
void pushNewStory(Player& player, int story, StoryHold hold) {
    StoryProgress& progress = player.state<StoryProgress>();
    if (progress.completed.contains(story)) return;
    if (hold == StoryHold::UntilItsEnd) progress.current = story;
    player.push(cmd::NewPlot, {.id = story});
}

/// Tells the client of a story completed elsewhere.
void pushCompletedStory(Player& player, int story) {
    player.state<StoryProgress>().completed.insert(story);
    player.push(cmd::CompletedPlot, {.id = story});
}

}  // namespace server
