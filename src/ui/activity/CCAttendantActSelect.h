#pragma once

#include "ui/common/UIer.h"

class ActivityCom;

/// Asks the player to choose one of the four attendants of the four-pick-one activity: in its preview while the
/// preview content is open, else in the activity itself. Closing without a choice keeps it from opening again for
/// that preview, or in the activity offers a random choice.
class CCAttendantActSelect : public UIer {
public:
    explicit CCAttendantActSelect(ActivityCom* ctrler);

    /// The close flow: closes once an attendant is chosen, else asks first.
    void destroy(Task closed = {}) override;
    void onClose() override { destroy(); }
    /// The content that a choice is sent for.
    int getCurContentId() const { return curContentId_; }
    bool inPreview() const { return preview_; }
    /// The offered attendants, at most four.
    const std::vector<int>& getOptions() const { return options_; }
    /// A card's rarity and race marks and the attendant's name; the four-pick-one page shares them.
    static void drawMarks(Node& card, int tid);

private:
    void init();
    void updateView();
    void updateActTime();
    void onSelectAttendant(int index);
    void onClickDetail(int index);
    void onActivityChange();
    void choose(int tid);
    /// Closes for good, without the dialogs.
    void close();
    int64_t timeLeft() const;

    ActivityCom& ctrler_;
    int curContentId_ = 0;
    bool preview_ = true;
    std::vector<int> options_;
    bool closing_ = false;
};
