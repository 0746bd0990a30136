/*
 * Plays the talisman features from end to end: catalogue, hub, sharing, decomposing, resetting,
 * stars, levels, souls and the order of the server's pushes. Most tests either tap through the
 * pages or send requests through Game.talismanCom, wait for the reply, then compare the client's
 * talismanDB with holdings, toasts or the server's own vault. The waits matter, since a request
 * changes the client only once its updates have arrived. The Talismans fixture supplies the
 * lookups, and the constants name the owned and missing talismans that the opening account starts
 * with. Expected prices and returns come from TalismanRules, so they follow the configuration.
 */
#include "config/SkillConfig.h"
#include "config/StringTable.h"
#include "protocol/item.h"
#include "server/features/deploy.h"
#include "server/features/talisman.h"
#include "support/Bot.h"
#include "support/Journey.h"
#include "support/Openings.h"
#include "support/Screenshots.h"
#include "ui/common/UIManager.h"
#include "ui/deploy/DeployCom.h"
#include "ui/talisman/TalismanCom.h"
#include "ui/talisman/TalismanDB.h"
#include "ui/talisman/TalismanDetailUI.h"
#include "ui/talisman/TalismanUI.h"

namespace {

using Rule = TalismanRules;
constexpr int kTaiji = 6015;          // not owned; its chips are complete
constexpr int kPalmFan = 6022;        // not owned; some of its chips
constexpr int kTower = 6014;          // star 7, two soul types
constexpr int kSeal = 6013;           // one at star 5 and its cap, locked; one at star 1
constexpr int kSealStarItem = 10286;  // position 1, quality 3
constexpr int kSoulStone = 10307;
constexpr AttrTriple kStardust{E_CURRENCY_ATTR::TALISMAN_XINCHEN};
constexpr AttrTriple kGold{E_CURRENCY_ATTR::GOLD};

// Gives the tests both sides of the same data: owned reads what the client believes, vault what
// the server keeps.
class Talismans : public Journey {
protected:
    // Returns the first match in list order, and star 0 accepts any star. The result refers into
    // the client's list, so tests that need the old values after a request take a copy. A missing
    // talisman throws, which ends the test at once instead of letting it go on with a wrong
    // record.
    static const TalismanData& owned(int tid, int star = 0) {
        for (const TalismanData& each : Game.talismanDB->getTailsmanList()) {
            if (each.tid == tid && (star == 0 || each.star == star)) return each;
        }
        throw std::runtime_error("no such talisman");
    }
    /// Owns the callbacks of the requests that the tests make themselves.
    Owner listener;
    // The server's live records, not a copy, so a check made here does not depend on the client
    // having been updated.
    std::map<int64_t, TalismanWireRecord>& vault() { return me().state<server::TalismanVault>().talismans; }
    // The catalogue is reached from the hub, so two layers are open afterwards and both have to be
    // closed to return to the HUD.
    void openCatalogue() { player.tap("btnTalisman").wait(0.5).tap("btnAll").wait(1); }
    // Adds up what is held of each listed thing and ignores the amounts in the list. A thing
    // listed twice would be counted twice, so the result is meant for comparing the same list
    // before and after.
    int64_t holdsAll(const AttrList& things) {
        int64_t total = 0;
        for (const AttrTriple& thing : things) total += holds(thing);
        return total;
    }
};

TEST_F(Talismans, ARedDottedCardCombinesAndIsRevealedOnce) {
    EXPECT_TRUE(player.finds("btnTalisman/panRed"));
    openCatalogue();
    player.shot("talisman-catalogue");
    Node& card = *player.matches("pan0").back();
    ASSERT_TRUE(player.finds("TalismanUI/tab1/imgRed"));
    EXPECT_FALSE(player.finds("TalismanUI/tab2/imgRed")) << "the sub talisman's chips are too few";

    // With its chips complete, a tap on the card combines at once instead of opening the
    // talisman's card.
    player.tapText(BaseTalismanConfig.at(kTaiji).name).wait(1).shot("talisman-reveal");
    EXPECT_EQ(player.matches("GetNewTalismanUI").size(), 1u);
    EXPECT_TRUE(Game.talismanDB->existTidTalisman(kTaiji));
    // The combination used up the chips, which is also why the dot on the first tab has to go out
    // below.
    EXPECT_EQ(holds(18015), 0);
    EXPECT_FALSE(player.finds("ComAwardContent")) << "the gains wait for the reveal";
    player.tap("btnClose").wait(0.5);
    EXPECT_FALSE(player.finds("GetNewTalismanUI"));
    EXPECT_TRUE(player.finds("ComAwardContent"));
    player.tapText("领取").wait(0.5);
    EXPECT_FALSE(player.finds("TalismanUI/tab1/imgRed"));
    (void)card;

    // Closing the catalogue lets the HUD count again: nothing is left to combine or to raise.
    player.tap("btnClose").wait(0.5).tap("btnClose").wait(0.5);
    // Compared with the model's own answer rather than a fixed value, so the check is that the HUD
    // agrees with the model.
    EXPECT_EQ(player.finds("btnTalisman/panRed"), Game.talismanDB->checkTalismanAllRed());
}

TEST_F(Talismans, ADarkCardOpensTheTalismansCardAndChipsTheirTips) {
    openCatalogue();
    player.tap("tab2").wait(1).shot("talisman-catalogue-sub");
    // Its chips are too few, so the same tap that combines a complete talisman opens the card
    // here.
    player.tapText(BaseTalismanConfig.at(kPalmFan).name).wait(0.5).shot("talisman-card");
    ASSERT_TRUE(player.finds("TalismanShareUI"));
    // The catalogue shows every talisman fully grown, and so does its card.
    EXPECT_TRUE(player.sees(std::to_string(Game.talismanDB->parseMaxTalismanDataByTid(kPalmFan)->power)));
    EXPECT_TRUE(player.sees(stringCfgCom.contentfmt("talisman_level", Rule::MaxStrengLv)));
    player.tap("btnClose").wait(0.3);

    // The tips are addressed by the chip's item id, yet they describe the skill of the fully grown
    // talisman that the chips make.
    Game.talismanCom->openTalismanChipTipsUI(BaseTalismanConfig.at(kPalmFan).chip_id);
    player.wait(0.3).shot("talisman-chip-tips");
    const auto grown = Game.talismanDB->parseMaxTalismanDataByTid(kPalmFan);
    EXPECT_TRUE(player.sees(SkillConfig.at(grown->skill).desc));
    player.tapOutside();
    EXPECT_FALSE(player.finds("CCTalismanChipTipsUI"));
}

TEST_F(Talismans, AShareReachesTheWorldChannelAndOpensAsACard) {
    // Shares the tower and then opens it from the chat by its name, so the card is built from what
    // was sent to the channel.
    Game.talismanCom->reqToShareTalisman(owned(kTower).id);
    player.wait(0.5);
    EXPECT_EQ(toasts().back(), stringCfgCom.content("share_tips_2"));
    player.tap("panChat").tap("btnChannelSystem").tap("btnChannelWorld").wait(0.5);
    player.tapText(BaseTalismanConfig.at(kTower).name).wait(0.5).shot("talisman-share");
    ASSERT_TRUE(player.finds("TalismanShareUI"));
    EXPECT_TRUE(player.sees(std::to_string(owned(kTower).power))) << "the shared souls count";

    refuse(cmd::TalismanShare);
    int heard = 0;
    // The counter is captured by reference, so the wait below must let the reply arrive before the
    // test ends. Exactly 1 rules out both a lost callback and one that runs twice.
    Game.talismanCom->reqToShareTalisman(owned(kTower).id, {}, {&listener, [&] { ++heard; }});
    player.wait(0.5);
    EXPECT_EQ(heard, 1) << "the callback runs whatever the outcome";
}

TEST_F(Talismans, TheServerChargesAndReturnsWhatThePreviewsSay) {
    // Copies, because decomposing removes both records while the ids are still needed for the
    // checks.
    const TalismanData plain = owned(kSeal, 1);
    const TalismanData strengthened = owned(6011);
    // The preview is computed from the wire records before the request, and the holdings are read
    // for the same list, so the later difference is exactly what the server paid.
    const AttrList award = Rule::decomposeAward({plain.wire(), strengthened.wire()});
    const int64_t before = holdsAll(award);
    Game.talismanCom->reqTalismanDecompose({plain.id, strengthened.id});
    player.wait(0.5);
    EXPECT_EQ(
        holdsAll(award), before + [&] {
            int64_t sum = 0;
            for (const AttrTriple& thing : award) sum += thing.num;
            return sum;
        }());
    // Gone from the client and from the server: either one alone would leave the two sides
    // disagreeing.
    EXPECT_FALSE(Game.talismanDB->getTailsmanDataById(plain.id) || vault().contains(plain.id));
    EXPECT_GT(holds(kStardust), 0);

    // The star-5 seal is locked: no reset until it is unlocked.
    const TalismanData seal = owned(kSeal, 5);
    Game.talismanCom->reqResetTalisman(seal.id);
    player.wait(0.5);
    EXPECT_EQ(Game.talismanDB->getTailsmanDataById(seal.id)->star, 5);
    Game.talismanCom->reqUnlockTalisman({seal.id});
    player.wait(0.5);
    EXPECT_EQ(toasts().back(), stringCfgCom.content("talisman_tips_unlock_succ"));
    // Computed after the unlock has arrived and before the reset, while the record still has star
    // 5 and its levels. Afterwards the talisman would be worth a different return.
    const AttrList returned = Rule::resetAward(Game.talismanDB->getTailsmanDataById(seal.id)->wire());
    // The first entry of the return is checked as the cards and the last as the experience items,
    // so the order of resetAward matters here.
    const int64_t gold = holds(kGold), cards = holds(returned.at(0)), experience = holds(returned.back());
    Game.talismanCom->reqResetTalisman(seal.id);
    player.wait(0.5);
    // Looked up again after the reset, so the reference shows the new record and not the copy
    // above.
    const TalismanData& reset = *Game.talismanDB->getTailsmanDataById(seal.id);
    EXPECT_EQ(std::tuple(reset.star, reset.level, reset.expOr0()), std::tuple(1, 0, int64_t(0)));
    EXPECT_EQ(holds(returned.at(0)), cards + returned.at(0).num);
    EXPECT_EQ(holds(returned.back()), experience + returned.back().num);
    // The cost is a charge on top of the return, so gold falls while the materials come back.
    EXPECT_EQ(holds(kGold), gold - Rule::resetCost(kSeal).at(0).num);
}

TEST_F(Talismans, ATalismanThatAMarchingTroopCarriesIsNeitherResetNorSpentOnAStar) {
    const TalismanData strengthened = owned(6011), seal = owned(kSeal, 5), material = owned(kSeal, 1);
    // Into the troop's slot of its position, and out of every other troop.
    const auto carry = [&](int troop, int64_t id) {
        // The id is first cleared to 0 in every line-up, so no talisman is ever carried by two
        // troops. Positions count from 1 and slots from 0, so position 1 goes to slot 0, replacing
        // whatever was there.
        arrange([&] {
            auto& troops = me().state<server::LineUps>().troops;
            for (auto& [each, lineUp] : troops) std::ranges::replace(lineUp.talismans, id, 0);
            troops[troop].talismans.at(size_t(Rule::positionOf(vault().at(id).tid) - 1)) = id;
        });
    };
    // The gold would pay for the reset and the item for the star, so one pair of numbers covers
    // both refusals.
    const int64_t gold = holds(kGold), items = holds(kSealStarItem);
    carry(2, strengthened.id);
    Game.talismanCom->reqResetTalisman(strengthened.id);
    // The second case is about the material: the seal that would rise is not carried by this
    // troop, only the copy that would be spent on it.
    carry(3, material.id);
    Game.talismanCom->reqToTalismanUpStar(seal.id, {material.id}, {});
    player.wait(0.5);
    // Read from the server's vault, where a wrongly accepted request would show.
    EXPECT_EQ(vault().at(strengthened.id).level, strengthened.level);
    EXPECT_EQ(vault().at(seal.id).star, 5);
    EXPECT_TRUE(vault().contains(material.id));
    EXPECT_EQ(std::pair(holds(kGold), holds(kSealStarItem)), std::pair(gold, items)) << "nothing is spent";

    // The defence stays at home: what it keeps is free for both.
    carry(Rule::kDefenceTroop, strengthened.id);
    carry(Rule::kDefenceTroop, material.id);
    Game.talismanCom->reqResetTalisman(strengthened.id);
    Game.talismanCom->reqToTalismanUpStar(seal.id, {material.id}, {});
    player.wait(0.5);
    EXPECT_EQ(vault().at(strengthened.id).level, 0);
    EXPECT_EQ(vault().at(seal.id).star, 6);
}

TEST_F(Talismans, StrengtheningAndRaisingStarsKeepToCapsAndLocks) {
    const TalismanData seal = owned(kSeal, 5);
    // Set to a value that is not a success, so a reply that never comes cannot pass for one.
    int code = -1;
    Game.talismanCom->reqToTalismanStreng(seal.id, {&listener, [&](int reply) { code = reply; }});
    player.wait(0.5);
    EXPECT_EQ(code, TalismanCode::LevelCapped);

    // The star-1 seal is its material; locked, it is refused, and nothing is spent.
    const TalismanData material = owned(kSeal, 1);
    Game.talismanCom->reqLockTalisman({material.id});
    player.wait(0.5);
    // Read after the lock and before the refused attempt, and used again after the accepted one.
    // The single charge checked at the end therefore also proves that the refusal cost nothing.
    const int64_t items = holds(kSealStarItem);
    Game.talismanCom->reqToTalismanUpStar(seal.id, {material.id}, {});
    player.wait(0.5);
    EXPECT_EQ(std::pair(Game.talismanDB->getTailsmanDataById(seal.id)->star, holds(kSealStarItem)),
              std::pair(5, items));

    Game.talismanCom->reqUnlockTalisman({material.id});
    int starOnReply = 0;
    // The unlock has to have taken effect before the next request, which would otherwise be
    // refused as before.
    player.wait(0.5);
    Game.talismanCom->reqToTalismanUpStar(
        seal.id, {material.id}, {},
        {&listener, [&] { starOnReply = Game.talismanDB->getTailsmanDataById(seal.id)->star; }});
    player.wait(0.5);
    EXPECT_EQ(starOnReply, 6) << "the update comes before the reply";
    EXPECT_EQ(holds(kSealStarItem), items - Rule::getUpgradeStarCommonCost(kSeal, 5).num);
    EXPECT_FALSE(Game.talismanDB->getTailsmanDataById(material.id));

    // Now below the new cap, it strengthens by what the items pay, one level at most.
    const int64_t strengthenItems = holds(Rule::LevelUpItemId);
    code = -1;
    Game.talismanCom->reqToTalismanStreng(seal.id, {&listener, [&](int reply) { code = reply; }});
    player.wait(0.5);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(Game.talismanDB->getTailsmanDataById(seal.id)->level, 51);
    // The price is that of going from level 50 to 51, less what was already paid towards it. The
    // copy from the start of the test still holds that experience, because raising the star left
    // it alone.
    EXPECT_EQ(holds(Rule::LevelUpItemId), strengthenItems - Rule::itemsToNextLevel(kSeal, 50, seal.expOr0()));
}

}  // namespace

