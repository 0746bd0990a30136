#pragma once

#include "ui/common/UIer.h"

/// Base of a side-scrolling scene: its role walks to where the player taps, and layered backgrounds slide the other
/// way, the wider ones faster.
class MovableView : public UIer {
public:
    using UIer::UIer;

    /// Its children are the layers, anchored at their centres; the last one moves as fast as the role.
    void setPanelBg(Node& panel) { panelBg_ = panel; }
    /// The walkable area, and the role, which is its child.
    void setRoad(Node& road) { road_ = road; }
    void setRole(Node& role) { role_ = role; }
    void setRoleTmplt(Node& model) { roleTmplt_ = model; }
    Node* getRoleTmplt() const { return roleTmplt_.get(); }

    /// How far the last layer stands from the middle of the screen.
    double getOffset() const;
    void setOffset(double offset);
    void resetPos();

    /// No layer's edge comes into the screen.
    void handleMoveBg(double dx);
    /// Keeps the role on the road, and tells whether it is far enough from both ends for the backgrounds to follow.
    bool handleMoveRole(double dx, double dy = 0);
    void handleMove(double dx, double dy = 0);
    void onMoveToClickPos(const Touch& touch);

protected:
    void onEnter() override;
    void onTouchEnded(const Touch& touch) override;
    void onRockerRelease(VirtualRocker& rocker, const Touch& touch) override;

private:
    Node& referenceLayer() const;

    Weak<Node> panelBg_;
    Weak<Node> road_;
    Weak<Node> role_;
    Weak<Node> roleTmplt_;
    /// Seconds of the present walk so far.
    double roleMove_ = 0;
};
