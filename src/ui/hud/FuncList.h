#pragma once

#include "engine/scene/Node.h"

class CheckBox;
class ListView;

/// Makes a panel of the HUD, with the list "lv" and the toggle "cb", the block of entries of `FuncListConfig`.
class FuncList : public Component {
public:
    /// `rowModel` holds one "cell".
    static FuncList& decorate(Node& panel, Node& rowModel) { return panel.addComponent<FuncList>(rowModel); }
    FuncList(Node& panel, Node& rowModel);

    /// Decides anew which entries show. Cells keep their places, and are refilled where the entry has changed.
    void initLv();
    void onEnter() override { initLv(); }

private:
    void addCell();
    void removeLastCell();
    double restingX(bool folded) const;
    void onCbClicked(CheckBox& toggle, bool folded);

    Weak<ListView> list_;
    Weak<Node> rowModel_;
    std::vector<Weak<Node>> cells_;
};