namespace {

TEST_F(Talismans, TheHubFollowsItsStripAndClosesWhenItsTalismanIsGone) {
    player.tap("btnTalisman").wait(0.5).shot("talisman-hub");
    // Looked up at each call instead of kept, so it yields null once the hub has closed, which the
    // last check relies on.
    const auto hub = [] { return Game.uiManager->getLayer<TalismanDetailUI>(); };
    ASSERT_TRUE(hub());
    const int64_t first = hub()->selectedId();
    EXPECT_EQ(first, Game.talismanDB->getTailsmanList().front().id) << "the sorted list's first";

    player.tap("tab2").wait(0.3);
    // Fetches the page now inside the hub. Comparing its address with the one kept below tells
    // whether the page was reused or built again.
    const auto page = [] {
        return Game.uiManager->getLayer<TalismanDetailUI>()->at("panSubSystem").getChildren().at(0).get();
    };
    Node* starPage = page();
    std::vector<Node*> items = player.matches("panItem");
    ASSERT_GE(items.size(), 2u);
    // Taps the first item that is not selected and stops, because the tap itself changes the
    // selection.
    for (Node* item : items) {
        if (!item->at("imgSelected").isVisible()) {
            player.tap(*item).wait(0.3);
            break;
        }
    }
    EXPECT_NE(hub()->selectedId(), first);
    EXPECT_EQ(hub()->currentTab(), TalismanTab::Star) << "a new choice keeps the page";
    EXPECT_EQ(page(), starPage) << "and tells it, without making it anew";

    const int64_t chosen = hub()->selectedId();
    // A locked talisman is not decomposed, and the chosen one may be locked, so it is unlocked
    // first.
    Game.talismanCom->reqUnlockTalisman({chosen});
    player.wait(0.3);
    Game.talismanCom->reqTalismanDecompose({chosen});
    player.wait(0.5);
    // The hub was showing the talisman that has just gone, and it closes without a tap.
    EXPECT_FALSE(hub());
}

TEST_F(Talismans, TheCataloguesCardsAppearOneAfterAnother) {
    // Two and a half steps fall between two appearances, so the early count is not taken at the
    // very moment a card is due.
    player.tap("btnTalisman").wait(0.5).tap("btnAll", 0).wait(2.5 * TalismanUI::kStagger);
    const size_t early = player.matches("pan1").size() + player.matches("pan2").size() + player.matches("pan0").size();
    player.wait(1);
    const size_t late = player.matches("pan1").size() + player.matches("pan2").size() + player.matches("pan0").size();
    EXPECT_LT(early, late);
    size_t mains = 0;
    // Counts the templates of position 1, the ones on the tab that opens first, so the expected
    // number follows the configuration.
    for (const BaseTalismanRow& row : BaseTalismanConfig) mains += row.pos == 1 ? 1 : 0;
    EXPECT_EQ(late, mains) << "every template of the main position; the empty cells stay hidden";
}

}  // namespace

