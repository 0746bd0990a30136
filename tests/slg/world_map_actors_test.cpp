// The map actors on their own: the base's figure, skeleton, plate, update, parenting and references; the castle's
// figure, bar and plate; a fairy land's bar, damage numbers and hits; a monster's fight and death; a treasure dig.
#include <gmock/gmock.h>

#include "Game.h"
#include "config/SlgBuildLvConfig.h"
#include "config/WorldMapConfig.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/render/Sprite.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/LoadingBar.h"
#include "engine/widget/Text.h"
#include "lib/TimeEx.h"
#include "support/GameTest.h"
#include "support/Overheard.h"
#include "types/GlobalEvent.h"
#include "types/HudType.h"
#include "ui/common/Spine.h"
#include "ui/common/UIer.h"
#include "ui/slg/SlgBaseCom.h"
#include "ui/slg/SlgMapObjPool.h"
#include "ui/slg/SlgWorldEventEffectLayout.h"
#include "ui/slg/slgActor/FuncBuilding.h"
#include "ui/slg/slgActor/WorldCastel.h"
#include "ui/slg/slgActor/WorldCave.h"
#include "ui/slg/slgActor/WorldMonster.h"
#include "ui/slg/slgActor/WorldTreasure.h"

namespace {

using Kind = SLG_MAP_POOL_OBJ_TYPE;

/// Counts its updates and its end.
class Probe : public MapActor<int> {
public:
    // A bare actor for checking the shared base. It carries an int as its record, as the spots
    // known only by a tile key do.
    explicit Probe(Node& widget) : MapActor(widget, Kind::FuncBuilding) {}
    void updateFunc(double) override { ++updates; }
    void onDestroy() override {
        // The base must run its own ending first. The counter then tells a missing end, 0, from a
        // repeated one, 2.
        MapActor::onDestroy();
        ++destroyed;
    }
    int updates = 0;
    int destroyed = 0;
};

/// Keeps the damage numbers that a fairy land raises.
class DamageWatch : public UIer {
public:
    void notify(Topic topic, const EventData& data) override {
        // A view hears other topics too, and a payload of another type gives null below, so both
        // are passed over.
        if (topic != Topic(GlobalEvent::SLG_CAVE_HURTED)) return;
        if (const auto* hurt = data.find<SlgCaveHurtedEffect>()) numbers.push_back(hurt->node);
    }
    // References keep the labels readable after whoever raised them has let them go.
    std::vector<Ref<Node>> numbers;
};

class MapActors : public GameTest {
protected:
    Ref<Node> layer = make<Node>();
    Ref<Node> templates = layoutLoader().load("ui/slg/CCSlgMapObj");
    SlgMapObjPool pool;

    // Hung under the running scene so that updates and animations advance while a test waits.
    MapActors() { director().getRunningScene()->addChild(layer); }

