/*
 * Tests the bag's two selection modes, locking and decomposing, by ticking cells and comparing the
 * ticks with the requests sent and the talismans left. The ticks for whole qualities live in a
 * service outside the page, while picks of single cells belong to the open mode. Both modes end in
 * the normal panel once their action has gone through.
 */
#include "ui/talisman/TalismanBagUI.h"
#include "config/StringTable.h"
#include "engine/core/Services.h"
#include "engine/widget/CheckBox.h"
#include "protocol/talisman.h"
#include "talisman/talisman_views.h"
#include "ui/common/UIManager.h"
#include "ui/talisman/TalismanCom.h"
#include "ui/talisman/TalismanDecomposeTipsUI.h"

namespace {

class TalismanBag : public TalismanPages {
protected:
    // The quality ticks outlast the page, so without this reset one test's choice could decide
    // what is ticked in the next.
    TalismanBag() { service<TalismanDecomposeTicks>() = {}; }

    // Finds the cell afresh on each call, so it still works after the bag has rebuilt its cells.
    bool ticked(int64_t id) { return bagCell(id).at<CheckBox>("cbSelected").isSelected(); }
    void tick(int64_t id) { player.tap(bagCell(id).at("cbSelected")); }
};

TEST_F(TalismanBag, LockModeSendsWhatChanged) {
    const int64_t mirror = owned(6011).id, flute = owned(6021).id, seal = owned(6013, 5).id;
    openBag();
    player.tap("btnEnterLock").shot("talisman-bag-lock");
    // On entry the ticks show the present locks, and the seal starts out locked.
    EXPECT_TRUE(ticked(seal));
    tick(mirror);
    tick(flute);
    tick(seal);
    player.tap("pnlLock/btnLock");
    // What changed is split by direction. A request holds 1 to lock or 0 to unlock, then the
    // number of ids, then the ids: {1, 2, mirror, flute} locks two, and {0, 1, seal} unlocks one.
    const std::vector<Value> sent = server.received(cmd::TalismanLock);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0], Value::list({1, 2, mirror, flute}));
    EXPECT_EQ(sent[1], Value::list({0, 1, seal}));
    EXPECT_TRUE(Game.talismanDB->getTailsmanDataById(mirror)->is_lock);
    EXPECT_FALSE(Game.talismanDB->getTailsmanDataById(seal)->is_lock);
    EXPECT_TRUE(player.finds("pnlNormal"));
}

TEST_F(TalismanBag, DecomposingKeepsThePicksAndGivesWhatWasPreviewed) {
    const int64_t mirror = owned(6011).id, bell = owned(6012).id, flute = owned(6021).id;
    const int64_t whisk = owned(6031).id, ruyi = owned(6032).id, pearl = owned(6023).id;
    openBag();
    player.tap("btnEnterDecompose").shot("talisman-bag-decompose");
    // These five are ticked beforehand by the mode itself. The pearl cannot be picked, and tapping
    // it brings a toast that says why.
    for (const int64_t id : {mirror, bell, flute, whisk, ruyi}) EXPECT_TRUE(ticked(id)) << id;
    player.tap(bagCell(pearl).at("imgFight"));
    EXPECT_EQ(toasts().back(), stringCfgCom.content("talisman_tips_34"));
    tick(bell);

    // Changes pushed meanwhile keep the player's picks; what can no longer go drops out, and newcomers wait.
    Game.talismanCom->reqLockTalisman({flute});
    grant({{E_ROLE_ATTR_TYPE::TALISMAN, 6022, 1}});
    player.wait(1).tapOutside();
    EXPECT_FALSE(ticked(bell));
    EXPECT_TRUE(Game.talismanDB->getTailsmanDataById(flute)->is_lock);
    EXPECT_FALSE(ticked(flute));
    EXPECT_FALSE(bagCell(flute).at("cbSelected").isVisible());
    const int64_t fan = owned(6022).id;
    EXPECT_TRUE(bagCell(fan).at("cbSelected").isVisible());
    EXPECT_FALSE(ticked(fan));

    // Of the five ticked at first, the bell was unticked by hand and the flute was locked, which
    // leaves three. Their records are read now because decomposing removes them from the database.
    std::vector<TalismanWireRecord> chosen;
    for (const int64_t id : {mirror, whisk, ruyi}) chosen.push_back(Game.talismanDB->getTailsmanDataById(id)->wire());
    const AttrList preview = TalismanRules::decomposeAward(chosen);
    std::vector<int64_t> before;
    for (const AttrTriple& each : preview) before.push_back(holds(each));
    player.tap("btnRunDecompose").shot("talisman-decompose-preview").tap("btnDescompose");
    // Each award is compared on its own, so the preview must name a thing no more than once.
    for (size_t each = 0; each < preview.size(); ++each)
        EXPECT_EQ(holds(preview[each]), before[each] + preview[each].num);
    for (const int64_t id : {mirror, whisk, ruyi}) EXPECT_FALSE(Game.talismanDB->getTailsmanDataById(id)) << id;
    for (const int64_t id : {bell, flute, fan}) EXPECT_TRUE(Game.talismanDB->getTailsmanDataById(id)) << id;
    EXPECT_TRUE(player.finds("pnlNormal"));
}

TEST_F(TalismanBag, QualityTicksOutliveTheBagAndPreciousOnesAskAgain) {
    grant({{E_ROLE_ATTR_TYPE::TALISMAN, 6024, 1}});
    player.wait(1).tapOutside();
    openBag();
    // The first tap clears a quality that was ticked, the mirror's, and the second adds the
    // cauldron's, which was not.
    player.tap("btnEnterDecompose").tap("cb1").tap("cb4");
    EXPECT_FALSE(ticked(owned(6011).id));
    // Leaving and reopening the bag must bring back both choices, the cleared one as well as the
    // added one.
    player.tap("btnClose").tap("btnLst").wait(1).tap("btnEnterDecompose");
    const int64_t cauldron = owned(6024).id;
    EXPECT_FALSE(ticked(owned(6011).id));
    EXPECT_TRUE(ticked(cauldron));
    // Confirming the preview closes it and asks once more because the cauldron is precious. The
    // talisman goes after the second confirmation.
    player.tap("btnRunDecompose").tap("btnDescompose").shot("talisman-decompose-precious");
    EXPECT_TRUE(player.sees(stringCfgCom.content("talisman_tips_27")));
    EXPECT_FALSE(Game.uiManager->isOpen<TalismanDecomposeTipsUI>());
    player.tapText("确定");
    EXPECT_FALSE(Game.talismanDB->getTailsmanDataById(cauldron));
}

}  // namespace