namespace {

TEST_F(Talismans, SoulsActivateInOrderAndCellsRiseByWhatIsPaid) {
    const TalismanData tower = owned(kTower);
    // Searches the client's current record each time, so it sees every update. A type that is not
    // active gives a default entry instead of an invalid iterator.
    const auto soul = [&](int type) {
        const auto& souls = Game.talismanDB->getTailsmanDataById(tower.id)->t_soul_list;
        const auto entry = std::ranges::find(souls, type, &SoulWireEntry::type);
        return entry == souls.end() ? SoulWireEntry{} : *entry;
    };
    // The tower has star 7, so the second soul type opens and the activation stops there.
    Game.talismanCom->reqActiveSoul(tower.id);
    player.wait(0.5);
    EXPECT_EQ(Game.talismanDB->getTailsmanDataById(tower.id)->t_soul_level, 2) << "type 3 waits for star 8";

    // Type 1 at 4, 3, 3 with 10 paid: the second cell is next, and needs 18 in all.
    const int64_t crystals = holds(kSoulStone);
    // Asks for the third cell while the second is due; the server does not skip ahead.
    Game.talismanCom->reqUpgradeSoul(tower.id, 1, 3);
    player.wait(0.5);
    EXPECT_EQ(soul(1).idx_3, 3) << "only the current cell rises";
    Game.talismanCom->reqUpgradeSoul(tower.id, 1, 2);
    player.wait(0.5);
    EXPECT_EQ(std::pair(soul(1).idx_2, soul(1).exp), std::pair(4, int64_t(0)));
    // Ten of the 18 were paid before, so 18 - 10 = 8 stones finish the level, and the paid amount
    // goes back to 0.
    EXPECT_EQ(holds(kSoulStone), crystals - 8);

    // With too little for the next level the payment is kept towards it.
    setHolding(AttrTriple::item(kSoulStone, 10));
    Game.talismanCom->reqUpgradeSoul(tower.id, 1, 3);
    player.wait(0.5);
    EXPECT_EQ(std::pair(soul(1).idx_3, soul(1).exp), std::pair(3, int64_t(10)));
    EXPECT_EQ(holds(kSoulStone), 0);
    // Cells 4, 4 and 3 have cost 27 + 27 + 9 = 63 stones, and the 10 paid towards the next level
    // make 73.
    EXPECT_EQ(TalismanRules::getSoulUpgradeAllCost(kTower, {soul(1)}),
              (AttrList{AttrTriple::item(kSoulStone, (1 + 2 + 6 + 18) * 2 + (1 + 2 + 6) + 10)}));
}

}  // namespace

