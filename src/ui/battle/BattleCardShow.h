#pragma once

#include <map>
#include <optional>

#include "engine/scene/Node.h"

enum class EBatSide;
class BattleView;
class BattleViewCardSlot;

/// The attendant cards of the battle screen in an attack: the attacker's card lights up and flies to the side's
/// stage while the lead strikes, comes back, and the next card lights up; gold lines mark dark cards, the side's blue
/// line the lit one. The battle view holds one and passes its calls on.
class BattleCardShow {
public:
    /// Frames of the battle clock.
    static constexpr double kFrame = 1.0 / 30;
    /// A boss card's fly-out, in frames.
    static constexpr int kBossFlyFrames = 30;

    explicit BattleCardShow(BattleView& view);

    /// The current attacker's card flies out.
    void cardFlyOut(EBatSide side);
    /// The card that is out comes back and the next one lights up; nothing when none is out.
    void cardBack(EBatSide side);
    /// Returns the fly-out's length in seconds.
    double goFight(EBatSide side, Node& slot, int tag, bool boss);
    void goBack(EBatSide side, Node& slot, Node* next);
    /// The slot that is out and the one after it.
    std::optional<std::pair<Node*, Node*>> getTmpFlyOutAndNextNode(EBatSide side) const;
    void playHeadLight(Node* slot, EBatSide side);
    void playHeadDark(Node* slot, EBatSide side);
    /// Every card of the side goes dark.
    void onAfterAllBackHead(EBatSide side);
    /// The tag of the card that is out, if any.
    std::optional<int> flyOutTag(EBatSide side) const;

    /// The side's blue line, which follows the lit card.
    Node* blueLine(EBatSide side) const;

private:
    /// Turns the side's blue line to the card of that place in the row.
    void pointBlueLine(EBatSide side, int index);
    /// A card that waits behind the leader comes forward, or goes back, with its lines.
    void setRowZ(EBatSide side, Node& slot, BattleViewCardSlot& data, int z);

    BattleView& view_;
    std::map<EBatSide, int> tmpFlyOutAtdId_;
};
