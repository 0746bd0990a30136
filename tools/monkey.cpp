// Random play: seeded taps, drags, holds, typing and interruptions, against the local server.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <iostream>
#include <mutex>
#include <set>
#include <thread>

#ifdef CLOUDROAD_SANITIZED
#include <sanitizer/common_interface_defs.h>
#endif

#include "config/ActivityConfig.h"
#include "config/AttendantConfig.h"
#include "config/AttendantRules.h"
#include "config/BowConfig.h"
#include "config/DhConfig.h"
#include "config/DungeonConfig.h"
#include "config/GhostDupConfig.h"
#include "config/ItemConfig.h"
#include "config/MysteryConfig.h"
#include "config/RankCommonListConfig.h"
#include "config/Settings.h"
#include "config/SlgBuildLvConfig.h"
#include "config/SystemParamConfig.h"
#include "config/TalismanConfig.h"
#include "config/TalismanRules.h"
#include "config/WorldMapConfig.h"
#include "data/GameSystemCom.h"
#include "data/LocalDB.h"
#include "data/LoginDB.h"
#include "engine/core/Findings.h"
#include "engine/core/Random.h"
#include "engine/input/InputDispatcher.h"
#include "engine/layout/LayoutData.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/widget/Button.h"
#include "engine/widget/CheckBox.h"
#include "engine/widget/ListView.h"
#include "engine/widget/Panel.h"
#include "engine/widget/ScrollView.h"
#include "engine/widget/Text.h"
#include "protocol/battle.h"
#include "protocol/bow.h"
#include "protocol/chat.h"
#include "protocol/dungeon.h"
#include "protocol/equip.h"
#include "protocol/ghost_dup.h"
#include "protocol/gm.h"
#include "protocol/league.h"
#include "protocol/player.h"
#include "protocol/recharge.h"
#include "protocol/shop.h"
#include "protocol/slg.h"
#include "protocol/task.h"
#include "server/features/attendant.h"
#include "server/features/deploy.h"
#include "server/features/dungeon.h"
#include "server/features/mystery.h"
#include "server/features/talisman.h"
#include "server/features/task.h"
#include "server/features/world.h"
#include "server/features/world_events.h"
#include "server/http/HttpServer.h"
#include "support/Journey.h"
#include "types/DeployType.h"
#include "types/ToolType.h"
#include "ui/activity/ActivityCom.h"
#include "ui/activity/ActivityKillMon.h"
#include "ui/activity/ActivityView.h"
#include "ui/battle/BattleCom.h"
#include "ui/battle/BattleDB.h"
#include "ui/battle/BattleDeployData.h"
#include "ui/battle/BattleView.h"
#include "ui/bow/BowCom.h"
#include "ui/bow/BowSsUI.h"
#include "ui/bow/BowssWipeOutUI.h"
#include "ui/common/CCPreviewAward.h"
#include "ui/common/ComAwardContent.h"
#include "ui/common/DupJieSuan.h"
#include "ui/common/ModalDialog.h"
#include "ui/common/UIManager.h"
#include "ui/common/display.h"
#include "ui/common/radioUtil/RadioDecorator.h"
#include "ui/deploy/CCDeployUI.h"
#include "ui/deploy/DispathAttendant.h"
#include "ui/dungeon/CCDupMap.h"
#include "ui/dungeon/CCDupView.h"
#include "ui/dungeon/DungeonCom.h"
#include "ui/dungeon/WipeOutView.h"
#include "ui/equip/EquipDB.h"
#include "ui/equip/EquipDecompose.h"
#include "ui/equip/EquipDecomposeTips.h"
#include "ui/equip/EquipToolUI.h"
#include "ui/ghostDup/GhostDupCom.h"
#include "ui/ghostDup/GhostDupDB.h"
#include "ui/ghostDup/GhostDupUI.h"
#include "ui/ghostDup/GhostGetAttendantUI.h"
#include "ui/gm/GmInputUI.h"
#include "ui/guide/GuideCom.h"
#include "ui/guide/operate/GuideMask.h"
#include "ui/guide/operate/OperateExecutor.h"
#include "ui/guide/story/StoryCom.h"
#include "ui/guide/story/StoryView.h"
#include "ui/hud/CCHudSlgView.h"
#include "ui/hud/HudView.h"
#include "ui/league/LeagueCreateUI.h"
#include "ui/league/LeagueDB.h"
#include "ui/league/LeagueInfoUI.h"
#include "ui/league/LeagueMainUI.h"
#include "ui/lingshan/CCLingShanUI.h"
#include "ui/lingshan/LingShanCom.h"
#include "ui/mainhall/CCBuilding.h"
#include "ui/mainhall/CCBuildingActive.h"
#include "ui/mainhall/CCBuildingCom.h"
#include "ui/mainhall/CCBuildingFishOpt.h"
#include "ui/mainhall/CCBuildingLevelUpView.h"
#include "ui/mainhall/HomeView.h"
#include "ui/monsterIIDup/MonsterIIDupCom.h"
#include "ui/monsterIIDup/MonsterIIDupUI.h"
#include "ui/monsterIIDup/MonsterIIDupWipeOutUI.h"
#include "ui/mystery/CCMysteryAttrTrigger.h"
#include "ui/mystery/CCMysteryCapterCom.h"
#include "ui/mystery/CCMysteryImagePuzzle.h"
#include "ui/mystery/CCMysteryScene.h"
#include "ui/mystery/CCMysterySelectAtt.h"
#include "ui/mystery/CCMysteryWordTrigger.h"
#include "ui/mystery/mysteryLogic/MysteryConfigHelper.h"
#include "ui/mystery/mysteryLogic/MysteryInstance.h"
#include "ui/mystery/mysteryLogic/entity/mysteryEntity.h"
#include "ui/mystery/mysteryLogic/entity/mysteryPlayer.h"
#include "ui/role/CurrencyDB.h"
#include "ui/role/PlayerDB.h"
#include "ui/role/roleChangeNameUI.h"
#include "ui/roleDh/RoleDhView.h"
#include "ui/roleDh/prayUI.h"
#include "ui/slg/CCSlgTreasure.h"
#include "ui/slg/CCslgMapUI.h"
#include "ui/slg/SlgActorLayout.h"
#include "ui/slg/SlgBaseCom.h"
#include "ui/slg/SlgMapCom.h"
#include "ui/slg/slgActor/BaseActor.h"
#include "ui/slg/slgAward/CCSlgAwardBoxOpenAnim.h"
#include "ui/slg/slgContest/CCSlgContestMain.h"
#include "ui/slg/slgInfo/CCSlgMineInfo.h"
#include "ui/slg/slgInfo/CCSlgMonsterInfo.h"
#include "ui/slg/slgInfo/CCSlgPlayerInfo.h"
#include "ui/slg/slgTeam/CCSlgEnemyCome.h"
#include "ui/slg/slgTeam/CCSlgTeamStatusUI.h"
#include "ui/slg/slgTeam/CCSlgTeamTabUI.h"
#include "ui/talisman/CCTalismanSoulUI.h"
#include "ui/talisman/GetNewTalismanUI.h"
#include "ui/talisman/TalismanDetailUI.h"
#include "ui/talisman/TalismanUpgradeStarSuccUI.h"
#include "ui/talisman/TalismanUpgradeStarUI.h"
#include "ui/task/TaskView.h"
#include "ui/tool/ToolCom.h"
#include "ui/tool/ToolDB.h"
#include "ui/tool/ToolDetailUI.h"
#include "ui/tool/ToolExchangeUI.h"
#include "ui/tool/toolUI.h"

namespace {

struct Options {
    uint64_t seed = 1;
    int events = 5000;
    /// The server also spoils replies and cuts the connection.
    bool hostile = false;
} options;

constexpr int kEventsAwayFromGame = 60;
/// The troops that a rival sends against the castle: the fourth and fifth are the monster hunt's and the defence's.
constexpr int kMarchingTroops = 3;
/// A screen is stuck when, for this many events and this long, nothing that can be touched came or went although
/// the back key was pressed this often.
constexpr int kStuckEvents = 200;
constexpr double kStuckSeconds = 120;
constexpr int kStuckBackPresses = 5;
/// How far up a touched node's name reaches, and how often the least touched of the reachable is chosen.
constexpr int kIdentityDepth = 3;
constexpr double kNoveltyShare = 0.75;
/// How often the thing tapped last is tapped again while it is still in reach: an upgrade rises a level a tap.
constexpr double kRepeatShare = 0.3;
/// How often the player picks from what the tap before showed beside the tapped node in the same view (a choice that
/// a ladder's place offers), while that node is still in reach.
constexpr double kChoiceShare = 0.6;
/// The most nodes that such a choice shows: a tab's page that a tap brings out is not one.
constexpr size_t kLargestChoice = 3;
/// How often, and for how long at most, the player watches what a tap on a button set going while the button is
/// turned off.
constexpr double kWatchShare = 0.7;
constexpr double kLongestWatch = 4;
constexpr double kWatchStep = 0.1;
/// How often, while a story's dialog shows, the player reads on with a tap on the dialog, as one who follows the
/// story rather than skipping it.
constexpr double kReadShare = 0.8;
/// The longest that the player watches the jade of an activation fly, as long as the mask over it lasts at most.
constexpr double kLongestActivation = 6;
/// How often a screen that still shows something never touched keeps the player from pressing back, and how many
/// presses in a row it may hold back (an editor's grid of tiles would otherwise keep it for good).
constexpr double kStayShare = 0.8;
constexpr int kLongestStay = 12;
/// How often, while the developer's console is open, one of its commands is typed into it and sent.
constexpr double kConsoleShare = 0.6;
/// How often, inside an exploration dungeon, the player taps the marker or figure next to where it stands.
constexpr double kWalkShare = 0.7;
/// How often a player who stands before a stele's riddle knows its answer and taps it in: the roads beyond a stele
/// lie open only to a right answer.
constexpr double kRiddleShare = 0.8;
/// How often a drag runs a list or a map that is shown towards one of its ends instead, in a few strokes, as a
/// player leafs through it: a chapter's arrow to the one before shows only at the map's left end.
constexpr double kFlingShare = 0.4;
constexpr int kFlingStrokes = 4;
/// The longest that play waits for what a stroke set gliding to come to rest.
constexpr double kLongestGlide = 2;
/// How often a drag brings into view, as a player scrolls to it, something that a list or a map holds out of sight,
/// and how many points of a half-hidden node are tried for one that a touch meets.
constexpr double kScrollToShare = 0.5;
constexpr int kPointsTried = 3;
/// The points across a list or a map, along each side, that play tries for one where a finger takes hold of it.
constexpr int kGripGrid = 8;
/// How often, at home, the player taps a building in sight.
constexpr double kHomeShare = 0.15;
/// How many points across a building in view are tried for one that no other building covers.
constexpr int kBuildingPoints = 6;
/// How often, playing an account whose run of an exploration dungeon is under way, the player goes on towards the
/// home city's cave to resume it, until play has been in the run.
constexpr double kResumeShare = 0.15;
/// How often a player does what a shown guide step asks: a tap where its finger points. Its mask takes every other
/// touch, and what it points at may be no button (a building of the city, which the city finds by itself).
constexpr double kGuideShare = 0.5;
/// How often, on the world map, the player taps something that stands there in sight.
constexpr double kMapShare = 0.15;
/// How often, while the equipment bag is full, the player goes on towards decomposing what it holds: a full bag takes
/// no more of what idle play brings.
constexpr double kDecomposeShare = 0.08;
/// The commonest equipment piece, of the first step, that the idle pile brings.
constexpr int kCommonPiece = 180111;
/// How often one who leads a guild goes on towards its guild's screens, and a guild's member, while the contest's
/// fight is on, towards the contest's.
constexpr double kGuildShare = 0.08;
constexpr double kContestShare = 0.08;
/// How often, at the ghost tower's screen with no climb under way, the player goes on towards a new climb.
constexpr double kClimbShare = 0.3;
/// How often, at the monster tower's screen, the player sweeps the floor that it passed last, and at the main
/// dungeon's map an elite section of the chapter shown that it won with three stars.
constexpr double kSweepShare = 0.3;
/// How often, at a talisman's soul page, the player goes on to raise its cells, how many rises it sets going so, and
/// how many taps it gives that at most over a run.
constexpr double kSoulShare = 0.6;
constexpr int kSoulRises = 3;
constexpr int kSoulSteps = 12;
/// How often, at the rank's screen while the day's prayer waits at the head of its list, the player goes to it.
constexpr double kPrayerShare = 0.3;
/// How often, in the activities' hub, the player goes on towards the award of the monster hunt's ranking.
constexpr double kHuntShare = 0.3;
/// How often the rivals who march on the castle come as a band of two or three, and how often, while a band is on
/// its way, the player goes on towards the troop list to see who comes.
constexpr double kBandShare = 0.7;
constexpr double kBandWatchShare = 0.2;
/// The contest's times of day (its preview, the start of its fight and the fight's end) and its days of the week.
constexpr int kContestTimesParam = 157;
constexpr int kContestDaysParam = 232;
/// How far into a fight of the contest the first guild's leader comes back.
constexpr double kComingBackWithin = 600;
/// The exploration dungeon whose painting's master, beaten, leaves the lotus bead, a tool of its bag, and the bead.
constexpr int kToolDungeon = 8;
constexpr int kLotusBead = 1;
/// Its stele's riddle, which bars the node beyond, the painting's master, who bars the way on, the way on past him to
/// the node beside the painting, and the painting, which wants the bead.
constexpr int64_t kStele = 90163, kPaintingsMaster = 90095;
constexpr int kSteleNode = 90002;
constexpr int kWayToThePainting[] = {90003, 90004, 90005};
constexpr int64_t kPainting = 90132;
/// The second chapter's last section of the main dungeon, before which the mid-game account stands, and the
/// chapters that the mid-game account shows (the third in the runs that find it further).
constexpr int kLastOfTheSecondChapter = 15;
/// The elite section before it, which the mid-game account won with one star.
constexpr int kEliteBeforeTheLast = 13;
constexpr int kMidGameChapters = 3;
/// What the solved painting gives, and the node beyond it, which it bars until then.
constexpr int kPaintingsGift = 2;
constexpr int kBeyondThePainting = 90006;
/// Reading a low treasure map, and where from the castle the treasure of the mid-game account's hunt may lie: the
/// first of these tiles that is open ground, in view above the castle when the world map opens on it.
constexpr int kLowTreasureMap = 11;
constexpr std::pair<int, int> kTreasureOffsets[] = {{2, 2}, {3, 2}, {1, 2}, {3, 1}, {2, 1}};
/// The names of the buttons that close a screen, as the back key does (a pause leaves a climb or a run for later, a
/// story's skip the rest of the story), and of the mask round a menu that a tap beside it closes.
constexpr std::string_view kCloseButtons[] = {"btnClose", "btnBack", "btnQuit", "btnReturn",
                                              "btnPause", "btnSkip", "mask"};
/// The most rows of a list whose rows count apart by their place.
constexpr size_t kShortList = 8;
/// One run in this many begins as the novice, and another one as the first guild's leader.
constexpr uint64_t kOpeningAccounts = 4;
/// The first guild's leader, whose guild screens show what no member's do.
constexpr std::string_view kLeaderAccount = "rival1";
/// The deployment's filter of the attendants that a guild's members lend, which a fight of the dungeons offers.
constexpr std::string_view kLentAttendants = "btn_5";
/// What a leader looks at in its guild's information: the applications that wait, and the conditions for joining.
constexpr std::string_view kLeaderLooks[] = {"btnApply", "btnSet"};

/// What a developer types into the console (which opens on the desktop and the test channels only): the debug panel,
/// the story list, both editors, the time scale, the world map and, twice as often, the exploration dungeons by
/// number, whose gears lie deep on their roads. The world-map generator is left out, as it writes over the shipped
/// map.
constexpr std::string_view kDeveloperCommands[] = {"+OPEN DEBUGGER", "+OPEN STORY", "+DUPEDITE",   "+SLGMAP",
                                                   "+SETTIMESCALE",  "+SLG",        "+OEPNDUP %d", "+OEPNDUP %d"};
/// The console's command that enters an exploration dungeon, or ends the run under way.
constexpr std::string_view kDungeonCommand = "+OEPNDUP";
/// The exploration dungeons that the console can enter: the test dungeon and the chapters, most often the one that
/// holds the riddle, the trial, the painting and the choice on its roads.
constexpr int kConsoleDungeons[] = {1, 6, 7, 8, 8, 8, 9, 10, 11};

void collectTouchable(Node& node, std::vector<Node*>& found) {
    if (!node.isVisible()) return;
    if (node.findComponent<TouchListener>()) found.push_back(&node);
    for (const Ref<Node>& child : node.getChildren()) collectTouchable(*child, found);
}

/// The part of a node's box that a player sees and can touch: inside the window and inside every node above it that
/// clips what it holds. Empty when nothing of it is in view.
Rect visiblePart(const Node& node) {
    Rect part = node.getGlobalFixedBoundingBox().intersection(Rect{0, 0, display::width(), display::height()});
    for (const Node* above = node.getParent(); above && !part.isEmpty(); above = above->getParent()) {
        if (above->isClippingEnabled()) part = part.intersection(above->getGlobalFixedBoundingBox());
    }
    return part;
}

/// Where a tap on the node lands: the middle of what is in view of it.
Vec2 inView(const Node& node) {
    return visiblePart(node).center();
}

/// Of the places offered to it, the one whose taps count least, and the tally of taps, which counts the tap there.
/// Places that tie are chosen among at random, so that the order they come in (buildings by their entry) does not
/// favour the first.
template <class Key>
class LeastTapped {
public:
    LeastTapped(std::map<Key, int>& tally, Random& random) : tally_(tally), random_(random) {}

    void offer(const Key& key, int taps, Vec2 point) {
        if (best_ && taps > fewest_) return;
        ties_ = best_ && taps == fewest_ ? ties_ + 1 : 1;
        // Each of the tied places, whatever its turn, is kept with the same chance.
        if (ties_ > 1 && random_.between(1, ties_) != 1) return;
        best_.emplace(key, point);
        fewest_ = taps;
    }
    std::optional<Vec2> take() {
        if (!best_) return {};
        ++tally_[best_->first];
        return best_->second;
    }

private:
    std::map<Key, int>& tally_;
    Random& random_;
    std::optional<std::pair<Key, Vec2>> best_;
    int fewest_ = 0;
    int ties_ = 0;
};

/// Where the screen stands: its scene and whatever is shown there that takes touches.
struct Screen {
    Weak<Node> scene;
    std::vector<Weak<Node>> touchable;

    bool operator==(const Screen& other) const {
        return scene && scene == other.scene && touchable == other.touchable &&
               std::ranges::all_of(touchable, [](const Weak<Node>& node) { return bool(node); });
    }
};

class Monkey : public Journey {
protected:
    /// For the tests: play's way opens View, and once back from it, play finds the way no more.
    template <class View>
    void takesTheWayOnce(FunctionRef<std::optional<Vec2>()> wayTo) {
        const std::optional<Vec2> way = wayTo();
        ASSERT_TRUE(way) << player.screenText();
        player.tapAt(*way).wait(1);
        EXPECT_TRUE(Game.uiManager->isOpen<View>()) << player.screenText();
        player.back().wait(1);
        EXPECT_FALSE(wayTo());
    }

    /// Taps the way if there is one.
    bool tapOn(const std::optional<Vec2>& way) {
        if (!way) return false;
        player.tapAt(*way, pause());
        return true;
    }

