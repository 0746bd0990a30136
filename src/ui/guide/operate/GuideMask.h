#pragma once

#include "ui/common/UIer.h"
#include "ui/guide/GuideCom.h"
#include "ui/guide/operate/GuideSpotlight.h"

struct GuideRow;
struct WidgetEvent;
class Panel;
class RenderTexture;
class Sprite;
class Text;

/// The overlay of a shown guide step, above every view: the finger and its board, the highlight window with its
/// bubble, or the timed text, and only the touches that the step allows. It tells the guide when the step is done or
/// its target can no longer be seen. Its own entering and leaving are no view change to the guide.
class GuideMask : public UIer {
public:
    explicit GuideMask(BaseCom* ctrler);
    ~GuideMask() override;

    void initData(const GuideExecParams& params, const GuideRow& row);
    void setInvalidFlag(bool invalid) { invalidFlag_ = invalid; }
    bool isInvalid() const { return invalidFlag_; }
    /// Once per step.
    void doneCurrentSubGuide();

    // What it shows, for those who look.
    bool isLocked() const { return lock_; }
    /// Whether the step takes touches: its target is focused and the first moment's lock is over.
    bool takesTouches() const { return shown_; }
    Panel& touchPanel() const { return *panel_; }
    Node& fingerGroup() const { return *pan_; }
    Node& window() const { return spotlight_.window(); }
    Node& bubble() const { return spotlight_.bubble(); }
    Node& contentPanel() const { return *panContent_; }

    /// Where the board stands from the finger, and how the finger turns, for each direction.
    static Vec2 boardOffset(int dir, Size board);
    static double calcAngle(int dir, GuideType type);
    /// The direction the finger was last turned to: the row's, unless that left the screen.
    int fittedDir() const { return fittedDir_; }
    /// The finger effect's room on the screen; empty before it is made.
    Rect fingerRect() const;
    /// The finger, its board, the bubble and the timed text: a toast stays clear of what the step says.
    void addToastKeepOuts(std::vector<Rect>& boxes) const override;

protected:
    int defaultZOrder() const override { return UIZorder::ForceGuidH; }
    void onEnter() override;
    void onExit() override;

private:
    void clearView();
    /// Tells a replay of recorded touches that the step takes touches now.
    void announceShown();
    void tick();
    void focusWidget();
    void updateDisplay();
    void updateDirPos();
    void handleForce();
    void updateMask();
    void handleWindow();
    void showFinger();
    void fitOnScreen();
    /// How far a screen rectangle reaches past the screen's edges, summed.
    static double overflow(const Rect& part);
    void handleContent();
    void tryPlaySound();
    void registerEvents();
    void handleClickEvent(const WidgetEvent& event);
    void handleDragEvent(const WidgetEvent& event);
    void checkClearSysJumpGuides();
    void takeEveryTouch();
    bool ignoresInput() const;

    GuideExecParams execParams_;
    const GuideRow* guideCfg_ = nullptr;
    bool shown_ = false;
    bool doneFlag_ = false;
    bool initFlag_ = false;
    bool invalidFlag_ = false;
    std::optional<double> delayRemoveTime_;
    bool lock_ = false;
    struct Finger {
        Weak<Node> node;
        std::string name;
        GuideType type = GuideType::Normal;
    } finger_;
    int lastSoundGuideId_ = 0;
    int fittedDir_ = 0;
    double boardOrigWidth_ = 0;
    TimerId tick_;
    Weak<Action> unlock_;

    Panel* panel_ = nullptr;
    Node* pan_ = nullptr;
    Node* board_ = nullptr;
    Node* dir_ = nullptr;
    Node* main_ = nullptr;
    Node* panContent_ = nullptr;
    GuideSpotlight spotlight_;
};