namespace {

TEST_F(Talismans, ARefusedOrLateListKeepsTheModelAndLogoutForgetsIt) {
    const size_t count = Game.talismanDB->getTailsmanList().size();
    // Set before the taps, so the list that the catalogue asks for is refused while the hub still
    // opens from the model already held.
    refuse(cmd::TalismanList);
    player.tap("btnTalisman").wait(0.5).tap("btnAll").wait(1);
    EXPECT_EQ(Game.talismanDB->getTailsmanList().size(), count);
    EXPECT_FALSE(player.finds("TalismanUI")) << "the catalogue waits for a list that came";
    EXPECT_TRUE(player.finds("TalismanDetailUI"));

    // After one second the list is still on its way; after four it has come, and the catalogue
    // opens without a second tap.
    delay(cmd::TalismanList, 3);
    player.tap("btnAll").wait(1);
    EXPECT_FALSE(player.finds("TalismanUI"));
    player.wait(3);
    EXPECT_TRUE(player.finds("TalismanUI"));
    EXPECT_EQ(Game.talismanDB->getTailsmanList().size(), count);

    relogin("novice");
    // The new account owns nothing, so anything left here would come from the account before it.
    EXPECT_TRUE(Game.talismanDB->getTailsmanList().empty());
    EXPECT_FALSE(Game.talismanDB->isOwnedTid(kTower) || Game.talismanDB->checkTalismanAllRed());
}

}  // namespace

