// A brand-new player's road, by play alone: from the opening dungeon to the first march on the world map. Every
// touch is one that the screen offered; from the opening on, each tap is one that a shown guide step asked for, or
// one of the few that a player makes unbidden (`kUnbidden`). The touches are kept, with the game's time, in the
// tour's road.tsv, which tools/road replays in a real window.
#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>

#include "config/DungeonConfig.h"
#include "data/GameSystemCom.h"
#include "engine/text/Label.h"
#include "engine/widget/Panel.h"
#include "engine/widget/Widget.h"
#include "road/FollowGuide.h"
#include "road/MapSight.h"
#include "support/ColdStart.h"
#include "support/Overheard.h"
#include "support/Tour.h"
#include "types/GlobalEvent.h"
#include "types/MysteryType.h"
#include "types/PlayerType.h"
#include "types/ReplayMark.h"
#include "types/ShellEvents.h"
#include "types/SystemFuncType.h"
#include "ui/attendant/AttendantDB.h"
#include "ui/battle/BattleDB.h"
#include "ui/battle/BattleResultUI.h"
#include "ui/common/Spine.h"
#include "ui/common/UIManager.h"
#include "ui/deploy/DeployDB.h"
#include "ui/dungeon/DungeonCom.h"
#include "ui/guide/GuideCom.h"
#include "ui/guide/operate/GuideMask.h"
#include "ui/guide/operate/OperateExecutor.h"
#include "ui/guide/story/StoryCom.h"
#include "ui/mainhall/CCBuildingCom.h"
#include "ui/mystery/CCMysteryCapterCom.h"
#include "ui/mystery/CCMysteryScene.h"
#include "ui/mystery/mysteryLogic/MysteryInstance.h"
#include "ui/mystery/mysteryLogic/MysteryLogicCom.h"
#include "ui/mystery/mysteryLogic/entity/mysteryMonster.h"
#include "ui/mystery/mysteryLogic/entity/mysteryNpc.h"
#include "ui/mystery/mysteryLogic/entity/mysteryPlayer.h"
#include "ui/role/PlayerDB.h"
#include "ui/slg/SlgBaseCom.h"
#include "ui/slg/SlgMapCom.h"
#include "ui/tool/ToolDB.h"

namespace {

constexpr const char* kAccount = "road-newcomer";
/// The opening dungeon's two greeters, its moon beside the first monster, its two monsters, its boss and his gold, by
/// their logic ids.
enum OpeningEntity : int64_t {
    kOpeningNuwa = 70012,
    kOpeningFuxi = 70013,
    kOpeningMoon = 70035,
    kOpeningGold = 70542,
    kOpeningSpirit = 70033,
    kOpeningSkeleton = 70551,
    kOpeningBoss = 70539
};
/// The bodies of the dungeons' figure.
constexpr std::string_view kHeroBody = "battle/model/120/skeleton";
constexpr std::string_view kHeroineBody = "battle/model/110/skeleton";
/// The main dungeon's sections that the road wins: the first chapter's, up to its first elite beyond 1-1.
constexpr int kSectionsCleared = 3;
/// A purse of silver, which a new role's bag holds.
constexpr int kSilverPurse = 10010;
/// The guide of the main dungeon's next sections: for each its way from the HUD, its stage, 挑战, 战斗 and the way
/// back from its result.
constexpr int kSectionsGuide = 290;
constexpr int kSectionSteps = 5;
/// The first step of a section's part of that guide.
constexpr int sectionStep(int section) {
    return kSectionsGuide * 100 + 1 + (section - 2) * kSectionSteps;
}
/// The world map's guide, which the castle's second level and the third section open.
constexpr int kWorldMapGuide = 450;
/// The home city's guide, which the second rank opens: from its task of the sacred tree to the tree's raise.
constexpr int kHomeCityGuide = 220;
constexpr int kSacredTree = 51;
constexpr int kNuwaStone = 11;
constexpr int kSpiritAltar = 91;

/// The taps that no guide step asks for, from the opening on: each is one that the screen itself asks for, or one
/// that repeats what a finished guide showed.
enum class Unbidden {
    Dismiss,
    Result,
    FunctionCard,
    RankScroll,
    OpeningWay,
    OpeningMonster,
    OpeningFight,
    OpeningAward,
};
const std::map<Unbidden, std::string_view> kUnbidden = {
    {Unbidden::Dismiss, "closing an award's popup or a card that asks for a tap anywhere"},
    {Unbidden::Result, "leaving a fight's or a dungeon's result"},
    {Unbidden::FunctionCard, "the card that announces a newly opened function"},
    {Unbidden::RankScroll, "unrolling a new rank's scroll"},
    {Unbidden::OpeningWay, "the opening dungeon's lit markers, which lead the figure on"},
    {Unbidden::OpeningMonster, "a monster that bars the opening dungeon's lit way"},
    {Unbidden::OpeningFight, "战斗 on an opening fight's line-up, as the guide showed on the first ones"},
    {Unbidden::OpeningAward, "an award that bars the opening dungeon's lit way"},
};

class NewPlayerRoad : public ColdStart {
protected:
    /// `account` plays the road; only the whole road's touches are kept for the real window.
    explicit NewPlayerRoad(std::string account = kAccount, std::string shots = "road")
        : account_(std::move(account)), shots_(std::move(shots)) {
        recording_ = account_ == kAccount;
        player.heard = [this](const ScriptedPlayer::Action& action) {
            actions_.push_back({elapsed_, action});
            checkGuided(action);
        };
    }
    ~NewPlayerRoad() override {
        if (recording_) writeRoad();
    }

