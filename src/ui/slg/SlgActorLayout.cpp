/*
 * Keeps the world map's actors in step with the tiles in view, with the cached records and with
 * server pushes. Tiles entering or leaving view, pushes and client events lead to the same
 * add-or-update methods, which redraw an actor already on the tile or take one from the pool, fill
 * it and place it. An object wider than one tile is filed under a single anchor tile, so incoming
 * tile keys are first resolved to that anchor where needed. Help lines between castles live
 * outside the pool and are counted, as are the feet they share.
 */
#include "ui/slg/SlgActorLayout.h"

#include <cmath>
#include <numbers>

#include "Game.h"
#include "config/SystemParamConfig.h"
#include "config/WorldMapConfig.h"
#include "engine/render/Sprite.h"
#include "protocol/slg.h"
#include "types/GlobalEvent.h"
#include "ui/common/CoverFade.h"
#include "ui/slg/SlgBaseCom.h"
#include "ui/slg/SlgMapCom.h"
#include "ui/slg/slgActor/WorldCastel.h"
#include "ui/slg/slgActor/WorldCave.h"
#include "ui/slg/slgActor/WorldCollect.h"
#include "ui/slg/slgActor/WorldMine.h"
#include "ui/slg/slgActor/WorldMonster.h"
#include "ui/slg/slgActor/WorldTreasure.h"

namespace {

using Kind = SLG_MAP_POOL_OBJ_TYPE;

/// Help lines lie under every actor, their feet just above them.
constexpr int kHelpFootZ = 10;
/// How far each end of a help line is pulled in, short of a tile's width and height.
constexpr double kHelpPullX = TANS_SLG_GRID_WID - 6;
constexpr double kHelpPullY = TANS_SLG_GRID_HEI - 4;

// Angle in degrees within 0 to 360, growing clockwise while y points up: a line straight up gives
// -90 and so 270, one straight down gives 90. The second fmod is needed because the first leaves
// negative values negative.
double lineAngle(Vec2 from, Vec2 to) {
    const double degrees = -std::atan2(to.y - from.y, to.x - from.x) * 180 / std::numbers::pi;
    return std::fmod(std::fmod(degrees, 360) + 360, 360);
}

}  // namespace

// Ties each pooled kind to its template and actor class. The help line's template is kept apart,
// since its clones are made and removed here without the pool.
SlgActorLayout::SlgActorLayout(SLG_MAP_BASE_ORDER order, Size layoutSize, Node& mapPanel, Node& layerNode, Node& mine,
                               Node& castle, Node& monster, Node& collect, Node& cave, Node& helpLine, Node& treasure)
    : SlgBaseLayout(order, layoutSize, mapPanel, layerNode), helpLineTemplate_(&helpLine) {
    registerKind<WorldMine>(Kind::Mine, mine);
    registerKind<WorldCastel>(Kind::Castle, castle);
    registerKind<WorldMonster>(Kind::Monster, monster);
    registerKind<WorldCave>(Kind::Cave, cave);
    registerKind<WorldCollect>(Kind::Collect, collect);
    registerKind<WorldTreasure>(Kind::Treasure, treasure);
}

// Teaches the pool to make one kind: it clones the template and creates the actor on the clone,
// from which BaseActor::of later finds it again. If the template is gone, the maker returns null
// and placeActor places nothing. Castles also get a reference to this layout.
template <class Actor>
void SlgActorLayout::registerKind(SLG_MAP_POOL_OBJ_TYPE kind, Node& itemTemplate) {
    templates_[kind] = &itemTemplate;
    getObjPool().setMapObjPoolFunc(
        kind,
        [this, kind](const SlgMapObjPool::Args&) -> Ref<Node> {
            const Weak<Node>& source = templates_[kind];
            if (!source) return nullptr;
            const Ref<Node> widget = source->deepClone();
            Actor& actor = BaseActor::create<Actor>(*widget, getObjPool());
            if constexpr (std::is_same_v<Actor, WorldCastel>) actor.setActorLayout(*this);
            return widget;
        },
        [](Node& widget, const SlgMapObjPool::Args&) { widget.setVisible(true); });
}

