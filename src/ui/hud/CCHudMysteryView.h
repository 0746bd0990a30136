#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "protocol/mystery.h"
#include "ui/common/UIer.h"

class Actor;
class Text;

/// A pass condition that has become met or no longer is; `idx` counts from 1.
struct PassCdnChange {
    int idx = 0;
    bool old = false;
    bool cur = false;
};

/// What the HUD lays over an exploration dungeon: its pass conditions and their changes, the script's titles, the
/// settings panel (back, quit, leave paused), a black cover and effects above the interface, the first-recharge
/// button, the soldier bar with the figure's state, the remaining steps, and the foldable list of the dungeon's items.
/// A new one is made for every entry into the dungeon's HUD kind.
class CCHudMysteryView : public UIer {
public:
    CCHudMysteryView();

    /// A black cover over the screen.
    void showBlackPanel();
    void hideBlackPanel();
    /// Plays the effect once above the interface at that screen point; `acts` are names separated by ",".
    void addTopEffect(const std::string& spineName, Vec2 screenPoint, const std::string& acts);
    /// Hidden, it hears no counts.
    void setShown(bool shown);
    bool isPaused() const { return paused_ || !isVisible(); }

    // ---- Pass conditions and titles
    void updatePassCdnItems();
    void showPassCdn(const std::vector<PassCdnChange>& changes = {});
    void showTitle(const std::string& text, int style);
    void openSettings();

    // ---- Counters and items
    void updateSoldierNum();
    void initLeftCount();
    void rollLeftCount();
    int getShownLeftCount() const { return leftCountShown_; }
    std::optional<int> getShownSoldiers() const { return soldierShown_; }
    void updateStateEffect(int state);
    void updateToolList();
    /// Folds an unfolded list and unfolds a folded one; `done` runs when the list has moved.
    void foldToolList(Task done = {});
    bool isToolListFolded() const { return folded_; }
    void addNewItems(const std::vector<MysteryItemData>& items);

protected:
    void onEnter() override;
    void onExit() override;

private:
    void fillPassCdnItem(Node& item, int index, bool inSettings);
    void changePassCdnItem(const PassCdnChange& change);
    void updateFirstRecharge();
    void updateInfoVisible();
    void showSoldiers(int shown, int total);
    void fillToolSlot(Node& slot, std::optional<int> itemId);
    void flyItem(Ref<Node> copy, int itemId);
    void layoutLeftDigits();

    bool paused_ = false;
    std::optional<bool> firstRechargeRed_;
    Weak<Actor> firstRechargeActor_;
    // Soldiers
    bool soldierHidden_ = false;
    std::optional<int> soldierShown_;
    Weak<Action> soldierRun_;
    Weak<Node> stateEffect_;
    // Steps
    std::vector<Weak<Text>> leftDigits_;
    int leftCountShown_ = 0;
    bool rolling_ = false;
    // Items
    bool folded_ = false;
    double toolListOpenX_ = 0;
    double toolBgOpenX_ = 0;
};
