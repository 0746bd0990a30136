#pragma once

#include "ui/common/UIer.h"

struct WalkOptions {
    /// Who walks, and who is mirrored on the way to the left; both are the map's role by default.
    Weak<Node> role = {};
    Weak<Node> spine = {};
    bool follow = true;
};

/// Base of the views that show a large map in a scroll view, with a role on it. Points are in the map's space, which
/// the role's parent shares.
class BaseMap : public UIer {
public:
    using UIer::UIer;

    void setRole(Node& role) { role_ = role; }
    Node* getRole() const { return role_.get(); }
    void setRoleAnim(Node& anim) { roleAnim_ = anim; }
    Node* getRoleAnim() const { return roleAnim_.get(); }
    void setScollView(ScrollView& scrollView);
    void setMap(Node& map) { imgMap_ = map; }
    /// The walking speed, in units a second.
    void setVelo(double speed) { velo_ = speed; }

    /// Walks along the points; the player cannot scroll meanwhile. `onPoint` hears each point's number, from 1.
    Weak<Action> moveRole(const std::vector<Vec2>& points, Task onEnd = {}, Callback<void(int number)> onPoint = {},
                          const WalkOptions& options = {});
    /// Leaves the role where it is and gives the map back to the player; `onEnd` is not called.
    void stopMoveRole();
    /// Brings the role as near to the middle of the screen as the map allows.
    void focusOnRole(double seconds = 0, Task done = {});
    void moveToWidget(Node& widget) override;

protected:
    /// After every walk that reaches its end.
    virtual void onRoleMoveEnd() {}

    int defaultZOrder() const override { return UIZorder::interLayer; }
    Vec2 getPosPercent(Vec2 point, ScrollView& scrollView) const override;
    Vec2 getPosInScv(Node& widget, ScrollView& scrollView) const override;

    bool onTouchBegan(const Touch& touch) override;
    void onTouchMoved(const Touch&) override { touchMoved_ = true; }
    void onTouchCanceled(const Touch&) override { touchMoved_ = false; }
    /// Of the view's latest touch.
    bool hasTouchMoved() const { return touchMoved_; }
    Vec2 getTouchBeganImgPos() const { return touchBeganImgPos_; }

private:
    Ref<Action> scrollEvenly(Vec2 fromPercent, Vec2 toPercent, double seconds);

    Weak<ScrollView> scv_;
    Weak<Node> role_;
    Weak<Node> roleAnim_;
    Weak<Node> imgMap_;
    double velo_ = 300;
    Weak<Node> walker_;
    Weak<Action> walk_;
    Vec2 touchBeganImgPos_;
    bool touchMoved_ = false;
};