    void step(double dt = kFrame) override {
        elapsed_ += dt;
        ColdStart::step(dt);
        if (Game.getScenceIdx() != scene_) {
            scene_ = Game.getScenceIdx();
            marks_.push_back({elapsed_, formatText("scene\t%d", int(scene_))});
        }
        for (; viewsSeen_ < opened_.events.size(); ++viewsSeen_) {
            const std::string& name = opened_.events[viewsSeen_].name;
            if (!name.empty()) marks_.push_back({elapsed_, "view\t" + name});
        }
        for (; marksSeen_ < announced_.events.size(); ++marksSeen_) {
            const ReplayMark& mark = announced_.events[marksSeen_];
            marks_.push_back({elapsed_, "mark\t" + mark.what + '\t' + mark.name});
        }
    }

    GuideCom& guide() { return *Game.guideCom; }

    /// Whether the game has announced the moment to a replay.
    bool announced(std::string_view what, std::string_view name) const {
        return std::ranges::any_of(announced_.events,
                                   [&](const ReplayMark& mark) { return mark.what == what && mark.name == name; });
    }
    GuideMask& mask() { return Game.opCom->mask(); }

    /// From the opening on, a tap lands on the target of the guide's shown finger or anywhere on another shown
    /// step, or is one of `kUnbidden`, which `unbidden` names.
    void checkGuided(const ScriptedPlayer::Action& action) {
        if (!guided_ || action.kind != ScriptedPlayer::Action::Touch || !(action.from == action.to)) return;
        if (guideShows()) {
            if (!mask().fingerGroup().isVisible()) return;
            const std::optional<Rect>& target = mask().touchPanel().getPierceRect();
            EXPECT_TRUE(target && target->contains(action.from))
                << "a tap at " << action.from.x << ", " << action.from.y << " beside the finger of the guide's step "
                << guide().currGuideSubId() << ": " << player.screenText();
            return;
        }
        EXPECT_TRUE(unbidden_) << "a tap at " << action.from.x << ", " << action.from.y
                               << " that no guide step asked for: " << player.screenText();
        if (unbidden_) unbiddenSeen_.insert(*unbidden_);
    }

    /// The taps of `act` are ones that no guide step asks for, for that reason.
    void unbidden(Unbidden why, const std::function<void()>& act) {
        unbidden_ = why;
        act();
        unbidden_.reset();
    }

    /// Follows the guide's shown steps, with a picture of each, until none shows for `patience` seconds or the step
    /// `until` shows; in between, closes what asks for a tap anywhere.
    void followGuide(double patience = 2, int until = 0) {
        ::followGuide(
            player, patience,
            [this](int step) {
                EXPECT_TRUE(announced("guide step is shown", std::to_string(step)))
                    << "a replay waits for step " << step << " to be announced";
                shown_.insert(step);
                expectToastsClearOfTheGuide(step);
                shot(formatText("guide-%d", step));
            },
            [this] { return dismiss(); }, until);
    }

    /// The guide's finger and board leave the toasts readable: the tips stand aside of them.
    void expectToastsClearOfTheGuide(int step) {
        if (!mask().fingerGroup().canSeen()) return;
        const Node& board = mask().fingerGroup().at("board");
        for (const Node* tip : player.matches("tip")) {
            const Rect box = tip->at("cell").getGlobalFixedBoundingBox();
            if (board.canSeen()) EXPECT_FALSE(box.intersects(board.getGlobalFixedBoundingBox())) << step;
            EXPECT_FALSE(box.intersects(mask().fingerRect())) << step;
        }
    }

