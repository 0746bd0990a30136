#pragma once

#include <array>
#include <memory>
#include <vector>

#include "config/FightSkip.h"
#include "engine/core/Geometry.h"
#include "ui/common/UIer.h"

class BattleActor;
class BattleBarrage;
class BattleCardShow;
class BattleHpPanel;
class BattleHurtShow;
class FuryOrb;
struct BarrageMessage;
struct BatAttendantData;
struct HurtExtraInfo;
struct RandomPosEdges;
enum class EBatSide;

/// The one view of the battle scene: both leaders, their cards, talismans, HP bars and fury orbs, the round counter,
/// the menu with speed, skip and barrage, the ready panel of a fight that waits for the player, and the first-recharge
/// button. The controller, the playback and the skill and buff players drive it; it reads the battle model.
class BattleView : public UIer {
public:
    /// The vertical position of each first-strike marker's clip, and the card show's timings, in frames.
    static constexpr double kFrame = 1.0 / 30;
    /// Height of the menu before and after it opens.
    static constexpr double kMenuClosedHeight = 50;
    static constexpr double kMenuOpenGrowth = 181;
    static constexpr double kMenuOpenTime = 0.5;
    /// The skip token, and what a skipped fight costs.
    static constexpr int kSkipItem = kSkipTokenItem;

    BattleView();
    ~BattleView() override;

    /// A fight that starts without its line-up passes by the guide's steps on the line-up.
    bool checkViewGuideCanSkip(Node& target, int guideId) override;
    /// The fight's guide panels stand hidden while the line-up is up: a step on one waits until the fight shows it,
    /// rather than being laid out and stopped again on every frame, which no tap could end.
    Node* seekGuideWidget(std::string_view path) override;

    // ---- The widget map, by key. A per-side key is "m_" (own side) or "e_" (enemy) and a suffix.
    Node* findWidget(std::string_view key) const;
    /// Throws for a key the layout lacks.
    Node& widget(std::string_view key) const;
    Node* findSideWidget(EBatSide side, std::string_view suffix) const;
    Node& sideWidget(EBatSide side, std::string_view suffix) const;
    /// Keeps a node under a key of its own, as the fury orb's water does.
    void setWidget(std::string key, Node& node);
    static std::string sideKey(EBatSide side, std::string_view suffix);
    using WidgetMap = std::map<std::string, Weak<Node>, std::less<>>;
    /// The map of a loaded battle layout; throws for a path the layout lacks.
    static WidgetMap bindWidgetMap(Node& root);

    /// A card on the screen: the slot that holds it and the number by which the playback finds it (the attendant's
    /// template id, or a boss's skill id).
    struct CardEntry {
        Weak<Node> headNode;
        int tagId = 0;
        int skillID = 0;
    };
    const std::vector<CardEntry>& cards(EBatSide side) const;
    /// The slot that holds the card of that tag; null when none does.
    Node* findCardSlot(EBatSide side, int tag) const;
    /// Extra screen height over the design's, split between the two halves.
    double tallScreenOffset() const { return tallOffset_; }

    // ---- Sides, cards, talismans, round and first strike
    void showHeadNode(EBatSide side);
    void hideUI();
    void refreshRoundShow();
    void setAtkSpeed(EBatSide side, int value);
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
    /// The skill preview tool flies the card tagged with its role, or the card in slot 1; returns the flight's time.
    double cardFlyOut_test(EBatSide side);
    /// The skill preview's enemy figure: model `modelId` in the enemy's place, at its scale, with its shadow, at the
    /// model's `EM_fight_offY` (0 without a row).
    void setEnemyFigure(int modelId);
    /// The skill preview's background picture, at its own size.
    void setBackground(const std::string& path);
    /// Under the skill preview tool the view leaves out the fight's data.
    static bool isSkillPreview();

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

    // ---- What the presentation pieces do; the view holds them and passes these on
    BattleCardShow& cardShow() const { return *cardShow_; }
    BattleHpPanel& hpPanel() const { return *hpPanel_; }
    BattleHurtShow& hurtShow() const { return *hurtShow_; }
    FuryOrb& furyOrb() const { return *furyOrb_; }
    BattleBarrage* barrage() const;
    void cardFlyOut(EBatSide side);
    void cardBack(EBatSide side);
    void onAfterAllBackHead(EBatSide side);
    void hpEffect(EBatSide side, double amount, int damageType, Vec2 position, const HurtExtraInfo& extra);
    Vec2 getRandomPos(Size area, const RandomPosEdges& edges);
    Vec2 getRandomPosInRect(Size area);
    void shake();
    void bigShake(bool value = true);
    void onPlayerDie(EBatSide side);
    void onAtk() {}
    void onAtkFinsh() {}
    void skillEnd() {}
    void refreshHP(EBatSide side, std::optional<double> duration = {}, bool noFlash = false);
    void refreshFury(EBatSide side);
    void clearHPNum();
    void runHPBarZeroToFull(double delay);
    void addComment(const BarrageMessage& message);
    void onBarrage(bool on);
    void removeAllComment();

protected:
    void onExit() override;
    void updateFunc(double dt) override;

private:
    void init();
    void initViews();
    void bindWidgets();
    void setUpClocks();
    void adaptTallScreen();
    void initReadyPanel();
    void initBattleName();
    void fitBackground();
    void showPlayer();
    /// A side's lead figure of that model, in place of the one it had.
    BattleActor& placePlayerFigure(EBatSide side, int modelId);
    void initPlayerUI();
    void startListening();
    void initSideHpAndFury();

    // Cards
    void clearCards(EBatSide side);
    void genCardComm(Node& slot, const Ref<Node>& face, int index, EBatSide side, bool hidden);
    void genCardSkillItem(Node& slot, int index, EBatSide side, int skillId, bool hidden);
    void genCardAttItem(Node& slot, int index, EBatSide side, const BatAttendantData* attendant, bool hidden);
    void buildEnemyCards();
    void buildPreviewCards();
    std::vector<CardEntry>& cardsOf(EBatSide side);
    Vec2 lineAnchor(EBatSide side) const;

    // Start sequence
    void runBatBeginUIAct(Task done);
    void onBeginBannerPlayed(Task done);
    void growMenu(double dt);
    void fadeInMenuButtons();
    void setSpeedImages(int shown);

    // Ready panel
    void layOutSkipGroup();
    void layOutPower(Node& panel);
    void toastUnlocked(const std::string& text);
    void saveAndChallenge(bool skip);
    void lockFightButtons();

    WidgetMap widgets_;
    std::array<std::vector<CardEntry>, 2> cards_;
    std::array<Weak<BattleActor>, 2> playerSpine_;
    std::array<Weak<Node>, 2> cardLineSpineBlue_;
    std::array<std::vector<Weak<Node>>, 2> mainTalSpine_;
    std::unique_ptr<BattleCardShow> cardShow_;
    std::unique_ptr<BattleHpPanel> hpPanel_;
    std::unique_ptr<BattleHurtShow> hurtShow_;
    std::unique_ptr<FuryOrb> furyOrb_;
    Weak<Node> firstRcgActor_;

    bool quickStartMode_ = true;
    bool loadingFinish_ = false;
    bool vipSkip_ = false;
    bool actShowUIFlag_ = false;
    bool showPanelMenuFlag_ = false;
    std::optional<bool> lastFcgRed_;
    double tallOffset_ = 0;
    std::array<double, 2> origHpPanelY_{};
    /// The first-strike numbers shown, own side first.
    std::array<int, 2> atkSpeed_{};
    /// Seconds since the menu began to open; absent while it is not opening.
    std::optional<double> menuElapsed_;
};
