#include <gmock/gmock.h>

#include "engine/text/Utf8.h"
#include "engine/widget/CheckBox.h"
#include "engine/widget/TextField.h"
#include "road/FollowGuide.h"
#include "server/features/appearance.h"
#include "server/features/player.h"
#include "support/ColdStart.h"
#include "support/Journey.h"
#include "support/Overheard.h"
#include "types/DeployType.h"
#include "types/GlobalEvent.h"
#include "types/ToolType.h"
#include "ui/attendant/AttendantDB.h"
#include "ui/bow/BowDB.h"
#include "ui/common/UIManager.h"
#include "ui/deploy/DeployCom.h"
#include "ui/guide/GuideCom.h"
#include "ui/guide/story/StoryCom.h"
#include "ui/mystery/CCMysteryCapterCom.h"
#include "ui/mystery/CCMysteryHudGetJadeShow.h"
#include "ui/mystery/CCMysteryScene.h"
#include "ui/mystery/mysteryLogic/MysteryInstance.h"
#include "ui/mystery/mysteryLogic/MysteryLogicCom.h"
#include "ui/mystery/mysteryLogic/entity/mysteryMonster.h"
#include "ui/mystery/mysteryLogic/entity/mysteryPlayer.h"
#include "ui/role/PlayerCom.h"
#include "ui/role/PlayerDB.h"
#include "ui/role/SelectSexual.h"
#include "ui/roleDh/RoleDhCom.h"
#include "util/string_util.h"

namespace {

using testing::Contains;
using testing::HasSubstr;

class RoleViews : public Journey {
protected:
    static PlayerDB& db() { return *Game.playerDB; }
    static std::string cell(int id) { return formatText("cell%d", id); }

