#pragma once

#include <set>

#include "ui/slg/SlgBaseLayout.h"

/// The map layer of castles, mines, monsters, gathering troops, fairy lands and treasure, and the help lines between
/// castles. Castles stand as figures with their owners' names; the other objects are world-map actors, which are not
/// built yet, and until then their tiles stay empty.
class SlgActorLayout : public SlgBaseLayout {
public:
    SlgActorLayout(SLG_MAP_BASE_ORDER order, Size layoutSize, Node& mapPanel, Node& layerNode, Node& mine, Node& castle,
                   Node& monster, Node& collect, Node& cave, Node& helpLine, Node& treasure);

    void updateAppendGridView(int key) override;
    void updateDelGridView(int key) override;
    void notify(Topic topic, const EventData& data) override;
    /// The castle drawn at the tile; the other objects answer once their actors exist.
    std::optional<SlgGridHit> onClickGrid(int key) override;

    /// Whether a monster object stands registered at exactly that tile.
    bool checkPosHasMonser(int key) const;
    /// Shows or hides every object of the layer; with a tile, only the objects there.
    void setObjectsVisible(bool visible, std::optional<int> key = {});
    /// Keeps a pool of that monster's animation.
    void addMonsterSpineName(std::string_view name);
    /// The object at the tile whose widget has that name.
    Node* findNamedObject(int key, std::string_view name) const;
    /// The name of the own castle's widget, which the guide points at.
    static constexpr std::string_view kOwnCastle = "my_castle";

private:
    void showTile(int key);
    void redrawTile(int key);

    Weak<Node> castleTemplate_;
    std::set<int> inView_;
};
