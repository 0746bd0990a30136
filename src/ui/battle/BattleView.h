#pragma once

#include <array>
#include <vector>

#include "ui/common/UIer.h"

class BattleActor;
enum class EBatSide;

/// The one view of the battle scene: both leaders, their cards, talismans, HP bars and fury orbs, the round counter,
/// the menu with speed, skip and barrage, the ready panel of a fight that waits for the player, and the first-recharge
/// button. The controller, the playback and the skill and buff players drive it; it reads the battle model.
class BattleView : public UIer {
public:
    BattleView();

    // ---- The widget map, by key. A per-side key is "m_" (own side) or "e_" (enemy) and a suffix.
    Node* findWidget(std::string_view key) const;
    /// Throws for a key the layout lacks.
    Node& widget(std::string_view key) const;
    Node* findSideWidget(EBatSide side, std::string_view suffix) const;
    Node& sideWidget(EBatSide side, std::string_view suffix) const;
    /// Keeps a node under a key of its own, as the fury orb's water does.
    void setWidget(std::string key, Node& node);
    static std::string sideKey(EBatSide side, std::string_view suffix);

    /// A card on the screen: the slot that holds it and the number by which the playback finds it (the attendant's
    /// template id, or a boss's skill id).
    struct CardEntry {
        Weak<Node> headNode;
        int tagId = 0;
        int skillID = 0;
    };
    const std::vector<CardEntry>& cards(EBatSide side) const;

    // ---- Sides, cards, talismans, round and first strike
    void showHeadNode(EBatSide side);
    void hideUI();
    void refreshRoundShow();
    void setAtkSpeed(EBatSide side, double value);
    void updateAtkSpeedAnim();
    BattleActor* getShowPlayer(EBatSide side) const;
    /// The attendant figure that the skill player put on the side's stage.
    Node* getMainRoleSpine(EBatSide side) const;
    /// Main, front and back skeletons of the side's main talisman; empty without one.
    std::vector<Node*> getMainTalSpine(EBatSide side) const;
    void setUIIsDark(bool dark);
    /// A newcomer takes the place of an attendant in mid-fight; `done` resumes the fight.
    void replaceAttendant(EBatSide side, int swapId, int oldTid, Task done);
    void battleStart() {}
    void initPlayerTalisman(EBatSide side);

    // ---- Start sequence and menu
    bool isLoadingFinish() const { return loadingFinish_; }
    bool isQuickStartMode() const { return quickStartMode_; }
    void onLoadingFinish();
    void runSceneAppear();
    void runBatBeginAct(Task done);
    void onFinishShowPlayer();
    void runCardShowAnim(bool again);
    void playActShowUI();
    void showPanelMenu();
    void setPanelMenuDark(bool enabled);
    void initSpeed();
    void onClickSpeed();
    void speedSlow();
    void speedNormal();
    void speedUp();
    void speedThree();
    void onTiaoGuo();
    void onQuit();
    void updateFirstRcgBtn();
    void onClickFistRcg();
    void playSkipBattleGuide();

    // ---- Ready panel of a fight that waits for the player
    void updatePlayerDeploy(bool hidden);
    void updateVipDonfugSkip();
    void updateBtnDeployRed();
    void initSkipView();
    void onSkipCheck(bool ticked);
    void onClickEnemyDetail();
    void onClickDeploy();
    void onClickFight();
    /// True while the skip box is ticked and the skip is allowed.
    bool isVipSkipChosen() const { return vipSkip_; }

protected:
    void onExit() override;

private:
    void initViews();
    void bindWidgets();
    void setUpClocks();
    void adaptTallScreen();

    std::map<std::string, Weak<Node>, std::less<>> widgets_;
    std::array<std::vector<CardEntry>, 2> cards_;
    bool quickStartMode_ = true;
    bool loadingFinish_ = false;
    bool vipSkip_ = false;
    bool actShowUIFlag_ = false;
    bool showPanelMenuFlag_ = false;
    std::optional<bool> lastFcgRed_;
    double commentAddtime_ = 3;
};
