// The combat-entry screen, the daily dungeons and the monster dungeon, reached by taps.
#include "support/Journey.h"
#include "ui/dailyDungeon/DailyDungeonCom.h"
#include "ui/dailyDungeon/Entry.h"
#include "ui/dailyDungeon/Liudao.h"
#include "ui/monsterIIDup/MonsterIIDupDB.h"
#include "ui/monsterIIDup/MonsterIIDupUI.h"
#include "ui/monsterIIDup/MonsterIIDupWipeOutUI.h"

namespace {

class SideDungeonJourney : public Journey {};

TEST_F(SideDungeonJourney, TheTrialButtonOpensTheEntryWithItsTilesInOrder) {
    player.tap("btnTrial").wait(1).shot("side-entry");
    ASSERT_TRUE(player.finds("Entry"));
    EXPECT_TRUE(player.sees("抢夺珍稀矿 最高20倍采集速度"));
    EXPECT_TRUE(player.sees("高难度探险 获法宝材料"));
}

TEST_F(SideDungeonJourney, TheDailyViewShowsTheGroupsOpenTodayFirst) {
    player.tap("btnDungeon").wait(1).tap("btnLiuDao").wait(1).shot("side-liudao");
    ASSERT_TRUE(player.finds("Liudao"));
    player.tap("btnNext").wait(1).shot("side-liudao-next");
    player.back().tap("btnSanJie").wait(1).shot("side-sanjie");
    EXPECT_TRUE(player.sees("三界试炼"));
}

TEST_F(SideDungeonJourney, TheMonsterDungeonShowsItsFloor) {
    player.tap("btnTrial").wait(1).tapText("高难度探险 获法宝材料").wait(1).shot("side-monster");
    ASSERT_TRUE(player.finds("MonsterIIDupUI"));
    player.tap("panBtn2/btnSweep").wait(1).shot("side-monster-sweep");
}

}  // namespace