    /// Closes an award's popup, a newly opened function's card or a card that asks for a tap anywhere, or unrolls a
    /// new rank's scroll; says whether there was one.
    bool dismiss() {
        if (player.finds("funcOpen/panel")) {
            shot("function-opened");
            unbidden(Unbidden::FunctionCard, [&] { tap("funcOpen/panel", 1); });
            return true;
        }
        const Between what = between(player);
        if (what == Between::Nothing) return false;
        shot(what == Between::Popup ? "dismissed" : "rank-scroll");
        unbidden(what == Between::Popup ? Unbidden::Dismiss : Unbidden::RankScroll, [&] { tapAway(player, what); });
        return true;
    }

    /// A tap that the road chose itself: never while a guide step asks for another.
    void tap(std::string_view path, double pause = ScriptedPlayer::kPause) {
        if (guideShows() && guide().isForceGuiding()) {
            const Rect box = player.node(path).getGlobalFixedBoundingBox();
            ASSERT_TRUE(box.contains(mask().fingerGroup().getWorldPosition()))
                << path << " is not what the guide's step " << guide().currGuideSubId() << " points at";
        }
        player.tap(path, pause);
    }

    /// The guide leads a raise in the home city, from the rank's task to the building's 升级, where `group` ends;
    /// the road waits for the raise on the game's clock.
    void raiseGuided(int buildingId, int group) {
        const auto held = [&] {
            return server.player(account_).holds({E_ROLE_ATTR_TYPE::BUILDING, buildingId / 10, 0});
        };
        const int level = Game.ccBuildingCom->getBuildingData(buildingId).lv;
        followGuide(5);
        if (HasFatalFailure()) return;
        ASSERT_TRUE(guide().isGuideDone(group)) << player.screenText();
        shot("home-raising");
        player.waitUntil([&] { return Game.ccBuildingCom->getBuildingData(buildingId).lv > level; }, 600);
        ASSERT_GT(Game.ccBuildingCom->getBuildingData(buildingId).lv, level) << player.screenText();
        EXPECT_EQ(held(), level + 1) << "the server holds the level that the home city shows";
        EXPECT_TRUE(announced("building is raised", formatText("%d %d", buildingId, level + 1)));
        shot("home-raised");
    }

    /// The second rank's tasks, each by the guide: the sacred tree, 女娲石 and 聚灵台 raised, then the bag's silver
    /// purse and an attendant's raise, every task claimed, and the rise to the third rank.
    void theSecondRank() {
        raiseGuided(kSacredTree, kHomeCityGuide);
        if (HasFatalFailure()) return;
        for (const int step : {22001, 22003, 22004, 22005})
            EXPECT_TRUE(shown_.contains(step)) << "a finger on step " << step;
        raiseGuided(kNuwaStone, 230);
        if (HasFatalFailure()) return;
        raiseGuided(kSpiritAltar, 240);
        if (HasFatalFailure()) return;
        const int64_t purses = Game.toolDB->getToolNum(kSilverPurse);
        followGuide(6);
        if (HasFatalFailure()) return;
        EXPECT_TRUE(guide().isGuideDone(250)) << player.screenText();
        EXPECT_TRUE(guide().isGuideDone(251)) << player.screenText();
        EXPECT_LT(Game.toolDB->getToolNum(kSilverPurse), purses) << "the purse was opened";
        int highest = 0;
        for (const AttendantData& attendant : Game.attendantDB->getAttendantsList())
            highest = std::max(highest, attendant.level);
        EXPECT_GE(highest, 6) << "an attendant reached the rank task's sixth level";
        for (const int step :
             {23003, 23004, 23005, 23006, 24004, 24005, 24006, 24007, 25004, 25005, 25006, 25105, 25110, 25111, 25112})
            EXPECT_TRUE(shown_.contains(step)) << "a finger on step " << step;
    }

    /// The main dungeon opened with the third rank: its guide leads to the first section's challenge, and on the
    /// fight's line-up to 调整阵容, where 一键上阵 takes every attendant, and to 战斗; the fight's rules are shown
    /// while it plays. The role wins it, and back from the result the road stands on the main dungeon's view.
    void challengeTheFirstSection() {
        announcedFunctions();
        followGuide(8);
        if (HasFatalFailure()) return;
        if (!guide().isGuideDone(210)) {
            // The fight's scene took longer to come than the guide's patience.
            player.waitUntil([&] { return inBattle() && player.finds("btnBattle"); }, 20).wait(1);
            followGuide(5);
            if (HasFatalFailure()) return;
        }
        EXPECT_TRUE(guide().isGuideDone(210)) << player.screenText();
        for (const int step : {21004, 21005, 21006, 21007})
            EXPECT_TRUE(shown_.contains(step)) << "a finger on step " << step;
        for (const AttendantData& attendant : Game.attendantDB->getAttendantsList())
            EXPECT_TRUE(Game.deployDB->checkIsInDeploy(attendant.id)) << "attendant " << attendant.id << " fights";
        fightTheSection(1, 0);
        EXPECT_TRUE(guide().isGuideDone(999)) << "the fight's rules were shown while it played";
    }