    void act() {
        ++acts_;
        if (random_.chance(kConsoleShare) && typeDeveloperCommand()) return;
        if (random_.chance(kRiddleShare) && (answerRiddle() || answerTrial() || answerPuzzle())) return;
        if (inputDispatcher().getTextInputClient() && random_.chance(0.7)) return type();
        if (random_.chance(kWalkShare) && tapOn(roadAhead())) return;
        if (random_.chance(kGuideShare) && tapOn(guideFinger())) return;
        if (random_.chance(kResumeShare) && resumeTheRun()) return;
        if (random_.chance(kHomeShare) && (scrollToBuilding() || tapOn(buildingInSight()) || backToTheCity())) return;
        if (random_.chance(kMapShare) && tapOn(objectInSight())) return;
        if (random_.chance(kDecomposeShare) && tapOn(wayToTheDecomposing())) return;
        if (random_.chance(kGuildShare) && tapOn(wayToTheGuild())) return;
        if (random_.chance(kContestShare) && tapOn(wayToTheContest())) return;
        // Drawn only at the tower's screen, so that play elsewhere draws no chance for it.
        if (shown<GhostDupUI>() && random_.chance(kClimbShare) && tapOn(wayToANewClimb())) return;
        if (shown<MonsterIIDupUI>() && random_.chance(kSweepShare) && tapOn(wayToTheTowersSweep())) return;
        if (shown<CCDupView>() && random_.chance(kSweepShare) && tapOn(wayToTheElitesSweep())) return;
        if (shown<CCTalismanSoulUI>() && random_.chance(kSoulShare) && riseTheSoul()) return;
        if (shown<ActivityView>() && random_.chance(kHuntShare) && towardsTheHuntsAward()) return;
        if (shown<RoleDhView>() && random_.chance(kPrayerShare) && tapOn(wayToThePrayer())) return;
        if (shown<CCBuildingActiveMask>() && random_.chance(kWatchShare)) return watchTheActivation();
        if (shown<StoryView>() && random_.chance(kReadShare) && tapOn(theDialogGoesOn())) return;
        if (random_.chance(kBandWatchShare) && tapOn(wayToTheBand())) return;
        const double pick = random_.real();
        if (pick < 0.76) {
            player.tapAt(aim(), pause());
            watchWhatItSetOff();
        } else if (pick < 0.80) {
            player.tapAt(anywhere(), pause());
        } else if (pick < 0.89) {
            if (random_.chance(kScrollToShare) && scrollToHidden()) return;
            if (random_.chance(kFlingShare) && fling()) return;
            const Vec2 from = aim();
            player.drag(from, anywhere(), 0.1);
        } else if (pick < 0.92) {
            const Vec2 point = aim();
            player.drag(point, point, 1.6);
        } else if (pick < 0.985) {
            if (stayed_ < kLongestStay && random_.chance(kStayShare) && !untouchedInReach().empty()) {
                ++stayed_;
                player.tapAt(aim(), pause());
                return;
            }
            stayed_ = 0;
            ++backPresses_;
            player.back(pause());
        } else if (pick < 0.99) {
            // The keypad's Enter opens the developer's console where it is allowed.
            player.pressKey(Key::Enter, true, pause());
        } else if (pick < 0.995) {
            visitBackground();
        } else if (pick < 0.997) {
            crossMidnight();
        } else if (pick < 0.9975) {
            leap(random_.real(600, 2 * server::World::kSecondsPerDay));
        } else if (pick < 0.9993) {
            rivalActs();
        } else {
            changeAccount();
        }
    }

    /// The mishaps are the client's, and wait for its next request: what the rivals ask goes by them.
    struct MishapsAside {
        explicit MishapsAside(server::Server& server) : server(server), planned(std::exchange(server.mishaps, {})) {}
        ~MishapsAside() { server.mishaps = std::move(planned); }
        server::Server& server;
        server::Mishaps planned;
    };

    /// A rival other than the account played and those named.
    std::string otherRival(const std::vector<std::string>& besides) {
        std::string rival;
        do {
            rival = rivalAccount();
        } while (rival == account_ || std::ranges::count(besides, rival) > 0);
        return rival;
    }

    /// Whether a rival could march on the castle now: its own castle stands on the map, and one of its troops has a
    /// line-up and is at home.
    bool canMarch(const std::string& rival) {
        const server::Player& marcher = server.player(rival);
        const server::WorldSide& side = server::readSide(marcher);
        if (side.castleState != SLG_MY_CASTLE_STATE::Nomarl) return false;
        const std::map<int, server::LineUp>& lineUps = marcher.state<server::LineUps>().troops;
        for (int team = 1; team <= kMarchingTroops; ++team) {
            const auto lineUp = lineUps.find(team);
            if (lineUp == lineUps.end() ||
                std::ranges::all_of(lineUp->second.attendants, [](int id) { return id == 0; }))
                continue;
            const auto troop = side.troops.find(team);
            const SLG_TEAM_STATE state = troop == side.troops.end() ? SLG_TEAM_STATE::Idle : troop->second.info.state;
            if (state == SLG_TEAM_STATE::Idle || state == SLG_TEAM_STATE::Def) return true;
        }
        return false;
    }

    /// One rival marches on the castle, or a band of them at once, whose number the troop list shows. The band is
    /// drawn from the rivals that can march, so that it comes as large as asked while there are as many of them.
    void march(int size) {
        if (Game.getScenceIdx() != SCENCE_ID::PLATEFORM || !me().isOnline()) return;
        const MishapsAside aside(server);
        std::vector<std::string> band;
        for (int number = 1; number <= server::World::kRivalCount; ++number) {
            const std::string rival = "rival" + std::to_string(number);
            if (rival != account_ && canMarch(rival)) band.push_back(rival);
        }
        random_.shuffle(band);
        if (std::ssize(band) > size) band.resize(size_t(size));
        for (const std::string& rival : band) {
            // Each sends one of its troops that can go: one away or without a line-up stays behind.
            Bot marcher(server, rival);
            std::vector<int> troops{1, 2, 3};
            static_assert(kMarchingTroops == 3);
            random_.shuffle(troops);
            for (const int troop : troops) {
                if (marcher.ask(cmd::SlgWar, {server::readSide(me()).pos, troop}).code == 0) break;
            }
        }
    }

    /// Another player at the same server turns to this one: marches on its castle, or writes to it.
    void rivalActs() {
        if (Game.getScenceIdx() != SCENCE_ID::PLATEFORM || !me().isOnline()) return;
        const MishapsAside aside(server);
        const double pick = random_.real();
        if (pick < 0.2) {
            // The first guild's leader calls for members in the world channel, with a link to the guild.
            Bot leader(server, std::string(kLeaderAccount));
            if (account_ != kLeaderAccount) leader.ask(cmd::LeagueInviteBc, {std::string("青云门广纳贤才，速来！")});
        } else if (pick < 0.55) {
            march(random_.chance(kBandShare) ? int(random_.between(2, 3)) : 1);
        } else if (pick < 0.7) {
            // A rival sends supplies to a fairy land for its guild while the contest's fight is on, and the world
            // map's contest log tells every player of it. The rival comes then, as a guild's members do.
            passTime(untilTheContestFight());
            Bot supplier(server, otherRival({}));
            const auto& lands = WorldFairyLandConfig.rows();
            const auto& supplies = WorldFairyLandSupplyConfig.rows();
            if (!lands.empty() && !supplies.empty()) {
                supplier.ask(cmd::SlgCaveSupply, {lands[size_t(random_.between(0, int(lands.size()) - 1))].id,
                                                  supplies[size_t(random_.between(0, int(supplies.size()) - 1))].id});
            }
        } else {
            Bot(server, otherRival({}))
                .ask(cmd::Chat, {me().uid(), E_CHAT_CHANNEL::CN_FRIEND, std::string("道友，一起组队否？"),
                                 E_MSG_TYPE::PERSONAL, counted(std::vector<ContentParam>{})});
        }
        player.wait(kFrame);
    }

    /// How long until the clock stands inside a fight of the contest, at some moment of it (within its first
    /// `within` seconds, when given): nothing while one is on. The fight runs on the contest's days of the week, from
    /// the second of its times of day to the third.
    double untilTheContestFight(std::optional<double> within = {}) {
        const auto times = systemParam<std::vector<int64_t>>(kContestTimesParam);
        const auto days = systemParam<std::vector<int>>(kContestDaysParam);
        if (times.size() < 3 || days.empty() || contestFightLeft()) return 0;
        server::World& world = server.world();
        const int64_t now = server::secondsIntoChinaDay(world);
        const int today = server::chinaWeekday(world);
        constexpr int64_t kDay = server::World::kSecondsPerDay;
        const double length = double(times[2] - times[1]);
        for (int ahead = 0; ahead <= 7; ++ahead) {
            if (std::ranges::count(days, (today + ahead) % 7) == 0 || (ahead == 0 && now >= times[1])) continue;
            return double(ahead * kDay + times[1] - now) + random_.real(60, std::min(length, within.value_or(length)));
        }
        return 0;
    }

    /// While a fight of the contest is on, how long it has still to go.
    std::optional<double> contestFightLeft() {
        const auto times = systemParam<std::vector<int64_t>>(kContestTimesParam);
        const auto days = systemParam<std::vector<int>>(kContestDaysParam);
        if (times.size() < 3) return {};
        server::World& world = server.world();
        const int64_t now = server::secondsIntoChinaDay(world);
        if (std::ranges::count(days, server::chinaWeekday(world)) == 0 || now < times[1] || now >= times[2]) return {};
        return double(times[2] - now);
    }

    /// A leap of the clock, none while a guild's member in a fight of the contest has not yet come to its supplies:
    /// members keep to the fight's hour, which then runs at play's own pace.
    void leap(double seconds) {
        if (contestFightLeft() && Game.playerDB->isInLeague() && !suppliesTapped()) return;
        passTime(seconds);
    }

    /// Whether play has tapped the contest's supplies, as far as it has seen the contest's screen.
    bool suppliesTapped() const { return suppliesName_ && touched_.contains(*suppliesName_); }

    /// Before play begins, the rival furthest down the main dungeon has fought its elite sections again, and its
    /// winning line-ups are kept as those sections' clears, for every player to look at.
    void rivalClearsElites() {
        Bot furthest(server, "rival" + std::to_string(server::World::kRivalCount));
        for (const DungeonRow& section : DungeonConfig) {
            if (!section.isElite() || section.id > server::beatenSection(furthest.player())) continue;
            furthest.ask(cmd::DungeonChallenge, {1, section.id, 0});
            furthest.ask(cmd::BattleLeave, {0});
        }
    }

    /// What the mid-game account has under way when play begins, as a player leaves things on one day to go on with
    /// them the next: a climb of the ghost tower, its first floor won and its box opened, with the draw of the card
    /// for the next floor waiting (the tower offers it on entry), which it may give up for the tower's settlement, or
    /// in the runs whose seed leaves three by four its last floor won, the run waiting to be settled on entry, the
    /// upper Fuxi dungeon, whose lotus bead (left once a run by the painting's master) it holds in the dungeon's tool
    /// bag: in those runs just entered, before the stele's riddle and the painting's master, and in the others walked
    /// past both up to the painting that wants the bead (in those runs too, the second chapter of the main dungeon won,
    /// the third one shown, and the rank's worship taken); the debate's run, fought on until a round was lost, waiting
    /// to be settled; the second chapter's elite before the last won again with three stars, which offers its sweep;
    /// the first of its award chests, set opening the day before; a treasure's guardian, turned up by an earlier dig,
    /// that waits for its choice; an equipment bag that the night's idle pile filled; and the card of a talisman that
    /// it has not got yet, left in its bag. The account began them on another device, before play logs in.
    void midGameUnderway(uint64_t seed) {
        bool walkedToThePainting = false;
        s2c_equip_bag bag;
        {
            Bot earlier(server, server::World::kDemoAccount);
            earlier.ask(cmd::GhostDupStart, {0});
            // Half the mid-game runs find the climb at its top and the run at its entrance, before the riddle and
            // the painting's master, the others the climb at the draw after the first floor and the run at the
            // painting.
            const bool further = seed % kOpeningAccounts == 3;
            climb(earlier, further);
            earlier.ask(cmd::MysteryEnter, {kToolDungeon});
            if (!further) {
                // The master's fight was fought on that earlier day: the world's chance stands where it stood, so that
                // what the dice give in play (a treasure's guardian) does not hang on how the run was set up.
                const Random chance = server.world().random;
                walkedToThePainting = walkToThePainting(earlier);
                server.world().random = chance;
            }
            {
                // So were the debate's fights and, in the runs that find the account further, the win of the second
                // chapter's last section, which brought it into the third.
                const Random chance = server.world().random;
                debateUntilLost(earlier);
                if (further) {
                    earlier.ask(cmd::DungeonChallenge, {1, kLastOfTheSecondChapter, 0});
                    earlier.ask(cmd::BattleLeave, {0});
                }
                server.world().random = chance;
            }
            earlier.ask(cmd::SlgTreasureMap, {kLowTreasureMap});
            bag = earlier.ask(cmd::EquipBag, {0});
            // The first award chest was set opening the day before.
            const s2c_slg_award_boxes chests = earlier.ask(cmd::SlgAwardBoxes, {0});
            if (!chests.culti_chest.empty())
                earlier.ask(cmd::SlgAwardBoxOpCmd, {chests.culti_chest.front().id, int(SlgAwardBoxOp::Start)});
        }
        // In the runs that find it further, it took its rank's worship reward when it came to the rank.
        if (seed % kOpeningAccounts == 3) worshipTaken(server::World::kDemoAccount);
        arrange([&] {
            server::Player& account = server.player(server::World::kDemoAccount);
            server::MysteryProgress& progress = account.state<server::MysteryProgress>();
            // The bead that the painting's master left, which the dungeon hands over again when the run resumes.
            if (progress.runing_id == kToolDungeon && !walkedToThePainting)
                progress.run.items.push_back({.id = kLotusBead, .num = 1});
            // The map read, its treasure lies a few tiles from the castle, where the guide points.
            s2c_slg_treasure_map& hunt = server::keepsakesOf(account).treasure;
            // The attendants of the line-up have risen to their next breakthrough's level, and the breakthroughs'
            // materials are gathered.
            for (const int tid : server::lineUpOf(account, int(E_DEPLOY_TYPE::ATTENDANT)).attendants) {
                if (tid == 0) continue;
                server::Attendant& attendant = server::attendantOf(account, tid);
                const int due = AttendantRules::getLevelLimit(tid, attendant.breach);
                if (due > attendant.level && ExpAttendantConfig.contains(due - 1)) {
                    attendant.level = due;
                    attendant.exp = ExpAttendantConfig.at(due - 1).exp;
                }
                account.grant(AttendantRules::getBreachComsume(tid, attendant.breach));
            }
            soulMastersOneRiseAway(account);
            chestsOpenedOvernight(account);
            // It fought the second chapter's elite before the last again, and won it with three stars: a tap on it in
            // the chapter's map, beside the section that the map shows, offers its sweep.
            account.state<server::DungeonProgress>().elite.at(kEliteBeforeTheLast).star = 3;
            carriedTalismansAtTheirStarCap(account);
            const SlgGrid home = convertKeyToGrid(server::readSide(account).pos);
            for (const auto& [dx, dy] : kTreasureOffsets) {
                const int key = convetGridToKey(home.x + dx, home.y + dy);
                if (hunt.pos == 0 || SlgWorldMapConfig->getBlock(key)) continue;
                hunt.pos = key;
                break;
            }
            guardianLeftWaiting(account);
            talismanCardLeftInTheBag(account);
            // The idle pile of the night has filled the equipment bag with common pieces.
            const int64_t room = bag.max_equip_num - int64_t(bag.item_list.size());
            if (room > 0) account.grant({{E_ROLE_ATTR_TYPE::EQUIP, kCommonPiece, room}});
        });
    }

    /// The first guild's leader passed the exploration dungeon before the upper Fuxi one, went on into the upper Fuxi
    /// dungeon the day before and left it at its entrance, before the stele's riddle and the trial: its home city's
    /// cave resumes the run.
    void leaderEnteredTheUpperFuxi() {
        const MysteryRow* dungeon = MysteryConfig.find(kToolDungeon);
        if (!dungeon) return;
        const std::string leader(kLeaderAccount);
        arrange([&] {
            server::MysteryRecord& before =
                server.player(leader).state<server::MysteryProgress>().records[dungeon->pre_id];
            if (before.thru == 0) before = {.score = 2, .thru = 1, .score_detail = {1, 3}};
        });
        // That earlier day's steps leave the world's chance where it stood.
        const Random chance = server.world().random;
        Bot(server, leader).ask(cmd::MysteryEnter, {kToolDungeon});
        server.world().random = chance;
    }

    /// The night's awards left in the bag the card of a talisman that the account has not got yet: its use brings
    /// the talisman.
    static void talismanCardLeftInTheBag(server::Player& account) {
        const auto& held = account.state<server::TalismanVault>().talismans;
        for (const ItemRow& item : ItemConfig.rows()) {
            if (!item.is(E_TOOL_ATTENDANT_SUBTYPE::TALISMAN_CARD) || item.effect_param.empty()) continue;
            const int talisman = item.effect_param.front().subtype;
            if (std::ranges::any_of(held, [&](const auto& each) { return each.second.tid == talisman; })) continue;
            account.grant({AttrTriple::item(item.tid, 1)});
            return;
        }
    }

    /// The dig of an earlier low map turned up the treasure's guardian, and the game was closed on its screen before
    /// the choice: the world map asks for it again when it opens.
    static void guardianLeftWaiting(server::Player& account) {
        for (const TreasureMapEventRow& row : TreasureMapEventConfig) {
            if (row.type != TREASURE_EVENT_TYPE::KILL_MON || row.map_type != int(TREASURE_MAP_ITEM_TYPE::LOW) ||
                row.params.empty())
                continue;
            server::keepsakesOf(account).event = {.event_id = row.id, .question_id = row.params.front()};
            return;
        }
    }

    /// Climbs the run's floors, each fought until it is won while the free revives last, its box opened and the first
    /// card of its draw picked, until the draw of the card for the next floor waits, or until the run's last floor
    /// is won and the run waits to be settled.
    static void climb(Bot& climber, bool toTheTop) {
        constexpr int kTries = 3;
        for (int fights = 0; fights < kTries * floorCount();) {
            const s2c_ghost_dup_data run = climber.ask(cmd::GhostDupData, {0});
            if (run.code != 0 || !run.ghost_id || *run.ghost_id == 0) return;
            switch (E_GHOST_DUP_STATE(run.state)) {
                using enum E_GHOST_DUP_STATE;
                case NORMAL: {
                    ++fights;
                    const s2c_ghost_dup_battle fought = climber.ask(cmd::GhostDupBattle, {1, *run.ghost_id});
                    climber.ask(cmd::BattleLeave, {0});
                    if (fought.code != 0) return;
                    break;
                }
                case DEAD:
                    if (climber.ask(cmd::GhostDupRelive, {0}).code != 0) return;
                    break;
                case CAN_GET_BOX_AWARD:
                    if (climber.ask(cmd::GhostDupBox, {0}).code != 0) return;
                    break;
                case CAN_DRAW_CARD:
                    if (!toTheTop || climber.ask(cmd::GhostDupDraw, {1}).code != 0) return;
                    break;
                default: return;
            }
        }
    }