    // Clones the template so that changes by one actor do not reach the next, and shows the copy.
    // The widget is parented before the return, so the layer holds it once the local reference
    // ends.
    template <class Actor>
    Actor& made(std::string_view item) {
        const Ref<Node> widget = templates->at(item).deepClone();
        widget->setVisible(true);
        Actor& actor = BaseActor::create<Actor>(*widget, pool);
        actor.setParentLayout(*layer, 0);
        return actor;
    }
    // False for a node that is missing as well as for one that is hidden, and it reads the node's
    // own flag and not those of its parents.
    static bool shown(const Node& widget, std::string_view path) {
        const Node* node = widget.find(path);
        return node && node->isVisible();
    }
    // Gives an empty name for a missing sprite or picture, so a test fails on the comparison and
    // not on a null pointer.
    static std::string frameOf(const Sprite* sprite) {
        return sprite && sprite->getPicture() ? sprite->getPicture()->getPath() : "";
    }
};

TEST_F(MapActors, TheFigureAndTheDecalHideForNothingAndComeBack) {
    Probe& actor = made<Probe>("panFuncItem");
    actor.setActorSprite("");
    EXPECT_EQ(actor.getActorSprite(), nullptr) << "nothing is made to be hidden";
    actor.setActorSprite("slg_castle1");
    ASSERT_NE(actor.getActorSprite(), nullptr);
    EXPECT_EQ(frameOf(actor.getActorSprite()), "slg_castle1.png");
    // The sprite is hidden and kept, not removed, so the next name shows the same object again.
    actor.setActorSprite("");
    EXPECT_FALSE(actor.getActorSprite()->isVisible());
    actor.setActorSprite("slg_actor100");
    EXPECT_TRUE(actor.getActorSprite()->isVisible());
    actor.setWorldAreaSprite("slg_castle_area2");
    actor.setWorldAreaSprite({});
    EXPECT_FALSE(actor.getWorldAreaSprite()->isVisible());
}

TEST_F(MapActors, ASkeletonIsKeptForItsOwnNameAndGivenBackForNothing) {
    Probe& actor = made<Probe>("panFuncItem");
    // The second argument raises the skeleton by that many units; left out below, it does not
    // count as a change of animation.
    actor.setActorSpine("slghuzhao", 12);
    Node* first = actor.getActorSpine();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getPositionY(), 12);
    actor.setActorSpine("slghuzhao");
    EXPECT_EQ(actor.getActorSpine(), first) << "the running animation is left alone";
    actor.setActorSpine("");
    EXPECT_EQ(actor.getActorSpine(), nullptr);
    // The idle skeleton is filed under its name, so another actor asking for the same animation
    // can be given it.
    EXPECT_EQ(pool.idleCount(Kind::Spine, "slghuzhao"), 1u);
}

TEST_F(MapActors, ThePlateTakesItsLabelsAndIsAtLeast43WideWithALevel) {
    Probe& actor = made<Probe>("panFuncItem");
    Node& plate = actor.getWidget().at("panName");
    actor.setLevel(0);
    actor.setName("");
    // Has to follow the level and the name, because the plate's width is measured from both
    // labels.
    actor.adjustNamePosX();
    EXPECT_FALSE(plate.at("txtLvl").isVisible());
    // The least width is 20 of padding, 23 kept for the level and nothing for the empty name.
    EXPECT_DOUBLE_EQ(plate.getContentWidth(), 43);
    EXPECT_DOUBLE_EQ(plate.getPositionX(), actor.getWidget().getContentWidth() / 2) << "centred over the figure";
    actor.setLevel(12);
    actor.setName("青云阁");
    actor.adjustNamePosX();
    EXPECT_TRUE(plate.at("txtLvl").isVisible());
    // The level takes its label's width but never less than 23: a label 30 wide and a name 60 wide
    // make 20 + 30 + 60 = 110.
    EXPECT_NEAR(plate.getContentWidth(),
                20 + std::max(23.0, plate.at("txtLvl").getContentWidth()) + plate.at("txtName").getContentWidth(),
                1e-9);
    EXPECT_DOUBLE_EQ(plate.at("oProgress").getPositionX(), plate.getContentWidth() / 2);
}

TEST_F(MapActors, TheUpdateKeepsItsFirstIntervalAndStopsOnlyWhenRunning) {
    Probe& actor = made<Probe>("panFuncItem");
    // Stopping an update that was never started must do nothing.
    actor.unscheduleUpdate();
    actor.scheduleUpdate(1);
    // Asking again while the update runs is ignored, so the interval of one second stays. A change
    // of interval needs a stop first.
    actor.scheduleUpdate();
    player.wait(0.5);
    EXPECT_EQ(actor.updates, 0) << "the second call does not make it run every frame";
    player.wait(0.6);
    EXPECT_EQ(actor.updates, 1);
    actor.unscheduleUpdate();
    // Longer than a whole interval, so an update still scheduled would show as a second count.
    player.wait(1.2);
    EXPECT_EQ(actor.updates, 1);
}