    /// The first chapter's next sections, each by the guide from the chapter's view, its stage, 挑战 and 战斗 with
    /// the line-up that the first fight saved, and back; then the idle pile that the wins fill and the progress
    /// award, by the guide, and home.
    void clearTheFirstSections() {
        for (int section = 2; section <= kSectionsCleared; ++section) {
            ASSERT_EQ(Game.dungeonCom->getDB().getSectionId(), section) << player.screenText();
            shot(formatText("dungeon-%d", section));
            const int first = sectionStep(section);
            // The stage, 挑战 and 战斗, then the fight plays up to its result's way back.
            followGuide(8, first + kSectionSteps - 1);
            if (HasFatalFailure()) return;
            for (const int step : {first + 1, first + 2, first + 3})
                EXPECT_TRUE(shown_.contains(step)) << "a finger on step " << step;
            fightTheSection(section, first + kSectionSteps - 1);
            if (HasFatalFailure()) return;
        }
        EXPECT_TRUE(guide().isGuideDone(kSectionsGuide)) << player.screenText();
        // The third section opens the world map, and the guide leads first to the idle pile that the wins have
        // filled, then to the progress awards, where the elite stars of 1-1 and 1-3 bring the first award, 20,000
        // silver, and home, where the world map's guide takes over.
        const int64_t silver = holds(E_CURRENCY_ATTR::SILVER);
        shot("dungeon-idle");
        announcedFunctions();
        followGuide(5, kWorldMapGuide * 100 + 1);
        if (HasFatalFailure()) return;
        EXPECT_TRUE(guide().isGuideDone(280)) << player.screenText();
        for (int step = 28001; step <= 28005; ++step) EXPECT_TRUE(shown_.contains(step)) << "a finger on step " << step;
        EXPECT_GE(holds(E_CURRENCY_ATTR::SILVER), silver + 20000) << "the idle pile and the progress award";
        shot("dungeon-cleared");
    }

    /// With the castle at its second level and the third section passed, 大荒 opens on the home city's HUD: its guide
    /// leads onto the world map, to a monster of the role's own beside the castle, and through the troop picker (布阵,
    /// 一键上阵, 保存) to 出征. The march reaches the monster, which falls, and the troop comes home.
    void marchOnTheWorldMap() {
        player.wait(1);
        shot("map-home");
        EXPECT_TRUE(Game.gameSystemCom->checkSystemOpenBySysId(E_SYSTEM_ID::SLG_MAP))
            << "the castle and the dungeon open it";
        EXPECT_TRUE(Game.gameSystemCom->checkSystemOpenBySysId(E_SYSTEM_ID::SLG_TEAM_DEPLOY_CNT_1));
        announcedFunctions();
        followGuide(8);
        if (HasFatalFailure()) return;
        shot("map-marching");
        EXPECT_TRUE(guide().isGuideDone(kWorldMapGuide)) << player.screenText();
        for (int step = 45001; step <= 45008; ++step) {
            // 45002 moves the map onto the monster and shows nothing to touch.
            if (step != 45002) EXPECT_TRUE(shown_.contains(step)) << "a finger on step " << step;
        }
        ASSERT_TRUE(Game.slgMapCom->isInSlgMap()) << player.screenText();
        EXPECT_FALSE(Game.deployDB->getDeploySLGList(1).pos.empty()) << "the first troop has its line-up";
        EXPECT_NE(Game.slgCom->getTeamInfo(1).state, SLG_TEAM_STATE::Idle) << "the first troop is on its way";
        EXPECT_GT(Game.slgCom->getTeamInfo(1).power, 0) << "the troop's power follows its new line-up";
        player.waitUntil([] { return !Game.slgMapCom->getOnePrivateMonterPos(); }, 120);
        shot("map-monster-fallen");
        EXPECT_FALSE(Game.slgMapCom->getOnePrivateMonterPos()) << player.screenText();
        // And the HUD's troop list and the notice of its return follow.
        player.waitUntil([] { return Game.slgCom->getTeamInfo(1).state == SLG_TEAM_STATE::Idle; }, 120).wait(1.5);
        shot("map-troop-home");
        EXPECT_EQ(Game.slgCom->getTeamInfo(1).state, SLG_TEAM_STATE::Idle) << "the troop came home";
        EXPECT_TRUE(announced("troop is home", "1"));
    }