    void openAppearances() { player.tap("panAvatar").tap("btnChange"); }
    /// Only the arena has a button for it.
    void openFigures() {
        Game.playerCom->openRoleChangeFigureUI();
        player.waitFor("形象与宣言").wait(0.2);
    }
    void openSlogans() {
        openFigures();
        player.tap("tabSlogan");
    }
    /// An appearance of that type which the player's attendants unlock, and which is not owned yet.
    const RoleResRow& activatable(RoleResType type) {
        for (const RoleResRow& row : RoleResConfig) {
            if (row.type == type && Game.attendantDB->isHaveAttendant(row.attendant_tid) &&
                !server::ownsAppearance(me(), row.id))
                return row;
        }
        fail("nothing is left to activate");
    }
    std::string typed(std::string_view field) { return player.node<TextField>(field).getString(); }
    /// The slogan ids of the ticked boxes.
    std::vector<int> tickedSlogans() {
        std::vector<int> ticked;
        player.node("panSlogan").traverseChildren([&](Node& node) {
            const auto* box = dynamic_cast<CheckBox*>(&node);
            if (box && box->isSelected()) ticked.push_back(box->getTag());
            return true;
        });
        return ticked;
    }
};

TEST_F(RoleViews, TheCardShowsThePlayerAndFollowsChanges) {
    player.tap("panAvatar").shot("role-card");
    EXPECT_EQ(player.textOf("panData/labName"), "云中客");
    EXPECT_EQ(player.textOf("labLeague"), "无");
    EXPECT_TRUE(player.finds("imgMale") && !player.finds("imgFemale"));
    const int64_t health = db().getFightAttrByType(E_FIGHT_ATTR::HP).value_or(0);
    EXPECT_GT(health, 0);
    EXPECT_EQ(player.textOf("panFight2/labValue"), std::to_string(health));
    player.tap("panFight2").waitFor("生命耗尽").back();

    EXPECT_EQ(player.textOf("btnChange/labRed"), "1");
    arrange([&] {
        server::giveAppearance(me(), 3005);
        server::setValue(me(), {E_BASE_ATTR::DH_ID, 4100});
    });
    EXPECT_EQ(player.textOf("btnChange/labRed"), "2");
    EXPECT_EQ(player.textOf("panData/labDH"), db().getDHName(4100));
    EXPECT_EQ(player.textOf("panData/panPower/labValue"), std::to_string(server::powerOf(me())));

    player.tap("btnChange");
    EXPECT_TRUE(player.finds("tabTitle/imgRed"));
    player.tap("tabTitle").tapOutside();
    EXPECT_EQ(player.textOf("btnChange/labRed"), "1");
    player.tap("btnSetting").back().tap("btnClose");
    EXPECT_FALSE(player.finds("panData"));
}

TEST_F(RoleViews, AnAvatarIsActivatedAndWornWithAPendantAndATimedTitle) {
    const RoleResRow& avatar = activatable(RoleResType::ATTENDANT_AVATAR);
    openAppearances();
    player.shot("appearance-avatars");
    // Owned ones come before it, locked ones after.
    const auto& cells = player.node(cell(avatar.id)).getParent()->getChildren();
    EXPECT_TRUE(std::ranges::is_sorted(cells, {}, [](const Ref<Node>& each) {
        return each->at("imgLock").isVisible() * 2 + each->at("panActivate").isVisible();
    }));

    player.tap(cell(1005)).tap("btnConfirm");
    EXPECT_THAT(toasts(), Contains("尚未拥有该头像"));
    EXPECT_TRUE(server.received(cmd::ExteriorWear).empty());

    player.tap(cell(avatar.id));
    EXPECT_TRUE(player.finds(cell(avatar.id) + "/imgOwned"));
    EXPECT_EQ(player.textOf("labSelected"), avatar.name);
    EXPECT_FALSE(player.finds("tabAvatar/imgRed"));
    EXPECT_NE(db().getCurAvatarId(), avatar.id);
    player.tap("btnConfirm").tap("tabPendant").tap(cell(2002)).wait(2).shot("appearance-pendants").tap("btnConfirm");

    player.tap("tabTitle").tap(cell(3005)).tap("btnConfirm");
    EXPECT_THAT(toasts(), Contains("尚未拥有该称号"));
    EXPECT_FALSE(player.finds("labTime"));
    player.tap(cell(3003)).wait(2).shot("appearance-titles");
    const std::string left = player.textOf("labTime");
    EXPECT_THAT(left, testing::StartsWith("119:"));
    EXPECT_LT(player.wait(2).textOf("labTime"), left);
    player.tap("btnConfirm");

    relogin();
    EXPECT_EQ(db().getCurAvatarId(), avatar.id);
    EXPECT_EQ(db().getCurPendantId(), 2002);
    EXPECT_EQ(db().getCurTitleId(), 3003);
}

TEST_F(RoleViews, NoPendantCannotBeWornAndATitleLocksWhenItExpires) {
    relogin("novice");
    arrange([&] { server::giveAppearance(me(), 3004, 10); });
    Game.playerCom->openRoleChangeShapeUI();
    player.tap("tabPendant").tap("btnConfirm");
    EXPECT_THAT(toasts(), Contains("尚未拥有该挂饰"));

    player.tap("tabTitle").tap(cell(3004));
    EXPECT_TRUE(player.finds("labTime"));
    player.wait(10);
    EXPECT_TRUE(player.finds(cell(3004) + "/imgLock"));
    EXPECT_FALSE(player.finds("labTime"));
}

TEST_F(RoleViews, AFigureIsWornAndTheSloganSavedOnlyWhenChanged) {
    const RoleResRow& figure = activatable(RoleResType::ATTENDANT_FIGURE);
    openFigures();
    player.shot("figure").tap(cell(6003)).tap("btnConfirm");
    EXPECT_THAT(toasts(), Contains("尚未拥有该形象"));
    player.tap(cell(figure.id)).tap("tabSlogan");
    EXPECT_FALSE(player.finds("btnConfirm"));
    player.tap("tabFigure").tap("btnConfirm").tap("btnClose");
    EXPECT_TRUE(server.received(cmd::BowSsSetSlogan).empty());

    openSlogans();
    player.tapText("要不要来场单挑？").tapText("要不要来场单挑？");
    EXPECT_EQ(tickedSlogans(), std::vector{6});
    player.tap("boxDIY").type("tfWords", "云深不知处").wait(2).shot("slogan");
    player.tap("btnEmoji").shot("slogan-emoji").tap("emoji3");
    EXPECT_EQ(tickedSlogans(), std::vector{kOwnWordsSlogan});
    EXPECT_FALSE(player.finds("panEmoji"));
    player.back();

    relogin();
    EXPECT_EQ(Game.bowDB->getMySloganContent(), "");
    EXPECT_EQ(db().getCurFigureId(), figure.id);
    openSlogans();
    EXPECT_EQ(typed("tfWords"), "云深不知处[003]");
    EXPECT_EQ(tickedSlogans(), std::vector{kOwnWordsSlogan});
}

TEST_F(RoleViews, OwnWordsNeedAHighPlaceAndLeaveRoomForAnEmoji) {
    openSlogans();
    player.tap("boxDIY").type("tfWords", std::string(16, 'a')).tap("btnEmoji").tap("emoji1");
    EXPECT_THAT(toasts(), Contains("长度过长"));
    player.tapText("形象与宣言");
    EXPECT_FALSE(player.finds("panEmoji"));
    player.type("tfWords", std::string(15, 'a')).tap("btnEmoji").tap("emoji1").tapOutside();

    Game.bowDB->setBowSsMyRank(kLastPlaceWithOwnWords + 1);
    openSlogans();
    player.tap("boxDIY");
    EXPECT_THAT(toasts(), Contains(HasSubstr("前20")));
    EXPECT_EQ(tickedSlogans(), std::vector{kDefaultSlogan});
    Game.uiManager->closeAllView();
    openFigures();
    EXPECT_EQ(Game.bowDB->getMySloganId(), kDefaultSlogan);
    EXPECT_EQ(Game.bowDB->getMySloganContent(), std::string(15, 'a') + "[001]");
}

TEST_F(RoleViews, TheRenameCardRefusesBadNamesInItsTipLine) {
    const int64_t cards = holds(kRenameCard);
    player.tap("btnBag").tapText("其他").wait(1);
    player.node("listTools").traverseChildren([&](Node& node) {
        if (node.getTag() == kRenameCard) node.setName("renameCard");
        return true;
    });
    player.tap("renameCard").tapText("使用");
    const std::pair<const char*, const char*> refusals[] = {{"", "名字不能为空"},
                                                            {"踏雪 寻梅", "名字只能使用汉字"},
                                                            {"Ｗander", "名字只能使用汉字"},
                                                            {"苏晚晴", "这个名字已被使用"}};
    for (const auto& [name, tip] : refusals) {
        player.type("tfName", name).tap("btnConfirm");
        EXPECT_EQ(player.textOf("labTip"), tip);
    }
    EXPECT_EQ(server.received(cmd::Rename).size(), 1);
    player.wait(2).shot("rename");
    player.node<TextField>("tfName").insertText("儿");
    EXPECT_NE(player.textOf("labTip"), "");
    player.node<TextField>("tfName").deleteBackward();
    EXPECT_EQ(player.textOf("labTip"), "");

    player.tap("imgRandom");
    EXPECT_EQ(utf8::length(typed("tfName")), 5u);
    EXPECT_EQ(player.textOf("labTip"), "");
    // Full-width letters and digits and a full-width space hold no ASCII byte: the view sends them and the server
    // takes them.
    const std::string name = "云游　ＷＡＮ１";
    player.type("tfName", name).shot("rename-full-width").tap("btnConfirm");
    EXPECT_FALSE(player.finds("tfName"));
    EXPECT_EQ(holds(kRenameCard), cards - 1);
    Game.uiManager->closeAllView();
    EXPECT_EQ(player.tap("panAvatar").textOf("panData/labName"), name);
}

using RoleCreation = ColdStart;

TEST_F(RoleCreation, ANewAccountChoosesGenderAndNameAndReachesTheMainScene) {
    launchToLoginScreen();
    logInAs("newcomer");
    Overheard created(GlobalEvent::create_role_event);
    // The opening dungeon begins with its prologue: the first tap completes the lines, the second ends them, and the
    // chapter card closes by itself.
    player.waitUntil([] { return Game.storyCom->getCurStoryId() == NEW_PLAYER_PROLOGUE_STORY; }).wait(0.6);
    player.shot("opening-prologue").tap("panel/pan1").tap("panel/pan1").wait(1.5).shot("opening-chapter");
    player.waitUntil([] { return Game.storyCom->getCurStoryId() != NEW_PLAYER_PROLOGUE_STORY; }, 15);
    // Then the characters' talk, a tap a line or a card.
    constexpr int kTalk = NEW_PLAYER_PROLOGUE_STORY + 1;
    player.waitUntil([] { return Game.storyCom->getCurStoryId() == kTalk; }, 15).wait(0.6).shot("opening-talk");
    for (int tap = 0; tap < 8 && Game.storyCom->getCurStoryId() == kTalk; ++tap) {
        player.tap(player.finds("panDialog") ? "panDialog" : "panel").wait(0.6);
        if (tap == 0) player.shot("opening-newcomer");
    }
    EXPECT_NE(Game.storyCom->getCurStoryId(), kTalk);
    // Its script has the characters speak under a screen lock, and then asks for the role.
    player.waitFor("踏上云路", 20).wait(2).back().shot("create-role");
    const Weak<SelectSexual> view = Game.playerCom->getView<SelectSexual>();
    Game.playerCom->openSelectSexual();
    ASSERT_TRUE(view && view->isRunning());
    EXPECT_EQ(string_util::utf8len2(player.node<TextField>("tfName").getString()), 5);

    if (player.finds("btnGirl/imgSelect")) player.tap("btnBoy").wait(0.2).shot("create-role-boy");
    player.tap("btnGirl", 0.05).tapAt(player.centerOf("btnBoy")).shot("create-role-girl");
    EXPECT_TRUE(player.finds("btnGirl/imgSelect")) << "the shield takes a tap during the switch";
    EXPECT_NEAR(player.node("panGirl/figure").getPositionX(), 0, 0.01);
    EXPECT_EQ(view->at("panBoy/figure").getOpacity(), 0);

    player.type("tfName", "").tap("btnConfirm");
    EXPECT_THAT(toasts(), Contains("请填写姓名"));
    player.type("tfName", "云中客").tap("btnConfirm", 0.7).tapAt(player.centerOf("btnConfirm"));
    EXPECT_EQ(server.received(cmd::CreateRole).size(), 1) << "the button is locked for a second";
    EXPECT_THAT(toasts(), Contains("这个名字已被使用"));
    EXPECT_EQ(created.take(), 0);

    player.type("tfName", "踏雪寻梅").tap("btnConfirm").wait(3).shot("create-role-done");
    EXPECT_EQ(created.take(), 1);
    EXPECT_FALSE(player.finds("tfName"));
    EXPECT_EQ(server::genderOf(me()), Gender::Female);

    // The opening lasts until its dungeon is passed: the player taps the lit markers, the figure walks on, the
    // monsters fall and the end is reached.
    MysteryInstance* opening = Game.mysteryLogicCom->getCurInstance();
    ASSERT_TRUE(opening && opening->getOwner());
    EXPECT_EQ(Game.guideCom->currGuideSubId(), 0) << "no guide before the opening ends";
    ASSERT_TRUE(opening->getDupScene() && opening->getDupScene()->isShown());
    auto& figure = *opening->getOwner();
    const auto walk = [&](std::initializer_list<int> nodes) {
        // The first attendants, which came with the role, are shown once the fight has given the screen back.
        for (int card = 0; card < 4 && player.sees("点击任意处继续"); ++card) {
            player.shot("opening-first-attendant").tapOutside().wait(1);
        }
        for (int node : nodes) {
            const std::string marker = formatText("node%d", node);
            player.waitUntil(
                [&] { return player.finds(marker) && player.node(marker).canSeen() && !figure.isRunning(); }, 5);
            player.tap(marker);
            player.waitUntil([&] { return figure.getCurPosId() == node && !figure.isRunning(); }, 5).wait(0.3);
            ASSERT_EQ(figure.getCurPosId(), node);
        }
    };
    // An award that bars the way is tapped where it lies and taken; a moon's jade view is closed once it lets.
    const auto take = [&](int64_t award) {
        player.waitUntil([&] { return opening->getEntityByLogicId(award) != nullptr; }, 5).wait(0.5);
        mysteryEntity* lying = opening->getEntityByLogicId(award);
        ASSERT_TRUE(lying) << "no award " << award;
        player.tapAt(lying->getGlobalFixedBoundingBox().center(), 1);
        player.waitUntil([&] { return opening->getEntityByLogicId(award) == nullptr; }, 5);
        ASSERT_EQ(opening->getEntityByLogicId(award), nullptr) << player.screenText();
        if (player.wait(0.5), Game.uiManager->isShow("CCMysteryGetJade")) player.wait(1.6).tapOutside().wait(1);
    };
    // A tap on the monster beside the figure opens the line-up, whose fight plays (the first one with the guide to
    // its rules); back from it the monster falls.
    const auto fight = [&](int64_t monster, int barredNode, int64_t award = 0) {
        player.waitUntil([&] { return opening->getEntityByLogicId(monster) != nullptr; }, 5).wait(0.5);
        mysteryEntity& enemy = *opening->getEntityByLogicId(monster);
        player.shot(formatText("opening-monster-%d", monster));
        player.tapAt(enemy.convertToWorldSpace({enemy.getContentWidth() / 2, enemy.getContentHeight() / 2}), 1);
        player.waitUntil([&] { return player.finds("btnBattle"); }, 5).shot("opening-lineup").tap("btnBattle");
        player.waitUntil([] { return Game.getScenceIdx() == SCENCE_ID::BATTLE; }, 8);
        for (int beat = 0; beat < 300 && Game.getScenceIdx() != SCENCE_ID::PLATEFORM; ++beat) {
            if (player.sees("离开")) {
                player.tapText("离开");
            } else if (Game.guideCom->isGuiding()) {
                player.tapOutside(0);
            }
            player.wait(0.5);
        }
        // The monster falls, and the figure takes the node that it barred, once what else bars it is taken.
        if (award != 0) take(award);
        player.waitUntil([&] { return figure.getCurPosId() == barredNode && !figure.isRunning(); }, 10);
        EXPECT_EQ(opening->getEntityByLogicId(monster), nullptr);
    };
    // As the line-up view does before the first fight: the first attendant, which came with the role, leads.
    const AttendantList attendants = Game.attendantDB->getAttendantsList();
    ASSERT_FALSE(attendants.empty());
    Game.deployCom->reqToDeployTroops(int(E_DEPLOY_TYPE::ATTENDANT), {attendants.front().id, 0, 0, 0, 0}, {});
    walk({70002});
    player.wait(1.6).shot("opening-map");
    walk({70003});
    fight(70033, 70004);
    // The skeleton general comes to bar the next node once the spirit has fallen, and the boss the one after it; the
    // moon beside the spirit bars the skeleton's node too, and the boss's gold the node after his.
    fight(70551, 70005, 70035);
    fight(70539, 70006);
    take(70542);
    walk({70007, 70008});
    player.wait(1);
    ASSERT_EQ(Game.mysteryLogicCom->getCurInstance(), opening) << "nothing was refused";
    EXPECT_EQ(opening->getState(), MS_INSTANCE_STATE::eFinish);
    EXPECT_EQ(Game.mysteryCom->checkMysteryThru(NEW_PLAYER_MYSTERY_ID), true);
    // Leaving the victory's result goes home, which shows the jade that the opening's moons won.
    Game.mysteryLogicCom->exitSingleInstance();
    player.waitUntil([] { return Game.uiManager->getLayer<CCMysteryHudGetJadeShow>() != nullptr; }, 3);
    EXPECT_TRUE(Game.uiManager->getLayer<CCMysteryHudGetJadeShow>());
    EXPECT_EQ(holds(E_CURRENCY_ATTR::MYSTERY_JADE), 3) << "a jade for each of the three moons";
    // The new role's guide leads through the rank view first, once the jade has flown. The opening was the first
    // rank's task; the guide leads its claim and the rise, which opens the attendants, whose guide follows, and then
    // the second rank's, from the rank's task to the sacred tree's raise.
    player.waitUntil([] { return Game.guideCom->currGuideSubId() == 10101; }, 6);
    EXPECT_EQ(Game.guideCom->currGuideSubId(), 10101);
    followGuide(
        player, 3, [](int) {}, [&] { return tapAwayBetween(player); });
    EXPECT_EQ(Game.playerDB->getCurDHId(), 200);
    for (const int group : {101, 103, 220}) EXPECT_TRUE(Game.guideCom->isGuideDone(group)) << group;
    EXPECT_FALSE(Game.guideCom->isGuiding());
    EXPECT_EQ(player.tap("panAvatar").textOf("panData/labName"), "踏雪寻梅");
    EXPECT_TRUE(player.finds("imgFemale"));
}

}  // namespace
