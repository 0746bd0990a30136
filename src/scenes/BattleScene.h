#pragma once

#include "scenes/ViewBase.h"

class BattleView;
class Spine;

/// The scene in which every fight is played. It covers the change with a cloud and a tip, waits until every model
/// of the fight is on the device, asking for what is missing, and then makes the battle view and hands over to the
/// controller. A fight that goes straight to its result skips all that.
class BattleScene : public ViewBase {
public:
    /// Pushes the scene over the one below, or replaces the battle scene that is up.
    void showWithScene(SCENCE_ID gameIdx, SceneFade transition = {}) override;
    /// The loading cloud and the tips.
    void addCloud();
    /// Whether every model file of the fight exists; with `askDownloads`, what is missing is asked for.
    bool checkSpine(bool askDownloads);
    /// Makes the battle view, once.
    void createView();
    BattleView* getBattleView() const { return battleView_.get(); }
    const std::string& getTipString() const { return tipString_; }
    /// Does nothing: the controller leaves the battle.
    void exitScene() {}

protected:
    void onCreate() override;

private:
    void checkEveryFrame(double dt);
    void openCloud();
    Ref<Node> initUI(Node& parent);
    void initSelfUI(Node& parent);
    void fadeOutUI();

    Weak<BattleView> battleView_;
    std::string tipString_;
    bool allExist_ = false;
    double cntTime_ = 0;
    Weak<Node> cloudActor_;
    Weak<Node> selfUI_;
    Weak<Node> selfBg_;
};