// Fills the pool ahead of use, so that the first pan need not clone every widget. Help lines
// already in the cache are drawn here, as no later push has to announce them again.
void SlgActorLayout::onProLoadComplete() {
    preloaded_ = true;
    SlgMapObjPool& pool = getObjPool();
    pool.initPoolObjCount(Kind::Mine, kPreMadeMines);
    pool.initPoolObjCount(Kind::Castle, kPreMadeCastles);
    pool.initPoolObjCount(Kind::Monster, kPreMadeMonsters);
    pool.initPoolObjCount(Kind::Cave, kPreMadeCaves);
    pool.initPoolObjCount(Kind::Collect, kPreMadeCollects);
    pool.initPoolObjCount(Kind::Treasure, kPreMadeTreasures);
    initMonsterSpineEffect();
    for (const auto& [start, end] : Game.slgMapCom->getAllHelpPosData()) showHelpLine(start, end);
}

void SlgActorLayout::addMonsterSpineName(std::string_view name) {
    if (!name.empty()) monsterSpines_.emplace(name);
}

// Pre-makes the spines named so far; a name added after this has run is not covered until it runs
// again.
void SlgActorLayout::initMonsterSpineEffect() {
    for (const std::string& name : monsterSpines_) {
        getObjPool().initPoolObjCountEx(Kind::Spine, name, kPreMadeMonsterSpines);
    }
}

// ---- Tiles entering and leaving the view

bool SlgActorLayout::isInView(int anchor) const {
    // An object with a footprint is in view as soon as one of its covered tiles is listened to. An
    // anchor without a block list stands for its own tile alone.
    const std::vector<int>* covered = Game.slgMapCom->getActorBlockList(anchor);
    if (!covered) return listened_.contains(anchor);
    return std::ranges::any_of(*covered, [&](int key) { return listened_.contains(key); });
}

// Several tiles of one footprint may enter one after another, and all lead to the same anchor.
// That is harmless, since the steps below update what already stands there, and a null record is
// ignored.
void SlgActorLayout::updateAppendGridView(int key) {
    listened_.insert(key);
    const int anchor = Game.slgMapCom->checkActorBlock(key).value_or(key);
    const SlgMapCom& cache = *Game.slgMapCom;
    // The mine comes before its collector, because adding the collector refreshes the name on the
    // mine, which must already stand there.
    addOrUpdateMine(anchor, cache.getWorldMineData(anchor));
    addOrUpdateMonster(anchor, cache.getWorldMonsterData(anchor));
    addOrUpdateCollect(anchor, cache.getWorldColoectData(anchor));
    addOrUpdateCastle(anchor, cache.getWorldCastleData(anchor));
    addOrUpdateCave(anchor, cache.getWorldCaveData(anchor));
    if (Game.slgCom->getTreasurePos() == anchor) addTreasure(anchor);
    Game.slgMapCom->checkPlayBgmMusic(listened_);
}

void SlgActorLayout::updateDelGridView(int key) {
    // The tile is taken out first, so that isInView judges by the tiles that remain. With a
    // footprint of four tiles, the object stays while three of them leave and goes back to the
    // pool with the fourth.
    listened_.erase(key);
    const std::optional<int> anchor = Game.slgMapCom->checkActorBlock(key);
    const int owner = anchor.value_or(key);
    if (!anchor || !isInView(owner)) {
        retGridMapObjBykey(owner);
        // What scrolled by leaves no list behind, so that a long pan keeps none.
        dropEmptyGridList(owner);
    }
    Game.slgMapCom->checkPlayBgmMusic(listened_);
}

// ---- Actors on tiles

template <class Actor>
Actor* SlgActorLayout::actorOn(int key) const {
    // Finds the first actor of this class under the key. The key must be the anchor, as other
    // tiles of a footprint are not resolved here.
    const std::vector<Ref<Node>>* objects = getGridObjList(key);
    if (!objects) return nullptr;
    for (const Ref<Node>& object : *objects) {
        if (Actor* actor = BaseActor::of<Actor>(*object)) return actor;
    }
    return nullptr;
}

BaseActor* SlgActorLayout::getActorByType(int key, SLG_MAP_POOL_OBJ_TYPE kind) const {
    const std::vector<Ref<Node>>* objects = getGridObjList(key);
    if (!objects) return nullptr;
    for (const Ref<Node>& object : *objects) {
        BaseActor* actor = BaseActor::of(*object);
        if (actor && actor->getActorType() == kind) return actor;
    }
    return nullptr;
}

