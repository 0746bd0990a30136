// A main-dungeon section fought by taps and watched to its natural end, then its result screen.
#include "config/BaseTalismanConfig.h"
#include "config/TalismanRules.h"
#include "engine/widget/ListView.h"
#include "server/features/deploy.h"
#include "server/features/dungeon.h"
#include "server/features/talisman.h"
#include "support/Journey.h"
#include "ui/battle/BattleCom.h"
#include "ui/battle/BattleDB.h"
#include "ui/battle/BattleResultUI.h"
#include "ui/battle/BattleView.h"
#include "ui/common/UIManager.h"
#include "ui/dungeon/CCDupView.h"

namespace {

// The helpers look their objects up through Game at every call, so no pointer is held while the
// scene changes from dungeon to battle to result. result() is null until the result layer is open.
// bars() and levelsAndBars() dereference it, so they may be called only once the wait for the
// layer has succeeded.
class WonSection : public Journey {
protected:
    static bool inBattle() { return Game.getScenceIdx() == SCENCE_ID::BATTLE; }
    static BattleCom& battle() { return *Game.battleCom; }
    static BattleResultUI* result() { return Game.uiManager->getLayer<BattleResultUI>(); }
    static std::vector<BattleResultExpCell*> bars() {
        std::vector<BattleResultExpCell*> cells;
        for (const Ref<Widget>& cell : result()->at<ListView>("listAtt").getItems()) {
            // An item without an experience cell is passed over, so the result can be shorter than
            // the list.
            if (auto* bar = cell->findComponent<BattleResultExpCell>()) cells.push_back(bar);
        }
        return cells;
    }
    // Copies the numbers out of the cells, so that an earlier reading stays as it was while the
    // bars go on rising.
    static std::vector<std::pair<int, double>> levelsAndBars() {
        std::vector<std::pair<int, double>> seen;
        for (const BattleResultExpCell* bar : bars()) seen.emplace_back(bar->level(), bar->barPercent());
        return seen;
    }
};

TEST_F(WonSection, AFightPlayedToItsEndShowsTheRewardsAndTheExperienceBarsRise) {
    // The main talisman slot of the saved line-up holds one of the player's main talismans.
    arrange([&] {
        for (const auto& [id, talisman] : me().state<server::TalismanVault>().talismans) {
            const BaseTalismanRow* row = BaseTalismanConfig.find(talisman.tid);
            // A talisman without a config row is passed over like one of the wrong sort. The first
            // match goes into slot 0 and ends the search.
            if (!row || row->is_master != 0) continue;
            // The line-up is read whole and placed back whole, so the other slots keep what they
            // held.
            server::LineUp lineUp = server::lineUpOf(me(), 0);
            lineUp.talismans[0] = id;
            server::placeLineUp(me(), 0, lineUp);
            break;
        }
    });
    // The line-up was changed on the server behind the client's back, so the client logs in again
    // before it is used.
    relogin();
    player.tap("btnDungeon").wait(1);
    ASSERT_EQ(player.node<CCDupView>("CCDupView").getShownSection(), 15);
    player.tap("panDetail/btn/panel");
    // The scene index alone is not enough: the view is dereferenced right after this wait, so it
    // must exist as well.
    player.waitUntil([] { return inBattle() && battle().getBattleView(); }, 20).wait(3);
    if (battle().getBattleView()->isVipSkipChosen()) player.tap("vipSkip");
    ASSERT_FALSE(battle().getBattleView()->isVipSkipChosen()) << "the fight is watched, not skipped";
    player.tap("btnBattle");
    // The confirmation is answered only if it shows.
    if (player.sees("确定")) player.tapText("确定");

    player.waitUntil([] { return battle().getBatIsRunning(); }, 60).shot("won-running");
    // An empty slot holds id 0. At least one slot must be filled, or the comparison below would
    // hold for 0 talismans against 0.
    const std::vector<int64_t> slots = server::lineUpOf(me(), 0).talismans;
    ASSERT_GT(std::ranges::count_if(slots, [](int64_t id) { return id != 0; }), 0);
    EXPECT_EQ(Game.battleDB->getFabaoInfo(EBatSide::ME).size(),
              size_t(std::ranges::count_if(slots, [](int64_t id) { return id != 0; })))
        << "the line-up's talismans fight";
    for (const rec_bat_talisman& talisman : Game.battleDB->getFabaoInfo(EBatSide::ME)) {
        const auto held = std::ranges::find_if(me().state<server::TalismanVault>().talismans,
                                               [&](const auto& entry) { return entry.second.tid == talisman.tal_tid; });
        ASSERT_NE(held, me().state<server::TalismanVault>().talismans.end());
        EXPECT_EQ(talisman.skill_id, TalismanRules::getSkillId(talisman.tal_tid, held->second.star))
            << "a talisman fights with its own skill";
    }
    const int rounds = [&] {
        int seen = 0;
        // At most 3000 waits of 0.1, 300 in all, so a fight that hangs ends the loop. The
        // assertion after it tells a finished fight from a used-up limit.
        while (!battle().getIsGameFinish() && seen < 3000) {
            player.wait(0.1);
            ++seen;
        }
        return battle().getNowRoundIdx();
    }();
    ASSERT_TRUE(battle().getIsGameFinish());
    EXPECT_GE(rounds, 1) << "the fight went through its rounds";
    player.waitUntil([] { return result() != nullptr; }, 30);
    ASSERT_TRUE(Game.battleDB->getResult()) << "the account's own line-up wins this section";

    // Before the rise: the rewards stand, and each attendant's bar shows what it had. The banner is still flying in
    // and the panel waits for its cue, so the settled screen is taken once the bars have risen.
    player.wait(0.2);
    EXPECT_TRUE(result()->at("Panel_reward").isVisible());
    EXPECT_GT(result()->at<ListView>("listReward").getItemCount(), 0u);
    const auto before = levelsAndBars();
    ASSERT_FALSE(before.empty()) << "the line-up's attendants gained experience";

    player.wait(BattleResultUI::kExpDelay + BattleResultUI::kExpRiseTime / 2).shot("won-result-rising");
    // Together the two waits last the delay plus one and a half rise times, so the second reading
    // falls after the rise has ended.
    player.wait(BattleResultUI::kExpRiseTime).shot("won-result");
    const auto after = levelsAndBars();
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < after.size(); ++i) {
        // A level gained counts even when the percentage falls: level 5 at 90% to level 6 at 10%
        // is a rise. On the same level the percentage must grow strictly.
        EXPECT_TRUE(after[i].first > before[i].first ||
                    (after[i].first == before[i].first && after[i].second > before[i].second))
            << "bar " << i << " rose from level " << before[i].first << " at " << before[i].second << "%";
    }

    player.tap("btn_close2").wait(2);
    EXPECT_FALSE(inBattle());
    EXPECT_EQ(me().state<server::DungeonProgress>().beat_id, 15);
}

}  // namespace
