#pragma once

#include <map>
#include <optional>

#include "engine/scene/Node.h"

class ScrollView;
class Spine;
struct DungeonRow;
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

    int getChapter() const { return m_ChapId; }
    std::optional<int> getSelected() const { return selectedDup; }
    /// The stage of a section's place in the chapter, from 1; null when the layout has none.
    Node* getStage(int index);
    /// The elite head and the award panel on a stage; null while it has none.
    Node* getHeadPanel(int index);
    Node* getAwardPanel(int index);

    std::optional<int> m_canSelected;
    /// Of the stage to scroll to.
    std::optional<double> selectedX;

private:
    /// The widgets of one stage, found once.
    struct Stage {
        Weak<Node> node;
        Weak<Node> bot;
        Weak<Node> mark;
        Weak<Node> star;
        Weak<Node> icon;
        Weak<Node> headPan;
        Weak<Node> awardPan;
        /// The marker sits on this stage's base.
        bool holdsMarker = false;
    };

    void build(ScrollView& scrollView);
    void initStage(int index, const DungeonRow& row);
    void updateRoadLine(int index, const DungeonRow& row);
    void updateStageGrey(int index, const DungeonRow& row);
    void refreshAllStages();
    void setStars(Node& head, int stars, bool flights);
    void setSelectedMark(int index, const DungeonRow* row, bool on);
    void setCanSelectedMark(int index, const DungeonRow* row, bool can);
    void onStageClicked(int index, const DungeonRow& row);
    void selectAsClicked(int index, const DungeonRow& row);
    void applyDefaultSelection(int section);
    void showAwardPanel(Stage& stage, const DungeonRow& row);
    void updateAwardCounts(Node& award, const DungeonRow& row);
    void bindStageClick(int index, const DungeonRow& row);
    void placeMarker(Stage& stage, const char* animation);
    void releaseMarker(Stage& stage);
    Spine& getNodeSpine();
    Stage* stageOf(int index);
    Node* roadLine(int index);
    void aimRoadLines();
    const DungeonRow* rowAt(int index) const;
    int indexOf(int section) const;
    int currentSection() const;

    int m_ChapId = 0;
    std::optional<int> selectedDup;
    int selectedId = 1;
    std::map<int, Stage> m_tRoadStage;
    std::map<int, Weak<Node>> m_tRoadLine;
    Weak<Spine> m_node_spine;
    Weak<Node> layout_;
    Weak<Node> mapNode_;
    Weak<Node> role_;
};

/// Bobs a widget up and down for ever, once per widget.
void autoUpDown(Node& widget);