// Takes a widget from the pool, fills it and files it under the key; returns null when the pool
// has none to give. The record is applied before the actor is added, because adding announces the
// actor's size to listeners.
template <class Actor>
Actor* SlgActorLayout::placeActor(int key, SLG_MAP_POOL_OBJ_TYPE kind, const typename Actor::RecordType& record) {
    const Ref<Node> widget = getMapObjFromPool(kind);
    if (!widget) return nullptr;
    Actor* actor = BaseActor::of<Actor>(*widget);
    if (!actor) return nullptr;
    actor->setVisible(true);
    actor->updateInfo(&record);
    addObjToLayout(key, widget);
    return actor;
}

// Adds to the base class's bookkeeping what an actor needs: its position, its tile key stored on
// the node and an event. The event goes out last, so that listeners meet an actor already in
// place. Objects that are no actors get the base treatment alone.
void SlgActorLayout::addObjToLayout(int key, const Ref<Node>& object, int z) {
    SlgBaseLayout::addObjToLayout(key, object, z);
    const BaseActor* actor = BaseActor::of(*object);
    if (!actor) return;
    object->setPosition(converMapGridKeyToLayout(key));
    object->setExData("nSlgMapObjPos", key);
    Game.dispatchCustomEvent(GlobalEvent::SLG_ACTOR_ADD_TO_LAYOUT,
                             Value::map({{"pos", key}, {"objSize", actor->getObjSize()}}));
}

// Returns the tile's objects to the pool, except a monster in the middle of an attack, which stays
// listed until a later call.
void SlgActorLayout::retGridMapObjBykey(int key) {
    std::vector<Ref<Node>>* objects = gridObjList(key);
    if (!objects) return;
    // Runs from the back, so that erasing an entry does not shift those still to be visited.
    for (size_t i = objects->size(); i-- > 0;) {
        // A copy of the reference, not an alias: erasing the list entry would otherwise leave
        // nothing to hand to the pool.
        const Ref<Node> object = (*objects)[i];
        const auto* monster = BaseActor::of<WorldMonster>(*object);
        if (monster && monster->isInAck()) continue;
        objects->erase(objects->begin() + std::ptrdiff_t(i));
        retObjToPool(object);
    }
}

// Returns actors of one kind. Without `all` it stops after the one nearest the list's end. Unlike
// the removal by key alone, it does not spare a monster that is attacking.
void SlgActorLayout::retGridMapObjBykeyAndType(int key, SLG_MAP_POOL_OBJ_TYPE kind, bool all) {
    std::vector<Ref<Node>>* objects = gridObjList(key);
    if (!objects) return;
    for (size_t i = objects->size(); i-- > 0;) {
        const Ref<Node> object = (*objects)[i];
        const BaseActor* actor = BaseActor::of(*object);
        if (!actor || actor->getActorType() != kind) continue;
        objects->erase(objects->begin() + std::ptrdiff_t(i));
        retObjToPool(object);
        if (!all) return;
    }
}

// ---- Adding or updating by kind

void SlgActorLayout::addOrUpdateMine(int key, const WorldMineRecord* record) {
    // A record whose npc_id has no row in the configuration is not drawn at all.
    if (!record || !WorldMineConfig.find(record->npc_id)) return;
    // A mine shown is never redrawn in place.
    if (actorOn<WorldMine>(key)) return;
    placeActor<WorldMine>(key, Kind::Mine, *record);
}

void SlgActorLayout::addOrUpdateMonster(int key, const WorldMonsterRecord* record) {
    if (!record || !WorldMonsterConfig.find(record->npc_id)) return;
    // A dying monster keeps its place while its successor comes beside it.
    if (WorldMonster* shown = actorOn<WorldMonster>(key); shown && !shown->isWaitToDie()) {
        shown->updateInfo(record);
        return;
    }
    placeActor<WorldMonster>(key, Kind::Monster, *record);
}

// The mine shows who collects on it, so its name has to follow when a collector comes or goes.
// Without a mine on the tile nothing happens.
void SlgActorLayout::refreshMineCollector(int key) {
    if (WorldMine* mine = actorOn<WorldMine>(key)) {
        mine->updateCollectName();
        mine->adjustNamePosX();
    }
}

