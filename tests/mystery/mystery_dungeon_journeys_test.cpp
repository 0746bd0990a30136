// Dungeons 8 to 11 played by touch on the phone, each to its success with three moons, as dungeon 7's journey plays
// it: entered from the home city's cave and the chapter map, or for dungeon 11, which the chapter map does not show,
// through dungeon 10's portal; each monster that bars the way fought as the map shows it, each gear answered as its
// table answers it, and the awards by the way taken.
#include "config/MysteryConfig.h"
#include "config/MysteryDupData.h"
#include "mystery/DungeonJourney.h"
#include "protocol/mystery.h"
#include "road/MapSight.h"
#include "support/Tour.h"
#include "types/AttrType.h"
#include "types/HallBuildingType.h"
#include "types/MysteryType.h"
#include "ui/mystery/CCMysterySelectTrigger.h"
#include "ui/mystery/mysteryLogic/MysteryConfigHelper.h"
#include "ui/mystery/mysteryLogic/MysteryInstance.h"
#include "ui/mystery/mysteryLogic/entity/mysteryPlayer.h"

namespace {

constexpr Size kPhone{640, 1136};

/// The phone, or on the tour the shape that it asks for.
std::pair<std::string, Size> shapeOfTheTour() {
    const Size asked = tourShape();
    if (asked.width <= 0) return {"phone", kPhone};
    return {asked.width > asked.height * 0.7 ? "tablet" : asked.height > asked.width * 2 ? "tall" : "phone", asked};
}

/// The mid-game player at the stage where the dungeon opens: every dungeon before it on the chapter map passed with
/// its three moons, with the jade that play gives for them, and the cave raised to the level that the dungeon asks.
class LaterDungeonJourney : public DungeonJourney {
protected:
    /// `stage`: the dungeon whose way in the journey takes, when it is not the dungeon played.
    explicit LaterDungeonJourney(int dungeon, int stage = 0)
        : DungeonJourney(dungeon, shapeOfTheTour().first, shapeOfTheTour().second) {
        arrange([&] {
            const MysteryRow& row = MysteryConfig.at(stage ? stage : dungeon);
            for (int before = row.pre_id; before != 0; before = MysteryConfig.at(before).pre_id) {
                server::MysteryRecord& record = progress().records[before];
                if (record.thru == 1) break;
                record = {.score = 3, .thru = 1, .score_detail = {1, 2, 3}};
                me().grant({{E_CURRENCY_ATTR::MYSTERY_JADE, 3}});
            }
            const AttrTriple cave{E_ROLE_ATTR_TYPE::BUILDING, toInt(E_BUILDING_TYPE::DONGFU), 0};
            const int64_t level = me().holds(cave);
            if (level < row.unlock) me().grant({{cave.type, cave.subtype, row.unlock - level}});
        });
        login();
    }

    /// From the cave to the dungeon's success with three moons along the way, having fought so many monsters; a
    /// ride, where the way has one, takes the figure from its boarding node to the node after it.
    void playToTheSuccess(const std::vector<int>& way, size_t fights, int boarding = 0) {
        enterByTaps();
        if (HasFatalFailure()) return;
        playOnToTheSuccess(way, fights, boarding);
    }
    /// The same, from where the figure stands.
    void playOnToTheSuccess(const std::vector<int>& way, size_t fights, int boarding = 0) {
        for (auto step = way.begin(); step != way.end(); ++step) {
            if (*step == boarding && std::next(step) != way.end()) {
                clearTheWayTo(*step);
                ride(*step, *std::next(step));
                ++step;
            } else {
                play({*step});
            }
            if (HasFatalFailure()) return;
        }
        EXPECT_EQ(fought_.size(), fights) << "each monster fights as itself";
        expectSuccess({1, 2, 3});
    }

    /// The instructions of the kind that the processes of the node hold.
    std::vector<const MysteryInstruct*> placedAt(int node, MS_INSTRUCT_TYPE kind) const {
        std::vector<const MysteryInstruct*> found;
        for (const auto& [areaId, area] : instance().getConfig().getAreaConfigMap()) {
            const auto stop = area.detailConfig.tNodeList.find(node);
            if (stop == area.detailConfig.tNodeList.end()) continue;
            for (const MysteryProcess& process : stop->second.process) {
                for (const MysteryInstruct& call : process.inss)
                    if (MS_INSTRUCT_TYPE(call.type) == kind) found.push_back(&call);
            }
        }
        return found;
    }

