#pragma once

#include <map>
#include <set>

#include "lib/BaseCom.h"
#include "types/GuideType.h"

class UIer;
struct s2c_get_guide_info;
struct s2c_close_guide;
struct s2c_can_tri_guide;

/// What a shown guide step works on: its host view and up to two widgets of it, as far as its type uses them.
struct GuideExecParams {
    Weak<UIer> host;
    Weak<Node> first;
    Weak<Node> second;
};

/// Leads the player through the screens: decides, frame by frame, whether the next step of a running guide group can
/// be shown, has the executor show it, and tells the server of the progress.
class GuideCom : public BaseCom {
public:
    GuideCom();

    void reqGuideData();
    /// Runs the group with its steps that are not done yet, or with all of them.
    void addRunningGuide(int group, bool includeDone);
    /// Queues the navigation guides of a game function in place of any queued before.
    void checkAddSystemJumpGuide(const std::vector<int>& groups);
    /// Abandons the queued navigation guides.
    void clearSysJumpGuide();
    /// One evaluation pass: true when a step was started or skipped; nothing when the pass did not run or went to the
    /// navigation queue.
    std::optional<bool> updateAllSlow();
    void update(double dt) override;

    void pauseGuideUpdate();
    void resumeGuideUpdate();
    bool isGuidePausedUpdate() const { return terminateGuideUpdateFlag_ > 0; }
    bool isGuiding() const { return isGuiding_; }
    /// A forced step, or a pause, is on screen.
    bool isForceGuiding() const;
    int currGuideSubId() const { return currGuideSubId_; }
    /// Completes the step on screen.
    void doneCurrentSubGuide();
    /// Always false for navigation guides.
    bool isGuideDone(int group) const { return doneGuideMap_.contains(group); }
    /// A view entered or left: the step on screen stops and the guide decides again.
    void onViewChanged(std::string_view className, std::string_view layoutName, bool opened);
    void stopGuide(bool reevaluate = false);
    void clear() override;
    /// Whether a forced step's finger on the widget would hold the player: the widget cannot be seen, it or a widget
    /// that holds it is disabled, or a touch at its middle lands on another window over the host (a pop-up, not the
    /// HUD or the guide's own mask). Such a step waits until the widget is free, so that the back key and the window
    /// over it still work.
    static bool isTargetOutOfReach(const Node& target, const UIer& host);

    void printRuningGuide() const;
    void printFinishGuide() const;
    void printWaitingGuide() const;

private:
    void repGetGuideData(const s2c_get_guide_info& info);
    void onGuidesClosed(const s2c_close_guide& closed);
    void onGuidesStarted(const s2c_can_tri_guide& started);
    void doneGuide(int group, bool fromServer);
    std::optional<int> doneSubGuide(int stepId);
    bool updateSubGuide(int stepId);
    GuideExeType checkGuideCanExec(int stepId, GuideExecParams& params);
    bool checkGuideCanSkip(int stepId) const;
    void startGuide(int stepId, const GuideExecParams& params);
    void addNewSysJumpGuide();
    void updateKeepListenerList();
    void reqDoneGuide(int group);
    void reqUpdateGuideInfo();
    void setIsGuiding(bool guiding, int stepId);
    void raiseCommand(int stepId, const std::string& key);

    std::set<int> lastDoneSubNodeMap_;
    std::map<int, std::vector<int>> runingGuideMap_;
    std::set<int> keepListenerMap_;
    std::set<int> doneGuideMap_;
    std::vector<int> sysJumpGuideList_;
    int terminateGuideUpdateFlag_ = 0;
    bool isGuiding_ = false;
    int currGuideSubId_ = 0;
    bool updateFlag_ = false;
};
