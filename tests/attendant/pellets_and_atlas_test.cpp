#include <climits>
#include <functional>
#include <set>

#include "config/AttendantConfig.h"
#include "config/ItemConfig.h"
#include "config/StringTable.h"
#include "config/TalismanConfig.h"
#include "engine/text/Lettering.h"
#include "engine/text/ShowsText.h"
#include "engine/widget/CheckBox.h"
#include "engine/widget/ListView.h"
#include "engine/widget/Text.h"
#include "engine/widget/TextField.h"
#include "protocol/attendant.h"
#include "protocol/comment.h"
#include "protocol/item.h"
#include "server/features/attendant.h"
#include "support/Journey.h"
#include "ui/attendant/AttendantCom.h"
#include "ui/attendant/AttendantDB.h"
#include "ui/common/Actor.h"
#include "ui/common/Spine.h"
#include "ui/common/UIManager.h"
#include "ui/talisman/TalismanDB.h"
#include "ui/talisman/TalismanDetailUI.h"
#include "ui/talisman/TalismanShareUI.h"
#include "ui/wards/TavernDB.h"
#include "ui/wards/recruitUI.h"

namespace {

class AttendantScreens : public Journey {
protected:
    static constexpr int kFish = 2101;

    static AttendantData fish() { return Game.attendantDB->getAttendantDataByTid(kFish); }
    void openHub() {
        Game.attendantCom->openAttendantDetailUI(kFish);
        player.wait(0.3);
    }
    Node& card(int tid) {
        for (Node* each : player.matches("panShow")) {
            if (each->getTag() == tid) return *each;
        }
        throw std::runtime_error("no such card");
    }
    size_t washes() { return server.received(cmd::PelletWash).size(); }
};

TEST_F(AttendantScreens, HolesAreActivatedInAChainAndWashed) {
    const size_t before = fish().pellet.size();
    openHub();
    player.tap("btn_3").shot("pellets-locked").tap("btnActivate").wait(3);
    EXPECT_GT(fish().pellet.size(), before + 1);

    player.tap("btnL").tap("panPellet_3").tap("cbSafe");
    const int percent = fish().pellet.at(13).percent;
    player.tap("btnWash").wait(3).shot("pellets").tap("btnAllAttr").shot("pellets-detail").tapOutside();
    EXPECT_EQ(washes(), 1u);
    EXPECT_GE(fish().pellet.at(13).percent, percent);

    // A filled hole's value and attribute wear the colour of its quality, as the quality's name does.
    std::set<int> qualities;
    for (int index = 1; index <= PelletRules::kHolesPerPage; ++index) {
        Node& cell = player.node("panPellet_" + std::to_string(index));
        if (!cell.at("labAttr").isVisible()) continue;
        const std::string name = cell.at<Text>("labQuality").getString();
        int quality = 1;
        while (quality < 10 && AttendantDB::getPelletQualityName(quality) != name) ++quality;
        ASSERT_LT(quality, 10) << name;
        qualities.insert(quality);
        for (const char* label : {"labValue", "labAttr", "labQuality"})
            EXPECT_EQ(cell.at<Text>(label).getTextColor(), AttendantDB::getPelletQualityNameColor(quality))
                << index << " " << label;
    }
    EXPECT_FALSE(qualities.empty());
}

TEST_F(AttendantScreens, TheAutomaticWashStopsAtItsTargetAndAtARefusal) {
    grant({{E_CURRENCY_ATTR::GOLD, 100000}});
    openHub();
    player.tap("btn_3").tap("btnActivate").wait(3).tap("btnL").tap("panPellet_4").tap("cbOneKeyWash");
    player.tap("btnCurSelectWash").shot("pellets-target").tap("btnSelectWash5");
    refuse(cmd::PelletWash);
    player.tap("btnHighWash").wait(2);
    EXPECT_EQ(washes(), 1u);

    player.tap("btnHighWash", 0).waitUntil([&] { return !player.finds("btnStopWash"); }, 200);
    EXPECT_GE(fish().pellet.at(14).quality, 5);
    const size_t made = washes();
    player.wait(2);
    EXPECT_EQ(washes(), made);

    ASSERT_EQ(fish().pellet.at(14).quality, 5);
    EXPECT_TRUE(player.tap("cbOneKeyWash").tap("btnHighWash").sees(stringCfgCom.content("pellet_5")));
    EXPECT_EQ(washes(), made);
}

TEST_F(AttendantScreens, TheAutomaticWashBoxIsUntickedOnlyWhenATapRaisesTheQualityBelowRed) {
    constexpr int kGreen = 2, kPurple = 4, kRed = 6;
    arrange([&] {
        server::Attendant& attendant = me().state<server::Attendants>().owned.at(kFish);
        attendant.level = std::max(attendant.level, 10);
        attendant.pellets = {{1, {1, kGreen, 50}}, {2, {2, kRed, 100}}, {3, {3, kPurple, 50}}};
        server::pushAttendant(me(), kFish);
    });
    openHub();
    player.tap("btn_3").tap("panPellet_1").tap("cbOneKeyWash");
    // The box hides with the controls at red, and is read all the same.
    const CheckBox& box = player.node<CheckBox>("cbOneKeyWash");
    const auto ticked = [&] { return box.isSelected(); };
    struct Step {
        const char* hole;
        bool ticked;
    };
    // Green to red hides the controls and keeps the box; red back to green and green to purple is a fall and then
    // a rise, and only the rise unticks it.
    for (const auto& [hole, stays] : {Step{"panPellet_2", true}, {"panPellet_1", true}, {"panPellet_3", false}}) {
        player.tap(hole);
        EXPECT_EQ(ticked(), stays) << hole;
    }
    EXPECT_FALSE(player.tap("panPellet_2").finds("panOnKeyWash"));
}

TEST_F(AttendantScreens, AtlasRewardsAreClaimedAndChipsComposed) {
    player.tap("btnAttendant")
        .tap("btnAttList")
        .shot("atlas")
        .tap(card(2102))
        .wait(0.5)
        .shot("atlas-gain")
        .tapOutside();
    EXPECT_TRUE(Game.tavernDB->singleAtalsHasGain(2102));
    // The gain's power band stays a second and fades for another before the page is taken.
    player.tap("btnCombi").wait(2).shot("atlas-combination").tap("btnGet");
    EXPECT_TRUE(player.finds("imgGot"));
    player.tap("btnHasAtt").wait(3).shot("attendant-list");
    // A cell whose chips are complete rings its bar with the chip-complete effect, and runs a light along it.
    const Node& complete = card(2202).getParent()->at("pan/panEffectChip");
    ASSERT_TRUE(complete.isVisible());
    const auto effectOn = [](const Node& host) {
        const auto* effect = dynamic_cast<const Spine*>(host.getChildByName("effect_spine"));
        return effect ? effect->getFile() : std::string();
    };
    EXPECT_EQ(effectOn(complete), "uieffect/attendant7/skeleton");
    EXPECT_EQ(effectOn(complete.at("panHeadSpine")), "uieffect/attendant10/skeleton");
    player.tap(card(2202));
    EXPECT_TRUE(Game.attendantDB->isHaveAttendant(2202));

    Game.uiManager->closeAllView();
    Game.attendantCom->openAttendantUI(1);
    EXPECT_FALSE(player.wait(3).tap(card(2103)).finds("attendantUI"));
    EXPECT_TRUE(player.back().finds("lvHasAtt"));
}

TEST_F(AttendantScreens, ACellsTapFollowsWhatItDrewThoughTheChipsHaveChangedSince) {
    player.tap("btnAttendant").tap("btnAttList").tap("btnHasAtt").wait(0.5);
    // Not owned: 2202 drawn with its chips complete, and one drawn with some of its chips.
    std::optional<int> partial;
    for (const AttendantData& shown : Game.attendantDB->getAttendantUIShowList()) {
        if (!Game.attendantDB->isHaveAttendant(shown.tid) && shown.own_chip_num > 0 && !shown.hasAllChips()) {
            partial = shown.tid;
        }
    }
    ASSERT_TRUE(partial.has_value());
    const int fullChip = BaseAttendantConfig.get(2202).chip_id, partChip = BaseAttendantConfig.get(*partial).chip_id;
    ASSERT_TRUE(card(2202).getParent()->at("pan/panEffectChip").isVisible());
    // The chips change on the server and in the bag; the list is drawn again only at its next refresh.
    setHolding(AttrTriple::item(fullChip, holds(fullChip) - 1));
    setHolding(AttrTriple::item(partChip, ItemConfig.get(partChip).chip_compose.need));
    ASSERT_TRUE(card(2202).getParent()->at("pan/panEffectChip").isVisible()) << "still drawn complete";

    // Drawn as composable, the tap composes, and the server, which judges the chips, refuses.
    player.tap(card(2202)).wait(0.5);
    EXPECT_EQ(server.received(cmd::UseItemByTid).size(), 1u);
    EXPECT_FALSE(Game.uiManager->isOpen<recruitUI>());
    EXPECT_FALSE(Game.attendantDB->isHaveAttendant(2202));

    // Drawn short of chips, the tap shows where to obtain it rather than composing.
    Game.uiManager->closeView<recruitUI>();
    player.tap(card(*partial)).wait(0.5);
    EXPECT_EQ(server.received(cmd::UseItemByTid).size(), 1u);
    EXPECT_TRUE(Game.uiManager->isOpen<recruitUI>());
}

TEST_F(AttendantScreens, LineUpsAreBrowsedByType) {
    // The talismans share the attendants' grid, and those of a line-up shown before are gone.
    const auto cardsOf = [](const RecommendData& lineUp) {
        return lineUp.attendant_list.size() + lineUp.talisman_tid_list.size();
    };
    Node& grid = player.tap("btnAttendant").tap("btnAttLineup").shot("line-ups").node<Node>("lvRecommend");
    EXPECT_EQ(grid.getChildren().size(), cardsOf(AttendantDB::parseRecommendData(1)));
    player.tap("title2");
    EXPECT_EQ(player.textOf("labRecommendDesc"), AttendantDB::parseRecommendData(2).desc);
    EXPECT_EQ(grid.getChildren().size(), cardsOf(AttendantDB::parseRecommendData(2)));
    player.tap("btnSpecial");
    const RecommendData special = AttendantDB::getRecommendListByType(LineupType::SPECIAL).at(0);
    EXPECT_EQ(player.textOf("labRecommendDesc"), special.desc);
    EXPECT_EQ(grid.getChildren().size(), cardsOf(special));
}

TEST_F(AttendantScreens, TheTalismansOfALineUpMakeWayForTheAttendantsOfTheNext) {
    AttLineupConfig.substitute(
        R"({"id": 1, "type": 1, "recommend_type": 1, "title_name": "四人", "title_desc": "甲", "attendant": [2107, 2112, 2205, 2108], "talisman": [6015, 6013]}
           {"id": 2, "type": 1, "recommend_type": 0, "title_name": "五人", "title_desc": "乙", "attendant": [2101, 2210, 2111, 2102, 2105], "talisman": [6024]})");
    Node& grid = player.tap("btnAttendant").tap("btnAttLineup").node<Node>("lvRecommend");
    player.tap("title2");
    std::vector<std::string> cards;
    for (const Ref<Node>& card : grid.getChildren()) cards.push_back(card->getName());
    EXPECT_THAT(cards, testing::ElementsAre("ItemAttendantHas", "ItemAttendantHas", "ItemAttendantHas",
                                            "ItemAttendantHas", "ItemAttendantHas", "ItemTalisman"));
}

/// Each talisman card of a line-up leads by what it shows: an owned one to its strongest copy, one whose chips are all
/// held to its composition, and any other to where it is got; a chip bar shows while it is not owned.
TEST_F(AttendantScreens, ALineUpsTalismanCardsShowTheirChipsAndLeadToTheTalisman) {
    constexpr int kSeal = 6013, kTaiji = 6015, kPalmFan = 6022, kLotus = 6024;
    AttLineupConfig.substitute(
        R"({"id": 1, "type": 1, "recommend_type": 1, "title_name": "四宝", "title_desc": "甲", "attendant": [2101], "talisman": [6013, 6015, 6022, 6024]})");
    const auto chipsOf = [](int tid) { return BaseTalismanConfig.at(tid).chip_id; };
    ASSERT_EQ(holds(chipsOf(kLotus)), 0);
    ASSERT_GT(holds(chipsOf(kPalmFan)), 0);
    player.tap("btnAttendant").tap("btnAttLineup").wait(0.3).shot("line-ups-talismans");
    const auto bar = [&](int tid) -> Node& { return card(tid).getParent()->at("pan"); };
    struct Shown {
        int tid;
        bool bar;
    };
    for (const Shown& shown : {Shown{kSeal, false}, {kTaiji, true}, {kPalmFan, true}, {kLotus, false}}) {
        EXPECT_EQ(bar(shown.tid).isVisible(), shown.bar) << shown.tid;
        EXPECT_FALSE(card(shown.tid).at("imgRed").isVisible()) << shown.tid;
    }
    const int64_t need = ItemConfig.at(chipsOf(kPalmFan)).chip_compose.need;
    EXPECT_EQ(bar(kPalmFan).at<Text>("labDes").getString(), formatText("%s/%s", holds(chipsOf(kPalmFan)), need));
    EXPECT_TRUE(bar(kTaiji).at("panEffectChip").isVisible());
    EXPECT_FALSE(bar(kPalmFan).at("panEffectChip").isVisible());

    // The seal's strongest copy is the one at star 5.
    player.tap(card(kSeal)).wait(0.5);
    auto* detail = Game.uiManager->getLayer<TalismanDetailUI>();
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->selectedId(), Game.talismanDB->getMaxPowerTalismanByTid(kSeal)->id);
    player.back().wait(0.3);
    player.tap(card(kPalmFan)).wait(0.5);
    EXPECT_TRUE(Game.uiManager->isOpen<TalismanShareUI>());
    player.back().wait(0.3);
    EXPECT_TRUE(server.received(cmd::UseItemByTid).empty());
    player.tap(card(kTaiji)).wait(1);
    EXPECT_EQ(server.received(cmd::UseItemByTid).size(), 1u);
    EXPECT_TRUE(Game.talismanDB->existTidTalisman(kTaiji));
    EXPECT_FALSE(bar(kTaiji).isVisible()) << "the new talisman redraws the line-up";
}