    /// Fights the section begun by the guide's 战斗; checks that the role won it with damage dealt from the first
    /// round, and leaves the result for the chapter's view, by the guide's step `wayBack` when there is one. On the
    /// way back the guide leads from the home city's HUD to the chapter again, and the road stops at the next
    /// section's stage or, after the last, at the idle pile.
    void fightTheSection(int section, int wayBack) {
        for (int beat = 0; beat < 400 && !Game.uiManager->isOpen<BattleResultUI>(); ++beat) {
            if (guideShows() && guide().currGuideSubId() != wayBack) {
                followGuide(0.5, wayBack);
                if (HasFatalFailure()) return;
            }
            player.wait(0.5);
        }
        const BattleReport& record = Game.battleDB->getReport();
        ASSERT_FALSE(record.round_info.empty());
        EXPECT_LT(record.round_info.front().b_hp, record.b_bat_info.max_hp) << "the first round hurts the opponent";
        EXPECT_EQ(record.result, 1) << "section " << section << " is won, not lost with its opponent at "
                                    << record.b_left_hp;
        player.wait(3);
        shot(formatText("dungeon-%d-result", section));
        const int next = section < kSectionsCleared ? sectionStep(section + 1) + 1 : 28001;
        if (wayBack != 0) {
            player.waitUntil([&] { return guideShows() && guide().currGuideSubId() == wayBack; }, 10);
            followGuide(3, next);
            if (HasFatalFailure()) return;
            EXPECT_TRUE(shown_.contains(wayBack)) << "a finger on step " << wayBack;
        } else {
            unbidden(Unbidden::Result, [&] { tap("btn_close2", 2); });
        }
        player.waitUntil([&] { return !inBattle(); }, 10).wait(1.5);
        // A section may send the player back to where the fight was entered from: the home city's HUD leads to the
        // chapter again.
        if (!player.finds("panDetail/btn/panel")) shot(formatText("dungeon-after-%d-home", section));
        announcedFunctions();
        followGuide(3, next);
        if (HasFatalFailure()) return;
        player.waitUntil([&] { return player.finds("panDetail/btn/panel"); }, 10);
        shot(formatText("dungeon-after-%d", section));
        ASSERT_TRUE(player.finds("panDetail/btn/panel")) << player.screenText();
        ASSERT_GE(Game.dungeonCom->getDB().getSectionId(), section + 1) << "the next section is the one to fight";
    }