    /// The upper Fuxi dungeon walked up to its painting, as the client tells the server of a walk: the stele's riddle
    /// answered, the painting's master beaten, who leaves the bead, and the figure gone on to the node beside the
    /// painting, which the last step brought out.
    static bool walkToThePainting(Bot& walker) {
        // Where the painting stands, as its instruction places it.
        const auto dungeon = MysteryConfigHelper::load(kToolDungeon);
        const MysteryInstruct* painting = dungeon ? dungeon->getInstructByConfig(kPainting) : nullptr;
        if (!painting) return false;
        const auto walk = [&](int node) {
            walker.ask(cmd::MysteryPlayerMove, {counted(std::vector<int>{node})});
            walker.ask(cmd::MysteryAddPassedNode, {node});
        };
        walker.ask(cmd::MysteryGearOpen, {kStele, counted(std::vector<int64_t>{1})});
        walk(kSteleNode);
        walker.ask(cmd::MysteryCheckInstruction, {kPaintingsMaster});
        if (walker.ask(cmd::MysteryKillMonster, {kPaintingsMaster}).star == 0) return false;
        for (const int node : kWayToThePainting) walk(node);
        walker.ask(cmd::MysteryCheckInstruction, {kPainting});
        walker.ask(cmd::MysteryUpdateEntity, {kPainting, painting->intParam(1), painting->intParam(2)});
        return true;
    }

    /// The debate's run fought on from the round it stood at, each won round's box opened, until a round is lost:
    /// its health spent, the run waits to be settled, which the debate's screen does as it opens.
    static void debateUntilLost(Bot& debater) {
        for (int round = 0; round < lundaoMaxId(); ++round) {
            if (debater.ask(cmd::LingShanBattle, {1}).code != 0) return;
            debater.ask(cmd::BattleLeave, {0});
            const s2c_ling_shan_info run = debater.ask(cmd::LingShanInfo);
            if (run.state != int(E_LING_SHAN_STATE::UngetTreasure) || debater.ask(cmd::LingShanAward).code != 0) return;
        }
    }

    static int floorCount() { return int(GhostDupConfig.getIds().size()); }

    /// The award chests that were set opening the day before have had their time: one tap on such a chest opens it.
    static void chestsOpenedOvernight(server::Player& account) {
        for (auto& [slot, chest] : account.state<server::TaskBook>().chests) {
            if (chest.start_time == 0) continue;
            const int64_t took = chest.end_time - chest.start_time;
            chest.end_time = std::min(chest.end_time, account.world.now());
            chest.start_time = chest.end_time - took;
        }
    }

    /// The account's talismans whose first soul page is open (whichever the talisman screen shows first) have it
    /// activated, and their activated soul pages (a page activated whose cells have not risen yet too) have risen
    /// their cells until one more rise brings the page's next soul master, and hold what that rise costs: one tap of
    /// the upgrade on any such page announces the new master.
    static void soulMastersOneRiseAway(server::Player& account) {
        const TalismanSoulTypeRow* first = TalismanSoulTypeConfig.find(1);
        for (auto& [id, talisman] : account.state<server::TalismanVault>().talismans) {
            const int cells = TalismanRules::getTalismanTypeSoulNum(talisman.tid);
            const int position = TalismanRules::positionOf(talisman.tid);
            if (first && talisman.t_soul_list.empty() &&
                talisman.star >= std::max(first->active_star, TalismanRules::soulUpgradeStar())) {
                talisman.t_soul_level = std::max(talisman.t_soul_level, first->id);
                talisman.t_soul_list.push_back({.type = first->id, .idx_1 = 1});
            }
            for (SoulWireEntry& entry : talisman.t_soul_list) {
                const auto masterAt = [&](int total) {
                    return TalismanRules::getActivedSoulMasterId(position, entry.type, total);
                };
                const auto total = [&] { return TalismanRules::soulLevelTotal(entry, cells); };
                // Only the activated pages rise: the page after them shows an upgrade that does nothing yet.
                if (entry.type > talisman.t_soul_level) continue;
                for (int cell = TalismanRules::currentSoulCell(entry, cells);
                     cell != 0 && masterAt(total() + 1) == masterAt(total()) &&
                     masterAt(TalismanRules::MaxSoulLv * cells) != masterAt(total());
                     cell = TalismanRules::currentSoulCell(entry, cells)) {
                    entry.setCellLevel(cell, entry.cellLevel(cell) + 1);
                    entry.exp = 0;
                }
                const int cell = TalismanRules::currentSoulCell(entry, cells);
                if (cell != 0)
                    account.grant(TalismanRules::soulCost(talisman.tid, entry.type, cell, entry.cellLevel(cell)));
            }
        }
    }

    /// The talismans that the account's line-ups carry have been strengthened to their star's cap, and the copies
    /// that their next star takes have come from the draws: one tap of the star page's rise raises the one shown.
    static void carriedTalismansAtTheirStarCap(server::Player& account) {
        const server::LineUps& lineUps = account.state<server::LineUps>();
        std::set<int64_t> carried;
        for (const auto* kinds : {&lineUps.kinds, &lineUps.troops}) {
            for (const auto& [kind, lineUp] : *kinds) carried.insert(lineUp.talismans.begin(), lineUp.talismans.end());
        }
        auto& talismans = account.state<server::TalismanVault>().talismans;
        AttrList copies;
        for (const int64_t id : carried) {
            const auto held = talismans.find(id);
            if (held == talismans.end() || held->second.star >= TalismanRules::MaxStartLv) continue;
            TalismanWireRecord& talisman = held->second;
            const BaseTalismanRow& base = TalismanRules::base(talisman.tid);
            talisman.level = std::max(talisman.level,
                                      TalismanRules::maxStreng(TalismanRules::positionOf(talisman.tid), talisman.star));
            talisman.exp = TalismanRules::pre_streng_cost(int(base.quality), base.is_master, talisman.level);
            // The star-1 copies of the same template that the rise takes, which the star page picks by itself.
            for (const TalismanStarMaterial& row : TalismanRules::getMaterialList(talisman.tid, talisman.star)) {
                if (!row.anyTemplate() && row.star == TalismanRules::MinStarLv)
                    copies.push_back({E_ROLE_ATTR_TYPE::TALISMAN, talisman.tid, row.count});
            }
        }
        account.grant(copies);
    }

    std::string rivalAccount() { return "rival" + std::to_string(random_.between(1, server::World::kRivalCount)); }

    /// One of the rivals whose main dungeon stands past the mid-game account's chapters and short of the last one:
    /// members of the guilds, whose chapters no other account shows.
    std::string rivalOfTheMiddleChapters() {
        std::vector<std::string> middle;
        for (int number = 1; number <= server::World::kRivalCount; ++number) {
            const std::string rival = "rival" + std::to_string(number);
            const DungeonRow* next = DungeonConfig.find(server::beatenSection(server.player(rival)) + 1);
            const int chapter = next ? next->chapter : 0;
            if (chapter > kMidGameChapters && chapter < int(DungeonChapConfig.getIds().size())) middle.push_back(rival);
        }
        if (middle.empty()) return rivalAccount();
        return middle[size_t(random_.between(0, int(middle.size()) - 1))];
    }

    /// Goes on as another account: mostly the mid-game one, sometimes the novice, the first guild's leader, the rival
    /// furthest down the main dungeon (in its last chapter), a rival of the chapters between, another rival, or a role
    /// made a moment ago.
    void changeAccount() {
        if (Game.getScenceIdx() != SCENCE_ID::PLATEFORM) return;
        const double pick = random_.real();
        account_ = pick < 0.36   ? server::World::kDemoAccount
                   : pick < 0.46 ? server::World::kNoviceAccount
                   : pick < 0.58 ? std::string(kLeaderAccount)
                   : pick < 0.7  ? formatText("rival%d", server::World::kRivalCount)
                   : pick < 0.8  ? rivalOfTheMiddleChapters()
                   : pick < 0.87 ? rivalAccount()
                                 : formatText("monkey%d-%d", options.seed, ++newAccounts_);
        server.mishaps.clear();
        // The first guild's leader comes back, as at the start, in a fight of the contest.
        if (account_ == kLeaderAccount) passTime(untilTheContestFight(kComingBackWithin));
        playAs(account_);
        if (options.hostile) refuseCommandsOfTheOperator();
    }

    /// The novice's cultivation, topped up to what the next rank wants, as after its day's tasks, its rank's worship
    /// taken: the HUD's hint leads to the rise, one tap on which opens the functions of that rank, which announce
    /// themselves.
    void noviceReadyToRise() {
        worshipTaken(server::World::kNoviceAccount);
        server::Player& novice = server.player(server::World::kNoviceAccount);
        const DhRow* next = DhConfig.find(DhConfig.get(int(novice.holds(E_BASE_ATTR::DH_ID))).next_id);
        if (!next) return;
        const int64_t wanting = next->threshold() - novice.holds(E_BASE_ATTR::DH_EXP);
        if (wanting > 0) arrange([&] { novice.grant({{E_BASE_ATTR::DH_EXP, wanting}}); });
    }

    /// The worship rewards of the ranks that the account has come to, taken as it came to them, on another device:
    /// the HUD's hint of its cultivation then leads to the next rank's page, where the rise or the day's prayer waits.
    void worshipTaken(const std::string& account) {
        Bot earlier(server, account);
        for (const int rank : earlier.ask(cmd::DhWorship).value) earlier.ask(cmd::GetWorship, {rank});
    }

    /// Logs in as the account, as a player types it at the login screen: the screen offers it again after a change
    /// of account in the settings, so that a player who comes back there goes on as the same account.
    void playAs(const std::string& account) {
        account_ = account;
        runResumed_ = false;
        Game.localDB->setStringForKey(LoginDB::kTypedAccountKey, account_);
        relogin(account_);
    }

    /// The mid-game account as play finds it, on the first seed's day, logged in.
    void playTheMidGame() {
        midGameUnderway(1);
        playAs(server::World::kDemoAccount);
    }
    /// The mid-game account's talisman screen, on the page of the tab.
    void openTheMidGameTalismans(std::string_view tab) {
        playTheMidGame();
        player.tap("btnTalisman").wait(1);
        player.tap(tab).wait(1);
    }

    void spoil() {
        constexpr int kNext = server::Mishaps::kAnyCommand;
        switch (random_.between(0, 90)) {
            case 0: return server.mishaps.delay(kNext, random_.real(0.1, 6));
            case 1: return server.mishaps.refuse(kNext, ResultCode::Failed);
            case 2: return server.mishaps.drop(kNext);
            case 3: return server.mishaps.garble(kNext);
            case 4: return server.mishaps.repeat(kNext);
            case 5: return server.mishaps.truncate(kNext);
            case 6: return server.dropConnections();
            case 7: return server.mishaps.repeatPushes(random_.between(1, 8));
            case 8: return server.mishaps.reorderPushes(random_.between(1, 3));
            case 9:
            case 10: return pushOutsideTheSubscription();
            // A hostile world sends bands against the castle, which a friendly one seldom does.
            case 11:
                if (random_.chance(0.3)) march(int(random_.between(2, 3)));
                return;
            // Well-formed messages whose numbers stand at 0, at −1 and at their type's largest and smallest values
            // reach what handles them, where a garbled one stops at the decoding.
            case 12:
            case 13:
            case 14:
            case 15: return server.mishaps.edge(kNext, random_.next() | 1);
            case 16:
            case 17: return server.mishaps.edgePushes(random_.next() | 1, int(random_.between(1, 4)));
            default: return;
        }
    }

    /// What play may never have done for it, however it taps: the developer's commands and real purchases.
    void refuseCommandsOfTheOperator() {
        constexpr int kAlways = server::Mishaps::kAlways;
        for (const int command : {cmd::Gm.id, cmd::ShopBuy.id, cmd::VipGiftBuy.id})
            server.mishaps.refuse(command, ResultCode::Failed, kAlways);
        constexpr int kRefusals = 1 << 12;
        server.http().spoil("/api/test_" + settings().testPurchaseToken + "_innerpay.php",
                            server::HttpAnswer::json(Value::map({{"msg", "支付未完成"}, {"result", 0}})), kRefusals);
    }

    /// Tells the client of world-map objects that stand in big grids it has not subscribed to: real ones, which come
    /// or go, and lines between such grids.
    void pushOutsideTheSubscription() {
        server::Player& self = me();
        if (!self.isOnline()) return;
        const std::vector<int>& listened = server::readSide(self).listened;
        const auto unheard = [&](int key) { return std::ranges::count(listened, converGridKeyToBigGrid(key)) == 0; };
        const server::WorldObjects& objects = server::readObjects(server.world());
        const auto pick = [&]<class Record>(const server::Buckets<Record>& buckets) -> std::optional<Record> {
            std::vector<const Record*> found;
            for (const auto& [grid, bucket] : buckets) {
                for (const auto& [key, record] : bucket) {
                    if (unheard(key)) found.push_back(&record);
                }
            }
            if (found.empty()) return {};
            return *found[size_t(random_.between(0, int(found.size()) - 1))];
        };
        const bool gone = random_.chance(0.3);
        // One object of the kind, which comes or goes.
        const auto tell = [&]<class Change, class Record>(
                              const Command<Change>& command, const server::Buckets<Record>& buckets,
                              std::vector<int> Change::*gone_, std::vector<Record> Change::*come) {
            const std::optional<Record> record = pick(buckets);
            if (!record) return;
            Change change;
            gone ? (change.*gone_).push_back(record->pos) : (change.*come).push_back(*record);
            self.push(command, change);
        };
        server.world().transact([&] {
            using namespace cmd;
            switch (random_.between(0, 4)) {
                case 0:
                    return tell(SlgCastleChange, objects.castles, &s2c_slg_castle_change::del_castle,
                                &s2c_slg_castle_change::castle_info);
                case 1:
                    return tell(SlgMonsterChange, objects.monsters, &s2c_slg_monster_change::del_monster,
                                &s2c_slg_monster_change::monster_info);
                case 2:
                    return tell(SlgMineChange, objects.mines, &s2c_slg_mine_change::del_mine,
                                &s2c_slg_mine_change::mine_info);
                case 3:
                    return tell(SlgCollectChange, objects.collects, &s2c_slg_collect_change::del_collect,
                                &s2c_slg_collect_change::collect_info);
                default: {
                    const auto tile = [&] {
                        int key = 0;
                        for (int tries = 0; tries < 20 && (key == 0 || !unheard(key)); ++tries)
                            key = convetGridToKey(random_.between(1, SlgMapGridCnt), random_.between(1, SlgMapGridCnt));
                        return key;
                    };
                    const double now = double(server.world().now());
                    const WorldLineRecord line{.id = server.world().newId(),
                                               .start_pos = tile() * 10 + 1,
                                               .end_pos = tile() * 10 + 1,
                                               .start_time = now,
                                               .end_time = now + random_.real(5, 600),
                                               .player_id = server.player("rival2").uid()};
                    self.push(cmd::SlgLineChange, gone ? s2c_slg_line_change{.del_line = {line.id}}
                                                       : s2c_slg_line_change{.line_info = {line}});
                    return;
                }
            }
        });
    }

    /// Why the screen counts as stuck, or nothing.
    std::optional<std::string> stuck() {
        Screen now = screen();
        if (!(now == still_)) {
            still_ = std::move(now);
            stillSince_ = {.event = 0, .time = server.world().now(), .backPresses = backPresses_};
            return {};
        }
        ++stillSince_.event;
        if (stillSince_.event < kStuckEvents || server.world().now() - stillSince_.time < kStuckSeconds ||
            backPresses_ - stillSince_.backPresses < kStuckBackPresses)
            return {};
        return formatText(
            "for %d events nothing that can be touched has come or gone, and the back key was pressed %d "
            "times",
            stillSince_.event, backPresses_ - stillSince_.backPresses);
    }

    /// Play may lead to the login screen; it is tried for a while, and then left.
    void returnToGame() {
        awayFor_ = Game.getScenceIdx() == SCENCE_ID::PLATEFORM ? 0 : awayFor_ + 1;
        if (awayFor_ < kEventsAwayFromGame && !director().hasEnded()) return;
        server.mishaps.clear();
        if (options.hostile) refuseCommandsOfTheOperator();
        restart();
    }

    /// What a touch would reach, in random order, each with a point of it in view where the touch meets it: the
    /// middle of its visible part, or else another point there. A node with nothing in view is out of a finger's
    /// reach (a folded list's slots beyond the window's edge, a list's rows scrolled away), whatever the nodes there
    /// would take.
    std::vector<std::pair<const Node*, Vec2>> inReach() {
        std::vector<Node*> nodes = touchableNodes();
        random_.shuffle(nodes);
        std::vector<std::pair<const Node*, Vec2>> reachable;
        for (const Node* node : nodes) {
            const Rect part = visiblePart(*node);
            if (part.isEmpty()) continue;
            Vec2 point = part.center();
            for (int tries = 0; tries < kPointsTried && inputDispatcher().findTouchTarget(point) != node; ++tries)
                point = {random_.real(part.x, part.right()), random_.real(part.y, part.top())};
            if (inputDispatcher().findTouchTarget(point) == node) reachable.emplace_back(node, point);
        }
        return reachable;
    }

private:
    Vec2 anywhere() { return {random_.real(0, display::width()), random_.real(0, display::height())}; }
    double pause() { return random_.chance(0.3) ? kFrame : 0.3; }

    static std::vector<Node*> touchableNodes() {
        std::vector<Node*> nodes;
        if (Scene* scene = director().getRunningScene()) collectTouchable(*scene, nodes);
        return nodes;
    }

