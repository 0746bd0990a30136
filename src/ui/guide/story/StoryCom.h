#pragma once

#include <functional>
#include <map>
#include <set>

#include "lib/BaseCom.h"

struct StoryRow;
struct s2c_new_plot;
struct s2c_completed_plot;

/// Plays stories: keeps the requested ones in a queue, chooses the one to run, runs its steps one by one, each only
/// in its own scene and over its own window, records the progress locally and on the server, and skips.
class StoryCom : public BaseCom {
public:
    /// A method that a `CallUI` step may call on an open view, with the step's remaining values as texts.
    using StoryCall = std::function<void(UIer& view, const std::vector<std::string>& arguments)>;

    StoryCom();

    /// Queues a story. A forced one overtakes the unforced ones queued and plays even when completed.
    void start(int storyId, Task callback = {}, bool force = false);
    bool isCompleted(int storyId) const { return p_finishedStoryIds.contains(storyId); }
    void c2sGetStoryPrgs(Task done = {});
    /// The player's progress has arrived.
    bool getBaseData() const { return p_baseData; }
    void openStorySelect();
    void pause();
    void resumme();
    void skipStory();
    bool isCurStoryCanSkip() const;

    const StoryRow* getCurStepData() const;
    std::optional<int> getCurStepId() const;
    int getCurStoryId() const { return p_curStoryId; }
    const std::vector<int>& getStepList() const;
    int getTotalStep() const { return static_cast<int>(getStepList().size()); }
    int getCurStep() const { return p_curStep; }
    bool isRunning() const { return p_running; }
    void nextStep();
    /// Ends the current step; without `noAdvance` the next one runs, or the story ends.
    void finishCurStep(bool noAdvance = false);
    /// Closes the story's views and ends the story.
    void stop();
    struct BgData {
        std::string path;
    };
    BgData getBgData() const;
    struct AnimTab {
        /// Attendant -> mirrored.
        std::map<int, bool> left;
        std::map<int, bool> right;
    };
    AnimTab getAnimTab() const;
    std::vector<int> getAllStoryId() const;

    void openStoryView();
    void openRoleShow();
    void openChapterView();
    void openTinyMapStory();
    void openHomeStory();
    void openSotoryEffectView();

    void update(double dt) override;
    void clear() override;

    static void addStoryCall(const std::string& className, const std::string& method, StoryCall call);
    /// Runs "ViewClass,method[,argument...]" on the open view of that class; nothing when it is not open.
    /// False for a malformed text or a method that no view registered.
    static bool callView(std::string_view content);
    /// The protagonist's attendant: 12 for a male player, 11 for a female one.
    static int protagonistRes();

private:
    struct Entry {
        int storyId = 0;
        Task callback;
        bool bForce = false;
        int seq = 0;
    };

    void checkStartStory();
    bool checkStoryExecuteScene();
    void handleAction();
    void runBehavior(const StoryRow& step);
    void finishCurStory();
    void closeStoryViews();
    void endStory();
    void c2sFight(int fightId);
    void callUI(const StoryRow& step);
    void applySkipEffects(const StoryRow& step);
    void onViewClosed(const std::string& className);
    void onNewPlot(const s2c_new_plot& push);
    void onCompletedPlot(const s2c_completed_plot& push);
    std::string getStoryKey() const;
    int readSavedStep() const;
    void saveStep(int step) const;
    /// Whether the current step's scene and slot view are the current ones; closes the views when not.
    bool isStepPlaceOpen(const StoryRow& step) const;

    int p_curStoryId = 0;
    int p_curStep = 0;
    int p_sequence = 0;
    std::map<int, Entry> p_storyMap;
    std::set<int> p_finishedStoryIds;
    bool p_running = false;
    bool p_stoped = false;
    bool p_baseData = false;
    bool keepWaiting = false;
    /// The story that the cursor was last advanced for; 0 after a story has ended.
    int cursorStory_ = 0;
    /// The 11050 of an ended story is outstanding.
    bool finishing_ = false;
    bool closingViews_ = false;
    /// An OpenView step lasts until the view that it opened closes.
    bool awaitingOpenedView_ = false;
    std::string openedView_;
    std::map<std::string, std::function<void(StoryCom&)>, std::less<>> openViewFunc;
};
