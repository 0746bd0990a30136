#pragma once

#include <functional>
#include <map>

#include "ui/common/UIer.h"

/// The combat-entry screen: a tile for each side dungeon and world event.
class Entry : public UIer {
public:
    explicit Entry(BaseCom* ctrler);

    void onEnter() override;
    void onSecondEvent(double dt) override;

private:
    void createItem(int entryId);
    void refreshItem(int entryId);
    /// The devil invasion's live line, counted down each second.
    void updateInvasion();
    void showInvasionSchedule(Node& tile);
    void updatePreciousMineCoutn(Node& tile);
    void updatePreciousMonsterCoutn(Node& tile);

    std::map<int, Weak<Node>> m_tItemCashMap;
    std::map<int, std::function<void()>> __funcs;
    /// Whether each tile's function was open when the tile was built.
    std::map<int, bool> open_;
};
