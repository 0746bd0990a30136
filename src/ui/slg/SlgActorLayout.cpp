#include "ui/slg/SlgActorLayout.h"

#include "Game.h"
#include "config/SlgBuildLvConfig.h"
#include "config/WorldMapConfig.h"
#include "engine/core/Findings.h"
#include "engine/render/Sprite.h"
#include "engine/widget/Text.h"
#include "protocol/slg.h"
#include "types/GlobalEvent.h"
#include "ui/role/PlayerDB.h"
#include "ui/slg/SlgBaseCom.h"
#include "ui/slg/SlgMapCom.h"

namespace {

/// The pushes of the objects that this layer will show once the actors exist.
bool isWorldPush(int cmd) {
    return cmd == cmd::SlgMonsterChange.id || cmd == cmd::SlgCollectChange.id || cmd == cmd::SlgMineChange.id ||
           cmd == cmd::SlgCaveChange.id || cmd == cmd::SlgPrivateObjects.id || cmd == cmd::SlgPrivateRemoved.id;
}

constexpr uint32_t kOwnInk = 0x1f5c3a;
constexpr uint32_t kAllyInk = 0x24507a;
constexpr uint32_t kRivalInk = 0x7a2a22;

}  // namespace

SlgActorLayout::SlgActorLayout(SLG_MAP_BASE_ORDER order, Size layoutSize, Node& mapPanel, Node& layerNode,
                               Node& /*mine*/, Node& castle, Node& /*monster*/, Node& /*collect*/, Node& /*cave*/,
                               Node& /*helpLine*/, Node& /*treasure*/)
    : SlgBaseLayout(order, layoutSize, mapPanel, layerNode), castleTemplate_(&castle) {
    getObjPool().setMapObjPoolFunc(SLG_MAP_POOL_OBJ_TYPE::Castle, [this](const SlgMapObjPool::Args&) -> Ref<Node> {
        return castleTemplate_ ? castleTemplate_->deepClone() : nullptr;
    });
}

void SlgActorLayout::updateAppendGridView(int key) {
    inView_.insert(key);
    if (!getGridObjList(key)) showTile(key);
}

void SlgActorLayout::updateDelGridView(int key) {
    inView_.erase(key);
    retGridMapObjBykey(key);
}

void SlgActorLayout::showTile(int key) {
    SlgMapCom& cache = *Game.slgMapCom;
    if (const WorldCastleRecord* castle = cache.getWorldCastleData(key)) {
        const Ref<Node> figure = getMapObjFromPool(SLG_MAP_POOL_OBJ_TYPE::Castle);
        if (!figure) return;
        const bool own = key == Game.slgCom->getSelfPos();
        figure->setName(own ? kOwnCastle : "castle");
        figure->setVisible(true);
        const SlgBuildLvRow* level = SlgBuildLvConfig.find(100 + std::max(1, castle->lv));
        const bool ruins = checkCastleIsRuins(castle->reduce_prosperity, castle->totle_prosperity);
        const std::string image = ruins                                  ? std::string(SLG_CASTLE_RUINS_NAME)
                                  : level && !level->map_imgName.empty() ? level->map_imgName
                                                                         : "slg_castle1";
        figure->at<Sprite>("imgFigure").setTexture(image + ".png");
        Text& name = figure->at<Text>("labName");
        name.setString(castle->name);
        const bool ally = castle->league_id != 0 && castle->league_id == Game.playerDB->getLeagueID();
        name.setColor(Color::rgb(own ? kOwnInk : ally ? kAllyInk : kRivalInk));
        figure->setPosition(converMapGridKeyToLayout(key));
        figure->setExData("nSlgMapObjPos", key);
        addObjToLayout(key, figure);
        return;
    }
    if (cache.getWorldMineData(key)) notYetBuilt("SlgActorLayout::addMine");
    if (cache.getWorldMonsterData(key)) notYetBuilt("SlgActorLayout::addMonster");
    if (cache.getWorldColoectData(key)) notYetBuilt("SlgActorLayout::addCollect");
    if (cache.getWorldCaveData(key)) notYetBuilt("SlgActorLayout::addCave");
}

void SlgActorLayout::redrawTile(int key) {
    retGridMapObjBykey(key);
    if (inView_.contains(key)) showTile(key);
}

void SlgActorLayout::notify(Topic topic, const EventData& data) {
    if (topic == Topic(cmd::SlgMapInfo)) {
        if (const auto* info = data.find<s2c_slg_map_info>()) {
            for (const WorldCastleRecord& castle : info->castle_info) redrawTile(castle.pos);
        }
    } else if (topic == Topic(cmd::SlgCastleChange)) {
        if (const auto* change = data.find<s2c_slg_castle_change>()) {
            for (const int key : change->del_castle) redrawTile(key);
            for (const WorldCastleRecord& castle : change->castle_info) redrawTile(castle.pos);
        }
    } else if (topic == Topic(GlobalEvent::SLG_UPDATE_CASTLE)) {
        redrawTile(data.value().asInt());
    } else if (topic == Topic(GlobalEvent::SLG_UPDATA_ALL_CASTLE)) {
        for (const int key : std::set<int>(inView_)) {
            if (Game.slgMapCom->getWorldCastleData(key)) redrawTile(key);
        }
    } else if (isWorldPush(topic.cmd)) {
        notYetBuilt("SlgActorLayout::notify");
    }
}

std::optional<SlgGridHit> SlgActorLayout::onClickGrid(int key) {
    const std::vector<Ref<Node>>* objects = getGridObjList(key);
    if (!objects) return {};
    for (const Ref<Node>& object : *objects) {
        if (SlgMapObjPool::kindOf(*object) == SLG_MAP_POOL_OBJ_TYPE::Castle) return SlgGridHit{key, 1, object.get()};
    }
    return {};
}

bool SlgActorLayout::checkPosHasMonser(int key) const {
    for (const Ref<Node>& object : getGridObjList(key) ? *getGridObjList(key) : std::vector<Ref<Node>>{}) {
        if (SlgMapObjPool::kindOf(*object) == SLG_MAP_POOL_OBJ_TYPE::Monster) return true;
    }
    return false;
}

void SlgActorLayout::setObjectsVisible(bool visible, std::optional<int> key) {
    for (const auto& [tile, objects] : getObjMap()) {
        if (key && tile != *key) continue;
        for (const Ref<Node>& object : objects) object->setVisible(visible);
    }
}

void SlgActorLayout::addMonsterSpineName(std::string_view /*name*/) {
    notYetBuilt("SlgActorLayout::addMonsterSpineName");
}

Node* SlgActorLayout::findNamedObject(int key, std::string_view name) const {
    const std::vector<Ref<Node>>* objects = getGridObjList(key);
    if (!objects) return nullptr;
    for (const Ref<Node>& object : *objects) {
        if (object->getName() == name) return object.get();
    }
    return nullptr;
}