void SlgActorLayout::addOrUpdateCollect(int key, const WorldCollectRecord* record) {
    if (!record) return;
    refreshMineCollector(key);
    if (WorldCollect* shown = actorOn<WorldCollect>(key)) return shown->updateInfo(record);
    placeActor<WorldCollect>(key, Kind::Collect, *record);
}

// A null record changes nothing: it does not take a shown castle away. Removal goes through
// retGridMapObjBykeyAndType.
void SlgActorLayout::addOrUpdateCastle(int key, const WorldCastleRecord* record) {
    if (!record) return;
    if (WorldCastel* shown = actorOn<WorldCastel>(key)) {
        // Drawing a castle shows it: off screen, the view hides it again.
        shown->updateInfo(record);
        return cullObject(key, shown->getWidget());
    }
    placeActor<WorldCastel>(key, Kind::Castle, *record);
}

void SlgActorLayout::addOrUpdateCave(int key, const WorldCaveRecord* record) {
    if (!record) return;
    if (WorldCave* shown = actorOn<WorldCave>(key)) return shown->updateInfo(record);
    placeActor<WorldCave>(key, Kind::Cave, *record);
}

// Key 0 means that there is no treasure. A tile holds one treasure at most, and the key itself
// serves as the actor's record.
void SlgActorLayout::addTreasure(int key) {
    if (key == 0 || actorOn<WorldTreasure>(key)) return;
    placeActor<WorldTreasure>(key, Kind::Treasure, key);
}

// The collector goes first and the mine's name is refreshed after it, the counterpart of
// addOrUpdateCollect.
void SlgActorLayout::delCollect(int key) {
    retGridMapObjBykeyAndType(key, Kind::Collect);
    refreshMineCollector(key);
}

// Redraws a castle from the cache, but leaves one out of view alone: updateAppendGridView draws it
// from the cache when its tiles enter.
void SlgActorLayout::updateGridCastel(int key) {
    if (!isInView(key)) return;
    addOrUpdateCastle(key, Game.slgMapCom->getWorldCastleData(key));
}

void SlgActorLayout::updateGridCave(int key) {
    if (isInView(key)) addOrUpdateCave(key, Game.slgMapCom->getWorldCaveData(key));
}

// Lets the cache decide: with a record the monster is updated or placed, without one it returns to
// the pool. The view is not asked, so callers must pass a tile whose monster may be drawn.
void SlgActorLayout::updateMosterByGridKey(int key) {
    if (const WorldMonsterRecord* record = Game.slgMapCom->getWorldMonsterData(key)) {
        addOrUpdateMonster(key, record);
    } else {
        retGridMapObjBykeyAndType(key, Kind::Monster);
    }
}

// Plays the attack on the tile's monster. With `waitToDie` the monster is to leave afterwards: the
// callback then looks into the cache, which may already hold a successor for the tile. It is set
// before the action starts, so that it is in place whenever the action ends.
void SlgActorLayout::monsterFight(int key, bool waitToDie) {
    WorldMonster* monster = actorOn<WorldMonster>(key);
    if (!monster) return;
    if (waitToDie) monster->setAttackCallBack([this](int tile) { updateMosterByGridKey(tile); });
    monster->updateAckAction(waitToDie);
}

// ---- Pushes and events

void SlgActorLayout::notify(Topic topic, const EventData& data) {
    // A topic with a name is an event raised inside the client; one without is a server push, told
    // apart by its payload type.
    if (!topic.name.empty()) return onActorEvent(topic.name, data);
    onWorldPush(topic, data);
}