    /// The opening dungeon, from the login screen to the result's way home: the prologue, the characters' talk, the
    /// role (a man, whose body the figure must take from the placeholder's), and the way, whose every marker and
    /// monster the figure's stop shows on screen, clear of the HUD and over the ground, and whose three fights and
    /// pass win the three moons.
    void theOpening() {
        launchToLoginScreen();
        loginAt_ = elapsed_;
        shot("login");
        logInAs(account_);

        // The prologue: the first tap completes the lines, the second ends them; the chapter card closes by itself.
        player.waitUntil([] { return Game.storyCom->getCurStoryId() == NEW_PLAYER_PROLOGUE_STORY; }).wait(0.6);
        shot("prologue");
        player.tap("panel/pan1").tap("panel/pan1").wait(1.5);
        shot("chapter");
        player.waitUntil([] { return Game.storyCom->getCurStoryId() != NEW_PLAYER_PROLOGUE_STORY; }, 15);
        // The characters' talk, a tap a line or a card, until the role is asked for.
        for (int beat = 0; beat < 40 && !player.finds("tfName"); ++beat) {
            if (Game.storyCom->getCurStoryId() != 0 && (player.finds("panDialog") || player.finds("panel"))) {
                if (beat == 1) shot("talk");
                player.tap(player.finds("panDialog") ? "panDialog" : "panel", 0.6);
            } else {
                player.wait(0.5);
            }
        }
        player.waitFor("踏上云路", 20).wait(2);
        MysteryInstance* opening = Game.mysteryLogicCom->getCurInstance();
        ASSERT_TRUE(opening && opening->getOwner());
        auto& figure = *opening->getOwner();
        ASSERT_TRUE(figure.getSpine());
        EXPECT_EQ(figure.getSpine()->getFile(), kHeroineBody) << "the placeholder walks as a woman";
        // A man, and the name offered as it stands.
        if (player.node("btnBoy").as<Widget>().isEnabled()) tap("btnBoy", 1.5);
        shot("create-role");
        tap("btnConfirm", 3);
        shot("role-created");
        ASSERT_FALSE(player.finds("tfName")) << player.screenText();
        ASSERT_EQ(Game.playerDB->getGender(), Gender::Male);
        EXPECT_FALSE(Game.playerDB->getPlayerName().empty());
        guided_ = true;
        expectTheRolesFigure(figure);

        // The way: from each stop the next lit marker, or the monster that bars it, shows clear of the HUD and is
        // touched where it shows; a monster's line-up offers the fight, and back from the fight it falls.
        const auto walk = [&](std::initializer_list<int> nodes) {
            for (int node : nodes) {
                const std::string marker = formatText("node%d", node);
                player.waitUntil(
                    [&] { return player.finds(marker) && player.node(marker).canSeen() && !figure.isRunning(); }, 5);
                // The first attendants, which came with the role, are shown once the fight gave the screen back.
                for (int card = 0; card < 4 && player.wait(0.5).sees("点击任意处继续"); ++card) {
                    shot("opening-attendant");
                    unbidden(Unbidden::Dismiss, [&] { player.tapOutside().wait(1); });
                }
                const Rect box = player.node(marker).getGlobalFixedBoundingBox();
                expectInSight(box, marker);
                unbidden(Unbidden::OpeningWay, [&] { player.tapAt(box.center()); });
                player.waitUntil([&] { return figure.getCurPosId() == node && !figure.isRunning(); }, 5).wait(0.3);
                ASSERT_EQ(figure.getCurPosId(), node) << player.screenText();
            }
        };
        // An award that bars the way is touched where it shows and taken; a moon's jade view is closed once it lets.
        const auto take = [&](int64_t award) {
            player.waitUntil([&] { return opening->getEntityByLogicId(award) != nullptr; }, 5).wait(0.5);
            mysteryEntity* lying = opening->getEntityByLogicId(award);
            ASSERT_TRUE(lying) << "no award " << award;
            const Rect box = lying->getGlobalFixedBoundingBox();
            expectInSight(box, formatText("award %d", award));
            unbidden(Unbidden::OpeningAward, [&] { player.tapAt(box.center(), 1); });
            player.waitUntil([&] { return opening->getEntityByLogicId(award) == nullptr; }, 5);
            EXPECT_EQ(opening->getEntityByLogicId(award), nullptr) << player.screenText();
            if (player.wait(0.5), Game.uiManager->isShow("CCMysteryGetJade")) {
                shot("opening-jade");
                player.wait(1.6);
                unbidden(Unbidden::Dismiss, [&] { player.tapOutside().wait(1); });
            }
        };
        std::vector<int> opponents;
        const auto fight = [&](int64_t monster, int barredNode, int64_t award = 0) {
            player.waitUntil([&] { return opening->getEntityByLogicId(monster) != nullptr; }, 5).wait(0.5);
            auto* enemy = dynamic_cast<mysteryMonster*>(opening->getEntityByLogicId(monster));
            ASSERT_TRUE(enemy) << "monster " << monster << " bars " << barredNode;
            shot(formatText("opening-monster-%d", monster));
            const Rect box = enemy->getGlobalFixedBoundingBox();
            expectInSight(box, enemy->getConfig().name);
            // And so is its figure, drawn at the map's scale.
            ASSERT_TRUE(enemy->getSpine());
            expectOnScreen(drawnBox(*enemy->getSpine()), enemy->getConfig().name + "'s figure");
            const int section = DungeonConfig.at(enemy->getConfig().dupId).monster_id;
            unbidden(Unbidden::OpeningMonster, [&] { player.tapAt(box.center(), 1); });
            player.waitUntil([&] { return player.finds("btnBattle"); }, 5);
            shot("opening-lineup");
            // The first fights' line-ups are the guide's; the later ones repeat them.
            followGuide(1.5);
            if (HasFatalFailure()) return;
            if (!guideShows() && player.finds("btnBattle")) {
                unbidden(Unbidden::OpeningFight, [&] { tap("btnBattle"); });
            }
            player.waitUntil([] { return Game.getScenceIdx() == SCENCE_ID::BATTLE; }, 8);
            for (int beat = 0; beat < 300 && Game.getScenceIdx() != SCENCE_ID::PLATEFORM; ++beat) {
                if (guideShows()) {
                    followGuide(0.5);
                    if (HasFatalFailure()) return;
                } else if (player.sees("离开")) {
                    expectExplorationResult(player, std::to_string(section));
                    shot("opening-fight-won");
                    unbidden(Unbidden::Result, [&] { player.tapText("离开"); });
                }
                player.wait(0.5);
            }
            EXPECT_EQ(Game.battleDB->getReport().b_bat_info.attend_id, section) << "the fight is the monster's own";
            opponents.push_back(section);
            if (award != 0) take(award);
            player.waitUntil([&] { return figure.getCurPosId() == barredNode && !figure.isRunning(); }, 10);
            EXPECT_EQ(opening->getEntityByLogicId(monster), nullptr) << player.screenText();
        };
        walk({70002});
        player.wait(1);
        shot("opening-map");
        // The two who greeted the figure stand whole in sight of its first stop, clear of the HUD, as 女娲 sees it
        // off; then they stay behind, and no greeter stands under the HUD as the way climbs.
        for (const int64_t greeter : {kOpeningNuwa, kOpeningFuxi}) {
            auto* npc = dynamic_cast<mysteryNpc*>(opening->getEntityByLogicId(greeter));
            ASSERT_TRUE(npc && npc->getSpine()) << "no greeter " << greeter;
            const Rect drawn = drawnBox(*npc->getSpine());
            expectOnScreen(drawn, npc->getConfig().name + "'s figure");
            expectClearOfTheHud(drawn, npc->getConfig().name + "'s figure");
        }
        player.waitUntil([&] { return !opening->getEntityByLogicId(kOpeningNuwa) && !opening->getEntityByLogicId(kOpeningFuxi); }, 5);
        EXPECT_FALSE(opening->getEntityByLogicId(kOpeningNuwa) || opening->getEntityByLogicId(kOpeningFuxi))
            << "the greeters stay at the entry";
        walk({70003});
        // The moon beside the spirit's node is in sight with it.
        if (mysteryEntity* moon = opening->getEntityByLogicId(kOpeningMoon))
            expectInSight(moon->getGlobalFixedBoundingBox(), "the moon");
        else
            ADD_FAILURE() << "no moon beside the spirit";
        fight(kOpeningSpirit, 70004);
        if (HasFatalFailure()) return;
        // The moon bars the skeleton's node too: taken, it lets the figure on once the skeleton has fallen.
        fight(kOpeningSkeleton, 70005, kOpeningMoon);
        if (HasFatalFailure()) return;
        fight(kOpeningBoss, 70006);
        if (HasFatalFailure()) return;
        // The boss's gold bars the node on: taken, it lets the figure walk there.
        take(kOpeningGold);
        if (HasFatalFailure()) return;
        player.waitUntil([&] { return figure.getCurPosId() == 70007 && !figure.isRunning(); }, 5);
        ASSERT_EQ(figure.getCurPosId(), 70007) << player.screenText();
        // Each monster is a fight of its own, the boss whom the first moon names as the spirits before it.
        ASSERT_EQ(opponents.size(), 3u);
        EXPECT_EQ(std::set<int>(opponents.begin(), opponents.end()).size(), 3u);
        walk({70008});
        expectTheRolesFigure(figure);
        player.wait(3);
        shot("opening-passed");
        EXPECT_EQ(Game.mysteryCom->checkMysteryThru(NEW_PLAYER_MYSTERY_ID), true);
        const MysteryInfo* record = Game.mysteryCom->getMysteryInfo(NEW_PLAYER_MYSTERY_ID);
        ASSERT_TRUE(record);
        EXPECT_EQ(record->score, 3) << "the boss, the steps left and three kills each win a moon";
        EXPECT_TRUE(shown_.contains(30001) && shown_.contains(30002)) << "the guide pointed at the first fights";
        // The result's panel leads home.
        player.waitUntil([] { return Game.uiManager->isShow("CCMysteryDupResultUI"); }, 10).wait(3);
        unbidden(Unbidden::Result, [&] { tap("panMain", 2); });
        ASSERT_EQ(Game.mysteryLogicCom->getCurInstance(), nullptr) << player.screenText();
        shot("home-first");
    }

