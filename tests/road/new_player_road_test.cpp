// A brand-new player's road, by play alone: from the opening dungeon to the first march on the world map. Every
// touch is one that the screen offered; where a guide shows a step, only its target is touched. The touches are kept,
// with the game's time, in the tour's road.tsv, which tools/road replays in a real window.
#include <algorithm>
#include <fstream>
#include <functional>
#include <optional>
#include <set>

#include "data/GameSystemCom.h"
#include "deploy/EditorCards.h"
#include "engine/widget/ListView.h"
#include "road/FollowGuide.h"
#include "support/ColdStart.h"
#include "support/Overheard.h"
#include "support/Tour.h"
#include "types/GlobalEvent.h"
#include "types/MysteryType.h"
#include "types/ShellEvents.h"
#include "types/SystemFuncType.h"
#include "ui/attendant/AttendantDB.h"
#include "ui/battle/BattleDB.h"
#include "ui/battle/BattleResultUI.h"
#include "ui/common/UIManager.h"
#include "ui/deploy/DeployCom.h"
#include "ui/deploy/DeployDB.h"
#include "ui/deploy/delegateDeploy.h"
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
#include "ui/mystery/mysteryLogic/entity/mysteryPlayer.h"
#include "ui/role/PlayerDB.h"
#include "ui/slg/SlgBaseCom.h"
#include "ui/slg/SlgMapCom.h"
#include "ui/tool/toolUI.h"

namespace {

constexpr const char* kAccount = "road-newcomer";
/// A purse of silver, which a new role's bag holds.
constexpr int kSilverPurse = 10010;
/// The main dungeon's sections that the road wins: the first chapter's, up to its first elite beyond 1-1.
constexpr int kSectionsCleared = 3;
/// The world map's guide, which the castle's second level and the third section open.
constexpr int kWorldMapGuide = 450;
/// The home city's guide, which the second rank opens: from its task of the sacred tree to the tree's raise.
constexpr int kHomeCityGuide = 220;
constexpr int kSacredTree = 51;

class NewPlayerRoad : public ColdStart {
protected:
    NewPlayerRoad() {
        player.heard = [this](const ScriptedPlayer::Action& action) { actions_.push_back({elapsed_, action}); };
    }
    ~NewPlayerRoad() override { writeRoad(); }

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
    }

    GuideCom& guide() { return *Game.guideCom; }
    GuideMask& mask() { return Game.opCom->mask(); }

