#pragma once

#include <array>
#include <map>
#include <memory>
#include <set>

#include "engine/widget/Widget.h"

#include "engine/scene/Scheduler.h"

enum class EBatSide;
enum class EBatBuffState;
class BattleActor;
class BattleView;
struct BuffEffectRow;
struct BuffRow;
struct rec_bat_buff;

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
    /// A buff in force: its last operation, and its icon.
    struct Held {
        std::shared_ptr<const rec_bat_buff> entry;
        Weak<Node> view;
    };

    BattleView* view() const;
    /// Each entry in turn: first its HP effect, then its operation.
    void settle(std::vector<rec_bat_buff> list);
    void settleHp(const rec_bat_buff& entry);
    void operate(const rec_bat_buff& entry);
    static std::string announceOf(int buffId);
    void addBuff(EBatSide side, const rec_bat_buff& entry, bool withAnnouncement);
    Weak<Node> makeIcon(EBatSide side, int buffId, const BuffRow* row);
    void removeBuff(EBatSide side, const rec_bat_buff& entry);
    /// Unless a removal is blinking, which lays them out when it ends.
    void layoutIcons(EBatSide side);
    void showEffect(EBatSide side, const std::string& key);
    void placeEffect(EBatSide side, const std::string& key);
    static Ref<BattleActor> makeEffect(const BuffEffectRow& row, std::string_view ani);
    static void addParticles(Node& effect, const BuffEffectRow& row, size_t sideIndex, std::string_view suffix, int z);
    static Vec2 headPosition(BattleActor& lead);
    void hideEffect(EBatSide side, const std::string& key);
    void followHeads();
    Ref<Node> takeText();
    /// Floats the words on the side: sliding in from the right edge, or short at the rolling position.
    void announce(EBatSide side, const std::string& words, bool sliding);

    /// By buff id, mine and the enemy's.
    std::array<std::map<int, Held>, 2> lists_;
    std::set<std::pair<int, int>> buffStates_;
    std::array<double, 2> announcePosY_{};
    std::vector<Ref<Node>> tempHPTxtQ_;
    TimerId schedulerEntry_;
};
