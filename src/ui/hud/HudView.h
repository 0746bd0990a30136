#pragma once

#include <array>
#include <set>

#include "types/AttrTriple.h"
#include "types/HudType.h"
#include "ui/common/UIer.h"

/// The overlay of the home city, the world map and the exploration dungeons: the player's standing, and the buttons
/// that lead to every feature. What shows depends on its kind and on the functions that are open.
class HudView : public UIer {
public:
    /// Panels with an "imgIcon" and an amount, in the order of `E_BUILDING_SOURCE`.
    using ResourcePanels = std::array<Node*, 4>;

    explicit HudView(BaseCom* ctrler, E_HUD_VIEW_TYPE kind = E_HUD_VIEW_TYPE::MainView);

    // ---- Kind and parts
    void changeShowType(E_HUD_VIEW_TYPE kind);
    void pushdShowType(E_HUD_VIEW_TYPE kind);
    void popdShowType() { changeShowType(preKind_); }
    bool checkVisible(E_HUD_NODE part) const { return HUD_SHOW_CONFIG(kind_, part); }
    /// Hides the "top" or the "bottom" bar until the next visibility pass.
    void hideBar(std::string_view bar);
    /// Makes the world-map overlay anew.
    void initSLGView();
    void updateTeamInfo();
    /// Stacks the event column's shown entries from its bottom up, and lays the shortcuts out clear of them.
    void packEventColumn();

    // ---- Gains
    /// Where a gain of that thing flies to; null for a thing that the HUD does not show.
    Node* getWidget(const AttrTriple& thing) const;
    using UIer::getWidget;
    /// Flies the home resources gained since the last time to their panels: by default the HUD's own.
    void playAddResAnimation(Node* parent = nullptr, std::optional<Vec2> begin = {},
                             std::optional<ResourcePanels> targets = {});

    void onPause() override { covered_ = true; }
    void onResume() override;

protected:
    int defaultZOrder() const override { return UIZorder::Hud; }
    void onEnter() override;

private:
    // ---- Parts and buttons
    void initButtons();
    void initLockPanel();
    void listenToEvents();
    void fillAfterEntering();
    void runPeriodicPass();
    void updateVisibility();
    void updateCornerEntries();
    void updateMysteryOverlay();
    void updateOpenStates();
    /// A panel's button is open with its system, or when `unlocked`; usable when open and `allowed`.
    void updateOpenState(std::string_view panelName, int systemId, bool allowed = true, bool unlocked = false);
    /// On the map the switch leads home whether or not the map is open yet.
    bool switchOpen() const;
    void updateDungeonLabel();
    void updateSwitch();
    void onSwitchClicked();
    void hideOnRequest(Node& widget);

    // ---- Top bar, player block and chat line
    void initTopBar();
    void fillTopBar();
    void updateCurrencies();
    void updateResource(E_BUILDING_SOURCE resource);
    void updateResources();
    void updatePlayerData();
    void updateName();
    void updateAvatar();
    void updatePower();
    void updateChat();
    void onChatClicked();
    Node& resourcePanel(E_BUILDING_SOURCE resource) const;

    // ---- Red dots
    void initRedDots();
    void onTopic(const Event& event);
    void handleTopic(std::string_view topic);
    void showRed(std::string_view owner, bool shown);
    void updateAvatarRed();
    void updateVipRed();
    void updateDungeonRed();
    void updateAttendantRed();
    void updateTalismanRed();
    void updateTaskRed();
    void updateMailRed();
    void updateFriendRed();
    void updateTeamRed();
    void updateBelongingsRed();
    /// The combat-entry button's dot: any side dungeon or world event with something to do.
    void updateTrialRed();

    // ---- Gains
    void initGains();
    void checkResourceGains();

    // ---- The event column and the other entries of the world map and the cultivation rank
    /// What the shortcuts' rows keep clear of: the event column's entries and the troop list.
    std::vector<Rect> shortcutsKeepOut() const;
    /// Lays the shortcuts' rows out anew, after the event column or the troop list has changed.
    void refitShortcuts();
    void onMapTreasureClicked();
    void onWorldActivityClicked();
    void updateContest();
    void updateMapTreasure();
    void updateWorldActivity();
    void updateTrackList();
    void updateEventColumnPosition();
    void updateTeamBubble();
    void checkAttackWarning();
    void updateCoreTask();

    E_HUD_VIEW_TYPE kind_;
    E_HUD_VIEW_TYPE preKind_ = E_HUD_VIEW_TYPE::MainView;
    /// Red-dot topics wait while another view covers the HUD.
    bool covered_ = false;
    std::set<std::string> heldTopics_;
    Weak<class CCHudSlgView> slgView_;
    Weak<UIer> mysteryHudView_;
    AttrList teamConditions_;
    std::optional<int64_t> shownMsgId_;
    std::optional<int> lockScreenTipsIdx_;
    bool powerHiddenOnRequest_ = false;
    /// The attack warning is decided once in the life of the HUD.
    bool attackWarningDecided_ = false;
    std::optional<Size> actBoardSize_;
    std::optional<double> coreBarHeight_;
    Weak<Node> trackItem_;
    /// The tracking counts that the world activity's row and the monster-tracking row show.
    std::optional<std::pair<int, int>> actTrackShown_, trackShown_;
};