// Picks the branch by the payload's type. Where a branch reads its record from the cache, the
// cache must have taken in the push before this layer hears of it; otherwise the old state would
// be drawn.
void SlgActorLayout::onWorldPush(Topic topic, const EventData& data) {
    const SlgMapCom& cache = *Game.slgMapCom;
    if (const auto* info = data.find<s2c_slg_map_info>(); info && topic == Topic(cmd::SlgMapInfo)) {
        for (const auto& mine : info->mine_info) {
            if (isInView(mine.pos)) addOrUpdateMine(mine.pos, cache.getWorldMineData(mine.pos));
        }
        for (const auto& monster : info->monster_info) {
            if (isInView(monster.pos)) addOrUpdateMonster(monster.pos, cache.getWorldMonsterData(monster.pos));
        }
        for (const auto& collect : info->collect_info) {
            if (isInView(collect.pos)) addOrUpdateCollect(collect.pos, cache.getWorldColoectData(collect.pos));
        }
        for (const auto& castle : info->castle_info) {
            if (isInView(castle.pos)) addOrUpdateCastle(castle.pos, cache.getWorldCastleData(castle.pos));
        }
        for (const auto& cave : info->fairy_land_info) {
            if (isInView(cave.pos)) addOrUpdateCave(cave.pos, cache.getWorldCaveData(cave.pos));
        }
    } else if (const auto* monsters = data.find<s2c_slg_monster_change>()) {
        // Removals come before additions. A monster in `del_monster` vanishes at once, one in
        // `bat_del_monster` first plays its fight, and a new record for the same tile then finds
        // the place empty or its holder dying.
        for (const int key : monsters->del_monster) retGridMapObjBykeyAndType(key, Kind::Monster);
        for (const int key : monsters->bat_del_monster) monsterFight(key, true);
        for (const auto& monster : monsters->monster_info) addOrUpdateMonster(monster.pos, &monster);
    } else if (const auto* collects = data.find<s2c_slg_collect_change>()) {
        for (const int key : collects->del_collect) delCollect(key);
        for (const auto& collect : collects->collect_info) {
            if (isInView(collect.pos)) addOrUpdateCollect(collect.pos, &collect);
        }
    } else if (const auto* castles = data.find<s2c_slg_castle_change>()) {
        // The deleted castles go first, so that a new one on the same tile gets a fresh actor
        // instead of updating the old one.
        for (const int key : castles->del_castle) retGridMapObjBykeyAndType(key, Kind::Castle);
        for (const auto& castle : castles->castle_info) {
            if (isInView(castle.pos)) addOrUpdateCastle(castle.pos, cache.getWorldCastleData(castle.pos));
        }
    } else if (topic == Topic(cmd::SlgTeamUpdate)) {
        // The own castle is redrawn whenever the teams change, if it is in view.
        updateGridCastel(Game.slgCom->getSelfPos());
    } else if (const auto* caves = data.find<s2c_slg_cave_change>()) {
        for (const auto& cave : caves->fairy_land_info) {
            if (isInView(cave.pos)) addOrUpdateCave(cave.pos, cache.getWorldCaveData(cave.pos));
        }
    } else if (const auto* mines = data.find<s2c_slg_mine_change>()) {
        // Deletion has to come first here: a shown mine is not redrawn, so a new mine on the same
        // tile would be ignored while the old one stood.
        for (const int key : mines->del_mine) retGridMapObjBykeyAndType(key, Kind::Mine);
        for (const auto& mine : mines->mine_info) {
            if (isInView(mine.pos)) addOrUpdateMine(mine.pos, &mine);
        }
    } else if (const auto* map = data.find<s2c_slg_treasure_map>()) {
        if (map->pos > 0 && map->state == 0) addTreasure(map->pos);
    } else if (const auto* event = data.find<s2c_slg_treasure_event>()) {
        if (event->op != kTreasureEventFound) return;
        if (auto* treasure = actorOn<WorldTreasure>(Game.slgCom->getTreasurePos())) {
            treasure->onEventTrigger(event->event_id, event->question_id);
        }
    } else if (const auto* help = data.find<s2c_slg_help_lines_change>()) {
        // Both castles are redrawn along with the line. They are skipped when out of view, while
        // the line itself depends on distance alone.
        for (const LeagueHelpLine& line : help->add_info) {
            updateGridCastel(line.start_pos);
            updateGridCastel(line.end_pos);
            showHelpLine(line.start_pos, line.end_pos);
        }
        for (const LeagueHelpLine& line : help->del_info) {
            updateGridCastel(line.start_pos);
            updateGridCastel(line.end_pos);
            removeHelpLine(line.start_pos, line.end_pos);
        }
    } else if (const auto* objects = data.find<s2c_slg_private_objects>()) {
        // These records are taken from the push itself, not from the cache as with the map info.
        for (const auto& mine : objects->mine_info) {
            if (isInView(mine.pos)) addOrUpdateMine(mine.pos, &mine);
        }
        for (const auto& monster : objects->monster_info) {
            if (isInView(monster.pos)) addOrUpdateMonster(monster.pos, &monster);
        }
        for (const auto& collect : objects->collect_info) {
            if (isInView(collect.pos)) addOrUpdateCollect(collect.pos, &collect);
        }
        for (const auto& castle : objects->castle_info) {
            if (isInView(castle.pos)) addOrUpdateCastle(castle.pos, &castle);
        }
    } else if (const auto* removed = data.find<s2c_slg_private_removed>()) {
        for (const int key : removed->mine_info) retGridMapObjBykeyAndType(key, Kind::Mine);
        for (const int key : removed->castle_info) retGridMapObjBykeyAndType(key, Kind::Castle);
        // A private monster also plays its fight before it goes, whereas mines and castles return
        // to the pool at once.
        for (const int key : removed->monster_info) monsterFight(key, true);
        for (const int key : removed->collect_info) delCollect(key);
    }
}

