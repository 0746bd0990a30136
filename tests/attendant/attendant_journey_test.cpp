// The attendant controller and store against the local server.
#include "engine/layout/LayoutLoader.h"
#include "server/features/atlas.h"
#include "server/features/attendant.h"
#include "server/features/player.h"
#include "support/Journey.h"
#include "types/GlobalEvent.h"
#include "types/GuideCommand.h"
#include "ui/attendant/AttendantCom.h"
#include "ui/attendant/AttendantDB.h"
#include "ui/common/decorator.h"
#include "ui/slg/SlgBaseCom.h"
#include "ui/tool/ToolCom.h"
#include "ui/wards/TavernDB.h"
#include "ui/wards/WardsCom.h"

namespace {

using enum E_CURRENCY_ATTR;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;

// The cases rely on the account's starting state: the cat is at level 1, the fish has its first
// twelve holes open, and the fox is not owned until its chips are used.
constexpr int kFish = 2101, kCat = 2102, kChild = 2103, kFox = 2202;
constexpr int kFishChip = 14101, kFishCard = 12101, kFoxChip = 14202, kFoxCard = 12202;
constexpr int kWashItem = 32012, kSafeItem = 10127, kSkin = 21031, kSkinItem = 121031;

class Attendants : public Journey {
protected:
    static AttendantCom& com() { return *Game.attendantCom.operator->(); }
    static AttendantDB& db() { return *Game.attendantDB.operator->(); }
    static AttendantData record(int tid) { return db().getAttendantDataByTid(tid); }
    static int64_t held(const AttrTriple& thing) { return Game.getNum(thing); }
    static int64_t held(int item) { return Game.getNum(AttrTriple::item(item)); }
    static std::vector<int> idsOf(const AttendantList& list) {
        std::vector<int> ids;
        for (const AttendantData& attendant : list) ids.push_back(attendant.tid);
        return ids;
    }

