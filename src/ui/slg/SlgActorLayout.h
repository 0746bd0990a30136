#pragma once

#include "ui/slg/SlgBaseLayout.h"

/// The map layer of castles, mines, monsters, gathering troops, fairy lands and treasure, and the help lines between castles. The objects it holds are the world-map actors, which are not built yet: until then its
/// tiles stay empty.
class SlgActorLayout : public SlgBaseLayout {
public:
    SlgActorLayout(SLG_MAP_BASE_ORDER order, Size layoutSize, Node& mapPanel, Node& layerNode, Node& mine, Node& castle, Node& monster, Node& collect, Node& cave, Node& helpLine, Node& treasure);

    /// Whether a monster object stands registered at exactly that tile.
    bool checkPosHasMonser(int key) const;
    /// Shows or hides every object of the layer; with a tile, only the objects there.
    void setObjectsVisible(bool visible, std::optional<int> key = {});
    /// Keeps a pool of that monster's animation.
    void addMonsterSpineName(std::string_view name);
    /// The object at the tile whose widget has that name.
    Node* findNamedObject(int key, std::string_view name) const;
};