namespace {

TEST_F(Talismans, ARiseOutsideTheAttendantLineUpIsAnnouncedHalfASecondLater) {
    // Plenty of items, so that the level surely rises and the missing animation below is not due
    // to a refused request.
    setHolding(AttrTriple::item(Rule::LevelUpItemId, 5000));
    player.tap("btnTalisman").wait(0.5);
    const int64_t id = Game.uiManager->getLayer<TalismanDetailUI>()->selectedId();
    ASSERT_EQ(id, owned(kTower).id) << "the deployed tower leads the strip";
    EXPECT_TRUE(Game.talismanDB->getTailsmanDataById(id)->is_deploy);
    // Kept as a number, because the record that owned refers to changes with the update.
    const int level = owned(kTower).level;
    Game.talismanCom->reqToTalismanStreng(id);
    // At 0.3 seconds the level has already risen but the announcement has not shown; at 0.6 the
    // half second has passed.
    player.wait(0.3);
    EXPECT_EQ(owned(kTower).level, level + 1);
    EXPECT_FALSE(player.finds("CCPowerUpAnimUI"));
    player.wait(0.3).shot("talisman-hub-power");
    EXPECT_TRUE(player.finds("CCPowerUpAnimUI"));
}

}  // namespace

namespace {

TEST_F(Talismans, ASpiritCondensesIntoItsTalismanWithoutAReveal) {
    const size_t before = Game.talismanDB->getTailsmanList().size();
    // One spirit makes one talisman. The first request spends it, so the second finds nothing and
    // must leave the list as it is.
    Game.talismanCom->reqCombineTalisman(19031, 1);
    player.wait(0.5);
    EXPECT_EQ(Game.talismanDB->getTailsmanList().size(), before + 1);
    EXPECT_EQ(holds(19031), 0);
    EXPECT_FALSE(player.finds("GetNewTalismanUI")) << "the template was owned before";
    Game.talismanCom->reqCombineTalisman(19031, 1);
    player.wait(0.5);
    EXPECT_EQ(Game.talismanDB->getTailsmanList().size(), before + 1) << "no spirit is left";
}

TEST_F(Talismans, ABeginnerIsToldWhenTheCatalogueOpensAndGetsTheBagForAnEmptyHub) {
    relogin("novice");
    Game.talismanCom->openTalismanUI();
    player.wait(0.5);
    EXPECT_FALSE(player.finds("TalismanUI"));
    EXPECT_FALSE(toasts().empty());
    // With no talisman to show, the hub gives way to the bag, whereas the catalogue above answers
    // with a toast and opens nothing.
    Game.talismanCom->openTalismanDetailUI();
    player.wait(0.5);
    EXPECT_FALSE(player.finds("TalismanDetailUI"));
    EXPECT_TRUE(player.finds("TalismanBagUI"));
}

}  // namespace

