#pragma once

#include <optional>
#include <string>

#include "ui/common/UIer.h"

/// The daily view: the groups of one kind, a carousel of the selected group's ten difficulties and its challenge.
class Liudao : public UIer {
public:
    /// `mode` "sanjie" for the three-realm groups, none for the six-path ones.
    Liudao(BaseCom* ctrler, std::optional<std::string> mode = {});

    void refresh() override;
    void onEnter() override;

    bool onTouchBegan(const Touch& touch) override;
    void onTouchMoved(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;

    void onPreClicked() { movePre(kMoveTime); }
    void onNextClicked() { moveNext(kMoveTime); }
    void onChallenge();
    void onWipeOut();
    void onAddClicked();
    void onRule();
    void onSelect(Node& item);

    int getCurDupId() const { return __curDupId; }
    int getCurDupHardIdx() const { return __curDupHardIdx; }

    static constexpr double kMoveTime = 0.3;

private:
    class DailyDungeonCom& ctrler() const;
    void initTop();
    Ref<Node> createItem(int group);
    void initContent();
    Node* difficultyItem(int difficulty) const;
    void addFigure(int difficulty);
    void dropFigure(int difficulty);
    void movePre(double seconds);
    void moveNext(double seconds);
    void move(int step, double seconds);
    void initBottomAndBg();
    void updateTimes();
    void autoAdvance();
    int sectionOf(int difficulty) const;

    std::optional<std::string> __type;
    int __curDupId = 0;
    int __curDupHardIdx = 1;
    Weak<Node> __lastItem;
    Vec2 __startPos;
    bool moving_ = false;
};