TEST_F(MapActors, ParentingTwiceMovesOnlyTheZOrderAndRemovalForgetsTheRecord) {
    Probe& actor = made<Probe>("panFuncItem");
    const Ref<Node> other = make<Node>();
    // The actor already hangs on the layer, so the new parent is ignored and only the order
    // changes from 0 to 7.
    actor.setParentLayout(*other, 7);
    EXPECT_EQ(actor.getWidget().getParent(), layer.get());
    EXPECT_EQ(actor.getWidget().getLocalZOrder(), 7);
    EXPECT_FALSE(actor.isPrivate());
    actor.updateInfo(nullptr);
    EXPECT_FALSE(actor.hasData()) << "a pool's made-ahead actor stays without a record";
    const int key = 61049;
    actor.updateInfo(&key);
    actor.setActorSpine("slghuzhao");
    // Removal also clears the record and hands the skeleton back, so an actor taken from the pool
    // again starts with nothing from its last use.
    actor.removeFromParent();
    EXPECT_EQ(actor.getData(), nullptr);
    EXPECT_EQ(actor.getWidget().getParent(), nullptr);
    EXPECT_EQ(actor.getActorSpine(), nullptr);

    // Size and privacy are read from the record, with size 1 and not private as the answers while
    // there is none.
    WorldMonster& monster = made<WorldMonster>("itemMonster");
    EXPECT_EQ(monster.getObjSize(), 1) << "without a record";
    WorldMonsterRecord big{.pos = 61049, .npc_id = 60001};
    big.objSize = 3;
    big.bPrivate = true;
    monster.updateInfo(&big);
    EXPECT_EQ(monster.getObjSize(), 3);
    EXPECT_TRUE(monster.isPrivate());
}

TEST_F(MapActors, TheLastReleaseEndsTheActorOnce) {
    Probe& actor = made<Probe>("panFuncItem");
    // The count starts at zero: two retains and one release leave 1, and the next release ends the
    // actor.
    actor.retain();
    actor.retain();
    actor.release();
    EXPECT_EQ(actor.getReferenceCount(), 1);
    EXPECT_EQ(actor.destroyed, 0);
    actor.release();
    EXPECT_EQ(actor.destroyed, 1);

    // The pool holds one reference for each actor it made, and gives it back when it lets the actor go.
    const Ref<Node> widget = templates->at("panFuncItem").deepClone();
    Probe& pooled = BaseActor::create<Probe>(*widget, pool);
    // The pool's maker returns a widget that already carries its actor, so the pool adds its
    // reference to that one and the count is exactly 1.
    pool.setMapObjPoolFunc(Kind::FuncBuilding, [&](const SlgMapObjPool::Args&) { return widget; });
    const Ref<Node> taken = pool.getMapObjFromPool(Kind::FuncBuilding);
    EXPECT_EQ(pooled.getReferenceCount(), 1);
    // The object is still out of the pool at this point, and the pool gives up its reference all
    // the same.
    pool.onDestroy();
    EXPECT_EQ(pooled.getReferenceCount(), 0);
    EXPECT_EQ(pooled.destroyed, 1);
}

