#pragma once

#include "lib/BaseCom.h"

/// Plays stories and remembers which are finished.
class StoryCom : public BaseCom {
public:
    void c2sGetStoryPrgs(Task done = {});
    /// The player's progress has arrived.
    bool getBaseData() const { return baseData_; }
    bool isCompleted(int storyId) const { return completed_.contains(storyId); }

    /// Plays a story; `onEnd` runs when it is over or skipped. With `inBattle` it plays over a paused fight.
    void start(int storyId, Task onEnd = {}, bool inBattle = false);
    void clear() override;
    void pause();
    void resumme();

private:
    std::set<int> completed_;
    bool baseData_ = false;
};