    /// Once the role is made, the opening's figure walks with its name and body, not the placeholder's.
    void expectTheRolesFigure(mysteryPlayer& figure) {
        const auto changed = [&] { return figure.getSpine() && figure.getSpine()->getFile() == kHeroBody; };
        for (int beat = 0; beat < 30 && !changed(); ++beat) player.wait(0.1);
        ASSERT_TRUE(figure.getSpine() && figure.getNameLabel());
        EXPECT_EQ(figure.getSpine()->getFile(), kHeroBody) << "the man's body";
        EXPECT_TRUE(figure.getSpine()->isVisible());
        EXPECT_EQ(figure.getNameLabel()->getString(), Game.playerDB->getPlayerName());
    }

    void expectInSight(const Rect& box, std::string_view what) { ::expectInSight(player, box, what); }

    /// The new functions are announced first, a card each.
    void announcedFunctions() {
        for (int card = 0; card < 4 && player.wait(1).finds("funcOpen/panel"); ++card) {
            shot("function-opened");
            unbidden(Unbidden::FunctionCard, [&] { tap("funcOpen/panel", 1); });
        }
    }

    static bool inBattle() { return Game.getScenceIdx() == SCENCE_ID::BATTLE; }

    void shot(const std::string& name) { player.shot(formatText("%s-%d-%s", shots_, ++shotsTaken_, name)); }