TEST_F(AttendantScreens, AStepAtTheTopOfItsTypeShowsTheStepsFull) {
    AttendantData top = fish();
    top.breach = INT_MAX;
    Game.attendantCom->openBreachUI(top, {top}, true, stage());
    player.wait(0.3);
    EXPECT_TRUE(player.node<Node>("ImgBreachFull").isVisible());
    EXPECT_TRUE(player.sees("已突破至最高境界"));
}

TEST_F(AttendantScreens, ARefusedLikeIsUndoneAndAPostArrives) {
    openHub();
    auto& wall = player.tap("btnComment").node<ListView>("lvComments");
    auto& like = wall.getItem(0)->at<CheckBox>("cbLike");
    refuse(cmd::CommentLike);
    player.tap(like);
    EXPECT_FALSE(like.isSelected());
    player.tap(like);
    EXPECT_TRUE(like.isSelected());
    const int count = wall.getItemCount();
    player.type("tfInput", "好鱼").tap("btnEmoji").tap("emoji1").tap("btnSend").wait(2).shot("attendant-comments");
    EXPECT_EQ(wall.getItemCount(), count + 1);
    // Every emoji, the one just sent and those at a line's end, stands within its row, clear of the next.
    int emojis = 0;
    for (int i = 0; i < wall.getItemCount(); ++i) {
        const Node& row = *wall.getItem(i);
        const Rect box = row.getGlobalFixedBoundingBox();
        const std::function<void(const Node&)> look = [&](const Node& piece) {
            if (dynamic_cast<const Actor*>(&piece)) {
                const Rect drawn = piece.getGlobalFixedBoundingBox();
                ++emojis;
                EXPECT_TRUE(drawn.y >= box.y && drawn.top() <= box.top()) << "row " << i << " " << box.y << ".." << box.top() << " emoji " << drawn.y << ".." << drawn.top() << ": " << visibleText(row);
            }
            for (const Ref<Node>& child : piece.getChildren()) look(*child);
        };
        look(row);
    }
    EXPECT_GE(emojis, 3);

    // A like on a post that has all the likes its count can hold shows that count while the server answers.
    arrange([&] { me().push(cmd::CommentPush, {.content = {.id = 99, .content = "满", .liked = INT_MAX}}); });
    Node& full = *wall.getItem(wall.getItemCount() - 1);
    delay(cmd::CommentLike, 5);
    player.tap(full.at<CheckBox>("cbLike"));
    EXPECT_EQ(full.at<Text>("labLiked").getString(), "2147483647");
}

TEST_F(AttendantScreens, TheCommentInputWidensForALongTextAndComesBack) {
    openHub();
    auto& input = player.tap("btnComment").node<TextField>("tfInput");
    player.wait(0.2);
    EXPECT_DOUBLE_EQ(input.getContentWidth(), 342);
    const std::string longText(40, 'W');
    player.type("tfInput", longText).wait(0.2);
    EXPECT_DOUBLE_EQ(input.getContentWidth(), measureText(longText, 22).width + 10);
    EXPECT_GT(input.getContentWidth(), 342);
    player.type("tfInput", "好").wait(0.2);
    EXPECT_DOUBLE_EQ(input.getContentWidth(), 342);
}

}  // namespace
