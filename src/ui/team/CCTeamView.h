#pragma once

#include <map>

#include "engine/widget/Widget.h"
#include "protocol/chat.h"
#include "protocol/team.h"
#include "ui/common/UIer.h"

class Spine;

/// The screen of the player's own group team: the three seats as cards, the target and its march time, the hunt's
/// cost with the auto-cost choice, the leader's or the member's buttons, the auto-ready choice, and while the march
/// is under way its status. The leader drags a member's card onto another seat to swap them.
class CCTeamView : public UIer {
public:
    explicit CCTeamView(BaseCom* ctrler, E_TEAM_TYPE type = E_TEAM_TYPE::SLG_TEAM);

    void refreshPanel();
    void notify(Topic topic, const EventData& data) override;
    /// False, with "mk_team_tip8", while the team is locked.
    bool checkLocked() const;
    void showLeaveDialog();
    /// Any touch on the view hides the share panel.
    bool onTouchBegan(const Touch& touch) override;

private:
    /// What a card keeps of the seat it shows.
    struct Card {
        Ref<Widget> node;
        int64_t uid = 0;
        int bust = 0;
        int64_t power = 0;
        int pos = 0;
        bool empty = true;
        bool offLine = false;
    };
    /// A bubble's message: a notice, or a line of the team's chat.
    struct Message {
        std::string content;
        int limit = 1;
        std::optional<ChatEntry> chat;
    };

    // ---- The panel (the view's own file)
    void refreshTarget();
    void refreshCost();
    void refresBottomInfo();
    void refreshTeamTips();
    void refreshDeployRed();
    void refreshSlgTeamState();
    void tick(double dt);
    bool passCooldown(double& lastPress);
    void bindButtons();
    void startBattle();
    void goToTarget();
    void onAutoReady(bool ticked);
    void onAutoCost(bool ticked);

    // ---- The cards
    void initPlayers();
    Ref<Widget> createPlayerShow(const TeamMateEntry& data);
    void refreshPlayers();
    void updatePlayerShow(Card& card, const TeamMateEntry& data, int pos);
    void bindCardOptions(Card& card);
    void onTeamNewApply();
    void onNewChatMsg(const s2c_chat& record);
    void onNewMsg(Card& card, const Message& message);
    void hideMsgTips(Card& card);
    void onCardTouch(int pos, TouchType type);
    void onLayerTouch(Widget& layer, TouchType type);
    TeamMateEntry entryAt(int pos) const;

    E_TEAM_TYPE teamType_;
    MyTeamInfo teamInfo_;
    std::map<int, Card> playerNodeList_;
    double refreshAttrCd_ = 0;
    double readyCd_ = 0;
    bool isAutoReady_ = false;
    bool isAutoCost_ = true;
    Weak<Spine> statusSpine_;
    double dotsChangedAt_ = 0;
    int dots_ = 1;
    /// The copy of the card being dragged, and the seat it comes from.
    Weak<Widget> dragCopy_;
    int dragFrom_ = 0;
    Vec2 lastTouch_;
};