    /// Makes a request and gives its result code.
    int answerTo(FunctionRef<void(Done)> ask) {
        // The optional tells "no answer yet" apart from result code 0, which means success.
        std::optional<int> answer;
        // The callback writes to a local variable through a reference, so the method must stay
        // here until the answer has arrived.
        ask({this, [&](int code) { answer = code; }});
        player.waitUntil([&] { return answer.has_value(); });
        return *answer;
    }
    int upgrade(int tid) {
        return answerTo([=](Done done) { com().attendantReqToUpgrade(tid, done); });
    }
    int breakThrough(int tid) {
        // The request carries the attendant's present breach, read from the store at the moment of
        // asking.
        return answerTo([=](Done done) { com().attendantReqToBreach(tid, record(tid).breach, done); });
    }
    int activate(int tid, int hole) {
        return answerTo([=](Done done) { com().reqToActivatePellet(tid, hole, done); });
    }
    int wash(int tid, int hole, WashKind kind, bool safe = false) {
        return answerTo([=](Done done) { com().reqToWashPellet(tid, hole, kind, safe, done); });
    }
    int use(int item) {
        return answerTo([=](Done done) { Game.toolCom->reqToUseItemByTid(item, 1, done); });
    }
    // Gives time for an answer or a push to reach the store when a request is made without a Done
    // callback to wait on.
    void settle() { player.wait(0.2); }
};

TEST_F(Attendants, TheServerWeighsAnAttendantByThePowerItsScreensShow) {
    // What the server ranks and draws by (the strongest, a trial's results) is the power the player reads.
    bool bonusesShown = false;
    for (const AttendantData& attendant : db().getAttendantsList()) {
        EXPECT_EQ(server::shownPowerOf(me(), attendant.tid), attendant.power) << attendant.tid;
        // At least one fighter must differ from its shown power; otherwise the equality above
        // would also hold for a server that confused the two.
        bonusesShown |= server::fighterOf(me(), attendant.tid).power != attendant.power;
    }
    EXPECT_TRUE(bonusesShown) << "the demo account's fighters carry bonuses that its screens leave out";
}

TEST_F(Attendants, LevelsCostEssenceOneAtATimeOrByTheGuidesOneKeyUpToTheCap) {
    // The first upgrade takes 170 of the 200 essence and reaches level 2. The second puts the
    // remaining 30 into level 2 as experience and still succeeds, and the third has nothing to
    // spend and fails.
    setHolding({SEYEN, 200});
    EXPECT_EQ(upgrade(kCat), 0);
    EXPECT_EQ(std::pair(record(kCat).level, held(SEYEN)), std::pair(2, int64_t{30}));
    EXPECT_EQ(upgrade(kCat), 0);
    EXPECT_EQ(std::pair(record(kCat).level, record(kCat).exp), std::pair(2, int64_t{30}));
    EXPECT_EQ(upgrade(kCat), AttendantCode::LacksEssence);

    // Added experience does not raise the level by itself: 30 + 180 gives 210 while the level
    // stays 2. The next upgrade completes the level with no essence held.
    arrange([&] { server::addAttendantExp(me(), kCat, 180); });
    EXPECT_EQ(std::pair(record(kCat).level, record(kCat).exp), std::pair(2, int64_t{210}));
    EXPECT_EQ(upgrade(kCat), 0) << "a complete level needs no essence";

    setHolding({SEYEN, 10'000'000});
    // The guide's command turns the next upgrade into one that runs to the cap, here level 50.
    Game.dispatchCustomEvent(GlobalEvent::ON_GUILDE_EXECUTE_COMMAND,
                             GuideCommand{.cmdKey = "one_key_upgrade_attendant"});
    EXPECT_EQ(upgrade(kCat), 0);
    EXPECT_EQ(record(kCat).level, 50);
    EXPECT_FALSE(db().isCanUpgrade(record(kCat)));
    EXPECT_EQ(upgrade(kCat), AttendantCode::AtLevelCap);
    // The last request on record asks for one level again, so the command covers a single upgrade
    // and does not stick.
    EXPECT_EQ(server.received(cmd::AttendantUpgrade).back(), Value::list({kCat, kUpgradeOneLevel}));
}

TEST_F(Attendants, ACardFromChipsCompletesABreakthroughWhosePreviewComesTrue) {
    EXPECT_FALSE(db().isCanBreach(kFish, 1, 35));
    EXPECT_EQ(breakThrough(kFish), ResultCode::LacksItems);
    // The fish is already owned, so its chips become a card, which is the item the breakthrough
    // lacked.
    EXPECT_EQ(use(kFishChip), 0);
    EXPECT_EQ(held(kFishCard), 1);
    EXPECT_TRUE(db().isCanBreach(kFish, 1, 35));

    // The preview is computed before the request, because afterwards the record already holds the
    // new attributes. The two must match exactly, not roughly.
    FightAttrs preview;
    for (const auto attr : kBasicAttrs) preview[attr] = double(db().getCulBaseAttrValue(kFish, attr, 2, 35, 1, 0, 0));
    const int64_t power = server::powerOf(me());
    EXPECT_EQ(breakThrough(kFish), 0);
    EXPECT_EQ(toFightAttrs(record(kFish).base_attr), preview);
    EXPECT_EQ(record(kFish).name, "横公鱼+1");
    EXPECT_GT(server::powerOf(me()), power);
    // The same level does not allow a second breakthrough, so the level is what stops this one.
    EXPECT_EQ(breakThrough(kFish), ResultCode::LevelTooLow);

    // The page's first red dot now goes to a line-up attendant that can level up; the fish's own is for its holes.
    EXPECT_TRUE(db().checkAttendantPageRed().red);
    EXPECT_GT(AttendantDB::getPelletRedNum(record(kFish)), 0) << "it has holes to activate";
    // A breakthrough can also change an attendant's quality and skill, which this attendant shows
    // and the fish's checks do not cover.
    EXPECT_EQ(breakThrough(2108), 0);
    EXPECT_EQ(std::pair(record(2108).quality, record(2108).skill), std::pair(2, 210810));
    EXPECT_EQ(db().getTalentStr(kFish, 3), "带兵上限+100");
    // A skill upgrade is written as words without a number, a fighting attribute with its amount,
    // and the entries are joined by "、".
    EXPECT_EQ(db().getTalentStrByList({{E_ROLE_ATTR_TYPE(4), 105, 1}, {E_FIGHT_ATTR::ATK, 100}}),
              "技能等级提升、攻击+100");
}

TEST_F(Attendants, HolesOpenInOrderAndTheSafeLockNeverLetsAPelletFall) {
    EXPECT_EQ(db().getNextSelectedPelletId(record(kFish)), 13);
    // The next hole is 13. Seen from page 2 the second arrow is lit and from page 4 the first, so
    // the arrows point from either side to the page between them.
    EXPECT_EQ(db().checkThisPagePelletCanActivate(record(kFish), 2), (PelletArrows{false, true}));
    EXPECT_EQ(db().checkThisPagePelletCanActivate(record(kFish), 4), (PelletArrows{true, false}));
    // Hole 14 is refused while 13 is closed, and a closed hole cannot be washed either.
    EXPECT_EQ(activate(kFish, 14), AttendantCode::HoleNotNext);
    EXPECT_EQ(wash(kFish, 13, WashKind::NORMAL), AttendantCode::HoleNotActivated);
    for (int hole = 13; hole <= 17; ++hole) EXPECT_EQ(activate(kFish, hole), 0);
    // Holes 13 to 17 open in turn, but 18 needs a higher level. The red count then drops to 0,
    // since it counts only holes that can be opened now.
    EXPECT_EQ(activate(kFish, 18), ResultCode::LevelTooLow);
    EXPECT_EQ(db().getPelletRedNum(record(kFish)), 0);

    const int64_t gold = held(GOLD), items = held(kWashItem), locks = held(kSafeItem);
    // A high-level wash is paid with 10 gold and leaves the wash items alone; a normal one takes
    // one item, as the eight below show.
    EXPECT_EQ(wash(kFish, 13, WashKind::HIGH_LEVEL), 0);
    EXPECT_EQ(std::pair(held(GOLD), held(kWashItem)), std::pair(gold - 10, items));
    for (int i = 0; i < 8; ++i) {
        // The percentage is read again on each pass, so every wash is measured against the result
        // of the one before it.
        const int before = record(kFish).pellet.at(1).percent;
        EXPECT_EQ(wash(kFish, 1, WashKind::NORMAL, true), 0);
        EXPECT_GE(record(kFish).pellet.at(1).percent, before);
    }
    EXPECT_EQ(held(kWashItem), items - 8);
    // The number of locks used is not fixed in advance, so the check asks only that some were
    // spent, while the wash items fall by exactly 8.
    EXPECT_LT(held(kSafeItem), locks);
    EXPECT_THAT(toasts(), Contains(HasSubstr("1张护丹符")));

    // Without a lock a protected wash is refused as a whole: no wash item is taken and the pellet
    // score does not move.
    setHolding(AttrTriple::item(kSafeItem, 0));
    const int score = record(kFish).pellTotalScore;
    EXPECT_EQ(wash(kFish, 1, WashKind::NORMAL, true), ResultCode::LacksItems);
    EXPECT_EQ(std::pair(held(kWashItem), record(kFish).pellTotalScore), std::pair(items - 8, score));
}

TEST_F(Attendants, ASkinIsUnlockedWornAndForgottenAtLogout) {
    const auto wear = [&](int tid) { return answerTo([=](Done done) { com().reqToChangeSkin(tid, kSkin, done); }); };
    EXPECT_EQ(wear(kChild), AttendantCode::SkinNotOwned);
    EXPECT_EQ(use(kSkinItem), 0);
    // The skin belongs to kChild, so unlocking it does not let another attendant wear it.
    EXPECT_EQ(wear(kFish), AttendantCode::SkinNotOwned);
    EXPECT_EQ(wear(kChild), 0);
    settle();
    EXPECT_EQ(record(kChild).skin_id, kSkin);
    // Using a second copy of an unlocked skin's item fails and must leave that copy in the bag.
    grant({AttrTriple::item(kSkinItem, 1)});
    EXPECT_EQ(use(kSkinItem), AttendantCode::SkinAlreadyOwned);
    EXPECT_EQ(held(kSkinItem), 1);

    // The flag is set so that the login as another player can show that it is cleared along with
    // the owned skins.
    db().setBatchUpgrade(true);
    relogin("novice");
    EXPECT_FALSE(db().isOwnThisSkin(kChild, kSkin) || db().getBatchUpgrade());
    EXPECT_THAT(db().getSortedTids(), ElementsAre(kCat, kFish));
    relogin("demo");
    player.tap("btnAttendant");
    // The skin is still owned after the return to the first account, so logging out forgets it
    // only on the client.
    EXPECT_TRUE(db().isOwnThisSkin(kChild, kSkin));
}

TEST_F(Attendants, SpiritRecoversAndARefillTakesNoMoreItemsThanItNeeds) {
    passTime(1000);
    player.wait(0.5);
    EXPECT_EQ(record(kChild).cur_sprite, 37);
    // The tolerance leaves room for the time that passes while the test itself runs.
    EXPECT_NEAR(record(kChild).left_sprit_recover, 80, 10);

    const int64_t items = held(SpitetItemId);
    // All the items are offered, but four cover the missing 80 points, from 37 to 117, and the
    // rest stay in the bag.
    com().reqAddAttSpirit(kChild, items);
    settle();
    EXPECT_EQ(held(SpitetItemId), items - 4);
    EXPECT_EQ(std::pair(record(kChild).cur_sprite, record(kChild).left_sprit_recover), std::pair(117, int64_t{0}));
    EXPECT_THAT(toasts(), Contains("精力恢复了80点"));
    // Spirit spent on the server shows up in the store without the client asking for it.
    arrange([&] { server::spendSpirit(me(), kChild, 20); });
    EXPECT_EQ(record(kChild).cur_sprite, 97);
}

TEST_F(Attendants, ARebirthReturnsWhatItPreviewsAndNeedsItsTechnology) {
    EXPECT_EQ(Game.slgCom->getParams().att_renew, 1);
    // The record and the terms are taken before the rebirth, since both depend on the level and
    // breach that it resets.
    const AttendantData before = record(kChild);
    const RebirthTerms terms = db().rebirthTerms(kChild, before.level, before.breach);
    const auto wealth = [] { return std::array{held(GOLD), held(SEYEN), held(SILVER), held(FIRE_SPIRIT)}; };
    const auto [gold, essence, silver, souls] = wealth();
    com().reqToReborn(kChild);
    // This attendant stands for the missing technology: its request goes out as well, but its
    // level must stay at 46.
    com().reqToReborn(2104);
    settle();
    // Only gold is paid. Essence comes back in full as the attendant's total experience, silver as
    // the terms promise, and fire spirit by 400.
    EXPECT_THAT(wealth(),
                ElementsAre(gold - terms.gold, essence + before.totalExp, silver + terms.silver, souls + 400));
    EXPECT_EQ(std::tuple(record(kChild).level, record(kChild).breach, record(kChild).pellet.size()),
              std::tuple(1, 0, 0u));
    EXPECT_EQ(record(2104).level, 46);
    // The pellets are gone from the record at level 1 but not lost: one level up, the first
    // returns with its old percentage.
    upgrade(kChild);
    EXPECT_EQ(record(kChild).pellet.at(1).percent, before.pellet.at(1).percent);
}

TEST_F(Attendants, ComposingAndRecruitingFillTheAtlasWhoseRewardsStrengthenFighters) {
    const std::vector<int> shown = idsOf(db().getAttendantUIShowList());
    EXPECT_THAT((std::array{shown[0], shown[1], shown[shown.size() - 2], shown.back()}),
                ElementsAre(kFox, kChild, 2308, 2210));
    EXPECT_EQ(Game.tavernDB->getSingleAtlasCanGetNum(kFox), 1);
    EXPECT_EQ(db().getAttendantListByGradation(1).front().tid, kCat);
    EXPECT_EQ(Game.tavernDB->getCombiUngetNum(), 1);

    // Chips of an attendant not yet owned give the attendant itself and no card. A second copy,
    // granted below, turns into a card instead.
    EXPECT_EQ(use(kFoxChip), 0);
    settle();
    EXPECT_TRUE(db().isHaveAttendant(kFox) && held(kFoxCard) == 0 && Game.tavernDB->isCombiCanGet(2));
    grant({{E_ROLE_ATTR_TYPE::ATTENDANT, kFox, 1}});
    EXPECT_EQ(held(kFoxCard), 1);

    const auto recruit = [&] { return answerTo([](Done done) { com().reqToRecruitAttendant(2210, done); }); };
    EXPECT_EQ(recruit(), 0);
    // A second request to recruit the same attendant is refused rather than paid out as a card.
    EXPECT_EQ(recruit(), AttendantCode::AlreadyOwned);

    // Life is read before the rewards are claimed, as the starting point for the sum below.
    const double life = server::fighterOf(me(), kCat).attrs[E_FIGHT_ATTR::HP];
    // Two of these claims are due and two are not; the latter must leave no reward marked as
    // taken.
    for (const auto& [kind, id] : {std::pair{AtlasKind::Single, kFox},
                                   {AtlasKind::Single, 2513},
                                   {AtlasKind::Combination, 2},
                                   {AtlasKind::Combination, 3}}) {
        Game.wardsCom->reqToGetAtlasRewards(kind, id);
        settle();
    }
    EXPECT_TRUE(Game.tavernDB->singleAtalsHasGain(kFox) && Game.tavernDB->isCombiAlreadyGet(2));
    EXPECT_FALSE(Game.tavernDB->singleAtalsHasGain(2513) || Game.tavernDB->isCombiAlreadyGet(3));
    // The flat bonus is added before the percentage, and the result is rounded down: a life of
    // 1000 would become 1055 × 1.08 = 1139.4, so 1139.
    EXPECT_EQ(server::fighterOf(me(), kCat).attrs[E_FIGHT_ATTR::HP], std::floor((life + 55) * 1.08));
    EXPECT_EQ(server::atlasUpperHand(me()), 80);
}

TEST_F(Attendants, ALineUpIsMarkedByTheAttendantThatCompletesIt) {
    // The chips bring the fox, which completes row 1. Row 2 was complete before and so is not
    // marked, and row 3 also asks for a talisman, so only row 1 is expected.
    AttLineupConfig.substitute(R"({"id": 1, "type": 2, "attendant": [2101, 2202]}
                                  {"id": 2, "type": 1, "attendant": [2101, 2102]}
                                  {"id": 3, "type": 1, "attendant": [2202], "talisman": [1]})");
    use(kFoxChip);
    settle();
    EXPECT_THAT(db().getRecommendSatisfyList(), ElementsAre(1));
    EXPECT_TRUE(db().checkRecommendShowRedByType(LineupType::MAIN));
    db().clearRecommendIdRed(1);
    EXPECT_FALSE(db().checkRecommendShowRed());
}

TEST_F(Attendants, AnotherPlayersAttendantsStayOutOfTheStoreAndTheirEquipmentOutOfLaterHubs) {
    // The own list is noted first, to show that viewing another player adds nothing to the store.
    const std::vector<int> own = db().getSortedTids();
    com().openAttendantOtherDetailUI(server.player("rival5").uid());
    settle();
    EXPECT_EQ(db().getSortedTids(), own);
    EXPECT_TRUE(com().getOtherEquipList());
    // Opening the view with an own record must drop the other player's equipment, which would
    // otherwise appear beside the wrong attendant.
    com().openAttendantOtherDetailView(kFox, {record(kFox)});
    EXPECT_FALSE(com().getOtherEquipList());
}

TEST_F(Attendants, AWholeCollectionAtTheTopArrivesInPages) {
    arrange([&] {
        for (const AttAtlasRow& row : AttAtlasConfig) {
            server::Attendant& attendant = server::placeAttendant(me(), row.id, 200, 17);
            // With 100 holes at 100 percent on each of 61 attendants, the total expected below is
            // 61 × 100 × 100 = 610,000.
            for (int hole = 1; hole <= 100; ++hole) attendant.pellets[hole] = {hole, 6, 100};
        }
    });
    // The new login makes the client load the whole collection afresh instead of relying on what
    // it held before.
    relogin();
    EXPECT_EQ(db().getPreTotalLvStarPill().totalPill, 61 * 100 * 100);
    EXPECT_EQ(db().getSortedTids(), server::strongestAttendants(me()));
    // The client's check and the server's own count must agree that 61 attendants have reached
    // breakthrough 17.
    EXPECT_TRUE(Game.checkEnough({E_ROLE_ATTR_TYPE::ATTENDANT_TUPO, 17, 61}));
    EXPECT_EQ(me().holds({E_ROLE_ATTR_TYPE::ATTENDANT_TUPO, 17}), 61);
}

class AttendantCards : public GameTest {};

TEST_F(AttendantCards, EveryAttendantHasACardOfItsOwn) {
    const std::vector<int>& tids = AttAtlasConfig.getIds();
    // Matches the four rows of four cards in the layout below.
    constexpr size_t kPerSheet = 16;
    for (size_t first = 0; first < tids.size(); first += kPerSheet) {
        Node& sheet = stage().add(layoutLoader().loadText(R"(
            <Panel style="page" labTitle.text="侍从">
              <Panel name="panBody" flow="column" justify="center" gap="14">
                <Panel repeat="4" flow="row" gap="4"><Panel repeat="4" name="card" style="attendantCard"/></Panel>
              </Panel>
              <Panel name="skill" style="skillCard" right="16" bottom="4" z="9"/>
              <Panel name="chip" style="itemCell" right="140" bottom="12" z="9"/>
              <Panel name="material" style="itemCell" right="250" bottom="12" z="9"/>
              <Panel name="head" style="attendantHead" right="360" bottom="12" z="9"/>
            </Panel>)"));
        size_t index = first;
        for (Node* card : player.matches("card")) {
            // The index wraps round to fill the last sheet: with 61 attendants it starts at 48,
            // and its last three cards show the first three attendants again.
            const int tid = tids[index % tids.size()];
            // The last argument runs through 0 to 17 as the index grows, so the cards differ in
            // their stage as well as in their attendant. The index moves on only here, after the
            // tid was taken from it.
            const AttendantData attendant = AttendantDB::getAttendantInitDataByTid(tid, 1, 1, int(index++ % 18));
            AttendantCom::updateCardWidget(*card, attendant);
            EXPECT_TRUE(player.sees(attendant.name));
        }
        // The skill id is built from the attendant's id, so 2101 gives 210120.
        AttendantCom::updateSkillCardWidget(sheet.at("skill"), tids[first] * 100 + 20);
        decorator::addToolAttr(sheet.at("chip"), AttrTriple::item(BaseAttendantConfig.at(tids[first]).chip_id, 12));
        // Dividing by 3 spreads the sheets over different breakthroughs: sheets starting at 0, 16,
        // 32 and 48 show the materials for 0, 5, 10 and 16.
        decorator::addToolAttr(sheet.at("material"),
                               AttendantRules::getBreachComsume(tids[first], int(first / 3)).at(0));
        decorator::initAttendantHead(sheet.at("head"), tids[first]);
        player.wait(0.1).shot(formatText("attendant-cards-%d", first / kPerSheet + 1));
        // The sheet must go before the next one is built, or the search for cards would find the
        // old ones too.
        sheet.removeFromParent();
    }
}

}  // namespace