void SlgActorLayout::onActorEvent(std::string_view name, const EventData& data) {
    const Value& value = data.value();
    if (name == GlobalEvent::SLG_UPDATE_CASTLE) {
        updateGridCastel(value.asInt());
    } else if (name == GlobalEvent::SLG_UPDATA_ALL_CASTLE) {
        // Walks through all cached castles; updateGridCastel passes over those out of view.
        for (const auto& [bigGrid, castles] : Game.slgMapCom->getAllWorldCastleData()) {
            for (const auto& [key, castle] : castles) updateGridCastel(key);
        }
    } else if (name == GlobalEvent::DEL_MAP_TREASURE_OBJ) {
        const int key = value.asInt();
        const WorldTreasure* treasure = actorOn<WorldTreasure>(key);
        // A treasure that is being dug up stays, so that its action is not cut off.
        if (treasure && !treasure->isDigingTreasure()) retGridMapObjBykeyAndType(key, Kind::Treasure);
    } else if (name == GlobalEvent::SLG_CAVE_HP_CHANGE) {
        if (!value.isMap()) return;
        if (auto* cave = actorOn<WorldCave>(value["pos"].asInt())) {
            cave->onCaveHpChange(value["oldValue"].asInt(), value["change"].asInt());
        }
    } else if (name == GlobalEvent::SLG_ATK_GRID_DIR) {
        if (!value.isMap()) return;
        const int key = value["grid"].asInt();
        if (auto* monster = actorOn<WorldMonster>(key)) {
            // The direction is set before the attack starts. The fight is played with false, so no
            // callback is set to replace the monster afterwards.
            monster->updateDir(value["dir"].asInt());
            monsterFight(key, false);
        }
    } else if (name == GlobalEvent::SLG_DEL_ALL_LEAGUE_HELP) {
        // The pairs are collected first, because removeHelpLine erases from the very maps that are
        // being walked.
        std::vector<std::pair<int, int>> pairs;
        for (const auto& [start, ends] : helpLines_) {
            for (const auto& [end, line] : ends) pairs.emplace_back(start, end);
        }
        for (const auto& [start, end] : pairs) removeHelpLine(start, end);
    } else if (name == GlobalEvent::SLG_CAVE_STATE_CHANGE) {
        for (const auto& [bigGrid, caves] : Game.slgMapCom->getAllCaveData()) {
            for (const auto& [key, cave] : caves) updateGridCave(key);
        }
        Game.slgMapCom->checkPlayBgmMusic(listened_);
    } else if (name == GlobalEvent::ON_DIG_SLGTREASURE) {
        const int key = Game.slgCom->getTreasurePos();
        if (auto* treasure = key != 0 ? actorOn<WorldTreasure>(key) : nullptr) treasure->beginDigTreasureAction();
    } else if (name == GlobalEvent::SLG_BULLET_EXPLODE) {
        const int key = value.asInt();
        // A hit on any tile of a footprint counts for the object at its anchor.
        const int anchor = Game.slgMapCom->checkActorBlock(key).value_or(key);
        if (const std::vector<Ref<Node>>* objects = getGridObjList(anchor)) {
            // Loops over a copy of the list, so that a reaction which adds or returns objects on
            // this tile cannot invalidate the loop.
            for (const Ref<Node>& object : std::vector<Ref<Node>>(*objects)) {
                if (BaseActor* actor = BaseActor::of(*object)) actor->onHurted();
            }
        }
    }
}

