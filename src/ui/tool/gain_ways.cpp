/*
 * Turns the configured ways of getting a thing into entries and draws an entry as a row.
 * `listGainWays` asks about activities, conditions and dungeons and stores the answers, so
 * `fillGainWayRow` does not decide again what is open. A hard dungeon carries an extra state, and
 * its presence selects the other kind of row.
 */
#include "ui/tool/gain_ways.h"

#include "Game.h"
#include "config/StringTable.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/Text.h"
#include "ui/activity/ActivityCom.h"
#include "ui/dungeon/DungeonCom.h"

namespace {

constexpr int kWayStars = 5;
constexpr int kDungeonStars = 3;
constexpr Color kAttemptsLeft{59, 198, 59};
constexpr Color kNoAttempts{255, 18, 0};

HardDungeonState hardDungeonState(int dungeonId) {
    DungeonCom& dungeons = *Game.dungeonCom;
    return {.stars = dungeons.getDB().getHardDupStar(dungeonId),
            .remainTimes = dungeons.getRemainTimes(dungeonId),
            .totalTimes = dungeons.getTotalTimes(),
            .beyondReach = dungeons.getDB().getSectionId() < dungeonId,
            .outOfAttempts = dungeons.getCmRemainTimes(dungeonId) == 0};
}

void showStars(Node& row, int lit, int total) {
    // Runs over all five images so that the surplus gets hidden: 2 lit of 3 gives two bright
    // stars, one dull one and two hidden.
    for (int i = 1; i <= kWayStars; ++i) {
        auto& star = row.at<ImageView>(formatText("star%d", i));
        star.setVisible(i <= total);
        star.loadTexture(i <= lit ? "kit/star.png" : "kit/star_off.png");
    }
}

void showHardDungeon(Node& row, const HardDungeonState& dungeon, bool open) {
    // Any star makes the dungeon count as reached, whatever the section says.
    const bool unreached = dungeon.stars == 0 && dungeon.beyondReach;
    showStars(row, dungeon.stars, kDungeonStars);

    Text& attempts = row.at<Text>("labTimes");
    attempts.setString(
        formatText("%s：%s/%s", stringCfgCom.content("tool_tips_1"), dungeon.remainTimes, dungeon.totalTimes));
    attempts.setTextColor(dungeon.remainTimes > 0 ? kAttemptsLeft : kNoAttempts);
    attempts.setVisible(open && !unreached);

    auto& go = row.at<Widget>("btnGo");
    go.changeEnabled(open && !unreached);
    // The last label that applies wins, so the order matters: with three stars and `outOfAttempts`
    // set, the button offers to buy attempts. If none applies, the template's own label stays.
    if (dungeon.stars == kDungeonStars) go.setContent("扫荡");
    if (unreached) go.setContent("未开启");
    if (dungeon.outOfAttempts) go.setContent("购买次数");
}

}  // namespace

std::vector<GainWayEntry> listGainWays(const std::vector<GainWay>& ways) {
    std::vector<GainWayEntry> entries;
    for (const GainWay& way : ways) {
        GainWayEntry entry{way, Game.gameSystemCom->getGameSystemData(way.system_id, way.value)};
        if (entry.system.m_type == E_SYSTEM_TYPE::GO_TO_ACT) {
            if (!Game.actCom->isOpenAct(entry.system.page)) continue;
            entry.open = true;
        } else {
            entry.open = Game.gameSystemCom->checkConditionListAndTips(entry.system.condition, {}, false);
        }
        if (entry.system.m_type == E_SYSTEM_TYPE::DUP_HARD) {
            // A hard dungeon also needs the one before it: dungeon 5 is open only once 4 is
            // passed.
            entry.open = entry.open && Game.dungeonCom->isPassDup(way.value - 1);
            entry.hardDungeon = hardDungeonState(way.value);
        }
        entries.push_back(std::move(entry));
    }
    // Stable, so the configured order holds within the open ways and within the closed ones.
    std::ranges::stable_partition(entries, &GainWayEntry::open);
    return entries;
}

void fillGainWayRow(Node& row, const GainWayEntry& entry) {
    row.at<ImageView>("imgIcon").loadTexture(entry.system.icon);
    row.at<Text>("labName").setString(entry.system.name);
    row.at("imgRound").setVisible(!entry.hardDungeon);
    row.at("imgSquare").setVisible(entry.hardDungeon.has_value());
    if (entry.hardDungeon) return showHardDungeon(row, *entry.hardDungeon, entry.open);

    std::string conditions;
    for (const AttrTriple& condition : entry.system.condition)
        conditions += Game.gameSystemCom->getConditionStr(condition);
    row.at<Text>("labCondition").setString(conditions);
    row.at("labCondition").setVisible(!entry.open);
    row.at<Widget>("btnGo").changeEnabled(entry.open);
    // At least one star is lit, even for a way with 0.
    showStars(row, std::max(entry.way.star_num, 1), kWayStars);
}
