#include "ui/slg/SlgActorLayout.h"

#include "engine/core/Findings.h"

SlgActorLayout::SlgActorLayout(SLG_MAP_BASE_ORDER order, Size layoutSize, Node& mapPanel, Node& layerNode, Node& /*mine*/, Node& /*castle*/, Node& /*monster*/, Node& /*collect*/, Node& /*cave*/, Node& /*helpLine*/, Node& /*treasure*/)
    : SlgBaseLayout(order, layoutSize, mapPanel, layerNode) {
    notYetBuilt("SlgActorLayout::SlgActorLayout");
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