namespace {

// The relogin is in the constructor, after the base fixture is complete and before the test body,
// so every test starts as the new account.
struct NoviceTalismans : Talismans {
    NoviceTalismans() { relogin("novice"); }
};

TEST_F(NoviceTalismans, TheSoulTabOpensAsAskedButATapWhileSoulsAreClosedOnlyTells) {
    grant({{E_ROLE_ATTR_TYPE::TALISMAN, kSeal, 1}});
    // The tap outside dismisses what the grant brings up, so that it does not cover the hub.
    player.wait(0.5).tapOutside();
    ASSERT_EQ(Game.talismanDB->getTailsmanList().size(), 1u);
    // Id 0 asks for no particular talisman, and 3 is the soul tab. Opened this way the tab is
    // shown even though souls are still closed.
    Game.talismanCom->openTalismanDetailUI(0, 3);
    player.wait(0.5).shot("talisman-hub-soul-closed");
    const auto hub = [] { return Game.uiManager->getLayer<TalismanDetailUI>(); };
    ASSERT_TRUE(hub());
    EXPECT_EQ(hub()->currentTab(), TalismanTab::Soul);
    EXPECT_TRUE(player.finds("CCTalismanSoulUI"));
    // The soul tab has to be left first, so that the next tap is a real attempt to enter it.
    player.tap("tab1").wait(0.3);
    const size_t tips = toasts().size();
    player.tap("tab3").wait(0.3);
    EXPECT_EQ(hub()->currentTab(), TalismanTab::Info);
    EXPECT_GT(toasts().size(), tips);
}

}  // namespace