    static Screen screen() {
        Screen now{.scene = director().getRunningScene()};
        for (Node* node : touchableNodes()) now.touchable.emplace_back(node);
        return now;
    }

protected:
    /// What a node is called wherever it appears: the layout of the view that holds it, its name and those of the
    /// nodes it lies in. Without its view, buttons of one name in two views (two lists of slots, two upgrade buttons)
    /// would count as one, and a page's untried buttons would pass for tried.
    /// A scene's name carries its number ("MainScene:4"), which is left out, so that a view is the same one in the
    /// next scene.
    static std::string identityOf(const Node& node) {
        const auto nameOf = [](const Node& each) {
            const std::string& name = each.getName();
            const size_t colon = name.rfind(':');
            const bool numbered =
                colon != std::string::npos && colon + 1 < name.size() &&
                std::all_of(name.begin() + long(colon) + 1, name.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
            return numbered ? name.substr(0, colon) : name;
        };
        std::string identity = nameOf(node) + pageOf(node);
        int depth = 0;
        for (const Node* above = node.getParent(); above && depth < kIdentityDepth; above = above->getParent(), ++depth)
            identity = nameOf(*above) + pageOf(*above) + "/" + identity;
        for (const Node* above = &node; above; above = above->getParent()) {
            const LayoutData* data = above->findComponent<LayoutData>();
            if (data && !data->layoutPath.empty()) return data->layoutPath + ":" + identity;
        }
        return identity;
    }

    /// What a node leads to, where nodes that look alike lead to different things. A tab leads to a page of its
    /// own: tabs filled from one model (the activities of a hub) count apart, by the page that their tag names, or
    /// else by their place in the strip. So does each row of a short list (a bag of a few tools, a menu) by its
    /// place, while the rows of a long one are many things of a kind. Buttons made from one model beside each other
    /// (a row of stories to play) count apart by what their titles say they do, and other nodes of one name side by
    /// side that carry different tags (a row of the HUD's function icons, each tagged with its entry) by their tags.
    static std::string pageOf(const Node& node) {
        const Node* above = node.getParent() ? node.getParent()->getParent() : nullptr;
        const auto* list = dynamic_cast<const ListView*>(above);
        const auto* scroller = dynamic_cast<const ScrollView*>(above);
        const bool listRow = list && node.getParent() == &list->getInnerContainer();
        // The rows of a list are many things of a kind, whatever their tags.
        const bool row = scroller && node.getParent() == &scroller->getInnerContainer();
        if (node.getParent() && !row) {
            std::vector<const Node*> alike;
            for (const Ref<Node>& sibling : node.getParent()->getChildren()) {
                if (sibling->getName() == node.getName()) alike.push_back(sibling.get());
            }
            const auto* button = dynamic_cast<const Button*>(&node);
            const std::string title = button ? button->getTitleString() : std::string();
            if (!title.empty() && alike.size() > 1) return "'" + title + "'";
            // Entries of a row made from one model (the HUD's function icons) tell what they open by their tags.
            const bool tagged = node.getTag() != -1 && std::ranges::any_of(alike, [&](const Node* sibling) {
                                    return sibling->getTag() != node.getTag();
                                });
            if (tagged && !dynamic_cast<const CheckBox*>(&node)) return formatText("#%d", node.getTag());
        }
        // A cell of a grid's row that names what fills it by its tag (a tool of the bag) leads to that thing's own
        // description and use.
        const auto* grid = above ? dynamic_cast<const ListView*>(above->getParent()) : nullptr;
        if (grid && above == &grid->getInnerContainer() && node.getTag() > 0 && !dynamic_cast<const CheckBox*>(&node))
            return formatText("#%d", node.getTag());
        if (listRow) {
            const std::vector<Ref<Widget>> rows = list->getItems();
            const auto found = std::ranges::find_if(rows, [&](const Ref<Widget>& row) { return row.get() == &node; });
            if (found != rows.end() && rows.size() <= kShortList) {
                // A slot that a tool fills leads to the tool's description, where the empty slot before it led nowhere.
                const Value& held = node.getExData("itemId");
                const std::string place = formatText("@%d", int(found - rows.begin()));
                return !held.isNumber() ? place : place + formatText("=%d", held.asInt());
            }
        }
        if (!dynamic_cast<const CheckBox*>(&node)) return {};
        int depth = 0;
        for (const Node* above = node.getParent(); above && depth < 2; above = above->getParent(), ++depth) {
            const RadioDecorator* strip = above->findComponent<RadioDecorator>();
            if (!strip) continue;
            if (node.getTag() != -1) return formatText("#%d", node.getTag());
            const std::vector<Ref<CheckBox>> tabs = strip->getRadioChildren();
            const auto found = std::ranges::find_if(tabs, [&](const Ref<CheckBox>& tab) { return tab.get() == &node; });
            return found == tabs.end() ? std::string() : formatText("@%d", int(found - tabs.begin()));
        }
        return {};
    }

    /// Whether the fight whose ready screen is shown lets the player's line-up take attendants that a guild lends: a
    /// fight of the main dungeon or of the daily dungeons.
    static bool lendsHere() {
        const std::shared_ptr<BattleDeployData>& data = Game.battleDB->getDeployData();
        if (!data || !data->deployParams) return false;
        const E_BATTLE_TYPE type = data->deployParams->battleType();
        return type == E_BATTLE_TYPE::NORMAL_DUP || type == E_BATTLE_TYPE::DAILY_DUP;
    }

    /// Whether the node is a locked plot of a building's levels panel that its function's conditions and the plot
    /// before it allow to activate, with jade at hand to pay for it: a tap there activates it, where a tap on another
    /// locked plot only tells what it wants.
    static bool activatablePlot(const Node& node) {
        const Value& plot = node.getExData();
        if (!node.getName().starts_with("subBuildingItem") || !plot.isNumber() || !shownIn<CCBuildingLevelUpView>(node))
            return false;
        const SlgBuildOpenRow* opened = SlgBuildOpenConfig.find(plot.asInt());
        return opened && !Game.ccBuildingCom->isUnlocked(plot.asInt()) &&
               Game.gameSystemCom->checkSystemCondition(opened->func_id, false) && Game.currencyDB->getJade() > 0;
    }

    /// Where the use button of a tool's detail leads, where that is a screen of its own: the choice of a box that
    /// gives one thing of a few, the talisman that its card brings, or the new name that a rename card gives. Empty
    /// for other nodes and tools.
    static std::string_view whatTheUseLeadsTo(const Node& node) {
        if (node.getName() != "btnUse") return {};
        const auto* detail = [&]() -> const ToolDetailUI* {
            for (const Node* above = &node; above; above = above->getParent()) {
                if (const auto* found = dynamic_cast<const ToolDetailUI*>(above)) return found;
            }
            return nullptr;
        }();
        const auto* name = detail ? detail->find<Text>("card/labName") : nullptr;
        if (!name) return {};
        // The detail names its tool, and no two tools share a name.
        const auto tool = std::ranges::find(ItemConfig.rows(), name->getString(), &ItemRow::name);
        if (tool == ItemConfig.rows().end()) return {};
        if (tool->isChooseOne()) return "choice";
        if (tool->is(E_TOOL_ATTENDANT_SUBTYPE::TALISMAN_CARD)) return "talisman";
        return tool->tid == kRenameCard ? "rename" : std::string_view();
    }

    /// Whether the node is a part of a ladder's cell that stands below the player's own, which wears its marker: a
    /// tap there offers the wipe-out of the place, where a tap on a cell above challenges it.
    static bool belowTheOwnPlace(const Node& node) {
        const Node* cell = node.getParent();
        const Node* rows = cell && cell->getParent() ? cell->getParent()->getParent() : nullptr;
        if (!rows || !cell->getName().starts_with("panItem") || !shownIn<BowSsUI>(node) ||
            (node.getName() != "panBust" && node.getName() != "panDetail"))
            return false;
        for (const Ref<Node>& row : rows->getChildren()) {
            for (const Ref<Node>& each : row->getChildren()) {
                const Node* own = each->find("panSelfFront");
                if (own && own->isVisible() && each->isVisible()) return cell->getTag() > each->getTag();
            }
        }
        return false;
    }

    /// What a node counts as in the tally of touches. A guild's screen shows its leader buttons that do something
    /// else for a member, so they count apart while the player holds a leader's rights, and the deployment's filter of
    /// the attendants that members lend, with the deployment of a dungeon's fight that offers it, counts apart while
    /// the player is in a guild. The HUD's entry to the main
    /// dungeon opens the chapter that the account has come to, so it counts apart by that chapter, and a ladder's
    /// cells below the own place, which offer the wipe-out, count apart from those above. A plot of a building that
    /// waits for its activation, with jade at hand, counts apart from the plots that only tell what they want, and
    /// the use of a tool that offers a choice, a talisman or a new name apart from the use of others.
    static std::string touchName(const Node& node) {
        std::string identity = identityOf(node);
        if (belowTheOwnPlace(node)) return identity + "#below";
        if (activatablePlot(node)) return identity + "#activatable";
        if (const std::string_view use = whatTheUseLeadsTo(node); !use.empty())
            return identity + "#" + std::string(use);
        if (node.getParent() && node.getParent()->getName() == "btnDungeon" && shownIn<HudView>(node)) {
            const DungeonRow* section = DungeonConfig.find(Game.dungeonCom->getDB().getShowId());
            return section ? identity + formatText("#chapter%d", section->chapter) : identity;
        }
        // The deployment's page of the attendants that a guild's members lend shows a member its own lending too,
        // and nobody else anything, and so does the deployment of a fight of the dungeons, which offers that page:
        // they count apart while the player is in a guild.
        if (Game.playerDB->isInLeague() &&
            ((node.getName() == kLentAttendants && shownIn<CCDeployUI>(node)) ||
             (node.getName() == "btnDeploy" && shownIn<BattleView>(node) && lendsHere())))
            return "member:" + identity;
        if (!LeagueDB::isCanAcceptApply(Game.leagueDB->getMyData().my_job_id)) return identity;
        for (const Node* above = &node; above; above = above->getParent()) {
            if (dynamic_cast<const LeagueInfoUI*>(above)) return "leader:" + identity;
        }
        return identity;
    }

protected:
    /// In an exploration dungeon, where to tap to go on: what stands in the way on a node next to the player (a gear,
    /// a monster, a figure), or a lit or walked marker there; what was never tapped first and then what was tapped
    /// least, a marker never reached before one walked, so that play goes down every road to what stands on it.
    std::optional<Vec2> roadAhead() {
        CCMysteryScene* map = shown<CCMysteryScene>();
        if (!map) return {};
        runResumed_ = true;
        const MysteryInstance& dungeon = map->getInstance();
        const mysteryPlayer* walker = dungeon.getOwner();
        if (!walker || !dungeon.hasConfig() || !dungeon.isRuning() || walker->isRunning() || walker->isInCarry())
            return {};
        const int here = walker->getCurPosId();
        const auto next = [&](int node) { return node != 0 && dungeon.getConfig().checkIsNearNode(here, node); };
        LeastTapped<std::string> best(roadTaps_, random_);
        for (const auto& [node, point] : inReach()) {
            std::string key;
            int taps = 0;
            int id = 0;
            if (const auto* standing = dynamic_cast<const mysteryEntity*>(node->getParent());
                standing && standing != walker) {
                if (!next(standing->getBlockPosId()) && standing->getBlockPosId() != here) continue;
                key = formatText("entity%d", standing->getLogicId());
                taps = 2 * roadTaps_[key] - 1;
            } else if (std::sscanf(node->getName().c_str(), "node%d", &id) == 1) {
                if (!next(id) || !dungeon.checkCanMoveToNode(here, id)) continue;
                key = node->getName();
                taps = 2 * roadTaps_[key] + (dungeon.isPosAlReadyPass(id) ? 1 : 0);
            } else {
                continue;
            }
            best.offer(key, taps, point);
        }
        return best.take();
    }

private:
    /// Where the finger of a shown guide step points, once the step takes touches.
    static std::optional<Vec2> guideFinger() {
        if (!Game.guideCom->isGuiding() || Game.guideCom->currGuideSubId() == 0) return {};
        const GuideMask& mask = Game.opCom->mask();
        if (!mask.isRunning() || !mask.takesTouches() || !mask.fingerGroup().isVisible()) return {};
        return mask.fingerGroup().getWorldPosition();
    }

protected:
    /// At home, the middle of a building in sight that play tapped least. The city tells by itself which building
    /// a touch meets, so that a tap in its middle would always meet the same one.
    std::optional<Vec2> buildingInSight() {
        const HomeView* home = shown<HomeView>();
        if (!home) return {};
        LeastTapped<int> best(buildingTaps_, random_);
        for (const auto& [entry, building] : home->getBuildings()) {
            if (!building) continue;
            const std::optional<Vec2> point = pointOf(*home, *building);
            if (point) best.offer(entry, buildingTaps_[entry], *point);
        }
        return best.take();
    }

    /// At home, while a screen whose every button play has touched covers the city, the back key, as a player who
    /// has seen the screen goes back to its city's buildings. Whether it pressed it.
    bool backToTheCity() {
        if (!shown<HomeView>() || !untouchedInReach().empty()) return false;
        ++backPresses_;
        player.back(pause());
        return true;
    }

    /// Where a tap meets the building: a point of its part in view that no other building's box covers (the city
    /// gives a touch to the first building whose box holds it, and another one stands over the middle of the cave),
    /// and that nothing over the city (a window, the HUD) takes.
    std::optional<Vec2> pointOf(const HomeView& home, const CCBuilding& building) {
        const Rect part = visiblePart(building.getContener());
        if (part.isEmpty()) return {};
        const auto holds = [](const CCBuilding& each, Vec2 point) {
            const Node& contener = each.getContener();
            return each.isVisible() && contener.getParent() &&
                   contener.getBoundingBox().contains(contener.getParent()->convertToNodeSpace(point));
        };
        const auto meets = [&](Vec2 point) {
            for (const auto& [entry, other] : home.getBuildings()) {
                if (other && other != &building && holds(*other, point)) return false;
            }
            // Whatever lies over the city (a window, the HUD) would take the touch.
            const Node* target = inputDispatcher().findTouchTarget(point);
            return target && (target == &home || target->isDescendantOf(home));
        };
        for (int across = 0; across <= kBuildingPoints; ++across) {
            // The middle first, then points across the part from its right edge to its left.
            const double x = across == 0 ? 0.5 : 1 - double(across) / (kBuildingPoints + 1);
            const Vec2 point{part.x + x * part.width, part.center().y};
            if (meets(point)) return point;
        }
        return {};
    }

    /// Playing an account whose run of an exploration dungeon is under way and has not been gone on with since play
    /// came to it, the next tap towards the home city's cave, which resumes the run: at home a drag of the city until
    /// the cave is in the window, then the cave. Whether it dragged or tapped.
    bool resumeTheRun() {
        if (runResumed_ || Game.mysteryCom->getCurRunningId() == 0) return false;
        HomeView* home = shown<HomeView>();
        CCBuilding* cave = home ? home->getBuilding(E_BUILDING::MYSTERY) : nullptr;
        if (!cave || !cave->isVisible() || !shownAlong(cave->getContener())) return false;
        const Rect window{0, 0, display::width(), display::height()};
        const auto inTheWindow = [window](const Node& contener) {
            return window.contains(contener.getGlobalFixedBoundingBox().center());
        };
        if (!inTheWindow(cave->getContener()))
            return grip(*home) && bringIntoView(cave->getContener(), *home, inTheWindow);
        const std::optional<Vec2> point = pointOf(*home, *cave);
        if (!point) return false;
        ++buildingTaps_[toInt(E_BUILDING::MYSTERY)];
        player.tapAt(*point, pause());
        return true;
    }

    /// At home, when a building that the city shows out of sight was tapped less than any in sight, drags the city
    /// until its middle is in the window, as a player scrolls to a building further on. Whether it dragged.
    bool scrollToBuilding() {
        HomeView* home = shown<HomeView>();
        if (!home || !grip(*home)) return false;
        const Rect window{0, 0, display::width(), display::height()};
        std::optional<int> fewestInSight;
        struct Away {
            int taps;
            int entry;
            Node* contener;
        };
        std::vector<Away> away;
        const auto inTheWindow = [window](const Node& contener) {
            return window.contains(contener.getGlobalFixedBoundingBox().center());
        };
        for (const auto& [entry, building] : home->getBuildings()) {
            if (!building || !shownAlong(building->getContener())) continue;
            Node& contener = building->getContener();
            const int taps = buildingTaps_[entry];
            if (inTheWindow(contener)) {
                fewestInSight = std::min(fewestInSight.value_or(taps), taps);
            } else {
                away.push_back({taps, entry, &contener});
            }
        }
        if (away.empty()) return false;
        random_.shuffle(away);
        const Away& least = *std::ranges::min_element(away, {}, &Away::taps);
        if (fewestInSight && *fewestInSight <= least.taps) return false;
        // A building that a drag of the city does not move counts as tapped, so that play does not drag for it again
        // and again.
        if (!bringIntoView(*least.contener, *home, inTheWindow)) ++buildingTaps_[least.entry];
        return true;
    }

    /// Whether the node and every node above it are shown.
    static bool shownAlong(const Node& node) {
        for (const Node* above = &node; above; above = above->getParent()) {
            if (!above->isVisible()) return false;
        }
        return true;
    }

protected:
    /// Playing one who leads a guild, the next tap on the way to it, as a leader looks in on its guild day by day:
    /// the guild's screen, and there its information (更多, 门派信息), where the leader answers the applications
    /// and looks at the conditions for joining (申请列表, 设置), each until play has tapped it as a leader. Nothing
    /// once both are tapped, or on the screens they open.
    std::optional<Vec2> wayToTheGuild() {
        if (!LeagueDB::isCanAcceptApply(Game.leagueDB->getMyData().my_job_id)) return {};
        const bool looked = std::ranges::all_of(kLeaderLooks, [&](std::string_view button) {
            const auto name = leaderLooks_.find(std::string(button));
            return name != leaderLooks_.end() && touched_.contains(name->second);
        });
        if (shown<LeagueInfoUI>()) {
            if (looked) return {};
            for (const std::string_view button : kLeaderLooks) {
                for (const auto& [node, point] : inReach()) {
                    if (node->getName() != button || !shownIn<LeagueInfoUI>(*node)) continue;
                    const std::string name = touchName(*node);
                    leaderLooks_[std::string(button)] = name;
                    if (touched_.contains(name)) break;
                    ++touched_[name];
                    return point;
                }
            }
            return {};
        }
        if (shown<LeagueMainUI>()) {
            if (looked) return {};
            std::optional<Vec2> info, more;
            for (const auto& [node, point] : inReach()) {
                if (!shownIn<LeagueMainUI>(*node)) continue;
                if (node->getName() == "btnInfo") info = point;
                if (node->getName() == "btnMore") more = point;
            }
            return info ? info : more;
        }
        return wayToTheMapEntry("entryLeague");
    }

private:
    /// Playing a guild's member while the contest's fight is on, the next tap on the way to the contest's screen, as
    /// members come to the fight in its hour to send supplies: there, its supply button until it has been tapped.
    std::optional<Vec2> wayToTheContest() {
        if (!Game.playerDB->isInLeague()) return {};
        const std::set<int>& lands = Game.slgCom->getCaveOpenList();
        if (std::ranges::none_of(lands, [](int land) { return Game.slgCom->checkCaveOpen(land); })) return {};
        if (const CCSlgContestMain* contest = shown<CCSlgContestMain>()) {
            const Node& supplies = contest->at("btnShop");
            const Rect part = visiblePart(supplies);
            suppliesName_ = touchName(supplies);
            if (suppliesTapped() || part.isEmpty() || inputDispatcher().findTouchTarget(part.center()) != &supplies)
                return {};
            ++touched_[touchName(supplies)];
            return part.center();
        }
        return wayToTheMapEntry("entryCave");
    }

protected:
    /// While the equipment bag is full, the next tap on the way to decomposing what it holds: the HUD's bag, its
    /// equipment tab, its decompose button, there the decomposing of all, and its confirmation. Nothing once the bag
    /// has room.
    std::optional<Vec2> wayToTheDecomposing() {
        if (Game.equipDB->getSlotCnt() == 0 || Game.equipDB->getSlotEmptyCnt() > 0) return {};
        std::optional<Vec2> all, decompose, tab, bag;
        for (const auto& [node, point] : inReach()) {
            const std::string& name = node->getName();
            const Node* above = node->getParent();
            if (name == "btnDescompose" && (shownIn<EquipDecompose>(*node) || shownIn<EquipDecomposeTips>(*node))) {
                all = point;
            } else if (name == "btnDecompose" && shownIn<EquipToolUI>(*node)) {
                decompose = point;
            } else if (name == "tab3" && shownIn<toolUI>(*node)) {
                tab = point;
            } else if (above && above->getName() == "btnBag" && shownIn<HudView>(*node)) {
                bag = point;
            }
        }
        if (shown<EquipDecomposeTips>() || shown<EquipDecompose>()) return all;
        if (shown<EquipToolUI>()) return decompose;
        if (shown<toolUI>()) return tab;
        return bag;
    }

    /// At the ghost tower's screen with no climb under way, the next tap towards a new one, as a player who comes to
    /// the tower to climb: its start (出发), and the confirmation that every start asks for, which sets the climb
    /// going with the picker of the attendants lent for it. Nothing once play has started a climb so.
    std::optional<Vec2> wayToANewClimb() {
        if (climbStarted_ || Game.ghostDupDB->getOriGhostDupID() != 0 || !shown<GhostDupUI>()) return {};
        std::optional<Vec2> start, yes;
        for (const auto& [node, point] : inReach()) {
            if (node->getName() == "btnGo" && shownIn<GhostDupUI>(*node)) start = point;
            if (node->getName() == "btn2" && shownIn<ModalDialog>(*node)) yes = point;
        }
        if (yes && climbAsked_) {
            climbStarted_ = true;
            return yes;
        }
        climbAsked_ = start.has_value();
        return start;
    }

    /// At the monster tower's screen, its sweep of the floor passed last, as a player who has climbed it sweeps that
    /// floor day by day for its awards. Nothing once play has gone to the sweep so, or where no floor is passed yet.
    std::optional<Vec2> wayToTheTowersSweep() {
        if (towerSwept_) return {};
        for (const auto& [node, point] : inReach()) {
            if (node->getName() != "btnSweep" || !shownIn<MonsterIIDupUI>(*node)) continue;
            towerSwept_ = true;
            ++touched_[touchName(*node)];
            return point;
        }
        return {};
    }

    /// At the main dungeon's map of a chapter, the next tap towards the sweep of an elite section there that play won
    /// with three stars, as a player sweeps such a section for its drops: the section's stage on the map, and then its
    /// sweep. Nothing once play has gone to a sweep so, or where the chapter holds no such section in reach.
    std::optional<Vec2> wayToTheElitesSweep() {
        const CCDupView* dungeon = shown<CCDupView>();
        if (eliteSwept_ || !dungeon || !dungeon->getMap()) return {};
        const DungeonChapRow* chapter = DungeonChapConfig.find(dungeon->getMap()->getChapter());
        if (!chapter) return {};
        const auto sweepable = [](int section) {
            const DungeonRow* row = DungeonConfig.find(section);
            return row && row->isElite() && Game.dungeonCom->getDB().getHardDupStar(section) >= 3;
        };
        std::optional<Vec2> stage;
        for (const auto& [node, point] : inReach()) {
            if (node->getName() == "btnWipe" && shownIn<CCDupView>(*node) && sweepable(dungeon->getShownSection())) {
                eliteSwept_ = true;
                ++touched_[touchName(*node)];
                return point;
            }
            int place = 0;
            if (std::sscanf(node->getName().c_str(), "panStage%d", &place) == 1 &&
                sweepable(chapter->firstId() + place - 1))
                stage = point;
        }
        return stage;
    }

    /// At a talisman's soul page, the next step of a player who comes to the page to raise its cells: the upgrade, and
    /// the rise that it sets going watched until the upgrade takes taps again (a rise that brings the page's next soul
    /// master announces it at its end); on a page whose cells do not rise yet, the first page; and when that one
    /// offers no upgrade either, a talisman of the strip that its mark names as one to raise. Whether it tapped.
    /// Nothing once play has set a few rises going so, or given it a dozen taps.
    bool riseTheSoul() {
        if (soulRises_ >= kSoulRises || soulSteps_ >= kSoulSteps) return false;
        const Node* firstPage = nullptr;
        const Node* marked = nullptr;
        std::optional<Vec2> firstPageAt, markedAt;
        for (const auto& [node, point] : inReach()) {
            const auto* upgrade = dynamic_cast<const Button*>(node);
            if (upgrade && node->getName() == "btnUpgrade" && upgrade->isEnabled() &&
                shownIn<CCTalismanSoulUI>(*node)) {
                ++soulSteps_;
                noteTap(touchName(*node), *node);
                player.tapAt(point, pause());
                firstPageTapped_ = false;
                const Weak<Node> tapped(const_cast<Node&>(*node));
                if (!tapped || upgrade->isEnabled()) return true;
                ++soulRises_;
                for (double watched = 0; watched < kLongestWatch && tapped && !upgrade->isEnabled();
                     watched += kWatchStep)
                    player.wait(kWatchStep);
                return true;
            }
            const auto* pages =
                node->getParent() ? dynamic_cast<const ListView*>(node->getParent()->getParent()) : nullptr;
            if (pages && pages->getName() == "listView" && !pages->getItems().empty() &&
                pages->getItems().front().get() == node && shownIn<CCTalismanSoulUI>(*node)) {
                firstPage = node;
                firstPageAt = point;
            }
            const Node* mark = node->find("imgRed");
            const Node* selected = node->find("imgSelected");
            if (node->getName() == "panItem" && mark && mark->isVisible() && selected && !selected->isVisible() &&
                shownIn<TalismanDetailUI>(*node)) {
                marked = node;
                markedAt = point;
            }
        }
        if (firstPage && !firstPageTapped_) {
            ++soulSteps_;
            firstPageTapped_ = true;
            noteTap(touchName(*firstPage), *firstPage);
            player.tapAt(*firstPageAt, pause());
            return true;
        }
        if (!marked) return false;
        ++soulSteps_;
        firstPageTapped_ = false;
        noteTap(touchName(*marked), *marked);
        player.tapAt(*markedAt, pause());
        return true;
    }

    /// At the rank's screen, while the day's prayer waits at the head of its list, the prayer's 前往, as a player who
    /// prays once a day: the prayer's row, unlike the tasks' rows below it, names no task by its tag. Nothing once
    /// play has gone to the prayer so.
    std::optional<Vec2> wayToThePrayer() {
        if (prayerSought_) return {};
        for (const auto& [node, point] : inReach()) {
            const Node* row = node->getParent();
            if (node->getName() != "btnGoto" || !row || row->getName() != "panTaskItem" || row->getTag() != 0 ||
                !shownIn<RoleDhView>(*node))
                continue;
            prayerSought_ = true;
            ++touched_[touchName(*node)];
            return point;
        }
        return {};
    }

    /// In the activities' hub, the next step towards the award of the monster hunt's ranking, as a player who hunts
    /// the world map's monsters looks at what its place there brings: the strip of activities dragged until the
    /// hunt's tab is in view, the tab, its personal ranking (个人排行) and there the award (奖励). Whether it tapped or
    /// dragged. Nothing once play has tapped the award so.
    bool towardsTheHuntsAward() {
        if (huntsAwardSeen_) return false;
        const auto tap = [&](const Node& node) {
            const Rect part = visiblePart(node);
            if (part.isEmpty() || inputDispatcher().findTouchTarget(part.center()) != &node) return false;
            ++touched_[touchName(node)];
            player.tapAt(part.center(), pause());
            return true;
        };
        if (const ActivityKillMon* hunt = shown<ActivityKillMon>()) {
            if (hunt->getCurTab() == ActivityKillMon::KillMonTab::eActivity) return tap(hunt->at("panCb/cb2"));
            huntsAwardSeen_ = tap(hunt->at("panRank/btnAward"));
            return huntsAwardSeen_;
        }
        ActivityView* hub = shown<ActivityView>();
        if (!hub) return false;
        auto& strip = hub->at<ListView>("panel/panTop/panLv/lv");
        for (const Ref<Widget>& tab : strip.getItems()) {
            const ActivityRow* activity = ActivityConfig.find(tab->getTag());
            if (!activity || activity->view_type != VIEW_FOR_PAGE || !RankCommonListConfig.find(activity->id)) continue;
            if (tap(*tab)) return true;
            return grip(strip) &&
                   bringIntoView(*tab, strip, [](const Node& aimedAt) { return !visiblePart(aimedAt).isEmpty(); });
        }
        return false;
    }

    /// While a band of rivals marches on the castle, the next tap on the way to who comes, as a player warned of the
    /// attack looks: a troop of the HUD's list, the troop list's status tab, and there the band's count, until it
    /// has been tapped.
    std::optional<Vec2> wayToTheBand() {
        if (bandCounted_ || std::ranges::none_of(Game.slgCom->getBeAckInfo(),
                                                 [](const SlgBeAckEntry& attack) { return attack.num > 1; }))
            return {};
        std::optional<Vec2> count, status, troop;
        for (const auto& [node, point] : inReach()) {
            const std::string& name = node->getName();
            if (name == "labCount" && shownIn<CCSlgTeamStatusUI>(*node)) {
                count = point;
            } else if (name == "tab2" && shownIn<CCSlgTeamTabUI>(*node)) {
                status = point;
            } else if (name.starts_with("team") && node->getParent() && node->getParent()->getName() == "panTeamList") {
                troop = point;
            }
        }
        if (count) {
            bandCounted_ = true;
            return count;
        }
        if (shown<CCSlgTeamTabUI>()) return status;
        return troop;
    }

private:
    /// The next tap towards one of the world map's entries: at home the switch to the world map, there the fold of
    /// the map's entries while it hides them, and the entry, whichever is in reach.
    std::optional<Vec2> wayToTheMapEntry(std::string_view name) {
        std::optional<Vec2> entry, fold, toMap;
        for (const auto& [node, point] : inReach()) {
            const Node* above = node->getParent();
            if (above && above->getName() == name) {
                entry = point;
            } else if (node->getName() == "cbFold" && shownIn<CCHudSlgView>(*node)) {
                fold = point;
            } else if (above && above->getName() == "btnSwitch" && shownIn<HudView>(*node)) {
                toMap = point;
            }
        }
        if (entry) return entry;
        if (Game.slgMapCom->isInSlgMap()) return fold;
        return toMap;
    }

    template <class View>
    static bool shownIn(const Node& node) {
        for (const Node* above = &node; above; above = above->getParent()) {
            if (dynamic_cast<const View*>(above)) return true;
        }
        return false;
    }

    /// The middle of something that a touch would reach; mostly of what has been touched least, so that play goes
    /// on into screens that it has not seen.
    Vec2 aim() {
        const std::vector<std::pair<const Node*, Vec2>> reachable = inReach();
        if (reachable.empty()) return anywhere();
        std::vector<std::string> names;
        for (const auto& entry : reachable) names.push_back(touchName(*entry.first));
        size_t chosen = 0;
        const std::vector<size_t> offered = offeredByTheLastTap(names);
        const auto again = std::ranges::find(names, lastTapped_);
        if (!offered.empty() && offered.size() <= kLargestChoice && random_.chance(kChoiceShare)) {
            // As a player who picks from the choice that its tap opened.
            chosen = *std::ranges::min_element(
                offered, {}, [&](size_t index) { return tapsOf(*reachable[index].first, names[index]); });
        } else if (again != names.end() && random_.chance(kRepeatShare)) {
            // As a player who raises a level, and then the next.
            chosen = size_t(again - names.begin());
        } else if (random_.chance(kNoveltyShare)) {
            int fewest = std::numeric_limits<int>::max();
            for (size_t index = 0; index < reachable.size(); ++index) {
                const int taps = tapsOf(*reachable[index].first, names[index]);
                if (taps < fewest) {
                    fewest = taps;
                    chosen = index;
                }
            }
        } else {
            chosen = size_t(random_.between(0, int(reachable.size()) - 1));
        }
        noteTap(names[chosen], *reachable[chosen].first);
        return reachable[chosen].second;
    }

protected:
    /// Where a tap on a story's dialog in view takes the story on to its next step, counted as an aimed tap there.
    std::optional<Vec2> theDialogGoesOn() {
        for (const auto& [node, point] : inReach()) {
            if (node->getName() != "panel" || !shownIn<StoryView>(*node)) continue;
            ++touched_[touchName(*node)];
            return point;
        }
        return {};
    }

    /// While the jade that a tap paid flies to a building or a plot, under a mask that holds every tap, the player
    /// watches it to the activation, as one who paid for it does: the back key would close the panel before it.
    void watchTheActivation() {
        for (double watched = 0; watched < kLongestActivation && shown<CCBuildingActiveMask>(); watched += kWatchStep)
            player.wait(kWatchStep);
    }

    /// Counts an aimed tap on the node, by its name in the tally, and keeps what was shown to take touches then.
    void noteTap(const std::string& name, const Node& node) {
        lastTapped_ = name;
        lastTappedNode_ = Weak<Node>(const_cast<Node&>(node));
        ++touched_[lastTapped_];
        shownAtTap_.clear();
        for (const Node* shown : touchableNodes()) shownAtTap_.insert(touchName(*shown));
        tappedAt_ = acts_;
    }

    /// Of the names in reach, the places of those that the aimed tap of the event before brought out in its own
    /// view, while what it tapped is still in reach there: a choice that opened beside the tapped node.
    std::vector<size_t> offeredByTheLastTap(const std::vector<std::string>& names) const {
        if (tappedAt_ + 1 != acts_ || std::ranges::find(names, lastTapped_) == names.end()) return {};
        const auto viewOf = [](const std::string& name) { return name.substr(0, name.find(':')); };
        std::vector<size_t> offered;
        for (size_t index = 0; index < names.size(); ++index) {
            if (!shownAtTap_.contains(names[index]) && viewOf(names[index]) == viewOf(lastTapped_))
                offered.push_back(index);
        }
        return offered;
    }

private:
    /// A button that the tap has turned off has set something going (a rise that plays out before it announces a
    /// new master, a box that opens): mostly the player watches it until the button takes taps again.
    void watchWhatItSetOff() {
        const auto* button = dynamic_cast<const Button*>(lastTappedNode_.get());
        if (!button || button->isEnabled() || !random_.chance(kWatchShare)) return;
        for (double watched = 0; watched < kLongestWatch && lastTappedNode_ && !button->isEnabled();
             watched += kWatchStep)
            player.wait(kWatchStep);
    }

protected:
    /// How often play counts the node as tapped, by its name in the tally. A screen's own close button counts as
    /// tapped once more than it was: a player looks round a screen before leaving it, as it presses the back key.
    int tapsOf(const Node& node, const std::string& name) const {
        const auto found = touched_.find(name);
        const int taps = found == touched_.end() ? 0 : found->second;
        return std::ranges::count(kCloseButtons, node.getName()) > 0 ? taps + 1 : taps;
    }

private:
    /// What a touch would reach and has never been touched, wherever it appeared.
    std::vector<const Node*> untouchedInReach() {
        std::vector<const Node*> untouched;
        for (const auto& [node, point] : inReach()) {
            if (!touched_.contains(touchName(*node))) untouched.push_back(node);
        }
        return untouched;
    }

    template <class View>
    static View* shown() {
        for (Node* node : touchableNodes()) {
            for (Node* above = node; above; above = above->getParent()) {
                if (auto* view = dynamic_cast<View*>(above)) return view;
            }
        }
        return nullptr;
    }

    /// A few strokes in one direction across a list or a map that is shown.
    bool fling() {
        std::vector<ScrollView*> lists;
        for (Node* node : touchableNodes()) {
            if (auto* list = dynamic_cast<ScrollView*>(node)) lists.push_back(list);
        }
        if (lists.empty()) return false;
        const ScrollView& list = *lists[size_t(random_.between(0, int(lists.size()) - 1))];
        const Rect box = visiblePart(list);
        if (box.isEmpty()) return false;
        const bool across =
            list.getDirection() == Dir::horizontal || (list.getDirection() == Dir::both && random_.chance(0.5));
        // From near one side to near the other, through the middle.
        const double way = random_.chance(0.5) ? 0.4 : -0.4;
        const Vec2 middle = box.center();
        const Vec2 stroke = across ? Vec2{way * box.width, 0} : Vec2{0, way * box.height};
        const Vec2 from = middle - stroke, to = middle + stroke;
        for (int stroke = 0; stroke < kFlingStrokes; ++stroke) player.drag(from, to, 0.1);
        return true;
    }

protected:
    /// On the world map, the middle of the tile of something in sight there (a monster, a mine, a castle, a fairy
    /// land), of the kind that play tapped least, the player's own castle apart from the others'. The map tells by
    /// itself which tile a touch meets, so that a tap in its middle would meet whatever stands at the screen's
    /// centre, mostly the player's own castle. A gathering troop is left out, as a tap on it is its mine's.
    std::optional<Vec2> objectInSight() {
        const CCslgMapUI* map = shown<CCslgMapUI>();
        if (!map) return {};
        const auto* actors = [&]() -> const SlgActorLayout* {
            for (const SlgBaseLayout* layer : map->getLayouts()) {
                if (const auto* found = dynamic_cast<const SlgActorLayout*>(layer)) return found;
            }
            return nullptr;
        }();
        if (!actors) return {};
        const Rect window{0, 0, display::width(), display::height()};
        LeastTapped<int> best(mapTaps_, random_);
        for (const auto& [key, objects] : actors->getObjMap()) {
            for (const Ref<Node>& object : objects) {
                const BaseActor* actor = BaseActor::of(*object);
                if (!actor || !object->isVisible() || actor->getActorType() == SLG_MAP_POOL_OBJ_TYPE::Collect) continue;
                const SlgGrid tile = convertKeyToGrid(key);
                const Vec2 point = map->mapPosToWorldPos(CCslgMapUI::converMapGridToLayout(tile.x - 0.5, tile.y - 0.5));
                if (!window.contains(point) || map->worldPosToMapGrid(point) != key) continue;
                // Whatever lies over the map (a window, the HUD) would take the touch.
                const Node* target = inputDispatcher().findTouchTarget(point);
                if (!target || (target != map && !target->isDescendantOf(*map))) continue;
                const int kind = key == Game.slgCom->getSelfPos() ? 0 : int(actor->getActorType());
                best.offer(kind, mapTaps_[kind], point);
            }
        }
        return best.take();
    }

    /// What a drag on it would move to bring the node into view: the nearest list above it, or else the nearest
    /// node above it in view that takes touches (the city, an exploration dungeon's map, the world map), as what
    /// holds the node (a building, a figure) may lie out of sight with it.
    static Node* scrollerOf(const Node& node) {
        for (Node* above = node.getParent(); above; above = above->getParent()) {
            if (dynamic_cast<const ScrollView*>(above)) return above;
            if (above->findComponent<TouchListener>() && !visiblePart(*above).isEmpty()) return above;
        }
        return nullptr;
    }

    /// A point of the scroller in view where a touch reaches it, directly or through what it holds.
    std::optional<Vec2> grip(const Node& scroller) {
        const Rect part = visiblePart(scroller);
        if (part.isEmpty()) return {};
        const bool list = dynamic_cast<const ScrollView*>(&scroller) != nullptr;
        const auto takes = [&](Vec2 point) {
            return std::ranges::any_of(inputDispatcher().findTouchTargets(point), [&](const Node* target) {
                return target == &scroller || (list && target->isDescendantOf(scroller));
            });
        };
        if (takes(part.center())) return part.center();
        // Where buildings or rows cover the middle, the points of a grid over the rest, in an order of chance, so
        // that a free place is found whenever there is one.
        std::vector<Vec2> points;
        for (int column = 0; column < kGripGrid; ++column) {
            for (int row = 0; row < kGripGrid; ++row) {
                points.push_back(
                    {part.x + part.width * (column + 0.5) / kGripGrid, part.y + part.height * (row + 0.5) / kGripGrid});
            }
        }
        random_.shuffle(points);
        for (const Vec2 point : points) {
            if (takes(point)) return point;
        }
        return {};
    }

    /// Drags a list or a map that is in view until something that it holds out of sight comes into view, as a
    /// player scrolls to a row or a place further on: mostly what has been touched least. Each stroke is at most
    /// most of what is in view of it, and is scaled by how far the last one moved what it aims at, as a map may
    /// move faster than the finger.
    bool scrollToHidden() {
        // Only what a finger can take hold of: a window or a guide's mask over the city takes the touch instead.
        std::map<const Node*, bool> held;
        std::vector<std::pair<Node*, Node*>> hidden;
        for (Node* node : touchableNodes()) {
            if (!visiblePart(*node).isEmpty()) continue;
            Node* scroller = scrollerOf(*node);
            if (!scroller) continue;
            const auto known = held.find(scroller);
            const bool holds = known != held.end() ? known->second : (held[scroller] = grip(*scroller).has_value());
            if (holds) hidden.emplace_back(node, scroller);
        }
        if (hidden.empty()) return false;
        random_.shuffle(hidden);
        const auto taps = [&](const auto& entry) { return tapsOf(*entry.first, touchName(*entry.first)); };
        const auto& [node, scroller] =
            random_.chance(kNoveltyShare) ? *std::ranges::min_element(hidden, {}, taps) : hidden.front();
        bringIntoView(*node, *scroller, [](const Node& aimedAt) { return !visiblePart(aimedAt).isEmpty(); });
        return true;
    }

    /// Drags the scroller in strokes until what it holds is in view by the measure given. Each stroke is at most most
    /// of what is in view of the scroller, and is scaled by how far the last one moved what it aims at. Whether the
    /// strokes moved it.
    /// Waits, a little at most, until the node stands still.
    void settle(const Weak<Node>& node) {
        for (int step = 0; step < kLongestGlide / kWatchStep && node; ++step) {
            const Vec2 before = node->getGlobalFixedBoundingBox().center();
            player.wait(kWatchStep);
            if (!node || (node->getGlobalFixedBoundingBox().center() - before).length() < 0.5) return;
        }
    }

    bool bringIntoView(Node& node, Node& scroller, const std::function<bool(const Node&)>& inView) {
        const Weak<Node> aimedAt(node);
        const Weak<Node> moved(scroller);
        bool went = false;
        // How far what it aims at moves for each point that the finger moves, along each side, as far as strokes have
        // told: a map may move faster than the finger, and a list along one side only.
        Vec2& gain = strokeGains_.try_emplace(&scroller, Vec2{1, 1}).first->second;
        for (int stroke = 0; stroke < kFlingStrokes && aimedAt && moved && !inView(*aimedAt); ++stroke) {
            const std::optional<Vec2> from = grip(*moved);
            if (!from) break;
            const Rect box = visiblePart(*moved);
            const Vec2 before = aimedAt->getGlobalFixedBoundingBox().center();
            const Vec2 way = box.center() - before;
            const Vec2 step{std::clamp(way.x / gain.x, -0.8 * box.width, 0.8 * box.width),
                            std::clamp(way.y / gain.y, -0.8 * box.height, 0.8 * box.height)};
            if (step.length() < 1) break;
            // Slowly, so that the list stops where the finger leaves it.
            player.drag(*from, *from + step, 0.6);
            // What glides on after the finger has left is part of the stroke: the next is measured from where it
            // came to rest.
            settle(aimedAt);
            if (!aimedAt) break;
            const Vec2 travel = aimedAt->getGlobalFixedBoundingBox().center() - before;
            if (travel.length() < 1) break;
            went = true;
            const auto learn = [](double& side, double finger, double node) {
                if (std::abs(finger) >= 1 && std::abs(node) >= 1) side = std::clamp(node / finger, 0.2, 5.0);
            };
            learn(gain.x, step.x, travel.x);
            learn(gain.y, step.y, travel.y);
        }
        return went;
    }

private:
    /// Into the developer's console, one of its commands, typed into its field and sent with its button. While
    /// a run of an exploration dungeon is under way the dungeon command is left aside: typed then, it ends the run,
    /// which a player resumes from the home city's cave instead (the run that the account left beside the painting).
    bool typeDeveloperCommand() {
        GmInputUI* console = shown<GmInputUI>();
        if (!console) return false;
        std::string_view command;
        do {
            command = kDeveloperCommands[random_.between(0, std::size(kDeveloperCommands) - 1)];
        } while (command.starts_with(kDungeonCommand) && Game.mysteryCom->getCurRunningId() != 0);
        player.tapAt(inView(console->at("panRoot/panContent/tfInput")), kFrame);
        // Whatever lay over the field (a window that a push opened, a guide's mask) took the touch, and the console
        // may have closed under it.
        console = shown<GmInputUI>();
        if (!console) return true;
        inputDispatcher().textInput(
            formatText(command, kConsoleDungeons[random_.between(0, std::size(kConsoleDungeons) - 1)]));
        inputDispatcher().clearFocus();
        // Whatever lies over the button (a guide's mask) takes the touch instead.
        player.tapAt(inView(console->at("panRoot/panContent/btnSend")), pause());
        return true;
    }

    /// Before a stele's riddle, the next key of its answer, its send button once every blank is filled, or its
    /// button that starts again after a wrong answer. The keys of the answer's characters are named by their place.
    bool answerRiddle() {
        CCMysteryWordTrigger* riddle = shown<CCMysteryWordTrigger>();
        if (!riddle) return false;
        const auto tapIfShown = [&](Node* button) {
            if (!button || !button->isVisible() || visiblePart(*button).isEmpty()) return false;
            player.tapAt(inView(*button), pause());
            return true;
        };
        const std::string next = formatText("ques_anwser%d", int(riddle->getEntries().size()) + 1);
        for (Node* key : touchableNodes()) {
            if (key->getName() == "btnSelect" && key->getParent() && key->getParent()->getName() == next &&
                key->isDescendantOf(*riddle))
                return tapIfShown(key);
        }
        if (tapIfShown(riddle->find("panMain/btnReSet"))) return true;
        return tapIfShown(riddle->find("panMain/btnSend"));
    }

    /// Before an attendant trial, an empty slot of it, the first recommended attendant not yet sent in the list that
    /// a slot opens, or the send button once the trial holds somebody: a player who reads the trial sends those it
    /// recommends, and the roads beyond its gate lie open only to them.
    bool answerTrial() {
        const auto tap = [&](const Node& node) {
            if (visiblePart(node).isEmpty()) return false;
            player.tapAt(inView(node), pause());
            return true;
        };
        if (const CCMysterySelectAtt* list = shown<CCMysterySelectAtt>()) {
            for (const Node* cell : touchableNodes()) {
                const Node* recommended = cell->find("imgRecom");
                const Node* chosen = cell->find("panSelect");
                if (recommended && chosen && recommended->isVisible() && !chosen->isVisible() &&
                    cell->isDescendantOf(*list))
                    return tap(*cell);
            }
            return false;
        }
        const CCMysteryAttrTrigger* trial = shown<CCMysteryAttrTrigger>();
        if (!trial) return false;
        if (!trial->getChoice().empty()) return tap(trial->at("panMain/btnSend"));
        const Node* slot = trial->find("panMain/panAttList/slot1");
        return slot && tap(*slot);
    }

protected:
    /// Before a picture gear's puzzle, a drag of a dungeon item that the list still holds into the first empty
    /// hole, or the send button once every hole holds one: a player who sees the painting's gap puts in it what it
    /// carries for it.
    bool answerPuzzle() {
        CCMysteryImagePuzzle* puzzle = shown<CCMysteryImagePuzzle>();
        if (!puzzle || puzzle->getDragItem()) return false;
        for (int hole = 1; const Node* place = puzzle->getHole(hole); ++hole) {
            if (puzzle->getPlaced(hole)) continue;
            for (const MysteryItemData& item :
                 Game.mysteryLogicCom->getCurMysteryItems().value_or(std::vector<MysteryItemData>{})) {
                const Node* cell = puzzle->getToolCell(item.id);
                if (!cell || puzzle->getToolCount(item.id) <= 0 || visiblePart(*cell).isEmpty()) continue;
                player.drag(inView(*cell), place->getGlobalFixedBoundingBox().center(), 0.3);
                return true;
            }
            return false;
        }
        const auto& send = puzzle->at<Button>("panMain/btnSend");
        if (!send.isEnabled() || visiblePart(send).isEmpty()) return false;
        player.tapAt(inView(send), pause());
        return true;
    }

private:
    void type() {
        const std::string texts[] = {"",      "云中客", "道友安好[003]",       "%s%d%n", "[1][[]]<b>#G#",
                                     "😀\xff", "007",    std::string(3000, 'W')};
        inputDispatcher().textInput(texts[random_.between(0, std::size(texts) - 1)]);
        inputDispatcher().clearFocus();
        player.wait(kFrame);
    }

    void visitBackground() {
        eventDispatcher().dispatch(EngineEvent::EnterBackground);
        passTime(random_.real(1, 100));
        eventDispatcher().dispatch(EngineEvent::EnterForeground);
    }

    /// Up to midnight and over it frame by frame, or in one leap of the clock that lands beyond it.
    void crossMidnight() {
        const server::World& world = server.world();
        const double untilMidnight =
            std::max<double>(0, world.dayStart() + server::World::kSecondsPerDay - world.now());
        if (random_.chance(0.5)) return leap(untilMidnight + random_.real(1, 600));
        leap(std::max<double>(0, untilMidnight - 2));
        player.wait(3);
    }

protected:
    std::map<std::string, int> touched_;
    /// The contest's supply button, by its name in the tally, once play has seen it.
    std::optional<std::string> suppliesName_;
    /// The buttons of the guild's information that a leader looks at, by their names in the tally, once play has
    /// seen them.
    std::map<std::string, std::string> leaderLooks_;
    /// Whether play has tapped the count of a band that marched on the castle.
    bool bandCounted_ = false;
    /// Whether play asked for a new climb of the ghost tower by its last step towards one, and whether it started one.
    bool climbAsked_ = false;
    bool climbStarted_ = false;
    /// Whether play has gone to the sweep of the monster tower's floor, and to that of a main dungeon's elite.
    bool towerSwept_ = false;
    bool eliteSwept_ = false;
    /// How many rises play has set going at a talisman's soul page by its way there, and whether it has gone to the
    /// day's prayer.
    int soulRises_ = 0;
    int soulSteps_ = 0;
    bool firstPageTapped_ = false;
    bool prayerSought_ = false;
    /// Whether play has tapped the award of the monster hunt's ranking on its way there.
    bool huntsAwardSeen_ = false;
    /// How often play tapped each building of the home city, by its entry.
    std::map<int, int> buildingTaps_;
    /// Whether play has been in the exploration dungeon since it came to the account.
    bool runResumed_ = false;

private:
    Random random_{options.seed};
    /// By scroller, what its strokes have told of how far it moves for a finger's move (`bringIntoView`).
    std::map<const Node*, Vec2> strokeGains_;
    /// What the last aimed tap met, by its name in the tally.
    std::string lastTapped_;
    Weak<Node> lastTappedNode_;
    /// What was shown to take touches when the last aimed tap was made, by names in the tally, and the event that
    /// made it.
    std::set<std::string> shownAtTap_;
    int tappedAt_ = -1;

protected:
    /// The events played so far.
    int acts_ = 0;

private:
    /// How often play tapped each marker and each figure in the way in the exploration dungeons.
    std::map<std::string, int> roadTaps_;
    /// How often play tapped each kind of thing on the world map, the player's own castle as kind 0.
    std::map<int, int> mapTaps_;
    /// The account that the client plays.
    std::string account_ = server::World::kDemoAccount;
    int awayFor_ = 0;
    int newAccounts_ = 0;
    int backPresses_ = 0;
    int stayed_ = 0;
    Screen still_;
    struct {
        int event = 0;
        int64_t time = 0;
        int backPresses = 0;
    } stillSince_;
};

/// The share of layouts that play opened, and the ones it never reached.
void printLayoutShare() {
    const auto& opened = findings()["layout opened"];
    const auto wasOpened = [&](const std::string& layout) {
        return std::ranges::any_of(opened, [&](std::string_view path) {
            if (path.ends_with(".xml")) path.remove_suffix(4);
            return path.ends_with("/" + layout) || path == layout;
        });
    };
    int total = 0;
    std::vector<std::string> unopened;
    for (const auto& entry : std::filesystem::recursive_directory_iterator("res/ui")) {
        if (entry.path().extension() != ".xml" || entry.path().parent_path().filename() == "styles") continue;
        ++total;
        const std::string layout = entry.path().lexically_relative("res/ui").replace_extension().string();
        if (!wasOpened(layout)) unopened.push_back(layout);
    }
    std::ranges::sort(unopened);
    // What play never meets, and why.
    struct OutsidePlay {
        std::string_view layout;
        std::string_view why;
    };
    constexpr std::string_view kColdStart = "the start of the game, before the login";
    constexpr std::string_view kChampionship = "the championship: the world map's entry to it stays hidden";
    constexpr std::string_view kOpenedByNothing = "nothing in the game opens it";
    constexpr OutsidePlay kOutsidePlay[] = {
        {"common/CCLogoUI", kColdStart},
        {"common/GameEntryUI", kColdStart},
        {"common/updateUI", kColdStart},
        {"login/loginBg", kColdStart},
        {"login/loginFront", kColdStart},
        {"common/errorView", "the screen of an error that ends the game"},
        {"championShip/CCChampionFight", kChampionship},
        {"championShip/CCChampionFightArea", kChampionship},
        {"championShip/CCChampionFightResult", kChampionship},
        {"championShip/CCChampionMatch", kChampionship},
        {"championShip/CCChampionSign", kChampionship},
        {"championShip/CCChampionSignList", kChampionship},
        {"slg/championShip/CCChampionWinner", kChampionship},
        {"slg/slgContest/CCChampionRankAward", kChampionship},
        {"slg/slgContest/CCChampionWealthRank", kChampionship},
        {"recharge/CCRechargeWaiting", "a purchase through the phone's own store, on iOS"},
        {"recharge/IosVerifyRechargeView", "the purchase screen of a build under the store's review"},
        {"common/CCSnapShootUI", kOpenedByNothing},
        {"common/comShadeUI", kOpenedByNothing},
        {"common/msgTipUI", kOpenedByNothing},
        {"common/role_chat", "a figure's speech bubble, which no figure says"},
        {"common/tempVip", "a badge that no screen draws"},
        {"common/wait_load_spine", "the spinner of a model that a screen waits for, which no screen asks for"},
        {"common/wait_unzip_all", kOpenedByNothing},
        {"common/webView", kOpenedByNothing},
        {"activity/dailySign", "the monthly sign-in's own window: the welfare hub draws the sign-in on its page"},
        {"attendant/upgradeStarSuccUI",
         "an attendant's star-up, which the rules never allow, so it is never asked for"},
        {"battle/CCBatAttDesc",
         "a card swapped in mid-fight, which only a scripted fight's record carries; the "
         "server scripts none"},
    };
    std::vector<std::string> outside;
    for (const auto& [layout, why] : kOutsidePlay) {
        if (std::erase(unopened, layout) > 0) outside.emplace_back(layout);
    }
    const int reached = total - int(unopened.size() + outside.size());
    std::cout << "Opened " << reached << " of " << total << " layouts (" << (total ? 100 * reached / total : 0)
              << "%).\nNot opened:";
    for (const std::string& layout : unopened) std::cout << ' ' << layout;
    std::cout << "\nNot opened, and outside play:";
    for (const std::string& layout : outside) std::cout << ' ' << layout;
    std::cout << '\n';
}

/// Above whatever the game shows, a button wholly beyond the window's right edge, one that half crosses it, and one
/// that its panel's clipping hides. Only the half in view of the second is ever aimed at.
TEST_F(Monkey, AimsOnlyAtWhatIsInView) {
    const double width = display::width(), height = display::height();
    const auto cover = make<Panel>(Size{width, height});
    cover->setAnchorPoint({0, 0});
    cover->setLocalZOrder(1 << 20);
    const auto button = [&](Node& parent, Vec2 middle) {
        const auto made = make<Button>();
        made->setContentSize({80, 40});
        made->setPosition(middle);
        made->setTouchEnabled(true);
        made->setSwallowTouches(true);
        parent.addChild(made);
        return made;
    };
    const auto beyond = button(*cover, {width + 100, height / 2});
    const auto halfIn = button(*cover, {width, height / 2 + 100});
    const auto clipper = make<Panel>(Size{100, 100});
    clipper->setAnchorPoint({0, 0});
    clipper->setPosition({20, 20});
    clipper->setClippingEnabled(true);
    cover->addChild(clipper);
    const auto clipped = button(*clipper, {200, 50});
    director().getRunningScene()->addChild(cover);

    int halfInTaps = 0;
    for (int draw = 0; draw < 20; ++draw) {
        for (const auto& [node, point] : inReach()) {
            EXPECT_NE(node, beyond.get());
            EXPECT_NE(node, clipped.get());
            if (node != halfIn.get()) continue;
            ++halfInTaps;
            EXPECT_GT(point.x, width - 40);
            EXPECT_LT(point.x, width);
        }
    }
    EXPECT_EQ(halfInTaps, 20);
    // A tap there meets the button.
    std::optional<Vec2> aimed;
    for (const auto& [node, point] : inReach()) {
        if (node == halfIn.get()) aimed = point;
    }
    ASSERT_TRUE(aimed);
    EXPECT_EQ(inputDispatcher().findTouchTarget(*aimed), halfIn.get());
    cover->removeFromParent();
}

/// A list with a row far below what it shows: a drag brings the row into view, and then it is in reach. The game's
/// own nodes are hidden meanwhile, so that the list is all there is to scroll.
TEST_F(Monkey, ScrollsAListToTheRowItHides) {
    std::vector<Node*> hidden;
    for (const Ref<Node>& child : director().getRunningScene()->getChildren()) {
        if (child->isVisible()) hidden.push_back(child.get());
    }
    for (Node* node : hidden) node->setVisible(false);
    const auto list = make<ScrollView>(Size{200, 100}, Dir::vertical);
    list->setAnchorPoint({0, 0});
    list->setPosition({100, 100});
    list->setInnerContainerSize({200, 600});
    const auto row = make<Button>();
    row->setContentSize({180, 40});
    row->setPosition({100, 250});
    row->setTouchEnabled(true);
    list->getInnerContainer().addChild(row);
    director().getRunningScene()->addChild(list);
    player.wait(kFrame);

    ASSERT_TRUE(visiblePart(*row).isEmpty());
    EXPECT_TRUE(scrollToHidden());
    EXPECT_FALSE(visiblePart(*row).isEmpty());
    EXPECT_TRUE(std::ranges::any_of(inReach(), [&](const auto& entry) { return entry.first == row.get(); }));
    list->removeFromParent();
    for (Node* node : hidden) node->setVisible(true);
}

/// Nodes that look alike and lead to different things count apart: tabs of one model by their tags, the rows of a
/// short list by their place, like buttons side by side by their titles and other like nodes side by side by their
/// tags; a long list's rows count as one, whatever their tags.
TEST_F(Monkey, CountsLikeNodesByWhatTheyLeadTo) {
    const auto strip = make<Panel>(Size{300, 60});
    for (const int page : {5, 9}) {
        const auto tab = make<CheckBox>();
        tab->setName("itemAct");
        tab->setTag(page);
        strip->addChild(tab);
    }
    RadioDecorator::decorate(*strip);
    const auto list = [](int rows) {
        const auto made = make<ListView>(Size{200, 400}, Dir::vertical);
        for (int row = 0; row < rows; ++row) {
            const auto slot = make<Panel>(Size{200, 40});
            slot->setName("panItem");
            slot->setTag(100 + row);
            made->pushBackCustomItem(slot);
        }
        return made;
    };
    const auto shortList = list(3), longList = list(int(kShortList) + 1);
    const auto stories = make<Panel>(Size{300, 60});
    for (const char* title : {"1003", "1004", "1004"}) {
        const auto button = make<Button>();
        button->setName("btn");
        button->setTitleString(title);
        stories->addChild(button);
    }
    const auto names = [](const Node& parent) {
        std::vector<std::string> found;
        for (const Ref<Node>& child : parent.getChildren()) found.push_back(touchName(*child));
        return found;
    };
    // A row of the HUD's function icons, each tagged with its entry, and two untagged panels beside them.
    const auto icons = make<Panel>(Size{600, 90});
    for (const int entry : {15, 17, -1, -1}) {
        const auto cell = make<Panel>(Size{100, 90});
        cell->setName("cell");
        cell->setTag(entry);
        const auto button = make<Button>();
        button->setName("btn");
        cell->addChild(button);
        icons->addChild(cell);
    }
    // The second row of the short list, an empty slot, now holds a tool.
    const std::string emptySlot = touchName(*shortList->getItems()[1]);
    shortList->getItems()[1]->setExData("itemId", Value(1));
    const std::vector<std::string> tabs = names(*strip), few = names(shortList->getInnerContainer()),
                                   many = names(longList->getInnerContainer()), buttons = names(*stories),
                                   cells = names(*icons);
    EXPECT_NE(tabs[0], tabs[1]);
    EXPECT_EQ(std::set(few.begin(), few.end()).size(), few.size());
    EXPECT_NE(few[1], emptySlot) << "a filled slot counts apart from the empty one";
    EXPECT_EQ(std::set(many.begin(), many.end()).size(), 1u);
    EXPECT_NE(buttons[0], buttons[1]);
    EXPECT_EQ(buttons[1], buttons[2]);
    EXPECT_EQ(std::set(cells.begin(), cells.end()).size(), 3u) << "two tagged icons apart, the untagged as one";
    EXPECT_NE(touchName(*icons->getChildren()[0]->getChildren()[0]),
              touchName(*icons->getChildren()[1]->getChildren()[0]))
        << "an icon's button counts with its icon";
    // A bag's long grid: rows of cells, each tagged with the tool that fills it, and empty cells tagged 0.
    const auto bag = make<ListView>(Size{500, 400}, Dir::vertical);
    std::vector<std::vector<int>> grid{{10001, 10440, 0}, {10441, 0, 0}};
    grid.resize(kShortList + 1, {0, 0, 0});
    for (const std::vector<int>& tools : grid) {
        const auto row = make<Panel>(Size{500, 100});
        row->setName("row");
        for (size_t column = 0; column < tools.size(); ++column) {
            const auto cell = make<Panel>(Size{100, 100});
            cell->setName(formatText("cell%d", int(column) + 1));
            cell->setTag(tools[column]);
            row->addChild(cell);
        }
        bag->pushBackCustomItem(row);
    }
    const auto cellName = [&](size_t row, size_t column) {
        return touchName(*bag->getItems()[row]->getChildren()[column]);
    };
    EXPECT_NE(cellName(0, 0), cellName(1, 0)) << "cells of one column count by their tools";
    EXPECT_EQ(cellName(0, 2), cellName(1, 2)) << "empty cells of a column count as one";
}

/// On the world map, taps on what stands in sight go round its kinds, the least tapped first: from the castle's
/// surroundings a monster's, a mine's and a castle's panels all open within four taps.
TEST_F(Monkey, TapsRoundTheKindsOfWhatStandsOnTheWorldMap) {
    player.tap("btnSwitch");
    player.waitUntil([] { return Game.uiManager->getLayer<CCslgMapUI>() && Game.slgMapCom->isInSlgMap(); });
    player.wait(1);
    std::set<std::string> panels;
    for (int tap = 0; tap < 4; ++tap) {
        const std::optional<Vec2> object = objectInSight();
        ASSERT_TRUE(object) << "tap " << tap;
        player.tapAt(*object).wait(1);
        if (Game.uiManager->isOpen<CCSlgMonsterInfo>()) panels.insert("monster");
        if (Game.uiManager->isOpen<CCSlgMineInfo>()) panels.insert("mine");
        if (Game.uiManager->isOpen<CCSlgPlayerInfo>()) panels.insert("castle");
        player.back().wait(1);
    }
    EXPECT_EQ(panels, (std::set<std::string>{"castle", "mine", "monster"}));
}

/// From any hour of the week the leap before a rival's supplies lands inside a fight of the contest, on one of its
/// days, within a week; inside a fight there is no leap. Only the server's clock moves, and it is put back.
TEST_F(Monkey, LeapsToTheNextFightOfTheContest) {
    server::World& world = server.world();
    const int64_t start = world.now();
    constexpr int64_t kHour = 3600;
    for (int64_t hours = 0; hours < 7 * 24; hours += 5) {
        world.setTime(start + hours * kHour);
        const double leap = untilTheContestFight();
        EXPECT_LE(leap, 8 * 24 * kHour) << hours;
        world.setTime(world.now() + int64_t(leap));
        EXPECT_TRUE(server::isOneOfToday(world, kContestDaysParam)) << hours;
        EXPECT_EQ(server::phaseOf(world, kContestTimesParam), 2) << hours;
        EXPECT_EQ(untilTheContestFight(), 0) << hours;
    }
    world.setTime(start);
}

/// At home, a building out of sight that was tapped less than any in sight is dragged into the window, and the next
/// tap on a building meets it: the desk of the city's far end opens its menu.
TEST_F(Monkey, ScrollsTheCityToTheBuildingTappedLeast) {
    playAs(server::World::kDemoAccount);
    const HomeView* home = Game.uiManager->getLayer<HomeView>();
    ASSERT_TRUE(home);
    for (const auto& [entry, building] : home->getBuildings()) buildingTaps_[entry] = 1;
    buildingTaps_[toInt(E_BUILDING::LUOQINGHE)] = 0;
    const Rect window{0, 0, display::width(), display::height()};
    const Node& desk = home->getBuilding(E_BUILDING::LUOQINGHE)->getContener();
    ASSERT_FALSE(window.contains(desk.getGlobalFixedBoundingBox().center()));
    // A few turns of play, as strokes that a building's bubble takes fall short.
    for (int turns = 0; turns < 3 && scrollToBuilding(); ++turns) player.wait(1);
    EXPECT_TRUE(window.contains(desk.getGlobalFixedBoundingBox().center()));
    EXPECT_FALSE(scrollToBuilding());
    const std::optional<Vec2> tap = buildingInSight();
    ASSERT_TRUE(tap);
    player.tapAt(*tap).wait(1);
    EXPECT_TRUE(Game.uiManager->isOpen<CCBuildingFishOpt>()) << player.screenText();
}

/// While a band of rivals marches on the castle, play goes from the HUD's troops to the status of the troop list,
/// and there to the band's count, which shows who comes; then no further.
TEST_F(Monkey, GoesToTheCountOfABandThatMarchesOnTheCastle) {
    playAs(server::World::kDemoAccount);
    // The band is drawn from the rivals that can march, so one march of two brings two whatever the seed.
    march(2);
    player.wait(1);
    ASSERT_TRUE(
        std::ranges::any_of(Game.slgCom->getBeAckInfo(), [](const SlgBeAckEntry& attack) { return attack.num > 1; }));
    for (int taps = 0; taps < 4 && !Game.uiManager->isOpen<CCSlgEnemyCome>(); ++taps) {
        const std::optional<Vec2> way = wayToTheBand();
        ASSERT_TRUE(way) << player.screenText();
        player.tapAt(*way).wait(1);
    }
    EXPECT_TRUE(Game.uiManager->isOpen<CCSlgEnemyCome>()) << player.screenText();
    EXPECT_FALSE(wayToTheBand());
}

/// While a guild's member in a fight of the contest has not yet come to its supplies, the clock makes no leap; once it
/// has, or for one outside a guild, a leap goes on over the fight's end.
TEST_F(Monkey, AMemberKeepsToTheFightUntilItHasTappedTheSupplies) {
    constexpr double kTwoDays = 2 * server::World::kSecondsPerDay;
    // In the fight's first minutes, as the leader comes back to it, so that the fight outlasts the login.
    passTime(untilTheContestFight(kComingBackWithin));
    playAs(std::string(kLeaderAccount));
    ASSERT_TRUE(Game.playerDB->isInLeague());
    leap(kTwoDays);
    EXPECT_TRUE(contestFightLeft());
    suppliesName_ = "btnShop";
    ++touched_[*suppliesName_];
    leap(kTwoDays);
    EXPECT_FALSE(contestFightLeft());
    passTime(untilTheContestFight());
    playAs(server::World::kDemoAccount);
    ASSERT_FALSE(Game.playerDB->isInLeague());
    touched_.clear();
    leap(kTwoDays);
    EXPECT_FALSE(contestFightLeft());
}

std::string replay(int event) {
    return formatText("seed %d, event %d (again: ./run monkey --seed %d --events %d%s)", options.seed, event,
                      options.seed, event, options.hostile ? " --hostile" : "");
}

/// The event being played, or 0 outside play.
std::atomic<int> eventPlayed = 0;

#ifdef CLOUDROAD_SANITIZED
/// A sanitizer's report ends the process at once: it names the seed and the event too, and the stack it came from.
extern "C" const char* __ubsan_default_options() {
    return "print_stacktrace=1";
}
const bool kNamedAtDeath = [] {
    __sanitizer_set_death_callback([] {
        if (const int event = eventPlayed) std::cerr << "Failure: " << replay(event) << ": a sanitizer's report\n";
    });
    return true;
}();
#endif

/// Ends the run when one event takes longer than `kLongestEvent` of wall time: a client that hangs never comes back
/// to say so itself.
class Watchdog {
public:
    static constexpr std::chrono::milliseconds kLongestEvent = std::chrono::seconds(20);

