/*
 * Plays through the line-up editor with taps and drags and compares three copies of the line-up:
 * the one being edited, the client's stored one and the server's. An edit reaches the client's
 * copy at once, while the server's changes after an accepted save; closing a changed editor asks
 * first, and discarding restores the saved line-up. The tests cover attendants, talismans,
 * borrowed attendants, race halos, list pages, other battle kinds and interruptions such as a
 * kick. Most open the editor through the fixture, act, and then check the positions, where 0 means
 * empty.
 */
#include "ui/deploy/CCDeployUI.h"
#include "Game.h"
#include "config/AttendantConfig.h"
#include "data/LoginDB.h"
#include "deploy/EditorCards.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/Text.h"
#include "server/features/attendant.h"
#include "server/features/deploy.h"
#include "server/features/dungeon.h"
#include "server/features/player.h"
#include "support/Journey.h"
#include "support/Overheard.h"
#include "types/GlobalEvent.h"
#include "types/GuideCommand.h"
#include "types/SystemFuncType.h"
#include "ui/attendant/AttendantDB.h"
#include "ui/battle/BattleCom.h"
#include "ui/battle/BattleDB.h"
#include "ui/common/ModalDialog.h"
#include "ui/common/UIManager.h"
#include "ui/deploy/DeployCom.h"
#include "ui/deploy/DeployDB.h"
#include "ui/deploy/delegateDeploy.h"
#include "util/common_util.h"
#include "util/string_util.h"

namespace {

// The client's store and the server file this line-up under the same number, so one constant
// serves both lookups.
constexpr int kMainLineUp = int(E_DEPLOY_TYPE::ATTENDANT);

TEST(LineUpEditorPages, FifteenCardsFillAPageAndTheSixteenthStartsTheNext) {
    const auto cut = [](int count) {
        std::vector<DeployEntry> list;
        for (int i = 1; i <= count; ++i) list.emplace_back(TalismanData{.tid = i});
        std::vector<size_t> sizes;
        for (const DeployPage& page : CCDeployUIBase::genPageListData(list)) sizes.push_back(page.tDataList.size());
        return sizes;
    };
    // An empty list gives no page at all, not one empty page.
    EXPECT_EQ(cut(0), std::vector<size_t>{});
    EXPECT_EQ(cut(15), std::vector<size_t>{15});
    EXPECT_EQ(cut(16), (std::vector<size_t>{15, 1}));
}

/// The editor over the main dungeon's line-up, driven by taps and drags on its cards and slots.
class LineUpEditor : public Journey {
protected:
    CCDeployUI& open(deployParams params = {.dup_id = 1}) {
        // The editor slides in, so the wait lets it come to rest before a test aims at its nodes.
        // Throwing with the screen's text tells what was in the way and avoids dereferencing null.
        Game.deployCom->openCCDeployUI(std::make_shared<deployParams>(std::move(params)));
        player.wait(1);
        auto* view = Game.deployCom->getView<CCDeployUI>();
        if (!view) throw std::runtime_error("no editor: " + player.screenText());
        return *view;
    }
    // Null once the editor is closed, which is how the tests check for closing.
    CCDeployUI* editor() const { return Game.deployCom->getView<CCDeployUI>(); }
    // The list being edited, with index 0 for position 1. stored() is the client's saved form,
    // which follows edits too, and onServer() moves with an accepted save.
    std::vector<int> positions() const { return Game.deployCom->getDeployDelegete()->getDeployAttendantList(); }
    std::vector<int> stored() const { return Game.deployDB->getDeployListByType(kMainLineUp).pos; }
    std::vector<int> onServer() { return server::lineUpOf(me(), kMainLineUp).attendants; }

