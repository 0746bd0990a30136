/*
 * Tests a talisman's main page in the hub: strengthening, locking, sharing and resetting, and how
 * the page follows the server. Each action is checked on several sides, such as the database, the
 * labels, the items held and the requests received. Further tests refuse a request or lose its
 * reply, and then push a change to see that the page is listening again. The tests rely on the
 * stars, levels and locks that the owned talismans start with.
 */
#include "ui/talisman/TalismanInfoUI.h"
#include "config/StringTable.h"
#include "engine/widget/Text.h"
#include "protocol/talisman.h"
#include "server/features/talisman.h"
#include "talisman/talisman_views.h"
#include "ui/talisman/talisman_views.h"
#include "ui/common/UIManager.h"
#include "ui/forum/ForumView.h"
#include "ui/talisman/CCTalismanStarTipsUI.h"
#include "ui/talisman/TalismanCom.h"
#include "ui/talisman/TalismanDecomposeTipsUI.h"

namespace {

constexpr int kTower = 6014;  // star 7, level 80 of 110, locked
constexpr int kSeal = 6013;   // star 5, level 50, locked; its skill rose at star 5
constexpr int kBell = 6012;   // star 1, level 0
constexpr int kStrengthenItem = 10101;

std::string text(const char* key) {
    return stringCfgCom.content(key);
}

TEST_F(TalismanPages, HoldingStrengthenRaisesTheLevelAndTheLockTurns) {
    const int64_t id = owned(kTower).id;
    openHub();
    ASSERT_TRUE(Game.uiManager->isOpen<TalismanInfoUI>());
    // Items and experience are noted before the hold, because the number of repeats depends on
    // timing and the test can compare only differences.
    const int64_t items = holds(kStrengthenItem);
    const int64_t exp = owned(kTower).expOr0();
    player.hold("btnUpgrade", 3).wait(1).shot("talisman-info-strengthened");
    const TalismanData& after = *Game.talismanDB->getTailsmanDataById(id);
    EXPECT_GE(server.received(cmd::TalismanStreng).size(), 3u);
    EXPECT_GT(after.level, 80);
    // One item gives one point of experience, so if the experience rose by 30, exactly 30 items
    // must be gone.
    EXPECT_EQ(holds(kStrengthenItem), items - (after.expOr0() - exp));
    EXPECT_EQ(player.textOf("panLevel/labLevel"), stringCfgCom.contentfmt("talisman_tips_11", after.level, 110));

    // The buttons show the present state and not what a tap will do: `btnLock` stands on a locked
    // talisman and unlocks it, after which `btnUnlock` takes its place.
    player.tap("btnLock");
    EXPECT_FALSE(Game.talismanDB->getTailsmanDataById(id)->is_lock);
    EXPECT_TRUE(player.finds("btnUnlock"));
    EXPECT_EQ(player.textOf("txtLockName"), text("common_lock"));
    player.tap("btnUnlock");
    EXPECT_TRUE(Game.talismanDB->getTailsmanDataById(id)->is_lock);

    player.tap("btnTips");
    EXPECT_TRUE(Game.uiManager->isOpen<CCTalismanStarTipsUI>());
    EXPECT_TRUE(player.sees(text("tal_att_title2")));
    EXPECT_TRUE(player.sees(text("tal_att_title3")));
}

TEST_F(TalismanPages, TheStrengthenBarsCountStaysInRangeWhateverExperienceTheServerCounts) {
    const int64_t id = owned(kTower).id;
    openHub();
    const TalismanData& tower = *Game.talismanDB->getTailsmanDataById(id);
    const LevelSpan span = strengthenSpan(tower, tower.level);
    // With a base above 0, the lowest experience minus the base would overflow, while the highest
    // minus the base still fits. The cases below need both.
    ASSERT_GT(span.base, 0);
    // The bar shows the experience beyond the start of the level: base + 1 shows 1. For INT64_MIN
    // the subtraction has to stop at INT64_MIN instead of wrapping round to a large positive
    // number.
    const struct {
        int64_t exp, held;
    } cases[] = {{span.base + 1, 1}, {INT64_MIN, INT64_MIN}, {INT64_MAX, INT64_MAX - span.base}};
    for (const auto& each : cases) {
        arrange([&] {
            // A copy is changed and pushed, so the client sees the odd experience while the
            // server's own record keeps its value.
            TalismanWireRecord record = me().state<server::TalismanVault>().talismans.at(id);
            record.exp = each.exp;
            me().push(cmd::TalismanUpdate, {.tals = {record}});
        });
        player.wait(0.3);
        EXPECT_EQ(player.textOf("labBarDes"), formatText("%s/%s", each.held, span.length)) << each.exp;
    }
}

// The talisman bobs about its place above the middle, and takes the bob along when the screen changes shape.
TEST_F(TalismanPages, TheFloatingTalismanKeepsItsPlaceWhenTheScreenChangesShape) {
    openHub();
    for (const Size frame : {Size{768, 1024}, Size{540, 1170}, Size{640, 1136}}) {
        player.wait(0.5);
        director().setFrameSize(frame);
        player.wait(0.3);
        const Vec2 middle = player.centerOf("panMain");
        // The resting place is 20 above the middle. The tolerance of 15 covers the bobbing, whose
        // phase at this moment is not known, and 1 more covers rounding.
        EXPECT_NEAR(player.centerOf("panFloat").y, middle.y - 20, 15 + 1) << frame.width;
        EXPECT_NEAR(player.centerOf("panFloat").x, middle.x, 1) << frame.width;
    }
}

TEST_F(TalismanPages, SharingAndTheCommentBoard) {
    const int64_t id = owned(kTower).id;
    openHub();
    // Sharing with the league is refused by a toast and leaves the choice open, so the world can
    // be tapped next. That share sends 0 and the talisman's id, and closes the panel.
    player.tap("btnShare").tap("btnLeague");
    EXPECT_EQ(toasts().back(), text("league_shop_tips"));
    EXPECT_TRUE(player.finds("btnWorld"));
    player.tap("btnWorld");
    EXPECT_EQ(server.received(cmd::TalismanShare).back(), Value::list({0, id}));
    EXPECT_FALSE(player.finds("panShare"));
    player.tap("btnComment").wait(1);
    EXPECT_TRUE(Game.uiManager->isOpen<ForumView>());
}

TEST_F(TalismanPages, ARefusedStrengthenChangesNothingAndFreesThePage) {
    const int64_t id = owned(kTower).id;
    openHub();
    refuse(cmd::TalismanStreng);
    player.tap("btnUpgrade");
    EXPECT_EQ(Game.talismanDB->getTailsmanDataById(id)->level, 80);
    // The page hears pushes again: an unlock from elsewhere shows.
    arrange([&] { Game.talismanCom->reqUnlockTalisman({id}); });
    player.wait(1);
    EXPECT_TRUE(player.finds("btnUnlock"));
}

TEST_F(TalismanPages, ALostStrengthenReplyFreesThePageWhichShowsWhatItMissed) {
    const int64_t id = owned(kTower).id;
    openHub();
    // The request still reaches the server and only its reply is lost, so the level rises in the
    // database through the push while the page is waiting.
    server.mishaps.drop(cmd::TalismanStreng);
    player.tap("btnUpgrade").wait(1);
    const int level = Game.talismanDB->getTailsmanDataById(id)->level;
    EXPECT_GT(level, 80) << "the server strengthened it and pushed the change";
    // Long enough for the page to stop waiting for the reply. It must then show the level that it
    // missed, and react to the next push.
    player.wait(4);
    EXPECT_EQ(player.textOf("panLevel/labLevel"), stringCfgCom.contentfmt("talisman_tips_11", level, 110));
    arrange([&] { Game.talismanCom->reqUnlockTalisman({id}); });
    player.wait(1);
    EXPECT_TRUE(player.finds("btnUnlock"));
}

TEST_F(TalismanPages, ResetRefusesInOrderThenReturnsWhatItPreviewed) {
    // A copy, since the reset changes the talisman in the database.
    const TalismanData seal = owned(kSeal);
    openHubOn(seal.id);
    // The locked seal is refused first, with one toast; the bell, at star 1 and level 0, has
    // nothing to give back and gets another.
    player.tap("btnReborth");
    EXPECT_EQ(toasts().back(), text("talisman_reborth_4"));
    player.tap("btnLst").wait(1);
    openHubOn(owned(kBell).id);
    player.tap("btnReborth");
    EXPECT_EQ(toasts().back(), text("talisman_reborth_5"));

    player.tap("btnLst").wait(1);
    openHubOn(seal.id);
    // The seal has to be unlocked before the preview opens. The expected awards are then computed
    // from the client's record, before the reset wipes its star and level.
    player.tap("btnLock").wait(3).tap("btnReborth").shot("talisman-reset-preview");
    const AttrList preview = TalismanRules::resetAward(Game.talismanDB->getTailsmanDataById(seal.id)->wire());
    ASSERT_FALSE(preview.empty());
    std::vector<int64_t> before;
    for (const AttrTriple& each : preview) before.push_back(holds(each));
    const AttrTriple cost = TalismanRules::resetCost(kSeal).at(0);
    const int64_t gold = holds(cost);
    player.tap("btnDescompose");
    for (size_t each = 0; each < preview.size(); ++each)
        EXPECT_EQ(holds(preview[each]), before[each] + preview[each].num);
    // The cost is checked apart from the awards, which works because the preview does not include
    // the currency that is paid.
    EXPECT_EQ(holds(cost), gold - cost.num);
    const TalismanData& reset = *Game.talismanDB->getTailsmanDataById(seal.id);
    EXPECT_EQ(std::pair(reset.star, reset.level), std::pair(1, 0));
    // The highest level falls with the star: 10 at star 1, against 110 for the tower at star 7.
    EXPECT_EQ(player.textOf("panLevel/labLevel"), stringCfgCom.contentfmt("talisman_tips_11", 0, 10));
    // The skill of star 1 again, not the one that star 5 brought.
    EXPECT_EQ(player.textOf("panSkill/labLevel"), "1" + text("common_lv"));
    EXPECT_FALSE(Game.uiManager->isOpen<TalismanDecomposeTipsUI>());
}

}  // namespace