    explicit Watchdog(std::chrono::milliseconds longest = kLongestEvent)
        : longest_(longest), thread_([this](std::stop_token stop) {
              std::unique_lock lock(mutex_);
              while (!stop.stop_requested()) {
                  const int event = event_;
                  const auto changed = [&] { return event_ != event; };
                  if (event == 0) {
                      woken_.wait(lock, stop, changed);
                  } else if (!woken_.wait_until(lock, stop, startedAt_ + longest_, changed) && !stop.stop_requested()) {
                      std::cerr << "Failure: " << replay(event) << ": the event took more than "
                                << double(longest_.count()) / 1000 << " s of wall time" << std::endl;
                      std::_Exit(1);
                  }
              }
          }) {}

    ~Watchdog() { eventPlayed = 0; }

    /// The event that starts now.
    void starts(int event) {
        eventPlayed = event;
        {
            const std::lock_guard lock(mutex_);
            event_ = event;
            startedAt_ = std::chrono::steady_clock::now();
        }
        woken_.notify_one();
    }

private:
    const std::chrono::milliseconds longest_;
    std::mutex mutex_;
    std::condition_variable_any woken_;
    int event_ = 0;
    std::chrono::steady_clock::time_point startedAt_;
    // Last, so that it stops and is joined before what it reads goes.
    std::jthread thread_;
};

TEST(MonkeyWatchdog, EndsARunWhoseEventHangsAndNamesIt) {
    testing::GTEST_FLAG(death_test_style) = "threadsafe";
    EXPECT_EXIT(
        {
            Watchdog watchdog(std::chrono::milliseconds(100));
            watchdog.starts(1);
            watchdog.starts(7);
            std::this_thread::sleep_for(std::chrono::seconds(5));
        },
        testing::ExitedWithCode(1),
        "event 7 \\(again: ./run monkey --seed [0-9]+ --events 7.*\\): the event took more than 0.1 s");
    // Events that end in time go on.
    Watchdog watchdog(std::chrono::milliseconds(200));
    for (int event = 1; event <= 5; ++event) {
        watchdog.starts(event);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

/// The mid-game account as play finds it: the talisman screen shows a talisman whose soul pages, the one shown first
/// and the second one, activated before its cells rose, each bring their next soul master on one tap of the upgrade.
TEST_F(Monkey, TheFirstTalismanShownIsOneSoulRiseFromItsNextMaster) {
    openTheMidGameTalismans("tab3");
    ASSERT_TRUE(Game.uiManager->isOpen<CCTalismanSoulUI>());
    for (const std::string_view page : {"@0", "@1"}) {
        for (const auto& [node, point] : inReach()) {
            if (touchName(*node).ends_with("listView//panItem" + std::string(page))) player.tapAt(point).wait(1);
        }
        player.tap("btnUpgrade").wait(3);
        EXPECT_TRUE(Game.uiManager->isOpen<ComAwardContent>()) << page << ": " << player.screenText();
        player.back().wait(1);
        ASSERT_FALSE(Game.uiManager->isOpen<ComAwardContent>()) << player.screenText();
    }
}

/// At the mid-game account's talisman soul page, from a page whose cells do not rise yet, play goes back to the first
/// page and raises it, watching the rise until it announces the page's new soul master.
TEST_F(Monkey, RaisesASoulPageUntilItsMasterIsAnnounced) {
    openTheMidGameTalismans("tab3");
    for (const auto& [node, point] : inReach()) {
        if (touchName(*node).ends_with("listView//panItem@4")) player.tapAt(point).wait(1);
    }
    ASSERT_TRUE(std::ranges::none_of(inReach(), [](const auto& entry) {
        return entry.first->getName() == "btnUpgrade";
    })) << "the fifth page offers no upgrade";
    for (int step = 0; step < 3 && !Game.uiManager->isOpen<ComAwardContent>(); ++step) {
        ASSERT_TRUE(riseTheSoul()) << step << ": " << player.screenText();
        player.wait(kFrame);
    }
    EXPECT_TRUE(Game.uiManager->isOpen<ComAwardContent>()) << player.screenText();
    EXPECT_EQ(soulRises_, 1);
}

/// The mid-game account as play finds it in the runs that find it further: its rank's worship taken, the HUD's hint
/// of its cultivation opens the next rank's page, where play goes on to the day's prayer at the head of the list;
/// then no further.
TEST_F(Monkey, TheHintOfTheCultivationLeadsToTheDaysPrayer) {
    midGameUnderway(3);
    playAs(server::World::kDemoAccount);
    player.tap("panTaskCore").wait(1);
    ASSERT_TRUE(Game.uiManager->isOpen<RoleDhView>()) << player.screenText();
    takesTheWayOnce<prayUI>([this] { return wayToThePrayer(); });
}

/// Playing the first guild's leader at the ready screen of a fight of the main dungeon, the deployment and there the
/// page of the attendants that the guild lends count apart, as only a guild's member sees them, and lead on to the
/// leader's own lending.
TEST_F(Monkey, AGuildsMemberCountsTheDeploymentOfADungeonsFightApart) {
    const auto nameOf = [&](std::string_view button) {
        for (const auto& [node, point] : inReach()) {
            if (node->getName() == button) return touchName(*node);
        }
        return std::string();
    };
    playAs(std::string(kLeaderAccount));
    player.tap("btnDungeon").wait(1).tap("panDetail/btn/panel");
    player.waitUntil([] { return Game.battleCom->getBattleView() != nullptr; }, 20).wait(3);
    EXPECT_TRUE(nameOf("btnDeploy").starts_with("member:")) << player.screenText();
    player.tap("btnDeploy").wait(1);
    EXPECT_TRUE(nameOf(kLentAttendants).starts_with("member:")) << player.screenText();
    player.tap(kLentAttendants).wait(1).tap("panAddCell").wait(1);
    EXPECT_TRUE(Game.uiManager->isOpen<DispathAttendant>()) << player.screenText();
}

/// In the activities' hub, which opens on another activity, play drags the strip to the monster hunt's tab, opens its
/// personal ranking and the ranking's award; then no further.
TEST_F(Monkey, GoesOnToTheAwardOfTheHuntsRanking) {
    playAs(server::World::kDemoAccount);
    Game.actCom->openActView();
    player.waitUntil([] { return Game.uiManager->isOpen<ActivityView>(); }).wait(1);
    ASSERT_FALSE(Game.uiManager->isOpen<ActivityKillMon>());
    for (int step = 0; step < 12 && !Game.uiManager->isOpen<CCPreviewAward>(); ++step) {
        ASSERT_TRUE(towardsTheHuntsAward()) << step << ": " << player.screenText();
        player.wait(1);
    }
    EXPECT_TRUE(Game.uiManager->isOpen<CCPreviewAward>()) << player.screenText();
    EXPECT_FALSE(towardsTheHuntsAward());
}

/// The mid-game account as play finds it: the world map's award chests hold one whose time ran out overnight, and
/// a tap on it opens it.
TEST_F(Monkey, AnAwardChestSetOpeningTheDayBeforeOpensOnOneTap) {
    playTheMidGame();
    player.tap("btnSwitch");
    player.waitUntil([] { return Game.slgMapCom->isInSlgMap(); });
    // The treasure's guardian, who waits on the map, is paid off first.
    player.wait(1).tap("panAnswer2").wait(1);
    player.tap("entryAwardBox/btn").wait(1);
    const TaskView* chests = Game.uiManager->getLayer<TaskView>();
    ASSERT_TRUE(chests);
    const Node* ready = nullptr;
    for (const Ref<Node>& slot : chests->at("panel/panSlgAwardBox/panMain/panBottom/panLst").getChildren()) {
        if (slot->at("imgDone").isVisible()) ready = &slot->at("panOpen");
    }
    ASSERT_TRUE(ready) << player.screenText();
    player.tapAt(inView(*ready)).wait(1);
    EXPECT_TRUE(Game.uiManager->isOpen<CCSlgAwardBoxOpenAnim>());
}

/// The mid-game account as play finds it: the guardian that an earlier dig turned up waits on the world map for the
/// player's choice, and once paid off it comes no more.
TEST_F(Monkey, TheTreasuresGuardianWaitsOnTheWorldMap) {
    playTheMidGame();
    player.tap("btnSwitch");
    player.waitUntil([] { return Game.slgMapCom->isInSlgMap(); });
    player.wait(1);
    ASSERT_TRUE(Game.uiManager->isOpen<CCSlgTreasureMon>()) << player.screenText();
    player.tap("panAnswer2").wait(1);
    EXPECT_FALSE(Game.uiManager->isOpen<CCSlgTreasureMon>());
    EXPECT_EQ(server::keepsakesOf(me()).event.event_id, 0);
}

/// Playing the first guild's leader, the way to the guild goes on from its screen to its information, and there to
/// the applications and the conditions for joining, each once; then no further.
TEST_F(Monkey, ALeaderGoesOnToTheApplicationsAndTheConditions) {
    playAs(std::string(kLeaderAccount));
    std::set<std::string> opened;
    for (int taps = 0; taps < 16; ++taps) {
        const std::optional<Vec2> way = wayToTheGuild();
        if (!way) {
            // Back from what the last tap opened, to the guild's information.
            if (!Game.uiManager->isOpen<LeagueApplyListUI>() && !Game.uiManager->isOpen<LeagueSettingUI>()) break;
            player.back().wait(1);
            continue;
        }
        player.tapAt(*way).wait(1);
        if (Game.uiManager->isOpen<LeagueApplyListUI>()) opened.insert("applications");
        if (Game.uiManager->isOpen<LeagueSettingUI>()) opened.insert("conditions");
    }
    EXPECT_EQ(opened, (std::set<std::string>{"applications", "conditions"})) << player.screenText();
    EXPECT_TRUE(Game.uiManager->isOpen<LeagueInfoUI>());
    EXPECT_FALSE(wayToTheGuild());
}

/// The mid-game account as play finds it: its equipment bag is full, and play goes on from the HUD to decomposing
/// what it holds; once the pieces are gone, no further.
TEST_F(Monkey, AFullEquipmentBagSendsPlayToItsDecomposing) {
    playTheMidGame();
    bool confirmed = false;
    for (int taps = 0; taps < 8; ++taps) {
        const std::optional<Vec2> way = wayToTheDecomposing();
        if (!way) break;
        confirmed = confirmed || Game.uiManager->isOpen<EquipDecomposeTips>();
        player.tapAt(*way).wait(1);
    }
    EXPECT_TRUE(confirmed) << "the decomposing was confirmed";
    EXPECT_GT(Game.equipDB->getSlotEmptyCnt(), 0) << player.screenText();
}

/// The mid-game account as play finds it: the talisman screen's star page raises the talisman shown on one tap.
TEST_F(Monkey, TheFirstTalismanShownRisesAStarInOneTap) {
    openTheMidGameTalismans("tab2");
    ASSERT_TRUE(Game.uiManager->isOpen<TalismanUpgradeStarUI>());
    player.tap("btnUpgrade").wait(1);
    EXPECT_TRUE(Game.uiManager->isOpen<TalismanUpgradeStarSuccUI>()) << player.screenText();
}

/// The mid-game account as play finds it: its upper Fuxi run resumes from the home city's cave beside the painting,
/// the trial's bead in its bag, a walk along the road opens the painting's puzzle, the bead solves it, and the road
/// goes on beyond.
TEST_F(Monkey, TheUpperFuxiRunResumesBesideItsPainting) {
    playTheMidGame();
    tapTheHomeCave();
    const auto instance = [] { return Game.mysteryLogicCom->getCurInstance(); };
    player.waitUntil([&] { return instance() && instance()->getDupScene() && instance()->getDupScene()->isShown(); });
    player.wait(2);
    ASSERT_EQ(instance()->getOwner()->getCurPosId(), kWayToThePainting[std::size(kWayToThePainting) - 1]);
    EXPECT_EQ(Game.mysteryLogicCom->getCurMysteryItemCount(kLotusBead), 1)
        << "the painting's master left his bead once";
    // The painting stands in the way, and the trial's gate beside the nook off the same node: a walk along the road
    // comes to the painting within two taps, back from the gate's panel when it came there first.
    for (int taps = 0; taps < 2 && !Game.uiManager->isOpen<CCMysteryImagePuzzle>(); ++taps) {
        const std::optional<Vec2> road = roadAhead();
        ASSERT_TRUE(road) << taps;
        player.tapAt(*road).wait(1);
        if (!Game.uiManager->isOpen<CCMysteryImagePuzzle>()) player.back().wait(1);
    }
    ASSERT_TRUE(Game.uiManager->isOpen<CCMysteryImagePuzzle>()) << player.screenText();
    // A player who sees the painting's gap puts the bead in it and sends it: the painting is solved, and gives its
    // item.
    for (int step = 0; step < 3 && Game.uiManager->isOpen<CCMysteryImagePuzzle>(); ++step) {
        ASSERT_TRUE(answerPuzzle()) << step;
        player.wait(1);
    }
    EXPECT_FALSE(Game.uiManager->isOpen<CCMysteryImagePuzzle>()) << player.screenText();
    player.wait(2);
    EXPECT_EQ(Game.mysteryLogicCom->getCurMysteryItemCount(kPaintingsGift).value_or(0), 1) << player.screenText();
    // And it gives way: the road goes on beyond it, past the gate's panel when the walk comes there first.
    for (int taps = 0; taps < 2 && instance()->getOwner()->getCurPosId() != kBeyondThePainting; ++taps) {
        const std::optional<Vec2> beyond = roadAhead();
        ASSERT_TRUE(beyond) << taps;
        player.tapAt(*beyond).wait(2);
        if (instance()->getOwner()->getCurPosId() != kBeyondThePainting) player.back().wait(1);
    }
    EXPECT_EQ(instance()->getOwner()->getCurPosId(), kBeyondThePainting) << player.screenText();
}

/// The mid-game account as play finds it: its debate run lost a round on the day before, and the debate's screen
/// settles the run as it opens.
TEST_F(Monkey, TheDebateRunThatLostARoundIsSettledOnOpening) {
    playTheMidGame();
    Game.bowCom->openBowListUI();
    player.wait(1).tap("item3").wait(1);
    EXPECT_TRUE(Game.uiManager->isOpen<CCLingShanUI>()) << player.screenText();
    EXPECT_TRUE(Game.uiManager->isOpen<DupJieSuan>()) << player.screenText();
}

/// Whether the main dungeon's screen is open on a map of the chapter's layout.
::testing::AssertionResult showsTheChapterMap(std::string_view layout) {
    const CCDupView* chapter = Game.uiManager->getLayer<CCDupView>();
    if (!chapter || !chapter->getMap()) return ::testing::AssertionFailure() << "no chapter's map";
    std::vector<std::string> layouts;
    const std::function<void(const Node&)> collect = [&](const Node& node) {
        if (const LayoutData* data = node.findComponent<LayoutData>()) layouts.push_back(data->layoutPath);
        for (const Ref<Node>& child : node.getChildren()) collect(*child);
    };
    collect(*chapter->getMap());
    if (std::ranges::any_of(layouts, [&](const std::string& path) { return path.ends_with(layout); }))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << testing::PrintToString(layouts);
}

/// The mid-game account as play finds it in the runs that find it further: the main dungeon's entry opens the map of
/// the third chapter, its second won the day before.
TEST_F(Monkey, TheFurtherMidGameAccountHasComeToTheThirdChapter) {
    midGameUnderway(3);
    playAs(server::World::kDemoAccount);
    player.tap("btnDungeon/btn").wait(2);
    EXPECT_TRUE(showsTheChapterMap("CCDupMap15Ex")) << player.screenText();
    EXPECT_EQ(server::beatenSection(me()), kLastOfTheSecondChapter);
}

/// The mid-game account as play finds it: the second chapter's map shows, beside the section that it stands before,
/// the elite before it, won with three stars, and play goes on to that section and its sweep; then no further.
TEST_F(Monkey, GoesToTheSweepOfTheMidGameAccountsEliteBeforeTheLast) {
    playTheMidGame();
    player.tap("btnDungeon/btn").wait(2);
    for (int step = 0; step < 2; ++step) {
        const std::optional<Vec2> way = wayToTheElitesSweep();
        ASSERT_TRUE(way) << step << ": " << player.screenText();
        player.tapAt(*way).wait(1);
        if (step == 0) EXPECT_EQ(Game.uiManager->getLayer<CCDupView>()->getShownSection(), kEliteBeforeTheLast);
    }
    EXPECT_TRUE(Game.uiManager->isOpen<WipeOutView>()) << player.screenText();
    player.back().wait(1);
    EXPECT_FALSE(wayToTheElitesSweep());
}

/// The rivals that play changes to between the mid-game account's chapters and the last one: each one's entry to the
/// main dungeon opens a chapter that no other account shows.
TEST_F(Monkey, ARivalOfTheMiddleChaptersShowsTheirMap) {
    std::set<std::string> drawn;
    for (int draw = 0; draw < 30; ++draw) drawn.insert(rivalOfTheMiddleChapters());
    EXPECT_EQ(drawn, (std::set<std::string>{"rival5", "rival6", "rival7"}));
    playAs(*drawn.begin());
    player.tap("btnDungeon/btn").wait(2);
    EXPECT_TRUE(showsTheChapterMap("CCDupMap10Ex")) << player.screenText();
}

/// At the mid-game account's monster tower, play goes to the sweep of the floor it passed last; then no further.
TEST_F(Monkey, SweepsTheMonsterTowersFloorOnce) {
    playTheMidGame();
    Game.monsterIIDupCom->openMonsterIIDupUI();
    player.waitUntil([] { return Game.uiManager->isOpen<MonsterIIDupUI>(); }).wait(1);
    takesTheWayOnce<MonsterIIDupWipeOutUI>([this] { return wayToTheTowersSweep(); });
}

/// A tap on a ladder's place below the own opens the choice of a wipe-out or a challenge beside it: at the next event
/// play picks from those two, and from nothing once another event came between.
TEST_F(Monkey, PicksFromTheChoiceThatItsTapOpened) {
    playAs(server::World::kDemoAccount);
    Game.bowCom->openBowSsUI();
    player.wait(1);
    const auto namesInReach = [&] {
        std::vector<std::string> names;
        for (const auto& [node, point] : inReach()) names.push_back(touchName(*node));
        return names;
    };
    const Node* below = nullptr;
    for (const auto& [node, point] : inReach()) {
        if (!below && node->getName() == "panBust" && touchName(*node).ends_with("#below")) below = node;
    }
    ASSERT_TRUE(below) << player.screenText();
    ++acts_;
    noteTap(touchName(*below), *below);
    player.tapAt(inView(*below)).wait(0.5);
    ++acts_;
    const std::vector<std::string> names = namesInReach();
    std::set<std::string> offered;
    for (const size_t index : offeredByTheLastTap(names)) offered.insert(names[index]);
    // The wipe-out, and the challenge where a neighbouring place leaves it in reach.
    const Node& choice = below->getParent()->at("panSelect");
    const std::set choices{touchName(choice.at("btn1")), touchName(choice.at("btn2"))};
    EXPECT_TRUE(offered.contains(touchName(choice.at("btn1")))) << testing::PrintToString(offered);
    EXPECT_TRUE(std::ranges::includes(choices, offered)) << testing::PrintToString(offered);
    ++acts_;
    EXPECT_TRUE(offeredByTheLastTap(namesInReach()).empty());
}

/// On the ladder, the cells below the player's own place, which a tap offers to wipe out, count apart from those
/// above, which a tap challenges: the least tapped of them leads on to the wipe-out.
TEST_F(Monkey, CountsTheLadderCellsBelowTheOwnPlaceApart) {
    playAs(server::World::kDemoAccount);
    Game.bowCom->openBowSsUI();
    player.wait(1);
    const BowSsUI* ladder = Game.uiManager->getLayer<BowSsUI>();
    ASSERT_TRUE(ladder);
    std::map<std::string, std::vector<const Node*>> cells;
    for (const auto& [node, point] : inReach()) {
        if (node->getName() == "panBust" && node->isDescendantOf(*ladder)) cells[touchName(*node)].push_back(node);
    }
    // The cells alternate between two models, each of which counts apart below the own place.
    const auto isBelow = [](const auto& entry) { return entry.first.ends_with("#below"); };
    EXPECT_EQ(std::ranges::count_if(cells, isBelow), 2) << player.screenText();
    EXPECT_EQ(cells.size(), 4u);
    const auto below = std::ranges::find_if(cells, isBelow);
    ASSERT_NE(below, cells.end());
    player.tapAt(inView(*below->second.front())).wait(0.5);
    player.tapAt(inView(below->second.front()->getParent()->at("panSelect/btn1"))).wait(1);
    EXPECT_TRUE(Game.uiManager->isOpen<BowssWipeOutUI>()) << player.screenText();
}

/// At the ghost tower with no climb under way, play goes on to the start and then to the confirmation that it asks
/// for, which sets a climb going with the picker of the lent attendants; then no further.
TEST_F(Monkey, StartsANewClimbAtTheTower) {
    playAs(server::World::kDemoAccount);
    Game.ghostDupCom->openGhostDup();
    player.waitUntil([] { return Game.uiManager->isOpen<GhostDupUI>(); });
    std::vector<std::string> tapped;
    for (int step = 0; step < 3 && !Game.uiManager->isOpen<GhostGetAttendantUI>(); ++step) {
        const std::optional<Vec2> way = wayToANewClimb();
        ASSERT_TRUE(way) << "step " << step << ": " << player.screenText();
        const Node* target = inputDispatcher().findTouchTarget(*way);
        tapped.push_back(target ? target->getName() : "");
        player.tapAt(*way).wait(1);
    }
    EXPECT_EQ(tapped, (std::vector<std::string>{"btnGo", "btn2"}));
    player.waitUntil([] { return Game.uiManager->isOpen<GhostGetAttendantUI>(); });
    EXPECT_NE(Game.ghostDupDB->getOriGhostDupID(), 0);
    EXPECT_FALSE(wayToANewClimb());
}

/// The mid-game account's spring: its plots that the cave's level allows to activate, with the jade held, count apart
/// from the others, and a tap on one sets the jade flying, which play watches to the activation and its notice; then
/// the plot counts as the others do.
TEST_F(Monkey, APlotThatWaitsForItsActivationCountsApart) {
    playTheMidGame();
    Game.ccBuildingCom->openLevelUpPanel(E_BUILDING::XIANQUAN);
    player.waitUntil([] { return Game.uiManager->isOpen<CCBuildingLevelUpView>(); }).wait(1);
    std::vector<std::pair<std::string, const Node*>> plots;
    for (const auto& [node, point] : inReach()) {
        if (node->getName().starts_with("subBuildingItem")) plots.emplace_back(touchName(*node), node);
    }
    const auto waits = [](const auto& plot) { return plot.first.ends_with("#activatable"); };
    ASSERT_GE(std::ranges::count_if(plots, waits), 1) << testing::PrintToString(plots);
    EXPECT_GE(std::ranges::count_if(plots, std::not_fn(waits)), 1) << testing::PrintToString(plots);
    Node& plot = const_cast<Node&>(*std::ranges::find_if(plots, waits)->second);
    const Weak<Node> tapped(plot);
    const int building = plot.getExData().asInt();
    player.tapAt(inView(plot)).wait(0.5);
    watchTheActivation();
    player.waitUntil([] { return Game.uiManager->isOpen<ComAwardContent>(); }, 10);
    EXPECT_TRUE(Game.uiManager->isOpen<ComAwardContent>()) << player.screenText();
    EXPECT_TRUE(Game.ccBuildingCom->isUnlocked(building));
    ASSERT_TRUE(tapped);
    EXPECT_FALSE(touchName(*tapped).ends_with("#activatable"));
}

/// The use of a tool counts apart where it opens a screen of its own: a box's choice of one thing of a few, the
/// talisman that a talisman's card brings and a rename card's new name; a purse's use counts as any other.
TEST_F(Monkey, TheUseOfAToolCountsByWhereItLeads) {
    playTheMidGame();
    const auto card = std::ranges::find_if(ItemConfig.rows(), [](const ItemRow& item) {
        return item.is(E_TOOL_ATTENDANT_SUBTYPE::TALISMAN_CARD) && Game.toolDB->getToolNum(item.tid) > 0;
    });
    ASSERT_NE(card, ItemConfig.rows().end()) << "a talisman's card waits in the bag";
    constexpr int kPurse = 10010, kChoiceBox = 10440;
    const struct {
        int tool;
        std::string_view counted;
        std::function<bool()> opened;
    } cases[] = {
        {kPurse, "btnUse", [] { return true; }},
        {kChoiceBox, "btnUse#choice", [] { return Game.uiManager->isOpen<ToolExchangeUI>(); }},
        {card->tid, "btnUse#talisman", [] { return Game.uiManager->isOpen<GetNewTalismanUI>(); }},
        {kRenameCard, "btnUse#rename", [] { return Game.uiManager->isOpen<roleChangeNameUI>(); }},
    };
    for (const auto& each : cases) {
        const std::vector<ToolData> bag = Game.toolDB->getToolListByPage(E_BAG_PAGE::ALL);
        const auto stack = std::ranges::find(bag, each.tool, &ToolData::tool_tid);
        ASSERT_NE(stack, bag.end()) << each.tool;
        Game.toolCom->openToolDetailUI(*stack);
        player.wait(1);
        std::optional<std::string> counted;
        for (const auto& [node, point] : inReach()) {
            const ToolDetailUI* detail = Game.uiManager->getLayer<ToolDetailUI>();
            if (node->getName() != "btnUse" || !detail || !node->isDescendantOf(*detail)) continue;
            counted = touchName(*node);
            player.tapAt(point);
            break;
        }
        ASSERT_TRUE(counted) << each.tool << ": " << player.screenText();
        EXPECT_TRUE(counted->ends_with(each.counted)) << *counted;
        player.waitUntil(each.opened, 5);
        EXPECT_TRUE(each.opened()) << each.tool << ": " << player.screenText();
        Game.uiManager->closeAllView();
        player.wait(1);
    }
}

/// The first guild's leader as play finds it: its run of the upper Fuxi dungeon, entered the day before, resumes from
/// the home city's cave at the dungeon's entrance, where the road goes on.
TEST_F(Monkey, TheLeadersUpperFuxiRunResumesAtItsEntrance) {
    leaderEnteredTheUpperFuxi();
    playAs(std::string(kLeaderAccount));
    tapTheHomeCave();
    const auto instance = [] { return Game.mysteryLogicCom->getCurInstance(); };
    player.waitUntil([&] { return instance() && instance()->getDupScene() && instance()->getDupScene()->isShown(); });
    player.wait(2);
    ASSERT_EQ(Game.mysteryLogicCom->getCurMysteryId(), kToolDungeon);
    EXPECT_EQ(instance()->getOwner()->getCurPosId(), MysteryConfigHelper::load(kToolDungeon)->getEnterNodeId());
    EXPECT_TRUE(roadAhead()) << player.screenText();
}

/// A story picked from the developer's list: play reads its dialog on to the next step, and its skip, which would
/// leave the rest of the story, counts as tapped once more than it was.
TEST_F(Monkey, ReadsAStoryOn) {
    constexpr int kStory = 1003;
    playAs(server::World::kDemoAccount);
    Game.storyCom->start(kStory, {}, true);
    player.waitUntil([] { return Game.uiManager->isOpen<StoryView>(); }, 5);
    const std::optional<int> first = Game.storyCom->getCurStepId();
    ASSERT_TRUE(first) << player.screenText();
    const std::vector<std::pair<const Node*, Vec2>> reachable = inReach();
    const auto skip =
        std::ranges::find_if(reachable, [](const auto& entry) { return entry.first->getName() == "btnSkip"; });
    ASSERT_NE(skip, reachable.end()) << player.screenText();
    EXPECT_EQ(tapsOf(*skip->first, touchName(*skip->first)), 1);
    const std::optional<Vec2> dialog = theDialogGoesOn();
    ASSERT_TRUE(dialog);
    player.tapAt(*dialog).wait(1);
    EXPECT_EQ(Game.storyCom->getCurStoryId(), kStory);
    EXPECT_NE(Game.storyCom->getCurStepId(), first) << player.screenText();
}

TEST_F(Monkey, Plays) {
    struct ShareOnTheWayOut {
        ~ShareOnTheWayOut() { printLayoutShare(); }
    } share;
    // The share counts what play opens, not what the tests before it opened in the same process: the layouts are
    // read afresh, so that those included in others count again as they are opened.
    findings().erase("layout opened");
    layoutLoader().clearCache();
    // The first guild's leader comes back on a contest day's evening, in the first minutes of the fight over the fairy
    // lands.
    if (options.seed % kOpeningAccounts == 2) passTime(untilTheContestFight(kComingBackWithin));
    rivalClearsElites();
    midGameUnderway(options.seed);
    leaderEnteredTheUpperFuxi();
    // A share of runs plays the novice from the start, ready to rise to the rank whose functions announce themselves
    // as they open, and another the first guild's leader, whose guild screens no member sees.
    if (options.seed % kOpeningAccounts == 0) {
        noviceReadyToRise();
        playAs(server::World::kNoviceAccount);
    } else if (options.seed % kOpeningAccounts == 2) {
        playAs(std::string(kLeaderAccount));
    } else {
        playAs(server::World::kDemoAccount);
    }
    if (options.hostile) refuseCommandsOfTheOperator();
    // A request that no server handler answers is a fault of the client or the server, even if the screen goes on.
    const auto& unanswered = findings()["request without a server handler"];
    const std::set<std::string, std::less<>> unansweredBefore = unanswered;
    Watchdog watchdog;
    for (int event = 1; event <= options.events; ++event) {
        watchdog.starts(event);
        // What the player's helpers throw (a login that gets nowhere) ends the run too, with the event it came at.
        try {
            if (options.hostile) spoil();
            act();
            returnToGame();
        } catch (const std::exception& error) {
            FAIL() << replay(event) << ": " << error.what() << "\n" << player.screenText();
        }
        for (const std::string& error : takeErrors()) {
            if (options.hostile && error.find("decode") != std::string::npos) continue;
            FAIL() << replay(event) << ": " << error << "\n" << player.screenText();
        }
        for (const std::string& command : unanswered) {
            if (!unansweredBefore.contains(command))
                FAIL() << replay(event) << ": no server handler answers command " << command << "\n"
                       << player.screenText();
        }
        if (const auto why = stuck())
            FAIL() << replay(event) << ": the screen is stuck: " << *why << "\n" << player.screenText();
        log.clear();
    }
}

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    for (int index = 1; index < argc; ++index) {
        const std::string_view option = argv[index];
        if (option == "--hostile") {
            options.hostile = true;
        } else if (option == "--seed" && index + 1 < argc) {
            options.seed = std::strtoull(argv[++index], nullptr, 10);
        } else if (option == "--events" && index + 1 < argc) {
            options.events = std::atoi(argv[++index]);
        } else {
            std::cerr << "usage: cloudroad-monkey [--seed N] [--events N] [--hostile]\n";
            return 2;
        }
    }
    std::cout << "Seed " << options.seed << std::endl;
    return RUN_ALL_TESTS();
}