    /// The face of the list card of that attendant or talisman on the page in view.
    Node& listCard(int tid) const { return editorListCard(*editor(), tid); }
    /// The face that a player aims at on a position or a slot.
    Vec2 slotFace(std::string_view item) const {
        Node& slot = editor()->at(item);
        // Attendant positions contain "nodeAtt" and talisman slots do not, which decides the child
        // to aim at.
        Node* face = slot.find("nodeAtt") ? slot.find("panCondition") : slot.find("itemTalisman");
        return face->getGlobalFixedBoundingBox().center();
    }
    void dragTo(Node& card, Vec2 to) { player.drag(card.getGlobalFixedBoundingBox().center(), to); }
    /// An attendant of the player's that is not in the line-up.
    int benched() const {
        for (const LeagueHelpAttData& entry :
             Game.deployCom->getDeployDelegete()->getAttendantListByType(DEPLOY_ATT_FILTER::ALL)) {
            if (std::ranges::count(positions(), entry.tid) == 0) return entry.tid;
        }
        // Zero stands for nobody, so callers check for it before they look for a card.
        return 0;
    }
};

TEST_F(LineUpEditor, SlidesInOnTheSavedLineUpAndClosesAtOnceUnchanged) {
    Game.deployCom->openCCDeployUI(std::make_shared<deployParams>(deployParams{.dup_id = 1}));
    // Short enough to catch the panel on its way; open() would wait until it has arrived.
    player.wait(0.1);
    ASSERT_TRUE(editor());
    Node& panel = editor()->at("panMain");
    const double home = editor()->getRoot().getContentWidth() / 2;
    EXPECT_LT(panel.getPositionX(), home) << "it slides in from the left";
    player.wait(1).shot("deploy-editor");
    EXPECT_EQ(panel.getPositionX(), home);
    EXPECT_EQ(positions(), stored());
    EXPECT_EQ(player.textOf("labPower"),
              common_util::unitConvert(Value(Game.deployCom->getDeployDelegete()->getDeployPower())));
    player.tap("btnClose");
    EXPECT_FALSE(editor());
}

TEST_F(LineUpEditor, TappingAPlacedCardTakesItOutAndClosesTheGap) {
    // The last one out and back in is the line-up of the opening: closing asks nothing.
    open();
    const std::vector<int> before = positions();
    // Index 4 is the last position, so nobody moves up, and the second tap puts the attendant back
    // into the place it left.
    player.tap(listCard(before[4]));
    EXPECT_EQ(positions()[4], 0);
    player.tap(listCard(before[4]));
    EXPECT_EQ(positions(), before);
    player.tap("btnClose");
    ASSERT_FALSE(editor());
    open();
    ASSERT_NE(before[0], 0);
    player.tap(listCard(before[0]));
    // The others move up and the gap goes to the end: a, b, c, d, e becomes b, c, d, e, 0.
    std::vector<int> expected(before.begin() + 1, before.end());
    expected.push_back(0);
    EXPECT_EQ(positions(), expected);
    EXPECT_TRUE(editor()->checkCurDeployChange());
    player.shot("deploy-editor-removed");
}

TEST_F(LineUpEditor, AFullLineUpRefusesATapButADropReplaces) {
    open();
    const int spare = benched();
    ASSERT_NE(spare, 0);
    ASSERT_EQ(std::ranges::count(positions(), 0), 0) << "the line-up starts full";
    // A tap looks for a free position and finds none, while the drop further down names the
    // position it replaces.
    player.tap(listCard(spare));
    EXPECT_TRUE(player.sees("没有空余的位置了"));
    EXPECT_EQ(std::ranges::count(positions(), spare), 0);
    const int replaced = positions()[1];
    dragTo(listCard(spare), slotFace("itemDeployAtt2"));
    EXPECT_EQ(positions()[1], spare);
    // The replaced attendant leaves the line-up and is not moved to another position.
    EXPECT_EQ(std::ranges::count(positions(), replaced), 0);
    player.shot("deploy-editor-dropped");
}

TEST_F(LineUpEditor, DraggingAPlacedAttendantSwapsWithAnotherAndNeverIntoAGap) {
    open();
    const std::vector<int> before = positions();
    Node& first = editor()->at("itemDeployAtt1").at("nodeAtt");
    dragTo(first, slotFace("itemDeployAtt3"));
    std::vector<int> swapped = before;
    std::swap(swapped[0], swapped[2]);
    EXPECT_EQ(positions(), swapped);
    // A short move is a tap, which takes the attendant out.
    player.drag(first.getGlobalFixedBoundingBox().center(), first.getGlobalFixedBoundingBox().center() + Vec2{15, 15});
    // Taking out the first moves the second up, so position 1 now holds what the swap had left in
    // position 2.
    EXPECT_EQ(positions()[0], swapped[1]);
    EXPECT_EQ(positions()[4], 0);
    // Now position 5 is empty: dropping there changes nothing.
    const std::vector<int> gapped = positions();
    // Filling a gap from the middle would leave a hole before the end, so the drop is ignored.
    dragTo(editor()->at("itemDeployAtt2").at("nodeAtt"), slotFace("itemDeployAtt5"));
    EXPECT_EQ(positions(), gapped);
}

TEST_F(LineUpEditor, ClosingAfterAChangeAsksAndDiscardingPutsTheSavedLineUpBack) {
    open();
    const std::vector<int> saved = stored();
    player.tap(listCard(saved[0]));
    ASSERT_NE(stored(), saved) << "edits show in the client's copy at once";
    player.tap("btnClose").shot("deploy-editor-ask");
    EXPECT_TRUE(player.sees("阵容已改动，是否保存？"));
    player.tapText("不保存");
    EXPECT_FALSE(editor());
    EXPECT_EQ(stored(), saved);
    // Discarding must restore the edited list as well as the store, since both had taken the
    // change.
    EXPECT_EQ(Game.deployCom->getDeployDelegete()->getDeployAttendantList(), saved);
    EXPECT_EQ(onServer(), saved);
}

TEST_F(LineUpEditor, SavingKeepsTheLineUpOnTheServerAndAsksNothingOnClose) {
    open();
    const std::vector<int> before = positions();
    dragTo(editor()->at("itemDeployAtt1").at("nodeAtt"), slotFace("itemDeployAtt2"));
    player.tap("btnClose");
    player.tapText("保存");
    EXPECT_FALSE(editor());
    EXPECT_TRUE(player.sees("保存成功"));
    std::vector<int> expected = before;
    std::swap(expected[0], expected[1]);
    EXPECT_EQ(onServer(), expected);
    relogin();
    // The new login loads the line-up again, so this proves that the server kept it and not just
    // the client.
    EXPECT_EQ(stored(), expected);
    // Unchanged, the editor closes at once.
    open();
    player.tap("btnClose");
    EXPECT_FALSE(editor());
}

TEST_F(LineUpEditor, ARefusedSaveBringsBackTheServersLineUp) {
    open();
    const std::vector<int> saved = stored();
    dragTo(editor()->at("itemDeployAtt1").at("nodeAtt"), slotFace("itemDeployAtt2"));
    // Makes the server turn down the save request itself, so the editor has already sent its edit
    // when the refusal arrives.
    refuse(cmd::DeployQueue.id);
    player.tap("btnSave").wait(1);
    // The editor closes on a refused save too, and the swap is dropped from the client's copy.
    EXPECT_FALSE(editor());
    EXPECT_FALSE(player.sees("保存成功"));
    EXPECT_EQ(stored(), saved);
    EXPECT_EQ(onServer(), saved);
}

TEST_F(LineUpEditor, AnEmptyFirstPositionIsNotSaved) {
    open();
    // stored() returns a copy, so the loop keeps its count while the taps shorten the line-up.
    // After each removal the rest move up, so position 1 holds the next one to take out.
    for (const int tid : stored()) {
        if (tid != 0) player.tap(editor()->at(formatText("itemDeployAtt%d", 1)).at("nodeAtt"));
    }
    ASSERT_EQ(positions()[0], 0);
    player.tap("btnSave");
    EXPECT_TRUE(player.sees("第一个位置必须上阵侍从"));
    // The refused save leaves the editor open, so the player can still fill the position.
    EXPECT_TRUE(editor());
}

TEST_F(LineUpEditor, TalismansTapIntoAFreeSlotOnlyAndADropOfTheRightKindReplaces) {
    open();
    player.tap("btnTalisman");
    // The content is locked while the talismans come in, so the cards are tapped after the wait.
    EXPECT_TRUE(player.finds("panLockContent"));
    EXPECT_FALSE(player.finds("panDeployTails"));
    player.wait(1).shot("deploy-editor-talismans");
    EXPECT_FALSE(player.finds("panLockContent"));
    EXPECT_TRUE(player.finds("panDeployTails"));
    delegateDeploy& rules = *Game.deployCom->getDeployDelegete();
    // The line-up identifies a talisman by its id, or by its tid when the id is 0. Selection
    // checks and slot contents must use this same key.
    const auto keyOf = [](const TalismanData& talisman) { return talisman.id != 0 ? talisman.id : talisman.tid; };
    // The unplaced talismans of each open slot's kind.
    std::map<int, std::vector<TalismanData>> spares;
    for (const TalismanData& talisman : rules.getTalismanByType(DEPLOY_TALISMAN_FILTER::ALL)) {
        if (!rules.checkIsSelectTalisman(keyOf(talisman)) && rules.checkThisTalismanPosOpen(talisman.pos))
            spares[talisman.pos].push_back(talisman);
    }
    // Two are needed: one may have to fill the slot, and the other is the one refused and later
    // dropped.
    const auto kind = std::ranges::find_if(spares, [](const auto& entry) { return entry.second.size() >= 2; });
    ASSERT_NE(kind, spares.end()) << "two spare talismans of one kind";
    const int slot = kind->first;
    const TalismanData& first = kind->second[0];
    const TalismanData& second = kind->second[1];
    // The refusal needs an occupied slot. If the saved line-up left this one empty, the first
    // spare goes in.
    if (!rules.checkThisTalismanPosIsOccupy(slot)) {
        player.tap(listCard(first.tid));
        ASSERT_TRUE(rules.checkIsSelectTalisman(keyOf(first)));
    }
    // Slots count from 1 and the list from 0.
    const int64_t held = rules.getDeployTalismanList()[size_t(slot - 1)];
    player.tap(listCard(second.tid));
    EXPECT_TRUE(player.sees("没有空余的位置了"));
    EXPECT_EQ(rules.getDeployTalismanList()[size_t(slot - 1)], held);
    // A slot of another kind takes nothing of this one.
    const int other = slot == 1 ? 2 : 1;
    // A closed slot would refuse the talisman anyway and prove nothing about its kind.
    if (rules.checkThisTalismanPosOpen(other)) {
        dragTo(listCard(second.tid), slotFace(formatText("itemDeployTailsman%d", other)));
        EXPECT_FALSE(rules.checkIsSelectTalisman(keyOf(second)));
    }
    dragTo(listCard(second.tid), slotFace(formatText("itemDeployTailsman%d", slot)));
    EXPECT_EQ(rules.getDeployTalismanList()[size_t(slot - 1)], keyOf(second));
    // Replacing also releases the former talisman, which counts as unplaced again.
    EXPECT_FALSE(rules.checkIsSelectTalisman(held));
}

TEST_F(LineUpEditor, TheSkillDisplayShowsSkillsAndATapChangesNothing) {
    open();
    const std::vector<int> before = positions();
    player.tap("btnSwitchSkill").shot("deploy-editor-skills");
    EXPECT_TRUE(player.finds("btnSwitchAttendant"));
    EXPECT_TRUE(player.finds("itemDeployAtt1/nodeSkill"));
    player.tap(editor()->at("itemDeployAtt1").at("nodeSkill"));
    EXPECT_EQ(positions(), before);
    player.tapOutside();
    player.tap("btnSwitchAttendant");
    EXPECT_TRUE(player.finds("itemDeployAtt1/nodeAtt"));
}

TEST_F(LineUpEditor, TheAssistFilterOutsideAGuildSaysSo) {
    open();
    player.tapText("助战");
    EXPECT_TRUE(player.sees("加入同盟后才可借用助战侍从"));
    player.tapText("全部");
    EXPECT_FALSE(player.sees("加入同盟后才可借用助战侍从"));
    player.tap("btnTips");
    EXPECT_TRUE(player.sees("同一种族上阵三位及以上"));
}

TEST_F(LineUpEditor, AThirdAttendantOfOneRaceLightsItsHaloAndRingsItsSlots) {
    // Resonance opens with section 20.
    arrange([&] { me().state<server::DungeonProgress>().beat_id = 20; });
    // The arranged progress is on the server; logging in again brings it to the client before the
    // editor opens.
    relogin();
    open();
    delegateDeploy& rules = *Game.deployCom->getDeployDelegete();
    ASSERT_TRUE(player.finds("panHalo"));
    const auto raceOf = [&](int tid) { return int(rules.getAttendantDataById(tid)->race); };
    // A race with two in the line-up, a position of another race, and a benched attendant of the first.
    const std::vector<int> before = positions();
    std::optional<int> race, position, spare;
    for (const auto& [candidate, count] : rules.getHaloList()) {
        // Race 0 is left out because its icon stands for no halo. A pair is wanted, so that one
        // more attendant makes three.
        if (candidate != 0 && count == 2 && !race) race = candidate;
    }
    ASSERT_TRUE(race) << "the seeded line-up has a pair";
    for (size_t i = 0; i < before.size(); ++i) {
        // Replacing one of the pair would leave the count at two, so the position must hold
        // another race. It is stored counting from 1, to match the slot names.
        if (before[i] != 0 && raceOf(before[i]) != *race && !position) position = int(i + 1);
    }
    for (const LeagueHelpAttData& entry : rules.getAttendantListByType(DEPLOY_ATT_FILTER::ALL)) {
        if (!spare && std::ranges::count(before, entry.tid) == 0 && int(entry.race) == *race) spare = entry.tid;
    }
    ASSERT_TRUE(position && spare);
    auto& icon = editor()->at<ImageView>(formatText("imgHalo_%d", *race));
    auto& none = editor()->at<ImageView>("imgHalo_0");
    // With no halo active the neutral icon is the lit one. The last digit tells lit from dim: race
    // 2 would go from 720.png to 721.png.
    EXPECT_EQ(none.getTexturePath(), "battle/bufficon/701.png");
    EXPECT_EQ(icon.getTexturePath(), formatText("battle/bufficon/7%d0.png", *race));
    player.wait(1);
    dragTo(listCard(*spare), slotFace(formatText("itemDeployAtt%d", *position)));
    player.shot("deploy-editor-halo");
    EXPECT_EQ(icon.getTexturePath(), formatText("battle/bufficon/7%d1.png", *race));
    EXPECT_EQ(none.getTexturePath(), "battle/bufficon/700.png");
    int rings = 0;
    for (int p = 1; p <= 5; ++p) {
        // A slot may have no ring node yet, and a hidden one adds 0, so the sum is the number of
        // visible rings.
        if (Node* ring = editor()->at(formatText("itemDeployAtt%d", p)).find("__haloSpine")) rings += ring->isVisible();
    }
    EXPECT_EQ(rings, 3);
    player.wait(2);
    EXPECT_FALSE(icon.at("panHaloSpine").isVisible()) << "the rise plays once";
    // Taking one out dims it again, and the resonance detail opens from the icon.
    player.tap(listCard(*spare));
    // Back at two, the race's icon is dim again.
    EXPECT_EQ(icon.getTexturePath(), formatText("battle/bufficon/7%d0.png", *race));
    player.tap(none);
    EXPECT_TRUE(player.finds("HaloUI"));
}

TEST_F(LineUpEditor, AfterTheGuidesDragStepATapRemovesNothingButADragStillSwaps) {
    open();
    const std::vector<int> before = positions();
    Game.dispatchCustomEvent(GlobalEvent::ON_GUILDE_EXECUTE_COMMAND,
                             GuideCommand{.cmdKey = std::string(GuideCommandKey::deploy_attendant_drog)});
    // Before the guide's command this tap would take the attendant out; now it has no effect,
    // while the drag below still swaps.
    player.tap(editor()->at("itemDeployAtt1").at("nodeAtt"));
    EXPECT_EQ(positions(), before);
    dragTo(editor()->at("itemDeployAtt1").at("nodeAtt"), slotFace("itemDeployAtt2"));
    EXPECT_EQ(positions()[0], before[1]);
    EXPECT_EQ(positions()[1], before[0]);
}

TEST_F(LineUpEditor, EachKindShowsItsOwnButtonsAndTip) {
    // An empty tip means that the tip panel itself must be missing, not that it shows an empty
    // text.
    struct Case {
        deployParams params;
        bool max, assist;
        std::string tip;
    };
    // The same daily dungeon appears twice because its tip depends on the difficulty: the first
    // allows any attendant, the second one race.
    const std::vector<Case> cases = {
        {{.dup_id = 1}, false, true, ""},
        {{.battle_type = E_BATTLE_TYPE::DAILY_DUP, .dup_id = 1001, .hard_idx = 1},
         true,
         true,
         "此难度可上阵任意侍从，难度2起只能上阵本族侍从"},
        {{.battle_type = E_BATTLE_TYPE::DAILY_DUP, .dup_id = 1001, .hard_idx = 2},
         true,
         true,
         "妖言惑众:只允许上阵妖族侍从"},
        {{.battle_type = E_BATTLE_TYPE::BOW}, true, false, ""},
    };
    for (const Case& c : cases) {
        open(c.params);
        EXPECT_EQ(player.finds("btnMax"), c.max) << c.tip;
        EXPECT_EQ(player.finds("panAttendantBtnList/btn_5"), c.assist) << c.tip;
        EXPECT_EQ(player.finds("panExtTips"), !c.tip.empty());
        if (!c.tip.empty()) EXPECT_EQ(player.textOf("labExtTips"), c.tip);
        if (c.params.battle_type == E_BATTLE_TYPE::DAILY_DUP) player.shot("deploy-editor-daily");
        player.tap("btnClose");
        // The next case needs a fresh editor, and an unchanged one closes without a question.
        ASSERT_FALSE(editor());
    }
}

TEST_F(LineUpEditor, ASaveHandsTheLineUpToTheReadyPanelAndAnyCloseTellsIt) {
    // Shared between both openings, so the same callbacks and the same counter serve the save and
    // the plain close.
    auto params = std::make_shared<deployParams>(deployParams{.dup_id = 1});
    std::vector<int> handed;
    int closes = 0;
    struct Panel : Owner {
    } panel;
    params->funcDeployCallBack = {
        &panel, [&](const AttendantList& attendants, const std::vector<TalismanData>&, delegateDeploy&) {
            // Appends without clearing, so a second call would lengthen the list and the last
            // check would notice it.
            for (const AttendantData& attendant : attendants) handed.push_back(attendant.tid);
        }};
    params->funcDestroyCallback = {&panel, [&] { ++closes; }};
    Game.deployCom->openCCDeployUI(params);
    player.wait(1);
    dragTo(editor()->at("itemDeployAtt1").at("nodeAtt"), slotFace("itemDeployAtt2"));
    const std::vector<int> edited = positions();
    player.tap("btnSave");
    std::vector<int> placed;
    for (const int tid : edited) {
        // The callback receives attendants, not positions, so empty places are left out of the
        // expected list.
        if (tid != 0) placed.push_back(tid);
    }
    EXPECT_EQ(handed, placed);
    // Saving closes the editor as well, so the close callback has run once by now.
    EXPECT_EQ(closes, 1);
    Game.deployCom->openCCDeployUI(params);
    player.wait(1).tap("btnClose");
    EXPECT_EQ(closes, 2);
    EXPECT_EQ(handed, placed) << "a close without a save hands nothing";
}

TEST_F(LineUpEditor, AGuildMembersAttendantIsBorrowedOnceAndAlwaysAsksOnClose) {
    int lent = 0;
    arrange([&] {
        // Lender and borrower must be in the same league for the attendant to be offered.
        server::setLeague(me(), 9);
        server::Player& rival = server.player("rival1");
        server::setLeague(rival, 9);
        for (const int tid : server::strongestAttendants(rival)) {
            // Takes one the player has not placed, because a tid already in the line-up would be
            // refused.
            if (lent == 0 && std::ranges::count(onServer(), tid) == 0) lent = tid;
        }
        server::lendAttendant(rival, lent);
    });
    relogin();
    open();
    // Frees position 5, since a tap can place a borrowed attendant into an empty position but not
    // replace one.
    player.tap(listCard(positions()[4]));
    player.tapText("助战").wait(1).shot("deploy-editor-assist");
    EXPECT_TRUE(player.finds("panHelpAttInfo"));
    EXPECT_TRUE(player.sees("使用助战次数"));
    player.tap(listCard(lent));
    delegateDeploy& rules = *Game.deployCom->getDeployDelegete();
    ASSERT_EQ(positions()[4], lent);
    EXPECT_TRUE(rules.checkDeloyAttIsHelp(lent));
    // The borrowed one stands in the edited positions but not in the player's own list, so the two
    // differ and closing asks.
    EXPECT_EQ(std::ranges::count(rules.getMyDeployList(), lent), 0) << "a save leaves it out";
    player.tap("btnClose");
    EXPECT_TRUE(player.sees("阵容已改动，是否保存？"));
    player.tapText("保存");
    EXPECT_FALSE(editor());
    // The player's own place in the help list opens the lending view.
    open();
    player.tapText("助战").tapText("派遣助战");
    EXPECT_TRUE(player.finds("DispathAttendant"));
}

TEST_F(LineUpEditor, RefusalsComeInTheirOrderAndChangeNothing) {
    open();
    // With position 5 free, none of the refusals below can come from a full line-up.
    player.tap(listCard(positions()[4]));
    delegateDeploy& rules = *Game.deployCom->getDeployDelegete();
    const int own = positions()[0];
    // A borrowed attendant already placed at position 4.
    const int borrowed = benched();
    // Marks the attendant as borrowed from player 77; the entries tried below come from 88, a
    // second lender.
    rules.setHelpAttendant(borrowed, 77);
    rules.setAttendantDeploy(borrowed, 4);
    const auto lent = [](int tid, int used) {
        LeagueHelpAttData entry;
        entry.tid = tid;
        entry.player_id = 88;
        entry.used = used;
        return entry;
    };
    // No lender is set, so this entry counts as the player's own.
    LeagueHelpAttData mine;
    mine.tid = own;
    struct Case {
        LeagueHelpAttData entry;
        std::string tip;
    };
    // Each case drops the reason that was reported before. The first entry is used up, would be a
    // second borrowed one and is already placed, yet reports its use; the second reports the
    // borrowing limit; the third has just the duplicate left.
    const std::vector<Case> cases = {
        {lent(own, 1), "该助战侍从今日已使用过"},
        {lent(own, 0), "每次只能上阵一位助战侍从"},
        {mine, "该侍从已经上阵"},
    };
    for (const Case& c : cases) {
        const std::vector<int> before = positions();
        // Calls the handler directly, because the entries are made up here and have no card in the
        // list.
        editor()->onSelectAttClicked(c.entry);
        EXPECT_TRUE(player.sees(c.tip)) << c.tip;
        EXPECT_EQ(positions(), before) << c.tip;
        // Lets the tip fade, so the next check cannot find an old one.
        player.wait(3);
    }
}

TEST_F(LineUpEditor, ASaveFromTheReadyPanelRedrawsItsSide) {
    player.tap("btnDungeon").wait(1).tap("panDetail/btn/panel").wait(4);
    player.tap("btnDeploy").wait(1).shot("deploy-editor-from-ready-panel");
    ASSERT_TRUE(editor());
    const std::vector<int> before = positions();
    dragTo(editor()->at("itemDeployAtt1").at("nodeAtt"), slotFace("itemDeployAtt2"));
    player.tap("btnSave").wait(1);
    EXPECT_FALSE(editor());
    std::vector<int> shown;
    // Reads the cards of the battle's own side, which the save has to refresh although that panel
    // was built before the edit.
    for (const BatAttendantData& card : Game.battleDB->getAtdList(EBatSide::ME)) shown.push_back(card.atd_tid());
    // Stops before the two index accesses below.
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(shown[0], before[1]);
    EXPECT_EQ(shown[1], before[0]);
    player.shot("deploy-ready-panel-redrawn");
    Game.battleCom->exitBat();
    player.wait(1);
}

TEST_F(LineUpEditor, LoggingOutWithAnEditOpenLeavesNeitherTheEditorNorItsQuestion) {
    open();
    player.tap(listCard(positions()[0]));
    relogin();
    EXPECT_FALSE(editor());
    EXPECT_FALSE(player.sees("阵容已改动"));
    // The abandoned edit is gone from the client's copy, which matches the server again after the
    // login.
    EXPECT_EQ(stored(), onServer());
}

/// A kick sends the player back to the login screen while the changed editor is open: it closes without asking, and
/// the account that logs in next meets neither the question nor the first account's line-up.
TEST_F(LineUpEditor, AKickClosesAChangedEditorUnaskedAndTheNextAccountSeesOnlyItsOwnLineUp) {
    open();
    const std::vector<int> saved = stored();
    player.tap(listCard(saved[0]));
    const std::vector<int> edited = positions();
    ASSERT_NE(edited, saved);
    // Starts listening before the kick, so that closings during the return to the login screen are
    // counted too.
    Overheard<std::string> closed(GlobalEvent::VIEW_CLOSE_EVENT);
    server.kick(me(), KickReason::LoggedInElsewhere);
    player.wait(3).tapText("确定");
    player.waitFor("道友请留名").shot("deploy-kicked-to-login");
    // Exactly one closing: the editor is neither left open nor closed twice.
    EXPECT_EQ(std::ranges::count(closed.events, "CCDeployUI"), 1);
    EXPECT_EQ(std::ranges::count(closed.events, "ModalDialog"), 0) << "nothing asked";
    EXPECT_FALSE(Game.uiManager->clearing());
    EXPECT_EQ(onServer(), saved) << "the unsaved change was not sent";

    player.type("pan1/tf", "rival2").tap("panel/btn").tap("btnLogin", 0);
    // The login tap does not wait by itself, so the checks start once the main scene is there.
    waitForMainScene();
    ASSERT_EQ(Game.loginDB->getAccount(), "rival2");
    EXPECT_FALSE(editor());
    EXPECT_FALSE(player.sees("阵容已改动"));
    EXPECT_EQ(stored(), onServer());
    open();
    player.shot("deploy-next-account");
    EXPECT_EQ(positions(), onServer());
    // Guards against the first account's edit leaking into the second account's editor.
    EXPECT_NE(positions(), edited);
    player.tap("btnClose");
    EXPECT_FALSE(editor()) << "the new account's unchanged editor closes at once";
}

/// The back key on a changed editor asks once, and keeps the editor open until answered.
TEST_F(LineUpEditor, TheBackKeyOnAChangedEditorAsksOnce) {
    open();
    const std::vector<int> saved = stored();
    player.tap(listCard(saved[0]));
    Overheard<std::string> closed(GlobalEvent::VIEW_CLOSE_EVENT);
    player.back();
    EXPECT_TRUE(player.sees("阵容已改动，是否保存？"));
    EXPECT_TRUE(editor());
    // The key opened the question and did not close it again in the same step.
    EXPECT_EQ(std::ranges::count(closed.events, "ModalDialog"), 0);
    player.tapText("不保存");
    EXPECT_FALSE(editor());
    EXPECT_EQ(stored(), saved);
}

TEST_F(LineUpEditor, TheListPagesByItsButtonsAndByAFingerOnACardThatCannotBeDragged) {
    arrange([&] {
        for (const AttAtlasRow& row : AttAtlasConfig) {
            // Adds the attendants the player lacks, so that the list grows beyond one page.
            if (std::ranges::count(server::strongestAttendants(me()), row.id) == 0)
                server::placeAttendant(me(), row.id);
        }
    });
    relogin();
    open();
    const LeagueHelpAttList all = Game.deployCom->getDeployDelegete()->getAttendantListByType(DEPLOY_ATT_FILTER::ALL);
    ASSERT_GT(all.size(), size_t(CCDeployUIBase::kPageSize));
    // The page size is 15, so this index is the sixteenth entry, the first on page two.
    const int sixteenth = all[CCDeployUIBase::kPageSize].tid;
    player.tap("btnPageRight").wait(1).shot("deploy-editor-page2");
    EXPECT_NO_THROW(listCard(sixteenth));
    player.tap("btnPageLeft").wait(1);
    // The lookup failing is the proof that page one is back in view.
    EXPECT_THROW(listCard(sixteenth), std::runtime_error);
    // A placed card refuses to be dragged, so a sweep across it turns the page and takes nothing out.
    const int placed = positions()[0];
    const Vec2 from = listCard(placed).getGlobalFixedBoundingBox().center();
    // Far enough to turn the page, and leftwards like turning forward with the button.
    player.drag(from, from + Vec2{-300, 0}).wait(1);
    EXPECT_FALSE(editor()->isDragging());
    EXPECT_EQ(positions()[0], placed);
    EXPECT_NO_THROW(listCard(sixteenth));
}

TEST_F(LineUpEditor, SwitchingCollectionsFliesTheNewCardsInFromTheLeft) {
    open();
    Node& page = editor()->at("scv");
    player.tap("btnTalisman", 0.1);
    // Mid-flight, the first card of the new page still stands left of its place.
    Node* first = nullptr;
    page.traverseChildren([&](Node& node) {
        // Invisible nodes of that name are passed over, so the one found is the card that is
        // flying in.
        if (node.getName() == "itemTailsman_1" && node.isVisible()) first = &node;
        // Returning false ends the search at the first match.
        return !first;
    });
    ASSERT_TRUE(first);
    EXPECT_LT(first->getPositionX(), 0);
    player.wait(1);
    EXPECT_EQ(first->getPositionX(), 0);
}

TEST_F(LineUpEditor, ATroopEditorAsksForItsTroopAgainWhenItCloses) {
    open({.battle_type = E_BATTLE_TYPE::SLG_TROOP, .troop_id = 1});
    // Counted after the opening, so a request sent by the opening itself is not mistaken for the
    // one sent on closing.
    const size_t asked = server.received(cmd::BattleQueue).size();
    player.tap("btnClose");
    EXPECT_FALSE(editor());
    const std::vector<Value> requests = server.received(cmd::BattleQueue);
    ASSERT_EQ(requests.size(), asked + 1);
    EXPECT_EQ(requests.back(), Value::list({1, 1}));
}

TEST_F(LineUpEditor, TheLadderDefenceTellsTheLadderOnlyAfterASave) {
    // Stands in for the ladder view and must be open beforehand to receive the notification.
    NotifiedView& ladder = openView<NotifiedView>();
    open({.battle_type = E_BATTLE_TYPE::BOW_SS_DEF});
    EXPECT_TRUE(player.finds("btnMax"));
    EXPECT_FALSE(player.finds("btn_5"));
    player.tap("btnClose");
    // Nothing was saved, so the ladder has nothing to refresh and hears nothing.
    EXPECT_EQ(ladder.take("bow_ss_def_deploy_close"), 0u);
    open({.battle_type = E_BATTLE_TYPE::BOW_SS_DEF});
    player.tap("btnMax").tap("btnSave");
    EXPECT_EQ(ladder.take("bow_ss_def_deploy_close"), 1u);
}

}  // namespace
