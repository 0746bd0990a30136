/*
 * Feeds hand-written buff records to the battle screen and checks what the buff display makes of
 * them: HP, floating texts, icons, side states and effects. Each test builds entries with op(),
 * and settle() puts them into the first round of a one-card fight and runs the round's start by
 * hand. Buffs held from an earlier settle() stay held, so a test can add in one call and remove in
 * the next. The last test needs no fight and checks the icon grid alone.
 */
#include "ui/battle/Buff.h"
#include "battle/BattleStage.h"
#include "engine/widget/Text.h"
#include "protocol/battle.h"
#include "types/BattleType.h"
#include "ui/battle/BattleActor.h"
#include "ui/battle/BattleCom.h"
#include "ui/battle/BattleDB.h"
#include "ui/battle/BattleView.h"

namespace {

constexpr int kAttackUp = 1, kFreeze = 11, kNihility = 12, kPoison = 9;

// The defaults describe a buff without damage that lasts to round 2; the tests on HP pass their
// own damage type and amount.
rec_bat_buff op(int buff, int side, BuffOp kind, int damageType = 3, int64_t damage = 0) {
    return {.buff_tid = buff,
            .buff_part = side,
            .op = int(kind),
            .damage_type = damageType,
            .damage = damage,
            .last_round = 2};
}

/// The buff display of an open battle screen, settling the first round's buffs.
class BuffDisplay : public BattleStage {
protected:
    void settle(std::vector<rec_bat_buff> buffs) {
        BattleReport record = oneCardFight({{.buff_settle = std::move(buffs)}, {}});
        if (view) {
            // The first call opens the screen, while later ones only swap the report beneath it,
            // so icons and held buffs carry over.
            Game.battleDB->setReport(std::move(record));
        } else {
            open(std::move(record));
        }
        buff().onRoundBegin();
    }
    Buff& buff() { return *Game.battleCom->getBuff(); }
    /// What floats on the side's number area, as the player reads it.
    std::vector<std::string> texts(EBatSide side) {
        std::vector<std::string> shown;
        for (const Ref<Node>& child : view->sideWidget(side, "Panel_hpeffc").getChildren()) {
            child->traverseChildren([&](Node& node) {
                auto* text = dynamic_cast<Text*>(&node);
                // Hidden texts are left out. The order follows the node tree, so callers sort when
                // they compare several texts.
                if (text && node.canSeen()) shown.push_back(text->getString());
                return true;
            });
        }
        return shown;
    }
    Node* icon(EBatSide side, int buffId) {
        // Gives null when the side has no icon for the buff.
        return view->sideWidget(side, "_ListView_buff").getChildByName("Buff_" + std::to_string(buffId));
    }
};

TEST_F(BuffDisplay, AnOperationChangesHpAsItsKindSays) {
    struct Case {
        rec_bat_buff entry;
        int64_t hp;
        std::vector<std::string> shown;
    };
    // Type 1 takes HP, so 60 leaves 940 of 1000, and even 0 is shown as "-0". Type 2 shows a plus.
    // Type 100001 shows the buff's name alone and leaves HP as it is, despite its damage of 50. HP
    // is back at 1000 for each case, as each brings a new report.
    const Case cases[] = {
        {op(kPoison, 2, BuffOp::REMOVE, 1, 0), 1000, {}},
        {op(kPoison, 2, BuffOp::ANNOUNCE, 1, 0), 1000, {"-0", "中毒"}},
        {op(kPoison, 2, BuffOp::ANNOUNCE, 1, 60), 940, {"-60", "中毒"}},
        {op(kPoison, 2, BuffOp::ANNOUNCE, 2, 0), 1000, {"+0", "中毒"}},
        {op(kPoison, 2, BuffOp::ANNOUNCE, 100001, 50), 1000, {"中毒"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry.damage_type * 1000 + c.entry.damage);
        settle({c.entry});
        EXPECT_EQ(Game.battleDB->getCurHP(EBatSide::ENEMY), c.hp);
        auto shown = texts(EBatSide::ENEMY);
        std::ranges::sort(shown);
        auto wanted = c.shown;
        std::ranges::sort(wanted);
        EXPECT_EQ(shown, wanted);
        // Lets the floating texts go, or the next case would read them as its own.
        wait(2.5);
    }
}

TEST_F(BuffDisplay, AnUpperHandChangeReachesTheScreenWithAnyOperation) {
    rec_bat_buff entry = op(kAttackUp, 1, BuffOp::ANNOUNCE);
    entry.param = "uphand_change=3";
    settle({entry});
    EXPECT_EQ(view->sideWidget(EBatSide::ME, "_firstAtkNum").as<Text>().getString(), "3");
    EXPECT_EQ(texts(EBatSide::ME), std::vector<std::string>{"攻击力↑"});
    // An announcement shows its text but does not make the side hold the buff.
    EXPECT_TRUE(buff().buffIds(EBatSide::ME).empty());
}

TEST_F(BuffDisplay, IconsComeAndGoAndKeepTheirRowsAfterABlink) {
    std::vector<rec_bat_buff> added;
    for (int id : {1, 2, 3, 4, 5, 7, 8}) added.push_back(op(id, 1, BuffOp::ADD));
    settle(added);
    EXPECT_EQ(buff().buffIds(EBatSide::ME), (std::vector<int>{1, 2, 3, 4, 5, 7, 8}));
    const Node& list = view->sideWidget(EBatSide::ME, "_ListView_buff");
    const Size size = icon(EBatSide::ME, 1)->getContentSize();
    // Buff 8 is the seventh added, so its place is index 6; places follow the order of adding, not
    // the id.
    EXPECT_EQ(icon(EBatSide::ME, 8)->getPosition(), Buff::iconPosition(6, true, list.getContentSize(), size));
    EXPECT_EQ(icon(EBatSide::ME, 8)->at<Text>("num").getString(), "2");

    // A removal blinks; an icon added meanwhile waits for it to be laid out.
    settle({op(2, 1, BuffOp::REMOVE), op(9, 1, BuffOp::REPLACE)});
    // Taking out 2 leaves six buffs, and 9 joins at the end as index 6. Until the blink is over
    // its icon sits at the origin.
    EXPECT_EQ(buff().buffIds(EBatSide::ME), (std::vector<int>{1, 3, 4, 5, 7, 8, 9}));
    EXPECT_EQ(icon(EBatSide::ME, 9)->getPosition(), Vec2());
    wait(0.3);
    EXPECT_FALSE(list.getChildByName("remove_buff"));
    EXPECT_EQ(icon(EBatSide::ME, 9)->getPosition(), Buff::iconPosition(6, true, list.getContentSize(), size));
    // A replacement of a buff not held floats no text; removing one not held changes nothing.
    settle({op(10, 1, BuffOp::REMOVE)});
    EXPECT_EQ(buff().buffIds(EBatSide::ME).size(), 7U);
}

TEST_F(BuffDisplay, SlidingAnnouncementsClimbAndStartAgain) {
    std::vector<rec_bat_buff> added;
    for (int id : {1, 2, 3, 4, 5, 7, 8}) added.push_back(op(id, 2, BuffOp::ADD));
    settle(added);
    std::vector<double> heights;
    for (const Ref<Node>& child : view->sideWidget(EBatSide::ENEMY, "Panel_hpeffc").getChildren()) {
        heights.push_back(child->getPositionY());
    }
    // Each text starts 50 above the last one; after the sixth, at 250, the seventh starts at 0
    // again.
    EXPECT_EQ(heights, (std::vector<double>{0, 50, 100, 150, 200, 250, 0}));
}

TEST_F(BuffDisplay, AFrozenSideBringsItsFiguresOnFrozenUntilTheFreezeGoes) {
    settle({op(kFreeze, 1, BuffOp::ADD), op(kNihility, 1, BuffOp::ADD)});
    EXPECT_TRUE(buff().checkIsSideState(EBatSide::ME, EBatBuffState::Freeze));
    EXPECT_TRUE(buff().checkIsSideState(EBatSide::ME, EBatBuffState::Nihility));
    EXPECT_TRUE(view->getShowPlayer(EBatSide::ME)->isPaused());

    // This figure joins after the freeze was settled, so it must take over the side's state when
    // it appears.
    BattleActor& comer =
        view->sideWidget(EBatSide::ME, "Panel_show").emplace<BattleActor>("battle/model/2102/skeleton");
    comer.onAppear(EBatSide::ME);
    EXPECT_TRUE(comer.isPaused());
    // Nihility makes the figure half transparent: about 127 of 255.
    EXPECT_NEAR(comer.getDisplayNode()->getOpacity(), 127, 1);

    settle({op(kFreeze, 1, BuffOp::REMOVE)});
    EXPECT_FALSE(buff().checkIsSideState(EBatSide::ME, EBatBuffState::Freeze));
    EXPECT_FALSE(view->getShowPlayer(EBatSide::ME)->isPaused());
}

TEST_F(BuffDisplay, ADeathFadesTheSidesEffectsButTheEnemysLayerStays) {
    settle({op(kAttackUp, 1, BuffOp::ADD), op(7, 2, BuffOp::ADD)});
    // The effect's number does not follow from the buff's id: buff 1 shows b2001, but buff 7 shows
    // b2008.
    Node* mine = view->sideWidget(EBatSide::ME, "Panel_buff_eff").getChildByName("b2001");
    Node* theirs = view->sideWidget(EBatSide::ENEMY, "Panel_buff_eff").getChildByName("b2008");
    ASSERT_TRUE(mine && theirs);
    buff().onDie(EBatSide::ME);
    buff().onDie(EBatSide::ENEMY);
    wait(0.5);
    EXPECT_EQ(mine->getOpacity(), 0);
    EXPECT_EQ(theirs->getOpacity(), 255);
}

using BuffIcons = GameTest;

TEST_F(BuffIcons, SevenBuffsFillARowFromTheRightAndStartAnother) {
    const Size list{380, 48}, icon{46, 46};
    std::vector<Vec2> mine, enemy;
    for (int n = 0; n < 7; ++n) {
        mine.push_back(Buff::iconPosition(n, true, list, icon));
        enemy.push_back(Buff::iconPosition(n, false, list, icon));
    }
    // Five icons fit a row, 51 apart: 380 - 46 = 334, then 283, down to 130. The sixth starts a
    // new row at 334. Own rows go up from 0 to 46, the enemy's go down from 92 to 46.
    EXPECT_EQ(mine[0], (Vec2{334, 0}));
    EXPECT_EQ(mine[1], (Vec2{283, 0}));
    EXPECT_EQ(mine[4], (Vec2{130, 0}));
    EXPECT_EQ(mine[5], (Vec2{334, 46}));
    EXPECT_EQ(mine[6], (Vec2{283, 46}));
    EXPECT_EQ(enemy[0], (Vec2{334, 92}));
    EXPECT_EQ(enemy[5], (Vec2{334, 46}));
}

}  // namespace
