#pragma once

#include <map>

#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Node.h"
#include "ui/common/Topic.h"

class UIer;
class ScrollView;

/// The chapter map's content inside its scroll view: the painted map, a stage slot for each shown dungeon along the
/// road, holding the dungeon's item, and the cursor that the map scrolls to.
class CCMysteryCapterNode : public Node {
public:
    /// `capterView` is the owning view, whose layout holds the item template and the scroll view.
    CCMysteryCapterNode(UIer& capterView, int capterId);

    void init();
    /// The map picture; null while the layout has none.
    Node* getMapNode() const { return mapNode_.get(); }
    /// Places the cursor on the first dungeon not passed, else the first shown one, and returns it.
    Node* getCurNode();
    void updateInfo();
    void notify(Topic topic, const EventData& data);
    /// The item placed for a dungeon; null without a slot.
    Node* getMysteryItem(int dungeonId) const;

private:
    void bindWidget();
    void initMapTexture(ScrollView& scrollView);
    void initBuildings();
    void updateBuildingItem(Node& item, int dungeonId);
    void updateBuildingFigure(Node& panel, int dungeonId);
    void onClickMystery(Node& panel, int dungeonId);

    UIer& capterView_;
    int capterId_ = 1;
    Weak<Node> layout_;
    Weak<Node> mapNode_;
    Weak<Node> panRoad_;
    Weak<Node> panCursor_;
    std::map<int, Weak<Node>> mysterys_;
};