TEST_F(MapActors, ACastleShowsItsLevelsFigureOrRuinsItsBarAndAPlateOfAtLeast130) {
    WorldCastel& castle = made<WorldCastel>("itemCastle");
    const Node& widget = castle.getWidget();
    // Nothing has been taken from its prosperity, so 10000 of 10000 fills the bar. Level 0 borrows
    // the figure of level 1 and shows no level label.
    const WorldCastleRecord fresh{
        .pos = convetGridToKey(60, 48), .player_id = 7, .name = "甲", .lv = 0, .totle_prosperity = 10'000};
    castle.updateInfo(&fresh);
    EXPECT_EQ(frameOf(castle.getActorSprite()), SlgBuildLvConfig.get(101).map_imgName + ".png") << "level 1's";
    EXPECT_FALSE(shown(widget, "panName/txtLvl"));
    EXPECT_EQ(widget.at<LoadingBar>("panName/oProgress").getPercent(), 100);
    EXPECT_GE(widget.at("panName").getContentWidth(), WorldCastel::kLeastPlateWidth);
    EXPECT_EQ(widget.at<Text>("panName/txtName").getColor(), Color::rgb(WorldCastel::kOtherInk));
    EXPECT_FALSE(shown(widget, "btnAddtroop")) << "a player outside a guild offers no help";
    EXPECT_FALSE(shown(widget, "panShowTroop"));
    EXPECT_EQ(widget.getName(), "castle");

    // A total of zero leaves nothing to divide by; the bar must read 0 and the castle count as
    // fallen.
    WorldCastleRecord empty = fresh;
    empty.totle_prosperity = 0;
    castle.updateInfo(&empty);
    EXPECT_EQ(frameOf(castle.getActorSprite()), std::string(SLG_CASTLE_RUINS_NAME) + ".png");
    EXPECT_EQ(widget.at<LoadingBar>("panName/oProgress").getPercent(), 0);
    // The other way to ruins: the loss has reached the total, 10000 of 10000.
    WorldCastleRecord razed = fresh;
    razed.reduce_prosperity = razed.totle_prosperity;
    castle.updateInfo(&razed);
    EXPECT_EQ(frameOf(castle.getActorSprite()), std::string(SLG_CASTLE_RUINS_NAME) + ".png");

    const int area = calcGridAreaIdByKey(fresh.pos);
    ASSERT_GE(area, 1);
    EXPECT_EQ(frameOf(castle.getWorldAreaSprite()), "slg_castle_area" + std::to_string(area) + ".png");
    // The castle had a decal a moment ago, so the middle area has to hide it and not merely skip
    // setting one.
    WorldCastleRecord centre = fresh;
    centre.pos = convetGridToKey(200, 200);
    ASSERT_EQ(calcGridAreaIdByKey(centre.pos), 7);
    castle.updateInfo(&centre);
    EXPECT_FALSE(castle.getWorldAreaSprite()->isVisible()) << "the middle area has no decal";
}

class FairyLand : public MapActors {
protected:
    // The cave has to be declared before the bar, because members are built in this order and the
    // bar is looked up in the cave's widget.
    WorldCave& cave = made<WorldCave>("itemCave");
    Node& bar = cave.getWidget().at("panName/oProgress");
    WorldCaveRecord land{
        .pos = convetGridToKey(194, 314), .npc_id = 1, .lv = 2, .left_hp = 2'000'000, .total_hp = 3'000'000};
};

TEST_F(FairyLand, AClosedLandDrawsOneFullBarUnderItsShieldWithoutAMark) {
    // States the premise: with the contest open, the bar, shield and burning would follow other
    // rules.
    ASSERT_NE(Game.slgCom->getCaveOpenState(1), SLG_CAVE_OPEN_STATE::Open);
    cave.updateInfo(&land);
    EXPECT_FALSE(bar.at("imgProgress2").isVisible());
    // The land has only two of its three million left, yet the bar is full, because a closed land
    // does not show its losses.
    EXPECT_DOUBLE_EQ(bar.at("imgProgress1").getContentWidth(), WorldCave::kBarWidth);
    EXPECT_FALSE(bar.at("labHpNum").isVisible()) << "no layer count";
    EXPECT_FALSE(shown(cave.getWidget(), "panName/panSpine"));
    EXPECT_EQ(cave.getAnimationName(), "fight1");
    EXPECT_EQ(cave.getWidget().at<Text>("panName/txtName").getString(), "酆都");

    land.left_hp = 0;
    cave.updateInfo(&land);
    EXPECT_EQ(cave.getAnimationName(), "fight1") << "a fallen land burns only while the contest is open";
    cave.onHurted();
    EXPECT_FALSE(cave.isHurting()) << "a fallen land takes no hits";
}

TEST_F(FairyLand, LossesFloatUpHeavyFromTheThresholdAndGainsShowNothing) {
    // The numbers travel as a global event, so a view must be open to hear them before the first
    // loss.
    DamageWatch& watch = openView<DamageWatch>();
    cave.updateInfo(&land);
    cave.onCaveHpChange(land.left_hp, 500);
    EXPECT_TRUE(watch.numbers.empty());
    // One hundredth of the total separates light from heavy. With 3000000 in total that is 30000,
    // so a loss of 29999 gets the plain label and one of 30000 the heavy one.
    const int64_t heavy = land.total_hp / 100;
    cave.onCaveHpChange(land.left_hp, -(heavy - 1));
    cave.onCaveHpChange(land.left_hp, -heavy);
    ASSERT_EQ(watch.numbers.size(), 2u);
    EXPECT_EQ(watch.numbers[0]->getName(), "labDecHp");
    EXPECT_EQ(watch.numbers[1]->getName(), "labDecHp2") << "exactly at the threshold is heavy";
    EXPECT_EQ(watch.numbers[1]->as<Text>().getString(), "-" + std::to_string(heavy));
}

TEST_F(FairyLand, AHitPlaysOnceAndIgnoresTheNextUntilItEnds) {
    // Low but not zero. At zero the same closed land goes back to its unburnt loop, so the two
    // cases must not be merged.
    land.left_hp = 500'000;
    cave.updateInfo(&land);
    EXPECT_EQ(cave.getAnimationName(), "fight2") << "below the ruin threshold it burns";
    EXPECT_NE(cave.getWidget().find("slgcave_fire1"), nullptr);
    cave.onHurted();
    EXPECT_EQ(cave.getAnimationName(), "hit2");
    EXPECT_TRUE(cave.isHurting());
    // A hit that arrives during another is dropped and not queued, so the first plays to its end.
    cave.onHurted();
    EXPECT_EQ(cave.getAnimationName(), "hit2");
    player.waitUntil([&] { return !cave.isHurting(); }, 5);
    EXPECT_EQ(cave.getAnimationName(), "fight2") << "back to its loop";

    // Reused for another land, it keeps no fires of the last.
    WorldCaveRecord other{.pos = convetGridToKey(194, 114), .npc_id = 2, .left_hp = 10, .total_hp = 10};
    cave.updateInfo(&other);
    EXPECT_EQ(cave.getAnimationName(), "fight1");
    EXPECT_EQ(cave.getWidget().find("slgcave_fire1"), nullptr);
}

class MonsterFight : public MapActors {
protected:
    WorldMonster& monster = made<WorldMonster>("itemMonster");
    int ended = 0;
    void show(int npc) {
        const WorldMonsterRecord record{.pos = 61049, .npc_id = npc, .left_hp = 100};
        monster.updateInfo(&record);
        // Set again on each show, while the counter runs on across them, so a test that shows
        // several monsters compares against the total.
        monster.setAttackCallBack([this](int key) {
            EXPECT_EQ(key, 61049);
            ++ended;
        });
    }
};

TEST_F(MonsterFight, ASecondAnnouncementDoesNotExtendTheFight) {
    show(1);
    EXPECT_FALSE(monster.hasHalo());
    monster.updateAckAction();
    // Two seconds in, the fight is announced again. A restart would keep it going until the fifth
    // second, but the check at 3.1 s finds it over.
    player.wait(2);
    monster.updateAckAction();
    player.wait(1.1);
    EXPECT_FALSE(monster.isInAck()) << "it ends 3 s after the first";
    EXPECT_EQ(ended, 0) << "a fight without a death reports nothing";
}

TEST_F(MonsterFight, TurningToFaceTheTroopKeepsTheFiguresSize) {
    show(1);
    const Spine* figure = nullptr;
    for (const Ref<Node>& child : monster.getWidget().getChildren()) {
        if (const auto* spine = dynamic_cast<const Spine*>(child.get())) figure = spine;
    }
    ASSERT_NE(figure, nullptr);
    // The config gives the scale in percent, so 80 stands for 0.8.
    const double scale = WorldMonsterConfig.find(1)->map_scale / 100.0;
    // Facing the first way twice catches a flip that works on the last result instead of setting
    // the scale afresh.
    for (const int dir : {0, 1, 0}) {
        monster.updateDir(dir);
        EXPECT_EQ(figure->isFlippedX(), dir == 0);
        // Compared without its sign, since a mirrored figure may carry a negative horizontal
        // scale.
        EXPECT_DOUBLE_EQ(std::abs(figure->getScaleX()), scale) << "not stretched wide, facing " << dir;
        EXPECT_DOUBLE_EQ(figure->getScaleY(), scale);
    }
}

TEST_F(MonsterFight, ARemovalDuringTheFightOnlyDoomsItAndItDiesAtTheEnd) {
    show(1);
    monster.updateAckAction();
    player.wait(2);
    // The flag marks the monster as gone from the world while its fight still plays; the end of
    // the fight then turns into a death.
    monster.updateAckAction(true);
    EXPECT_TRUE(monster.isWaitToDie());
    // Checks at 2.9 s and again at 3.1 s, on either side of the fight's three seconds, to show
    // that the removal neither shortened nor stretched it.
    player.wait(0.9);
    EXPECT_TRUE(monster.getWidget().at("panName").isVisible()) << "still fighting";
    player.wait(0.2);
    EXPECT_FALSE(monster.getWidget().at("panName").isVisible()) << "dying, hidden under its death";
    // The end is reported only after the death animation, so the tile is not released under a
    // figure that is still dying.
    player.waitUntil([&] { return ended == 1; }, 5);
    EXPECT_FALSE(monster.isInAck());
    EXPECT_FALSE(monster.isWaitToDie());
}

TEST_F(MonsterFight, ATreasureBoxFightsBrieflyThenOnlyDisappearsAndReportsItsEnd) {
    show(40101);
    ASSERT_EQ(monster.getMonType(), SLG_MON_TYPE::TreasureBox);
    monster.updateAckAction(true);
    // A box's fight lasts between 1.1 and 1.3 seconds, well short of the three of an ordinary
    // monster, and its end is reported at once.
    player.wait(1.1);
    EXPECT_EQ(ended, 0);
    player.wait(0.2);
    EXPECT_EQ(ended, 1) << "no death effect, and the layer may let the tile go";
    EXPECT_FALSE(monster.isWaitToDie());

    show(20101);
    EXPECT_TRUE(monster.hasHalo()) << "a location's monster";
    show(1);
    EXPECT_FALSE(monster.hasHalo()) << "the pooled actor drops the halo of the last monster";
}

TEST_F(MapActors, ADigLocksTheHudAndRestartsOnASecondStart) {
    WorldTreasure& spot = made<WorldTreasure>("itemTreasure");
    Overheard<HudLockChange> locks(GlobalEvent::ON_HUDVIEW_LOCK_CHANGE);
    const int key = 61049;
    spot.updateInfo(&key);
    EXPECT_TRUE(shown(spot.getWidget(), "panTips"));
    EXPECT_FALSE(spot.getWidget().at("panName").isVisible());
    spot.beginDigTreasureAction();
    player.wait(1);
    EXPECT_THAT(spot.getWidget().at<Text>("panName/txtName").getString(), testing::StartsWith("挖掘中."));
    // Starts the two seconds again after one has passed. At 2.5 s in all, only 1.5 s of the new
    // dig are done; a second more completes it.
    spot.beginDigTreasureAction();
    player.wait(1.5);
    EXPECT_FALSE(spot.isAlreadyDig()) << "the second start began the 2 s again";
    // Each start that takes effect sends its own lock event, which is why the refused start
    // further down leaves the count at two.
    ASSERT_EQ(locks.events.size(), 2u);
    EXPECT_TRUE(locks.events.back().bLock);
    player.wait(1);
    EXPECT_TRUE(spot.isAlreadyDig());
    EXPECT_TRUE(spot.isDigingTreasure()) << "until its event comes";
    spot.beginDigTreasureAction();
    EXPECT_EQ(locks.events.size(), 2u) << "a dug spot does nothing more";

    // Takes the first event row of a type from the config, so the test does not depend on fixed
    // ids. It gives 0 if there is none.
    const auto eventOf = [](TREASURE_EVENT_TYPE type) {
        for (const TreasureMapEventRow& row : TreasureMapEventConfig) {
            if (row.type == type) return row.id;
        }
        return 0;
    };
    spot.onEventTrigger(eventOf(TREASURE_EVENT_TYPE::STEAL_MON), 0);
    player.wait(0.9);
    EXPECT_TRUE(spot.isDigingTreasure()) << "a stolen treasure keeps its spot while the prison plays";
    player.wait(0.2);
    EXPECT_FALSE(spot.isDigingTreasure());
    // A dug spot ignores further starts, so the record has to be set again before the second dig.
    spot.updateInfo(&key);
    spot.beginDigTreasureAction();
    // The event arrives before the dig's two seconds are over, and the spot must be given up
    // without waiting for them.
    spot.onEventTrigger(eventOf(TREASURE_EVENT_TYPE::GAIN_AWARD), 0);
    EXPECT_FALSE(spot.isDigingTreasure()) << "a found award lets it go at once";
}

}  // namespace