namespace {

/// The position of the first arrival of that command after `from`; the end when none came.
size_t firstOf(const std::vector<int>& arrivals, size_t from, int command) {
    // The index must not exceed the number of arrivals. A command that never came gives the size,
    // which is larger than the position of any that did, so a missing push fails wherever it
    // stands on the left of a comparison.
    return size_t(std::find(arrivals.begin() + long(from), arrivals.end(), command) - arrivals.begin());
}

TEST_F(Talismans, TheServerPushesItemsThenTalismansAndUpdatesBeforeItsReply) {
    Bot rival(server, "rival1");
    arrange([&] {
        // The rival needs both the chips and the opened systems before it can combine, and both
        // are set on the server directly.
        rival.player().grant({AttrTriple::item(18011, 10)});
        raiseToOpen(rival.player(), {E_SYSTEM_TYPE::TALISMAN, E_SYSTEM_TYPE::TALISMAN_BAG});
    });
    // Marks the end of what arrived before the request, so earlier pushes of the same commands are
    // not taken for its results.
    size_t from = rival.arrivals().size();
    EXPECT_EQ(rival.ask(cmd::UseItemByTid, {18011, 1}).code, 0);
    // Taken after ask has returned with the reply, so pushes sent ahead of it are already in the
    // list.
    std::vector<int> arrivals = rival.arrivals();
    EXPECT_LT(firstOf(arrivals, from, cmd::ItemUpdate), firstOf(arrivals, from, cmd::TalismanNew));
    EXPECT_LT(firstOf(arrivals, from, cmd::TalismanNew), firstOf(arrivals, from, cmd::UseItemByTid));

    const TalismanWireRecord made = rival.pushes(cmd::TalismanNew).back().tals.at(0);
    EXPECT_EQ(std::tuple(made.tid, made.star, made.level, made.is_lock), std::tuple(6011, 1, 0, 0));
    // Moves the mark past the first exchange, so the lock is judged by its own pushes only.
    from = arrivals.size();
    EXPECT_EQ(rival.ask(cmd::TalismanLock, {1, counted(std::vector<int64_t>{made.id})}).code, 0);
    arrivals = rival.arrivals();
    EXPECT_LT(firstOf(arrivals, from, cmd::TalismanUpdate), firstOf(arrivals, from, cmd::TalismanLock));
    EXPECT_EQ(rival.pushes(cmd::TalismanUpdate).back().tals.at(0).is_lock, 1);
    // The lock is enforced by the server: the raw request is answered with its own code, without
    // any page or client check in between.
    EXPECT_EQ(rival.ask(cmd::TalismanDecompose, {counted(std::vector<int64_t>{made.id})}).code, TalismanCode::IsLocked);
}

}  // namespace