// ---- Taps

std::optional<SlgGridHit> SlgActorLayout::onClickGrid(int key) {
    // A tap on any tile of a footprint finds the object, and the hit carries the anchor instead of
    // the tapped tile. Collectors are passed over, so that the tap reaches the mine they share the
    // tile with. Among the others the first in the list wins.
    const int anchor = Game.slgMapCom->checkActorBlock(key).value_or(key);
    const std::vector<Ref<Node>>* objects = getGridObjList(anchor);
    if (!objects) return {};
    for (const Ref<Node>& object : *objects) {
        const BaseActor* actor = BaseActor::of(*object);
        if (!actor || actor->getActorType() == Kind::Collect) continue;
        return SlgGridHit{anchor, actor->getObjSize(), object.get()};
    }
    return {};
}

// Looks at this key alone, without resolving it to an anchor. A dying monster still counts.
bool SlgActorLayout::checkPosHasMonser(int key) const {
    return getActorByType(key, Kind::Monster) != nullptr;
}

void SlgActorLayout::keepNamesClearOf(CoverFade& fade) const {
    fade.watchView(layerNode().getNodeToWorldTransform());
    // The pass is skipped while the fade has the same version and nothing in the layer has changed
    // shape since the plates were last found at rest.
    if (platesAtRest_ && platesAtRest_->first == fade.version() &&
        layerNode().getShapeStamp() <= platesAtRest_->second) {
        return;
    }
    // The layer's stamp stands for its objects only while each lies in it.
    bool atRest = true;
    for (const auto& [key, objects] : getObjMap()) {
        for (const Ref<Node>& object : objects) {
            const BaseActor* actor = BaseActor::of(*object);
            if (!actor) continue;
            // The &= keeps the loop going through all actors: each plate gets its step even after
            // another was found still moving.
            atRest &= actor->keepNameClearOf(fade) && object->getParent() == &layerNode();
        }
    }
    platesAtRest_.reset();
    // The epoch is read after the pass, so that changes made by the pass itself do not count as
    // new ones next time.
    if (atRest) platesAtRest_.emplace(fade.version(), fade.shapeEpoch());
}

// Without a key this applies to every tile, with one to that tile alone.
void SlgActorLayout::setObjectsVisible(bool visible, std::optional<int> key) {
    for (const auto& [tile, objects] : getObjMap()) {
        if (key && tile != *key) continue;
        for (const Ref<Node>& object : objects) setObjectShown(tile, *object, visible);
    }
}

std::optional<Rect> SlgActorLayout::reachOf(int key, const Node& object) const {
    const BaseActor* actor = BaseActor::of(object);
    if (!actor) return {};
    // The widget stands on its anchor tile, the lowest of its footprint: the footprint rises above it, and the
    // figure, plate and effects reach beyond that by the margins.
    const int size = std::max(1, actor->getObjSize());
    // For size 2 the box is four tile widths wide plus both side margins, and five tile heights
    // tall plus the lower and upper margins: one height below the anchor and four above it. A size
    // of 0 is treated as 1.
    const Vec2 at = converMapGridKeyToLayout(key);
    const double half = size * TANS_SLG_GRID_WID + kReachSide;
    const double below = TANS_SLG_GRID_HEI + kReachBelow;
    const double above = 2 * size * TANS_SLG_GRID_HEI + kReachAbove;
    return Rect{at.x - half, at.y - below, 2 * half, below + above};
}

Node* SlgActorLayout::findNamedObject(int key, std::string_view name) const {
    const std::vector<Ref<Node>>* objects = getGridObjList(key);
    if (!objects) return nullptr;
    for (const Ref<Node>& object : *objects) {
        if (object->getName() == name) return object.get();
    }
    return nullptr;
}

// ---- Help lines

