// What the other players have said about the first sections, which scrolls over their fights.
#include "config/DungeonConfig.h"
#include "server/Feature.h"
#include "server/features/comment.h"

namespace server {
namespace {

constexpr int kSeededSections = 5;

/// Each rival speaks once on each section of the first chapter, where every player passes.
void seedBarrage(Player& rival) {
    static constexpr std::array<const char*, World::kRivalCount> kRemarks = {
        "前排占座[001]",        "这关的妖怪好凶，打了三次才过", "带上治疗侍从就稳了[005]",
        "二倍速看着真爽",       "先手值高真的很重要",           "法宝怒气满了那一下太帅了[012]",
        "同族光环一开伤害翻倍", "路过，给后面的道友加油[003]"};
    const int number = rival.account().rivalNumber;
    for (int section = 1; section <= kSeededSections; ++section) {
        if (!DungeonConfig.contains(section)) continue;
        postComment(rival, CommentKind::Dungeon, section, kRemarks.at((number + section) % World::kRivalCount));
    }
}

}  // namespace

FEATURE(BattleBarrage) {
    after("Comment");
    onSeed(Profile::Rival, seedBarrage);
}

}  // namespace server
