/*
 * Drives the soul page of a talisman through taps and checks the server's requests, the client's
 * database and the rotation of the wheel against one another. The tests start from the talismans
 * that the fixture's player owns and open the page through the third tab of the hub. They cover
 * upgrading cell by cell until the master level rises, a refused request, a held button and the
 * activation of a type.
 */
#include "ui/talisman/CCTalismanSoulUI.h"
#include "config/StringTable.h"
#include "engine/widget/Button.h"
#include "protocol/talisman.h"
#include "talisman/talisman_views.h"
#include "ui/common/ComAwardContent.h"
#include "ui/talisman/CCTalismanSoulMasterTipsUI.h"
#include "ui/talisman/CCTalismanSoulMasterUpgradeUI.h"
#include "ui/talisman/TalismanCom.h"

namespace {

constexpr int kTower = 6014;  // type 1 at cell levels 4, 3, 3 with 10 paid towards cell 2; master level 1
constexpr int kSoulStone = 10307;

class TalismanSouls : public TalismanPages {
protected:
    // The layer is dereferenced at once, so the page has to be open after the wait.
    CCTalismanSoulUI& openSouls() {
        openHub();
        player.tap("tab3").wait(1);
        return *Game.uiManager->getLayer<CCTalismanSoulUI>();
    }
    // Cells are counted from 1 here and stored from 0. Look the cell up again after an upgrade
    // instead of keeping the reference, since the database may have replaced the record.
    static const SoulCellData& cellOf(int64_t id, int type, int cell) {
        return Game.talismanDB->getTailsmanDataById(id)->type_soul_list.at(type).at(size_t(cell - 1));
    }
    static double wheel(CCTalismanSoulUI& page) { return page.at("panCells").getRotation(); }
};

TEST_F(TalismanSouls, UpgradedCellsTurnTheWheelUntilTheMasterRises) {
    const int64_t tower = owned(kTower).id;
    CCTalismanSoulUI& page = openSouls();
    player.shot("talisman-soul");
    // The three cells stand 120 degrees apart. Cell 1 is already at level 4, so cell 2 is in front
    // at 120; cell 3 follows at 240, and cell 1 returns at 360.
    EXPECT_EQ(wheel(page), 120);
    player.tap("panMaster/imgIcon").shot("talisman-soul-master-tips");
    EXPECT_TRUE(Game.uiManager->isOpen<CCTalismanSoulMasterTipsUI>());
    EXPECT_TRUE(player.sees(stringCfgCom.contentfmt("tal_soul_arrt_open", 6)));
    player.tapOutside();
    EXPECT_FALSE(Game.uiManager->isOpen<CCTalismanSoulMasterTipsUI>());

    player.tap("btnUpgrade").wait(3);
    EXPECT_EQ(cellOf(tower, 1, 2).lv, 4);
    EXPECT_EQ(wheel(page), 240);
    EXPECT_EQ(player.textOf("imgBoard1/labLv"), stringCfgCom.contentfmt("tal_soul_lv", 3));

    // A rebuild without a turn leaves the current cell in front.
    Game.notify(cmd::TalismanSoulActive);
    player.wait(1);
    EXPECT_EQ(wheel(page), 240);

    // Five stones do not pay for a level. They are kept as experience, so cell 3 stays at level 3
    // with 5 paid, and the wheel stays where it is because the current cell is the same.
    setHolding(AttrTriple::item(kSoulStone, 5));
    player.tap("btnUpgrade").wait(1);
    EXPECT_EQ(std::pair(cellOf(tower, 1, 3).lv, cellOf(tower, 1, 3).exp), std::pair(3, int64_t(5)));
    EXPECT_EQ(wheel(page), 240);
    EXPECT_TRUE(page.at<Button>("btnUpgrade").isEnabled());

    // Now the rest can be paid. Cell 3 is the last to reach level 4, which raises the master,
    // opens the popup and turns the wheel on to 360 rather than back to 0.
    setHolding(AttrTriple::item(kSoulStone, 400));
    player.tap("btnUpgrade").wait(3).shot("talisman-soul-master");
    EXPECT_EQ(cellOf(tower, 1, 3).lv, 4);
    EXPECT_TRUE(Game.uiManager->isOpen<ComAwardContent>());
    EXPECT_TRUE(player.sees(stringCfgCom.contentfmt("tal_soul_attr_new", "")));
    EXPECT_EQ(wheel(page), 360);
}

TEST_F(TalismanSouls, ARefusedUpgradeLeavesThePageTakingTaps) {
    const int64_t tower = owned(kTower).id;
    openSouls();
    refuse(cmd::TalismanSoulUpgrade);
    player.tap("btnUpgrade").wait(1);
    EXPECT_EQ(cellOf(tower, 1, 2).lv, 3);
    EXPECT_TRUE(player.node<Button>("btnUpgrade").isEnabled());
    player.tap("btnUpgrade").wait(3);
    // The refused request was received too, so two requests stand against one level gained.
    EXPECT_EQ(server.received(cmd::TalismanSoulUpgrade).size(), 2u);
    EXPECT_EQ(cellOf(tower, 1, 2).lv, 4);
}

TEST_F(TalismanSouls, HoldingUpgradesOneOutcomeAtATimeUntilTheMasterRises) {
    const int64_t tower = owned(kTower).id;
    openSouls();
    player.hold("btnUpgrade", 4).wait(2);
    // Each repeat waits for the outcome before it; the master's popup then stops them.
    EXPECT_EQ(server.received(cmd::TalismanSoulUpgrade).size(), 2u);
    // The first outcome completes cell 2 and the second cell 3, which puts all three cells at
    // level 4.
    EXPECT_EQ(std::pair(cellOf(tower, 1, 2).lv, cellOf(tower, 1, 3).lv), std::pair(4, 4));
    EXPECT_TRUE(Game.uiManager->isOpen<ComAwardContent>());
}

TEST_F(TalismanSouls, TheNextTypeIsActivatedOnceTheStarAllows) {
    const int64_t seal = owned(6013, 5).id;
    // The seal takes another 6013 as material for its next star. This has to happen before the
    // page opens, because the star decides whether the type can be activated.
    Game.talismanCom->reqToTalismanUpStar(seal, {owned(6013, 1).id}, {});
    player.wait(1).tap("btnClose");
    openHubOn(seal, 3);
    // One button takes the place of the other: activating shows before the type is active,
    // upgrading afterwards.
    EXPECT_TRUE(player.finds("btnActive"));
    EXPECT_FALSE(player.finds("btnUpgrade"));
    player.tap("btnActive").wait(2).shot("talisman-soul-active");
    EXPECT_EQ(Game.talismanDB->getTailsmanDataById(seal)->t_soul_level, 1);
    EXPECT_FALSE(player.finds("btnActive"));
    EXPECT_TRUE(player.finds("btnUpgrade"));
}

}  // namespace
