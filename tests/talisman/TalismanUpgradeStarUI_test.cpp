/*
 * Plays the star-upgrade page of a talisman through its own buttons and checks each outcome in the
 * page's nodes, in the client's talismanDB and in the commands the server received. The
 * TalismanPages tests reach the page through openHubOn with tab 2, while the full-star test builds
 * the page directly from template data and adds it as a layer. Prices come from TalismanRules and
 * the combine map, so a change of configuration moves the expectations with it. Holdings and ids
 * are read before the tap that changes them, because the checks compare before and after.
 */
#include "ui/talisman/TalismanUpgradeStarUI.h"
#include "config/ItemConfig.h"
#include "config/StringTable.h"
#include "config/TalismanCombineMap.h"
#include "engine/text/ShowsText.h"
#include "protocol/talisman.h"
#include "support/GameTest.h"
#include "talisman/talisman_views.h"
#include "ui/common/UIManager.h"
#include "ui/talisman/TalismanCom.h"
#include "ui/talisman/TalismanUpgradeStarSuccUI.h"
#include "ui/tool/GainWayUI.h"

namespace {

constexpr int kSeal = 6013;
constexpr int kSealChip = 18013;

TEST_F(TalismanPages, AMissingMaterialIsComposedFromChipsAndTheStarRises) {
    const int64_t seal = owned(kSeal, 5).id;
    const int64_t spare = owned(kSeal, 1).id;
    // Both copies share the template, so the lock is all that keeps the star-1 copy from being
    // used as material. That is why labCost reads 0 below although two copies are owned.
    Game.talismanCom->reqLockTalisman({spare});
    player.wait(1);
    ASSERT_TRUE(Game.talismanDB->getTailsmanDataById(spare)->is_lock);
    openHubOn(seal, 2);
    Node& page = *Game.uiManager->getLayer<TalismanUpgradeStarUI>();
    player.shot("talisman-star-missing");
    EXPECT_EQ(player.textOf("panMaterial/labCost"), "0");
    EXPECT_NE(visibleText(page.at("lv")).find(stringCfgCom.contentfmt("talisman_tips_21", 6) + "3%"),
              std::string::npos);

    // Without chips enough, where to find the talisman.
    player.tap("btnUpgrade");
    EXPECT_TRUE(Game.uiManager->isOpen<GainWayUI>());
    EXPECT_TRUE(server.received(cmd::TalismanUpStar).empty());
    player.back();

    // Exactly one combination's worth of chips: enough to turn the same button from showing the
    // ways to gain the talisman into offering to compose it.
    grant({AttrTriple::item(kSealChip, TalismanCombineMap->at(kSealChip).count)});
    player.wait(1);
    EXPECT_TRUE(player.finds("panMaterial/imgRed"));
    player.tap("btnUpgrade").shot("talisman-star-compose");
    EXPECT_TRUE(player.sees(stringCfgCom.contentfmt("talisman_tips_35", ItemConfig.get(kSealChip).name)));
    player.tapText("确定").wait(1).tapText("领取");
    // Three copies: the star-5 seal, the locked spare and the one just composed. Only the last is
    // usable, hence the 1 in labCost.
    EXPECT_EQ(count(kSeal), 3);
    EXPECT_EQ(player.textOf("panMaterial/labCost"), "1");

    // Read before the tap, with the cost asked for star 5, the star the seal rises from.
    const int64_t commonItems = holds(TalismanRules::getUpgradeStarCommonCost(kSeal, 5));
    player.tap("btnUpgrade").wait(1).shot("talisman-star-success");
    EXPECT_TRUE(Game.uiManager->isOpen<TalismanUpgradeStarSuccUI>());
    EXPECT_EQ(Game.talismanDB->getTailsmanDataById(seal)->star, 6);
    EXPECT_EQ(holds(TalismanRules::getUpgradeStarCommonCost(kSeal, 5)),
              commonItems - TalismanRules::getUpgradeStarCommonCost(kSeal, 5).num);
    EXPECT_TRUE(player.sees(stringCfgCom.contentfmt("talisman_tips_25", "3%")));
    // The new talisman went into it, the locked one stayed out.
    const Value sent = server.received(cmd::TalismanUpStar).back();
    EXPECT_EQ(sent[1], Value(1));
    EXPECT_NE(sent[2], Value(spare));
    EXPECT_TRUE(Game.talismanDB->getTailsmanDataById(spare));
    player.tap("btnClose");
    EXPECT_EQ(count(kSeal), 2);
}

TEST_F(TalismanPages, ARefusedRiseKeepsThePageAndTheMaterials) {
    const int64_t seal = owned(kSeal, 5).id;
    openHubOn(seal, 2);
    // The refusal holds for one request: the second tap below goes through with nothing reset in
    // between.
    refuse(cmd::TalismanUpStar);
    player.tap("btnUpgrade").wait(1);
    EXPECT_FALSE(Game.uiManager->isOpen<TalismanUpgradeStarSuccUI>());
    EXPECT_EQ(Game.talismanDB->getTailsmanDataById(seal)->star, 5);
    EXPECT_EQ(count(kSeal), 2);
    player.tap("btnUpgrade").wait(1);
    EXPECT_TRUE(Game.uiManager->isOpen<TalismanUpgradeStarSuccUI>());
}

TEST_F(TalismanPages, LockedRowsTellOnlyTheNextStarsNumber) {
    // This talisman is at level 8 of the 10 the page asks for, so the upgrade button is absent and
    // the rows for stars 3 and 6 show question marks in place of their effects.
    openHubOn(owned(6011).id, 2);
    Node& page = *Game.uiManager->getLayer<TalismanUpgradeStarUI>();
    const std::string rows = visibleText(page.at("lv"));
    EXPECT_NE(rows.find(stringCfgCom.contentfmt("talisman_tips_21", 3) + "???"), std::string::npos) << rows;
    EXPECT_NE(rows.find(stringCfgCom.contentfmt("talisman_tips_21", 6) + "???"), std::string::npos) << rows;
    EXPECT_FALSE(player.finds("btnUpgrade"));
    EXPECT_EQ(player.textOf("txtCurrLv"), "8");
    EXPECT_EQ(player.textOf("txtNeedLv"), "/10");
}

using TalismanFullStar = GameTest;

TEST_F(TalismanFullStar, ShowsTheMarkInPlaceOfTheNextStarAndItsCosts) {
    // The data is the template's maximum and not an owned record, so no talisman has to be granted
    // first.
    auto page = make<TalismanUpgradeStarUI>(*Game.talismanDB->parseMaxTalismanDataByTid(kSeal));
    Game.addLayer(page);
    player.wait(0.5);
    EXPECT_TRUE(page->at("imgMaxLv").isVisible());
    for (const char* hidden : {"panNext", "panMaterial", "panLvTips", "imgAnchor", "btnUpgrade"})
        EXPECT_FALSE(page->at(hidden).isVisible()) << hidden;
    // With the next star's panel hidden, the current one moves to the anchor's horizontal
    // position.
    EXPECT_EQ(page->at("panCurr").getPositionX(), page->at("topImgAnchor").getPositionX());
    EXPECT_FALSE(page->at("lv").find("txtNext"));
}

}  // namespace
