#pragma once

#include <optional>

#include "engine/scene/Node.h"

class ScrollView;
struct rec_hard_dup;

/// One chapter of the main dungeon inside the chapter view's scroll view: its map, the road with a stage for each
/// section, the marks of the current and the selected section, the elite heads with their stars and the selected
/// elite's award panel. It tells the chapter view of every selection by notices.
class CCDupMap : public Node {
public:
    /// The chapter is the given one, else the selected section's.
    CCDupMap(std::optional<int> chapter, ScrollView& scrollView, std::optional<int> selected);

    /// The map node and the focus marker the chapter view scrolls to; null while the map has none.
    Node* getMapNode() const { return mapNode_.get(); }
    Node* getRole() const { return role_.get(); }

    /// The advance after a pass, in three steps; without a step, the player's own choice cuts it short.
    void refreshStage(std::optional<int> step = {});
    void checkDupSelected();
    void refreshEliDup(const rec_hard_dup& record);
    void refreshMonthCard();
    /// Offers more challenges of the selected elite section.
    void addChallengeTimes();

    int getChapter() const { return chapter_; }
    std::optional<int> m_canSelected;
    /// Of the stage to scroll to.
    std::optional<double> selectedX;

private:
    int chapter_ = 0;
    std::optional<int> selected_;
    Weak<Node> mapNode_;
    Weak<Node> role_;
};