    /// The node of the dungeon whose arrival takes the figure on to the other dungeon.
    static int portalTo(int dungeon, int other) {
        const std::shared_ptr<const MysteryConfigHelper> config = MysteryConfigHelper::load(dungeon);
        for (const auto& [areaId, area] : config->getAreaConfigMap()) {
            for (const auto& [nodeId, node] : area.detailConfig.tNodeList) {
                for (const MysteryProcess& process : node.process) {
                    for (const MysteryInstruct& call : process.inss) {
                        if (MS_INSTRUCT_TYPE(call.type) == MS_INSTRUCT_TYPE::eTrans_Mystery && call.intParam(0) == other)
                            return nodeId;
                    }
                }
            }
        }
        return 0;
    }
};

/// Dungeon 8 (伏羲秘境·上): the stele's riddle bars the second node, the painting's master the third, and the painting
/// at the sixth wants the pearl that he leaves; past it the guide's story plays, and the dungeon passes at the last.
class Dungeon8Journey : public LaterDungeonJourney {
protected:
    Dungeon8Journey() : LaterDungeonJourney(8) {}
};

TEST_F(Dungeon8Journey, FromTheCaveToItsSuccessWithThreeMoons) {
    playToTheSuccess({90002, 90003, 90004, 90005, 90006, 90007, 90008}, 1);
}

/// Dungeon 9 (伏羲秘境·下): the gear by the water calls the ferry, which carries the figure from the sixth node to the
/// seventh, on the far bank a mountain spirit comes to bar the eighth, and the dungeon passes at the ninth.
class Dungeon9Journey : public LaterDungeonJourney {
protected:
    Dungeon9Journey() : LaterDungeonJourney(9) {}
};

TEST_F(Dungeon9Journey, FromTheCaveToItsSuccessWithThreeMoons) {
    playToTheSuccess({100002, 100003, 100004, 100005, 100006, 100007, 100008, 100009}, 1, 100006);
}

TEST_F(Dungeon9Journey, AGameClosedOnTheStepIntoTheNookResumesThereAndTheNookDrawsItsAward) {
    constexpr int kNook = 100010;
    // To the second node and back, and then into the nook beside the entry; the game closes once the server has
    // taken the step and before its answer sets the figure off, and the server starts again from its save.
    enterByTaps();
    if (HasFatalFailure()) return;
    play({100002, 100001});
    if (HasFatalFailure()) return;
    server.mishaps.drop(cmd::MysteryPlayerMove.id);
    touchTheMarker(kNook);
    if (HasFatalFailure()) return;
    const auto stepTaken = [&] { return progress().run.players.at(0).pos == kNook; };
    player.waitUntil(stepTaken, 3);
    ASSERT_TRUE(stepTaken());
    ASSERT_NE(figure().getCurPosId(), kNook) << "the figure has not set off";
    shot("closed-on-the-step");
    restart();
    const Value saved = server.world().save();
    server::Server reloaded({.world = &saved});
    const server::MysteryProgress run = reloaded.player(server::World::kDemoAccount).state<server::MysteryProgress>();
    arrange([&] { progress() = run; });

    // The cave resumes the run: the figure stands in the nook, whose arrival draws one of its two awards.
    tapTheHomeCave();
    arrived();
    if (HasFatalFailure()) return;
    EXPECT_EQ(figure().getCurPosId(), kNook) << player.screenText();
    watchTheScript();
    std::vector<int64_t> drawn;
    for (const MysteryInstruct* award : placedAt(kNook, MS_INSTRUCT_TYPE::eGen_Award))
        if (instance().getEntityByLogicId(award->logicId)) drawn.push_back(award->logicId);
    EXPECT_EQ(drawn.size(), 1u) << "one award of the draw lies in the nook";
    shot("resumed-in-the-nook");
    takeTheAwardsAt(kNook);
    if (HasFatalFailure()) return;
    playOnToTheSuccess({100001, 100002, 100003, 100004, 100005, 100006, 100007, 100008, 100009}, 1, 100006);
}

/// Dungeon 10 (燧皇秘境·上): a mountain spirit bars the third node; the fire, the cage and the mist below it, the three
/// moons, are gears: the fire bars the fifth node, the cage the ninth, and the mist comes where the cage stood once it
/// is open; the dungeon passes at the tenth, beside the portal.
class Dungeon10Journey : public LaterDungeonJourney {
protected:
    Dungeon10Journey() : LaterDungeonJourney(10) {}
};

TEST_F(Dungeon10Journey, FromTheCaveToItsSuccessWithThreeMoons) {
    // By way of the nook beside the entry, where a pouch of silver turns up, and back.
    playToTheSuccess({110011, 110001, 110002, 110003, 110004, 110005, 110006, 110007, 110008, 110009, 110010}, 1);
}

/// Dungeon 11 (燧皇秘境·下), reached by dungeon 10's portal: a mountain spirit and two fire creatures bar the way, the
/// three kills of its third moon, and it passes at its seventh node with steps to spare.
class Dungeon11Journey : public LaterDungeonJourney {
protected:
    Dungeon11Journey() : LaterDungeonJourney(11, 10) {}
};

TEST_F(Dungeon11Journey, ThroughDungeon10sPortalToItsSuccessWithThreeMoons) {
    ASSERT_FALSE(MysteryConfig.at(11).show) << "the chapter map does not show it";
    const int portal = portalTo(10, 11);
    ASSERT_NE(portal, 0);
    // Dungeon 10's way, to the portal beside its pass, which asks before it lets the figure through: a yes carries
    // the figure in, and the run of dungeon 10 ends without its pass.
    enterByTaps(10);
    if (HasFatalFailure()) return;
    play({110002, 110003, 110004, 110005, 110006, 110007, 110008, 110009});
    if (HasFatalFailure()) return;
    const std::vector<const MysteryInstruct*> gates = barring(instance().getConfig(), portal);
    ASSERT_EQ(gates.size(), 1u) << "the portal stands as a gear of its own on its node";
    const MysteryInstruct& gate = *gates.front();
    ASSERT_EQ(MS_COM_TRIGGER_TYPE(gate.intParam(4)), MS_COM_TRIGGER_TYPE::eSelectQestion) << "taking it is a choice";
    const std::vector<std::string>& answers = mysterySelectQuestionConfig.at(gate.intParam(5)).answer_list;
    ASSERT_EQ(answers.size(), 2u);
    // Asked first, the player stays: the run of dungeon 10 goes on, the portal still barring its node; asked again,
    // the player goes through.
    for (const bool through : {false, true}) {
        watchTheScript();
        mysteryEntity* shown = instance().getEntityByLogicId(gate.logicId);
        ASSERT_TRUE(shown) << "the portal stands on its node";
        expectInSight(player, shown->getGlobalFixedBoundingBox(), "the portal");
        shot("portal");
        tapUncovered(player, *shown);
        if (HasFatalFailure()) return;
        player.waitUntil([] { return view<CCMysterySelectTrigger>() != nullptr; }, 3);
        ASSERT_TRUE(view<CCMysterySelectTrigger>()) << "the portal asks before it lets the figure through";
        EXPECT_NE(player.screenText().find("不算通关"), std::string::npos) << player.screenText();
        player.tapText(answers[through ? 0 : 1]);
        shot("portal-asked");
        player.tap(view<CCMysterySelectTrigger>()->at("panMain/btnSend"));
        if (!through) {
            player.waitUntil([] { return view<CCMysterySelectTrigger>() == nullptr; }, 3).wait(2);
            ASSERT_EQ(instance().getDupId(), 10) << "the player stayed";
            EXPECT_TRUE(instance().checkNodeIsBlock(portal)) << "the portal still bars its node";
            EXPECT_EQ(progress().runing_id, 10);
        }
    }
    arrived();
    if (HasFatalFailure()) return;
    play({120002, 120003, 120004, 120005, 120006, 120007});
    if (HasFatalFailure()) return;
    EXPECT_EQ(fought_.size(), 4u) << "dungeon 10's mountain spirit and dungeon 11's three";
    expectSuccess({1, 2, 3});
}

}  // namespace