    void writeRoad() const {
        if (tourFolder().empty()) return;
        std::ofstream out(tourFolder() + "/road.tsv");
        const Size screen = director().getVisibleSize();
        out << "screen\t" << screen.width << '\t' << screen.height << '\n';
        // The real window's replay times its touches from the login screen, whatever its start took, and from each
        // scene and view as it opens.
        out << loginAt_ << "\tlogin\n";
        auto mark = marks_.begin();
        for (const auto& [at, action] : actions_) {
            for (; mark != marks_.end() && mark->first <= at; ++mark) {
                if (mark->first > loginAt_) out << mark->first << '\t' << mark->second << '\n';
            }
            switch (action.kind) {
                case ScriptedPlayer::Action::Touch:
                    out << at << "\ttouch\t" << action.from.x << '\t' << action.from.y << '\t' << action.to.x << '\t'
                        << action.to.y << '\t' << action.seconds << '\n';
                    break;
                case ScriptedPlayer::Action::Text: out << at << "\ttext\t" << action.text << '\n'; break;
                case ScriptedPlayer::Action::Back: out << at << "\tback\n"; break;
            }
        }
        for (; mark != marks_.end(); ++mark) out << mark->first << '\t' << mark->second << '\n';
        out << elapsed_ << "\tend\n";
    }

    double elapsed_ = 0;
    SCENCE_ID scene_{};
    Overheard<ViewOpenEvent> opened_{GlobalEvent::VIEW_OPEN_EVENT};
    size_t viewsSeen_ = 0;
    /// The guide's steps shown, the raises ended and the other moments that the game announces.
    Overheard<ReplayMark> announced_{REPLAY_MARK};
    size_t marksSeen_ = 0;
    /// When each scene and view opened, and which, as the road's lines name them.
    std::vector<std::pair<double, std::string>> marks_;
    /// When the login screen was up.
    double loginAt_ = 0;
    const std::string account_;
    /// The screenshots' names begin with this, and count up.
    const std::string shots_;
    int shotsTaken_ = 0;
    bool recording_ = false;
    /// The guide's steps that the road followed.
    std::set<int> shown_;
    /// From the opening on, every tap is checked against the guide.
    bool guided_ = false;
    /// Why the taps now made are ones that no guide step asks for.
    std::optional<Unbidden> unbidden_;
    std::set<Unbidden> unbiddenSeen_;
    std::vector<std::pair<double, ScriptedPlayer::Action>> actions_;
};

TEST_F(NewPlayerRoad, FromTheOpeningDungeonToTheFirstMarchByPlayAlone) {
    theOpening();
    if (HasFatalFailure()) return;

    // Home, the guide shows the new role its rank and where the rank's tasks lie; the opening was the first rank's
    // task, whose claim brings the days that the first star wants, and the guide leads the rise and the new rank's
    // worship. The rise opens the attendants, whose guide follows, and then the home city's.
    followGuide(5);
    if (HasFatalFailure()) return;
    EXPECT_TRUE(guide().isGuideDone(101)) << player.screenText();
    EXPECT_EQ(Game.playerDB->getCurDHId(), 200) << player.screenText();
    for (const int step : {10104, 10105, 10106, 10108})
        EXPECT_TRUE(shown_.contains(step)) << "a finger on step " << step;
    EXPECT_TRUE(guide().isGuideDone(103)) << player.screenText();
    shot("home-guided");
    theSecondRank();
    if (HasFatalFailure()) return;
    ASSERT_EQ(Game.playerDB->getCurDHId(), 300) << player.screenText();
    challengeTheFirstSection();
    if (HasFatalFailure()) return;
    clearTheFirstSections();
    if (HasFatalFailure()) return;
    marchOnTheWorldMap();
    if (HasFatalFailure()) return;
    // Every reason for an unbidden tap was met on the road, so that the list says no more than the road does.
    for (const auto& [why, what] : kUnbidden) EXPECT_TRUE(unbiddenSeen_.contains(why)) << what;
}

/// The opening alone, played on the phone, the tall phone and the tablet: its way lies clear of the HUD on each where
/// the figure touches it. `OpeningLayout` holds its way ahead from the tables on these and every screen between.
class OpeningOnEveryShape : public NewPlayerRoad, public testing::WithParamInterface<std::pair<const char*, Size>> {
protected:
    OpeningOnEveryShape()
        : NewPlayerRoad(formatText("opening-%s", GetParam().first), formatText("opening-%s", GetParam().first)) {
        director().setFrameSize(GetParam().second);
    }
};

TEST_P(OpeningOnEveryShape, ShowsTheWayAheadClearOfTheHud) {
    theOpening();
}

INSTANTIATE_TEST_SUITE_P(Shapes, OpeningOnEveryShape,
                         testing::Values(std::pair{"phone", Size{640, 1136}}, std::pair{"tall", Size{540, 1170}},
                                         std::pair{"tablet", Size{768, 1024}}),
                         [](const auto& shape) { return std::string(shape.param.first); });

}  // namespace