bool SlgActorLayout::checkHelpDistance(int startKey, int endKey) {
    // The limit holds for each axis on its own and is inclusive. Were it 10, tiles (100, 100) and
    // (110, 95) would pass with 10 and 5, while (111, 100) would be too far from the first.
    const SlgGrid start = convertKeyToGrid(startKey);
    const SlgGrid end = convertKeyToGrid(endKey);
    const int limit = systemParam<int>(kHelpDistanceParam);
    return std::abs(start.x - end.x) <= limit && std::abs(start.y - end.y) <= limit;
}

// Lines that meet at one castle share its foot. With three lines the count is 3: the first call
// makes the sprite, the other two just count, and it goes when the third line is removed.
void SlgActorLayout::addHelpFoot(int key) {
    HelpLine& foot = helpFeet_[key];
    if (foot.count++ > 0) return;
    const Ref<Sprite> sprite = make<Sprite>(kHelpFoot);
    sprite->setAnchorPoint({0.5, 0});
    sprite->setPosition(converMapGridKeyToLayout(key));
    layerNode().addChild(sprite, getBaseLayoutZOrder() + kHelpFootZ);
    foot.sprite = sprite;
}

void SlgActorLayout::removeHelpFoot(int key) {
    const auto foot = helpFeet_.find(key);
    if (foot == helpFeet_.end()) return;
    if (--foot->second.count > 0) return;
    if (foot->second.sprite) foot->second.sprite->removeFromParent();
    helpFeet_.erase(foot);
}

// Each call raises the counts of both feet and of the line, even when the line is already drawn,
// and so needs its own removeHelpLine. Direction matters: start to end and end to start are
// separate lines.
void SlgActorLayout::showHelpLine(int startKey, int endKey) {
    if (!checkHelpDistance(startKey, endKey)) return;
    addHelpFoot(startKey);
    addHelpFoot(endKey);
    HelpLine& line = helpLines_[startKey][endKey];
    if (line.count++ > 0) return;
    // Without a template the line is still counted, which keeps later removals in balance; the
    // removal copes with the missing sprite.
    if (!helpLineTemplate_) return;
    line.sprite = helpLineTemplate_->deepClone();
    line.sprite->setVisible(true);
    layerNode().addChild(line.sprite, getBaseLayoutZOrder());
    layHelpLine(*line.sprite, startKey, endKey);
}

void SlgActorLayout::layHelpLine(Node& line, int startKey, int endKey) const {
    Vec2 from = converMapGridKeyToLayout(startKey) + Vec2{0, TANS_SLG_GRID_HEI};
    Vec2 to = converMapGridKeyToLayout(endKey) + Vec2{0, TANS_SLG_GRID_HEI};
    // Both ends are pulled in from the castles' middles to their edges, by the side the line leaves from.
    const double angle = lineAngle(from, to);
    // Right and left take 60 degrees each, down and up 120 each. A line straight up has angle 270
    // and reaches the last branch: its start moves up and its end moves down, which shortens it at
    // both ends.
    if (angle < 30 || angle >= 330) {
        from.x += kHelpPullX;
        to.x -= kHelpPullX;
    } else if (angle < 150) {
        from.y -= kHelpPullY;
        to.y += kHelpPullY;
    } else if (angle < 210) {
        from.x -= kHelpPullX;
        to.x += kHelpPullX;
    } else {
        from.y += kHelpPullY;
        to.y -= kHelpPullY;
    }
    line.setPosition(from);
    // The angle is worked out again, since pulling in the ends along one axis tilts any line that
    // is not parallel to it.
    line.setRotation(lineAngle(from, to));
    line.setContentSize({from.distanceTo(to), kHelpLineWidth});
}

// Undoes one showHelpLine. The same distance test stands at the head of both, so a line that was
// refused there takes no count away here. The sprite goes with the last count, and a start tile
// without lines leaves no empty map behind.
void SlgActorLayout::removeHelpLine(int startKey, int endKey) {
    if (!checkHelpDistance(startKey, endKey)) return;
    removeHelpFoot(startKey);
    removeHelpFoot(endKey);
    const auto ends = helpLines_.find(startKey);
    if (ends == helpLines_.end()) return;
    const auto line = ends->second.find(endKey);
    if (line == ends->second.end()) return;
    if (--line->second.count > 0) return;
    if (line->second.sprite) line->second.sprite->removeFromParent();
    ends->second.erase(line);
    if (ends->second.empty()) helpLines_.erase(ends);
}
