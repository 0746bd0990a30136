#pragma once

#include "ui/common/UIer.h"

class Widget;

/// The group buys: one tab per open group-buy activity, its tiers on a cyclic strip of seven cards, and the centred
/// tier's threshold, the server-wide count, the claimer's conditions, the rewards and the claim button. It has no
/// controller: it redraws on `NOTIFY_HUD` and on the selected activity's 21051 records.
class CCNewGroupBuy : public UIer {
public:
    static constexpr int kCards = 7;

    CCNewGroupBuy();
    void notify(Topic topic, const EventData& data) override;
    void updateFunc(double dt) override;

    int getSelectedAct() const { return selected_; }
    /// The centred card's tier; 0 before the first.
    int getShownContent() const { return shown_; }
    const std::vector<int>& getActIds() const { return actIds_; }
    bool isMoving() const { return moving_; }

    /// The view's redraw: tabs, cards and the shown tier, from the kept lists.
    void updateCurActView();
    /// Moves every card by `delta` pixels at `speed` pixels a second.
    void moveWidgetAnimation(double delta, double speed = 500, Task done = {});
    void onClickBtnAward();
    /// The resting x of window position `k`.
    double restX(int k) const;
    double spacing() const { return spacing_; }

private:
    void updateActList();
    void onSelectActItem();
    void showActCountDount();
    void updateSelctActContent();
    void updateActContentItem(Node& card, int dataIndex);
    void updateActContentWidPos();
    void onSelectActContent();
    void updateActItem(Widget& tab, int activityId);
    void checkContentWidget();
    void onStripTouch(Widget& strip, TouchType type);
    int tierAt(int dataIndex) const;
    /// The window position of a card: 0 to 6 from the left.
    Node& cardAt(int position) const;
    std::string getContentCondition(int contentId) const;
    std::optional<std::vector<int>> checkContentShowGoto(int contentId) const;

    std::vector<int> actIds_;
    int selected_ = 0;
    std::vector<int> tiers_;
    std::vector<Ref<Node>> cards_;
    int windowStart_ = 0;
    int cur_ = 0;
    int shown_ = 0;
    double spacing_ = 0;
    bool touching_ = false;
    std::optional<Vec2> touchDown_;
    double previousX_ = 0;
    std::optional<double> lastStep_;
    bool moving_ = false;
    double elapsed_ = 0;
    double duration_ = 0;
    double delta_ = 0;
    double applied_ = 0;
    Task moveDone_;
    double sinceCountdown_ = 0;
    bool rebuilding_ = false;
    bool closing_ = false;
};