namespace {

TEST_F(Talismans, ARiseInsideTheAttendantLineUpIsLeftToTheHud) {
    setHolding(AttrTriple::item(Rule::LevelUpItemId, 5000));
    const int64_t tower = owned(kTower).id;
    arrange([&] {
        // Takes the current line-up, changes only its first slot and puts it back, so the rest of
        // the troop stays as it was.
        server::LineUp lineUp = server::lineUpOf(me(), toInt(E_DEPLOY_TYPE::ATTENDANT));
        lineUp.talismans.at(0) = tower;
        server::placeLineUp(me(), toInt(E_DEPLOY_TYPE::ATTENDANT), lineUp);
    });
    // The line-up was changed on the server alone. The client has to fetch it, or it would still
    // treat the tower as standing outside the troop.
    Game.deployCom->reqDeployTroopsData(toInt(E_DEPLOY_TYPE::ATTENDANT));
    player.tap("btnTalisman").wait(0.5);
    ASSERT_EQ(Game.uiManager->getLayer<TalismanDetailUI>()->selectedId(), tower);
    const int level = owned(kTower).level;
    Game.talismanCom->reqToTalismanStreng(tower);
    // Twice the half second after which a rise outside the line-up is announced, so a late
    // animation would be seen.
    player.wait(1);
    EXPECT_EQ(owned(kTower).level, level + 1);
    EXPECT_FALSE(player.finds("CCPowerUpAnimUI"));
}

}  // namespace

// The catalogue's cards of talismans at their highest stars show the aura behind the figure; what it draws ends at its
// card, so that the gaps between the cards look as they do with no figure at all.
TEST_F(Talismans, ACardsAuraStaysWithinItsFrame) {
    openCatalogue();
    const Rect shown = player.node("lv_talisman").getGlobalFixedBoundingBox();
    std::vector<Rect> gaps;
    std::vector<Node*> cards;
    for (Node* row : player.matches("panTalismasItem")) {
        std::vector<Rect> boxes;
        for (const char* name : {"pan1", "pan2", "pan0"}) {
            Node& card = row->at(name);
            // Cells that hold no card are skipped, so a row that is not full adds gaps only
            // between the cards it shows.
            if (!card.isVisible()) continue;
            boxes.push_back(card.getGlobalFixedBoundingBox());
            cards.push_back(&card);
        }
        for (size_t i = 1; i < boxes.size(); ++i) {
            // The strip between two neighbours, one pixel in from each side so that the cards'
            // edges stay out. A card ending at 100 and the next starting at 110 give x 101 and
            // width 8. The intersection cuts off what lies outside the list's visible area.
            const Rect gap =
                Rect{boxes[i - 1].right() + 1, boxes[i].y, boxes[i].x - boxes[i - 1].right() - 2, boxes[i].height}
                    .intersection(shown);
            if (gap.width > 0 && gap.height > 0) gaps.push_back(gap);
        }
    }
    // Without gaps the comparison below would pass with nothing compared.
    ASSERT_GE(gaps.size(), 2u);
    const auto sample = [&] {
        // One screenshot serves every gap, so all pixels belong to the same moment. Every second
        // pixel in both directions is enough to notice an aura and keeps the lists short.
        const Screenshot shot;
        std::vector<Color> pixels;
        for (const Rect& gap : gaps) {
            for (double y = gap.y; y < gap.top(); y += 2) {
                for (double x = gap.x; x < gap.right(); x += 2) pixels.push_back(shot.at(x, y));
            }
        }
        return pixels;
    };
    const std::vector<Color> withAuras = sample();
    // Template 0 removes the figures and their auras but leaves the cards where they are, so the
    // second sample reads the same points. The sample with auras has to come first.
    for (Node* card : cards) TalismanCom::createTalismanSpine(&card->at("panTalisman"), 0);
    const std::vector<Color> bare = sample();
    ASSERT_EQ(withAuras.size(), bare.size());
    int differ = 0;
    // Each pixel is compared with the same point of the other sample, with a tolerance of 6 for
    // small differences in colour. A mismatch adds one, so the message can say how many pixels
    // differ.
    for (size_t i = 0; i < bare.size(); ++i) differ += !testing::Value(withAuras[i], IsColor(bare[i], 6));
    EXPECT_EQ(differ, 0) << "of " << bare.size() << " pixels in the gaps between " << cards.size() << " cards";
}
