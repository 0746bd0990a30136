#pragma once

#include <map>
#include <set>

#include "engine/widget/Widget.h"

enum class EBatSide;
enum class EBatBuffState;

/// Applies the buff operations of a fight's record and shows them: HP changes, each side's buffs in force with an
/// icon and the rounds left, their effects on the side's layers and figures, the nihility and freeze looks, floating
/// announcements and upper-hand changes. One exists per battle view, made by the battle controller.
class Buff : public Widget {
public:
    /// Icons a row, and the gap between them.
    static constexpr int kIconsPerRow = 5;
    static constexpr double kIconGap = 5;
    /// Sliding announcements climb in steps of 50 and start again at 300.
    static constexpr double kAnnounceStep = 50;
    static constexpr double kAnnounceWrap = 300;
    /// The head effects follow the head bone every 0.1 s of battle time.
    static constexpr double kHeadFollowInterval = 0.1;

    Buff();

    /// Settles the current round's buffs, at its start.
    void onRoundBegin();
    /// Settles the current attack's buffs before its skill hits.
    void onDamAtkBuff();
    /// Settles the current attack's buffs after it.
    void onAfterAtkBuff();
    /// Settles the current hit's buffs.
    void onDamHurtBuff();
    /// Fades the side's buff effects.
    void onDie(EBatSide side);
    bool checkIsSideState(EBatSide side, EBatBuffState state) const;

    /// The buff ids in force on the side, ascending.
    std::vector<int> buffIds(EBatSide side) const;
    /// Where icon `n` of a side's list stands, counted from 0.
    static Vec2 iconPosition(int n, bool mySide, Size list, Size icon);

protected:
    void onEnter() override;
    void onExit() override;

private:
    void followHeads();

    std::set<std::pair<int, int>> buffStates_;
    std::map<int, double> announcePosY_;
    std::vector<Ref<Node>> tempHPTxtQ_;
    Weak<Action> schedulerEntry_;
};
