/*
 * Follows equipment from its figures to its screens. The first tests work out a piece's attributes
 * and power and open the refine and detail views on pieces made for the purpose, without a bag
 * behind them. The later ones tap through the game as a player would, set what the player holds
 * beforehand with setHolding or grant, and compare Game.equipDB, the holdings and the fight power
 * afterwards. Their steps build on one another within a test, so a changed amount or a moved tap
 * shifts what follows.
 */
#include "engine/input/InputDispatcher.h"
#include "engine/widget/Text.h"
#include "protocol/slg.h"
#include "support/Journey.h"
#include "support/Overheard.h"
#include "types/GlobalEvent.h"
#include "ui/common/UIManager.h"
#include "ui/equip/EquipCom.h"
#include "ui/equip/EquipDB.h"
#include "ui/equip/EquipDetailUI.h"
#include "ui/equip/EquipRefineUI.h"
#include "ui/role/PlayerDB.h"

namespace {

class Equipment : public Journey {
protected:
    // Reads the position at index 1 afresh on each call, so a check after a tap does not see an
    // older copy.
    static WornEquipment worn() { return Game.equipDB->getDeployEquipListByIdx(1); }
    static constexpr AttrTriple kSilver{E_CURRENCY_ATTR::SILVER};
};

TEST_F(Equipment, LevelsRoundUpAndDecomposingReturnsThem) {
    const EquipData piece = EquipDB::makeEquipData(180111, 3);
    // The 27 are 15 from the piece itself and 12 from three levels, the same split that the detail
    // view shows below. Power comes to 6 a point: 15 * 6 = 90 and 27 * 6 = 162.
    EXPECT_EQ(piece.total_attr.at(0).num, 27);
    EXPECT_EQ(std::pair(piece.basepower, piece.power), (std::pair<int64_t, int64_t>(90, 162)));
    EXPECT_EQ(EquipDB::decomposeAward(180111, 2), AttrList{kSilver.withNum(1625)});
}

TEST_F(Equipment, TheRefineViewShowsTheNextLevelAndItsCostUntilTheHighest) {
    const auto open = [](int level) {
        Game.equipCom->openEquipRefineUI(EquipDB::makeEquipData(180111, level, 1), std::nullopt);
        return Game.uiManager->getLayer<EquipRefineUI>();
    };
    // Just enough for the cost of 375, so the number is drawn in white.
    setHolding(kSilver.withNum(400));
    EquipRefineUI* view = open(0);
    ASSERT_TRUE(view);
    // These two fields show what refining adds, now and at the next level, and leave out the
    // piece's own 15.
    EXPECT_EQ(std::pair(view->at<Text>("attr1/txtVal").getString(), view->at<Text>("attr1/txtRefineVal").getString()),
              std::pair(std::string("0"), std::string("4")));
    EXPECT_EQ(view->at<Text>("cost1/labNum").getString(), "375");
    EXPECT_EQ(view->at<Text>("cost1/labNum").getTextColor(), (Color{255, 255, 255}));
    EXPECT_FALSE(view->at("cost2").isVisible());
    // The first view has to go before the next one is opened, so that getLayer cannot hand back
    // the view of level 0.
    view->destroy();

    // At the highest level both sides show the same piece, with no cost and no way on.
    view = open(EquipDB::MaxLv());
    EXPECT_EQ(view->at<Text>("attr1/txtVal").getString(), view->at<Text>("attr1/txtRefineVal").getString());
    EXPECT_FALSE(view->at("cost1").isVisible());
    EXPECT_FALSE(view->at<Widget>("btnRefine").isEnabled());
}

TEST_F(Equipment, TheDetailShowsRefineLinesOnlyForWhatTheLevelAdds) {
    for (const auto& [level, refine] : {std::pair(3, "+12"), std::pair(0, "")}) {
        Game.equipCom->openEquipDetailUI(EquipDB::makeEquipData(180111, level), std::nullopt, true);
        EquipDetailUI& view = *Game.uiManager->getLayer<EquipDetailUI>();
        SCOPED_TRACE(level);
        EXPECT_EQ(view.at<Text>("txtBaseAttrVal1").getString(), "+15");
        EXPECT_FALSE(view.at("txtBaseAttrVal2").isVisible()) << "the piece has one attribute";
        EXPECT_EQ(view.at("txtRefineAttrVal1").isVisible(), level > 0);
        // At level 0 the line is hidden, and its text is not looked at.
        if (level > 0) EXPECT_EQ(view.at<Text>("txtRefineAttrVal1").getString(), refine);
        EXPECT_EQ(view.at("txtNone").isVisible(), level == 0);
        EXPECT_FALSE(view.at("btnUp").isVisible()) << "shown only";
        view.destroy();
    }
}

TEST_F(Equipment, APositionWearsRefinesUpgradesAndTakesOff) {
    // The power with nothing from this test worn. The last check expects exactly this number
    // again, so whatever equipping, refining and upgrading added must leave with the pieces.
    const int64_t power = Game.playerDB->getRoleFightPower();
    player.tap("btnAttendant").tap("btn_4").tap("panItem_1").shot("equip-choose").tapBeside("兽皮护腕", "btnUse");
    // The rise in power passes before the picture.
    player.wait(3)
        .tap("panItem_1")
        .shot("equip-detail")
        .tap("btnUp")
        .tap("btnRefine")
        .wait(2)
        .shot("equip-refine")
        .tapOutside();
    EXPECT_EQ(worn().at(1).lv, 1);
    player.tap("btnOneKeyEquip").wait(3).shot("equip-position");
    // The better piece that replaces the first one has level 1 at once, because the refine level
    // stays with the place when the piece is exchanged.
    EXPECT_EQ(std::pair(worn().at(1).tid, worn().at(1).lv), std::pair(180341, 1));
    EXPECT_GT(Game.playerDB->getRoleFightPower(), power);

    setHolding(kSilver.withNum(800));
    player.tap("btnOneKeyRefine").shot("equip-refine-all").tap("btn5").tapOutside();
    // Two more levels at 375 each bring the total to 3 and leave 800 - 750 = 50 silver, too little
    // for another.
    EXPECT_EQ(Game.equipDB->getAllEquitedEquipTotalLv().levels, 3);
    EXPECT_EQ(holds(kSilver), 50);

    setHolding(AttrTriple::item(EquipDB::GodEquipItemId, 180));
    player.tap("btnGodEquip").wait(2).shot("equip-god").tap("btnUpgrade").tap("btnClose");
    EXPECT_EQ(worn().at(1).tid, 180351);
    // One request is refused, so the first tap leaves all four pieces on and the second takes them
    // off. The client must not clear the position before the server agrees.
    refuse(cmd::EquipOff);
    player.tap("btnOnekeyOff");
    EXPECT_EQ(worn().size(), 4u);
    player.tap("btnOnekeyOff");
    EXPECT_TRUE(worn().empty());
    EXPECT_EQ(Game.playerDB->getRoleFightPower(), power);
}

TEST_F(Equipment, NewSilverOrARisenRefineLimitTellsTheRedDotsAgain) {
    Overheard<> updates(GlobalEvent::EQUIP_UPDATE);
    // Both listeners have to be in place before the silver changes. Each take returns what came in
    // since the last one, which is why the later counts start from zero again.
    NotifiedView& views = openView<NotifiedView>();
    setHolding(kSilver.withNum(800));
    player.wait(1);
    EXPECT_EQ(updates.take(), 1u);
    EXPECT_EQ(views.take(GlobalEvent::EQUIP_UPDATE), 1u) << "the open views redraw their dots";

    // Taken from the current limit so that the pushed one is sure to be higher.
    const int limit = EquipDB::getCurrEquipLevelLimit() + 10;
    arrange([&] { me().push(cmd::WorldParams, s2c_slg_params{.equip_limit = limit}); });
    EXPECT_EQ(EquipDB::getCurrEquipLevelLimit(), limit);
    EXPECT_EQ(updates.take(), 1u);
    EXPECT_EQ(views.take(GlobalEvent::EQUIP_UPDATE), 0u) << "a new limit reaches only the dots' listeners";
}

TEST_F(Equipment, TheBagGrowsAndDecomposesForWhatItPreviews) {
    grant({AttrTriple::item(EquipDB::getToolBuyItemId().at(0), 1)});
    player.tap("btnBag").tap("tab3").wait(2).shot("equip-bag").tap("btnSlotBuy").tapText("确定");
    EXPECT_EQ(player.textOf("labSlotCnt"), "16/110");

    // The preview and the expected silver are worked out before the tap, since the bag is empty
    // afterwards. The first reward is taken to be the silver.
    const AttrList rewards = EquipDB::calcEquipLstDecomposeAward(Game.equipDB->getEquipLst());
    const int64_t expected = holds(kSilver) + rewards.at(0).num;
    player.tap("btnDecompose").wait(2).shot("equip-keep").tap("btnDescompose").shot("equip-decompose");
    // One reward stands in the middle panel, two in the pair, and of three or more the first three in the row.
    const std::vector<std::vector<std::string>> panels{{"pan2"}, {"pan4", "pan5"}, {"pan1", "pan2", "pan3"}};
    std::vector<std::string> shown;
    for (const char* name : {"pan1", "pan2", "pan3", "pan4", "pan5"})
        if (player.finds(std::string("EquipDecomposeTips/") + name)) shown.push_back(name);
    // The number of rewards, held at three, picks the row: two rewards give index 1 and so pan4
    // and pan5. An empty list would already have failed at the lookup of the first reward above.
    EXPECT_EQ(shown, panels.at(std::min<size_t>(rewards.size(), 3) - 1));
    EXPECT_EQ(player.textOf("EquipDecomposeTips/" + shown.front() + "/txtItemCnt"),
              std::to_string(rewards.front().num));
    // The same button name once more: the first tap brought up the preview, this one in the
    // preview carries the decomposing out.
    player.tap("btnDescompose");
    EXPECT_EQ(holds(kSilver), expected);
    EXPECT_TRUE(player.finds("EquipToolUI/panTips"));
    EXPECT_FALSE(player.finds("EquipToolUI/lv")) << "an empty bag shows its hint alone";
    player.shot("equip-bag-empty");
}

/// A piece that leaves the bag while the finger rests on its place, here decomposed, opens nothing: the place it
/// left shows its empty slot, and a tap on the piece that stays opens that piece.
TEST_F(Equipment, APlaceWhosePieceLeftTheBagOpensNoDetail) {
    const EquipList held = Game.equipDB->getEquipLst();
    // Keeps the first two pieces and gives the rest away, so that the bag shows more places than
    // pieces.
    std::vector<int64_t> spare;
    for (size_t index = 2; index < held.size(); ++index) spare.push_back(held[index].id);
    Game.equipCom->reqDecompose(spare);
    player.tap("btnBag").tap("tab3").wait(2);
    const EquipList pieces = Game.equipDB->getEquipLst();
    ASSERT_EQ(pieces.size(), 2u);
    // The places in reading order: rows from the top, each from the left.
    std::vector<Node*> places;
    player.node("EquipToolUI/lv").traverseChildren([&](Node& place) {
        if (place.getName() == "panItem" && place.canSeen()) places.push_back(&place);
        return true;
    });
    std::ranges::sort(places, [](const Node* a, const Node* b) {
        const Rect one = a->getGlobalFixedBoundingBox(), other = b->getGlobalFixedBoundingBox();
        // The y axis points up, so negating it sorts the top row first, and x then orders the
        // places within a row.
        return std::pair(-one.y, one.x) < std::pair(-other.y, other.x);
    });
    ASSERT_GT(places.size(), pieces.size());
    // With two pieces this is the place at index 1, where the last piece stands.
    const Vec2 point = places.at(pieces.size() - 1)->getGlobalFixedBoundingBox().center();
    inputDispatcher().touchBegan(0, point);
    step();
    Game.equipCom->reqDecompose({pieces.back().id});
    player.wait(0.5);
    // The piece has to be gone before the finger lifts, otherwise the release would be an ordinary
    // tap on it.
    ASSERT_EQ(Game.equipDB->getEquipById(pieces.back().id), nullptr);
    inputDispatcher().touchEnded(0, point);
    player.wait(0.5);
    EXPECT_FALSE(Game.uiManager->isOpen<EquipDetailUI>()) << "the decomposed piece's detail opened";
    player.tapAt(places.front()->getGlobalFixedBoundingBox().center()).wait(0.5);
    EXPECT_TRUE(Game.uiManager->isOpen<EquipDetailUI>());
}

}  // namespace