    /// Follows the guide's shown steps, with a picture of each.
    void followGuide(double patience = 2) {
        ::followGuide(player, patience, [this](int step) {
            shown_.insert(step);
            shot(formatText("guide-%d", step));
        });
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
    void tap(Node& node, double pause = ScriptedPlayer::kPause) {
        if (guideShows() && guide().isForceGuiding()) {
            ASSERT_TRUE(node.getGlobalFixedBoundingBox().contains(mask().fingerGroup().getWorldPosition()))
                << node.getName() << " is not what the guide's step " << guide().currGuideSubId() << " points at";
        }
        player.tap(node, pause);
    }

    /// On the rank view: claims what is done, takes the worship award and rises while the days suffice.
    void claimAndRise() {
        for (int round = 0; round < 4; ++round) {
            if (player.finds("panCurDh/panSpine") && Game.playerDB->getCurCanGetWorshipId()) {
                tap("panCurDh/panSpine", 1.5);
                shot("rank-worship");
                player.tapOutside().wait(0.5);
            }
            if (player.finds("panCurDh/panBottom")) tap("panCurDh/panBottom", 1);
            for (int claim = 0; claim < 8 && player.finds("btnSubmit"); ++claim) {
                tap("btnSubmit", 0.6);
                shot("rank-claimed");
                player.tapOutside().wait(2.5);
            }
            shot("rank-tasks");
            if (!player.finds("btnUpgrade")) return;
            const int rank = Game.playerDB->getCurDHId();
            tap("btnUpgrade", 2);
            shot("rank-rise");
            // The box that the rise takes, then the new rank's scroll, which a tap unrolls.
            for (int beat = 0; beat < 12; ++beat) {
                if (player.sees("点击任意处继续")) {
                    player.tapOutside().wait(1);
                } else if (player.finds("panClick")) {
                    shot("rank-scroll");
                    tap("panClick", 2);
                } else if (player.finds("panCurDh/panSpine") || player.finds("panNextDh/panCurDh")) {
                    break;
                } else {
                    player.wait(0.5);
                }
            }
            ASSERT_GT(Game.playerDB->getCurDHId(), rank) << player.screenText();
            shot(formatText("rank-%d", Game.playerDB->getCurDHId()));
        }
    }

    /// The rank's chapter leads into the home city: a task's 前往 goes to its building, which is tapped and raised,
    /// and the road waits for the raise on the game's clock.
    /// The guide's own way there, for the sacred tree, starts from `guidedFrom`, the level before its steps.
    void raiseBuilding(std::string_view task, std::string_view building, int buildingId,
                       std::optional<int> guidedFrom = {}) {
        const auto held = [&] {
            return server.player(kAccount).holds({E_ROLE_ATTR_TYPE::BUILDING, buildingId / 10, 0});
        };
        const int level = guidedFrom.value_or(Game.ccBuildingCom->getBuildingData(buildingId).lv);
        if (guidedFrom) {
            EXPECT_TRUE(guide().isGuideDone(kHomeCityGuide)) << player.screenText();
            for (const int step : {22001, 22003, 22004, 22005})
                EXPECT_TRUE(shown_.contains(step)) << "a finger on step " << step;
        } else {
            openRankTasks();
            player.tapBeside(task, "btnGoto", 2);
            shot("home-building");
            tap(building, 1.5);
            // The platform offers its raise and its training first.
            if (!player.finds("btnLvUp") && player.sees("修炼")) {
                shot("home-building-menu");
                player.tapText("升级", 1.5);
            }
            shot("home-building-view");
            EXPECT_EQ(level, held()) << "the view shows the level that the server holds";
            tap("btnLvUp", 1.5);
        }
        shot("home-raising");
        player.tapOutside().wait(0.5);
        player.waitUntil([&] { return Game.ccBuildingCom->getBuildingData(buildingId).lv > level; }, 600);
        ASSERT_GT(Game.ccBuildingCom->getBuildingData(buildingId).lv, level) << player.screenText();
        EXPECT_EQ(held(), level + 1);
        shot("home-raised");
        if (player.finds("btnBack")) tap("btnBack", 1);
    }

    /// The home city's raises that the rank's chapter asks for, each claimed as it is done.
    /// The sacred tree's raise is the guide's, which followed the attendants' from `treeLevel`.
    void raiseTheHomeCity(int treeLevel) {
        for (const auto& [task, building, id] :
             {std::tuple{"神木升至2级", "guShuPanel", 51}, std::tuple{"女娲石升至2级", "dongFuPanel", 11},
              std::tuple{"聚灵台升至2级", "cangBaoGePanel", 91}}) {
            raiseBuilding(task, building, id, id == kSacredTree ? std::optional(treeLevel) : std::nullopt);
            if (HasFatalFailure()) return;
            openRankTasks();
            claimAndRise();
            if (HasFatalFailure()) return;
            tap("btnClose", 1.5);
        }
        shot("home-raised-all");
    }

    /// The rank's daily tasks that bring the rest of the days that the second star wants.
    void doTheDailies() {
        openRankTasks();
        // The task leads to the bag, where a silver purse is opened.
        player.tapBeside("使用1次道具", "btnGoto", 2);
        shot("bag");
        tap(bagCell(kSilverPurse));
        shot("bag-purse");
        tap("btnUse", 1);
        if (player.finds("btnOk")) tap("btnOk", 1.5);
        shot("bag-purse-opened");
        player.tapOutside().wait(0.5);
        back();
        openRankTasks();
        claimAndRise();
        // The next leads to the attendants, where one rises a level.
        player.tapBeside("侍从升级1次", "btnGoto", 2);
        shot("attendant-upgrade");
        // The attendants' own words on power end by themselves.
        player.waitUntil([&] { return !guideShows(); }, 15);
        for (int level = 0; level < 5; ++level) tap("btnUpgrade", 0.8);
        shot("attendant-upgraded");
        back();
        openRankTasks();
        claimAndRise();
    }

    /// The main dungeon opened with the second star: its guide leads to the first section's challenge, the line-up
    /// takes every attendant, and the fight's rules are shown while it plays. The role wins it, and back from the
    /// result the road stands on the main dungeon's view.
    void challengeTheFirstSection() {
        announcedFunctions();
        followGuide(5);
        EXPECT_TRUE(guide().isGuideDone(210)) << player.screenText();
        player.waitUntil([&] { return inBattle() && player.finds("btnBattle"); }, 20).wait(1);
        shot("dungeon-1-lineup");
        lineUpEveryAttendant();
        if (HasFatalFailure()) return;
        fightTheSection(1);
        EXPECT_TRUE(guide().isGuideDone(999)) << "the fight's rules were shown while it played";
    }

    /// The first chapter's next sections, each challenged from the chapter's view with the line-up that the first
    /// fight saved, and the idle pile that the wins fill, collected on the way.
    void clearTheFirstSections() {
        for (int section = 2; section <= kSectionsCleared; ++section) {
            announcedFunctions();
            followGuide(2);
            if (HasFatalFailure()) return;
            ASSERT_EQ(Game.dungeonCom->getDB().getSectionId(), section) << player.screenText();
            shot(formatText("dungeon-%d", section));
            tap("panDetail/btn/panel", 2);
            player.waitUntil([&] { return inBattle() && player.finds("btnBattle"); }, 20).wait(1);
            shot(formatText("dungeon-%d-lineup", section));
            fightTheSection(section);
            if (HasFatalFailure()) return;
        }
        // The idle pile has grown while the road fought: its box is tapped and collected.
        const int64_t silver = holds(E_CURRENCY_ATTR::SILVER);
        shot("dungeon-idle");
        tap("panGetAward", 3);
        // The toast of the collection fades first.
        player.wait(2);
        shot("dungeon-idle-collected");
        player.tapOutside().wait(1);
        // The progress awards' red mark: the elite stars of 1-1 and 1-3 bring the first award, 20,000 silver.
        tap("btnYongchuang", 1.5);
        shot("dungeon-progress-awards");
        ASSERT_TRUE(player.finds("btnGet")) << player.screenText();
        tap("btnGet", 2);
        shot("dungeon-progress-claimed");
        player.tapOutside().wait(1);
        tap("btnClose", 1);
        EXPECT_GE(holds(E_CURRENCY_ATTR::SILVER), silver + 20000) << "the idle pile and the progress award";
        shot("dungeon-cleared");
    }

    /// With the castle at its second level and the third section passed, 大荒 opens on the home city's HUD: its guide
    /// leads onto the world map, to a monster of the role's own beside the castle, and through the troop picker (布阵,
    /// 一键上阵, 保存) to 出征. The march reaches the monster, which falls, and the troop comes home.
    void marchOnTheWorldMap() {
        back();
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
        player.waitUntil([] { return Game.slgCom->getTeamInfo(1).state == SLG_TEAM_STATE::Idle; }, 120);
        shot("map-troop-home");
        EXPECT_EQ(Game.slgCom->getTeamInfo(1).state, SLG_TEAM_STATE::Idle) << "the troop came home";
    }

    /// Fights the section shown on the ready panel, checks that the role won it with damage dealt from the first
    /// round, and leaves the result for the chapter's view.
    void fightTheSection(int section) {
        tap("btnBattle", 1);
        for (int beat = 0; beat < 400 && !Game.uiManager->isOpen<BattleResultUI>(); ++beat) {
            if (guideShows()) {
                followGuide(0.5);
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
        tap("btn_close2", 2);
        player.waitUntil([&] { return !inBattle(); }, 10).wait(1.5);
        // A section may send the player back to where the fight was entered from: the home city's HUD leads to the
        // chapter again.
        if (!player.finds("panDetail/btn/panel")) {
            shot(formatText("dungeon-after-%d-home", section));
            announcedFunctions();
            followGuide(2);
            if (HasFatalFailure()) return;
            tap("btnDungeon", 2);
        }
        player.waitUntil([&] { return player.finds("panDetail/btn/panel"); }, 10);
        shot(formatText("dungeon-after-%d", section));
        ASSERT_TRUE(player.finds("panDetail/btn/panel")) << player.screenText();
        ASSERT_GE(Game.dungeonCom->getDB().getSectionId(), section + 1) << "the next section is the one to fight";
    }

    /// The new functions are announced first, a card each.
    void announcedFunctions() {
        for (int card = 0; card < 4 && player.wait(1).finds("funcOpen/panel"); ++card) {
            shot("function-opened");
            tap("funcOpen/panel", 1);
        }
    }

    static bool inBattle() { return Game.getScenceIdx() == SCENCE_ID::BATTLE; }

    /// The line-up's red mark asks for the attendants left on the bench: the editor takes each by a tap on its card.
    void lineUpEveryAttendant() {
        tap("btnDeploy", 1);
        CCDeployUI* editor = Game.deployCom->getView<CCDeployUI>();
        ASSERT_TRUE(editor) << player.screenText();
        shot("lineup-editor");
        for (const AttendantData& attendant : Game.attendantDB->getAttendantsList()) {
            if (std::ranges::count(Game.deployCom->getDeployDelegete()->getDeployAttendantList(), attendant.id) == 0)
                tap(editorListCard(*editor, attendant.id), 0.5);
        }
        shot("lineup-edited");
        tap("btnSave", 1);
    }

    /// The rank view's task page, from wherever the road stands.
    void openRankTasks() {
        if (!Game.uiManager->isShow("RoleDhView")) tap("panTaskCore", 1.5);
        if (player.finds("panCurDh/panBottom")) tap("panCurDh/panBottom", 1);
    }

    /// The bag's cell that shows the item.
    Widget& bagCell(int item) {
        auto& grid = Game.uiManager->getLayer<toolUI>()->at<ListView>("listTools");
        for (const Ref<Widget>& row : grid.getItems()) {
            for (const Ref<Node>& cell : row->getChildren()) {
                const Node* shown = cell->find("item");
                if (shown && shown->isVisible() && cell->getTag() == item) return cell->as<Widget>();
            }
        }
        fail("the bag shows no item %d", item);
    }

    /// Leaves the view on top by its own back button, as the back key would.
    void back() {
        if (player.finds("btnBack")) {
            tap("btnBack", 1);
        } else if (player.finds("btnClose")) {
            tap("btnClose", 1);
        }
    }

    /// Where a point of the map shows once it is on screen: the map is dragged as a player drags it to see the point.
    Vec2 dragIntoView(const std::function<Vec2()>& point) {
        const Size screen = director().getVisibleSize();
        const Vec2 centre{screen.width / 2, screen.height / 2};
        for (int drag = 0; drag < 4; ++drag) {
            const Vec2 at = point();
            if (at.x > 60 && at.x < screen.width - 60 && at.y > 250 && at.y < screen.height - 150) return at;
            const Vec2 shift{std::clamp(centre.x - at.x, -screen.width / 3, screen.width / 3),
                             std::clamp(centre.y - at.y, -screen.height / 3, screen.height / 3)};
            player.drag(centre - shift * 0.5, centre + shift * 0.5, 0.5).wait(0.5);
        }
        ADD_FAILURE() << "the map does not bring the point on screen";
        return point();
    }

    void shot(const std::string& name) { player.shot("road-" + std::to_string(++shots_) + "-" + name); }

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
        out << elapsed_ << "\tend\n";
    }

    double elapsed_ = 0;
    SCENCE_ID scene_{};
    Overheard<ViewOpenEvent> opened_{GlobalEvent::VIEW_OPEN_EVENT};
    size_t viewsSeen_ = 0;
    /// When each scene and view opened, and which, as the road's lines name them.
    std::vector<std::pair<double, std::string>> marks_;
    /// When the login screen was up.
    double loginAt_ = 0;
    int shots_ = 0;
    /// The guide's steps that the road followed.
    std::set<int> shown_;
    std::vector<std::pair<double, ScriptedPlayer::Action>> actions_;
};

TEST_F(NewPlayerRoad, FromTheOpeningDungeonToTheFirstMarchByPlayAlone) {
    launchToLoginScreen();
    loginAt_ = elapsed_;
    shot("login");
    logInAs(kAccount);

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
    shot("create-role");
    // The name offered is taken as it stands.
    tap("btnConfirm", 3);
    shot("role-created");
    ASSERT_FALSE(player.finds("tfName")) << player.screenText();
    EXPECT_FALSE(Game.playerDB->getPlayerName().empty());

    // The opening dungeon: the lit markers lead the figure on; a monster beside it is tapped, its line-up offers the
    // fight, and back from the fight it falls.
    MysteryInstance* opening = Game.mysteryLogicCom->getCurInstance();
    ASSERT_TRUE(opening && opening->getOwner());
    auto& figure = *opening->getOwner();
    const auto walk = [&](std::initializer_list<int> nodes) {
        for (int node : nodes) {
            const std::string marker = formatText("node%d", node);
            player.waitUntil(
                [&] { return player.finds(marker) && player.node(marker).canSeen() && !figure.isRunning(); }, 5);
            // The first attendants, which came with the role, are shown once the fight gave the screen back.
            for (int card = 0; card < 4 && player.wait(0.5).sees("点击任意处继续"); ++card) {
                shot("opening-attendant");
                player.tapOutside().wait(1);
            }
            tap(marker);
            player.waitUntil([&] { return figure.getCurPosId() == node && !figure.isRunning(); }, 5).wait(0.3);
            ASSERT_EQ(figure.getCurPosId(), node) << player.screenText();
        }
    };
    const auto fight = [&](int64_t monster, int barredNode) {
        player.waitUntil([&] { return opening->getEntityByLogicId(monster) != nullptr; }, 5).wait(0.5);
        mysteryEntity& enemy = *opening->getEntityByLogicId(monster);
        shot(formatText("opening-monster-%d", monster));
        player.tapAt(dragIntoView([&] {
                         return enemy.convertToWorldSpace({enemy.getContentWidth() / 2, enemy.getContentHeight() / 2});
                     }),
                     1);
        player.waitUntil([&] { return player.finds("btnBattle"); }, 5);
        shot("opening-lineup");
        // The first fight's line-up is the guide's; the later ones are the road's own.
        followGuide(1.5);
        if (HasFatalFailure()) return;
        if (player.finds("btnBattle")) tap("btnBattle");
        player.waitUntil([] { return Game.getScenceIdx() == SCENCE_ID::BATTLE; }, 8);
        for (int beat = 0; beat < 300 && Game.getScenceIdx() != SCENCE_ID::PLATEFORM; ++beat) {
            if (guideShows()) {
                followGuide(0.5);
                if (HasFatalFailure()) return;
            } else if (player.sees("离开")) {
                shot("opening-fight-won");
                player.tapText("离开");
            }
            player.wait(0.5);
        }
        player.waitUntil([&] { return figure.getCurPosId() == barredNode && !figure.isRunning(); }, 10);
        EXPECT_EQ(opening->getEntityByLogicId(monster), nullptr) << player.screenText();
    };
    walk({70002});
    player.wait(1.6);
    shot("opening-map");
    walk({70003});
    fight(70033, 70004);
    if (HasFatalFailure()) return;
    walk({70005});
    fight(70539, 70006);
    walk({70007, 70008});
    player.wait(3);
    shot("opening-passed");
    EXPECT_EQ(Game.mysteryCom->checkMysteryThru(NEW_PLAYER_MYSTERY_ID), true);
    EXPECT_TRUE(shown_.contains(10001)) << "the guide pointed at the first fight";
    // The result's panel leads home.
    player.waitUntil([] { return Game.uiManager->isShow("CCMysteryDupResultUI"); }, 10).wait(3);
    tap("panMain", 2);
    ASSERT_EQ(Game.mysteryLogicCom->getCurInstance(), nullptr) << player.screenText();
    shot("home-first");

    // Home, the guide shows the new role its rank and where the rank's tasks lie.
    followGuide(5);
    EXPECT_TRUE(guide().isGuideDone(101)) << player.screenText();
    shot("guided");

    // The opening was the first rank's task: its claim brings the days that the first star wants, and the rise
    // opens the attendants, whose guide follows.
    tap("panTaskCore", 1.5);
    shot("rank");
    claimAndRise();
    if (HasFatalFailure()) return;
    EXPECT_EQ(Game.playerDB->getCurDHId(), 200) << player.screenText();
    tap("btnClose", 1.5);
    // The attendants' guide, and then the home city's.
    const int treeLevel = Game.ccBuildingCom->getBuildingData(kSacredTree).lv;
    followGuide(5);
    if (HasFatalFailure()) return;
    EXPECT_TRUE(guide().isGuideDone(103)) << player.screenText();
    shot("home-guided");
    raiseTheHomeCity(treeLevel);
    if (HasFatalFailure()) return;
    doTheDailies();
    if (HasFatalFailure()) return;
    ASSERT_EQ(Game.playerDB->getCurDHId(), 300) << player.screenText();
    tap("btnClose", 1.5);
    challengeTheFirstSection();
    if (HasFatalFailure()) return;
    clearTheFirstSections();
    if (HasFatalFailure()) return;
    marchOnTheWorldMap();
}

}  // namespace
