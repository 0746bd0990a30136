#pragma once

#include <optional>

#include "protocol/slg.h"
#include "ui/common/UIer.h"

struct QuestionsRow;

/// Before a treasure's question: a tap on the content closes it and goes on.
class CCSlgTreasureDialog : public UIer {
public:
    explicit CCSlgTreasureDialog(Task closed);

private:
    Task closed_;
};

/// A treasure's question, put by one person (two answers) or by three (one tells the truth). Leaving it unanswered
/// forfeits with a wrong answer, after asking.
class CCSlgTreasureEvent : public UIer {
public:
    CCSlgTreasureEvent(int eventType, int questionId = 1);

    void onClose() override;
    void answer(int value);
    bool isAnswered() const { return answered_; }
    /// The answer that leaving sends: never the right one.
    static int forfeitAnswer(int corret) { return (corret + 1) % 3 + 1; }

private:
    void showAnswers();
    void showSinglePerson(int attendantId, double scale, double lift);
    void showResult(bool right, const std::vector<SlgTreasureAward>& awards);
    void showAwards(const std::vector<SlgTreasureAward>& awards);
    void placeOnBone(Node& holder, Node& figure, double lift);

    int eventType_ = 0;
    const QuestionsRow* question_ = nullptr;
    bool answered_ = false;
};

/// The treasure's guardian: fight it, pay it off, or give the treasure up.
class CCSlgTreasureMon : public UIer {
public:
    explicit CCSlgTreasureMon(int dungeonId);

    void onClose() override { askGiveUp(); }
    void onCloseClicked() { destroy(); }
    /// The fight hint's key for that power against the recommended power.
    static std::string_view fightHint(int64_t power, int64_t recommended);

private:
    void choose(int choice);
    void askGiveUp();

    int dungeonId_ = 0;
};
