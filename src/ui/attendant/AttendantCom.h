#pragma once

#include "lib/BaseCom.h"
#include "protocol/attendant.h"
#include "ui/attendant/AttendantData.h"
#include "ui/equip/EquipData.h"

/// What the detail hub opens on.
struct AttendantHubArgs {
    int tid = 0;
    /// Another player's attendants; empty for the player's own.
    AttendantList list = {};
    bool isOther = false;
    /// An `E_ATTENDANT_DETAIL_TAB`, or 0 for the first.
    int tab = 0;
};

/// How the skill popup is shown.
struct SkillDescOptions {
    std::optional<float> posY = {};
    bool showLevel = true;
    /// The attendant whose type is named.
    std::optional<int> typeOf = {};
};

/// Develops attendants, fills their cards and opens their views.
class AttendantCom : public BaseCom {
public:
    /// Worn equipment by line-up position.
    using EquipByPosition = std::map<int, std::vector<EquipData>>;

    AttendantCom();
    void clear() override;
    void update(double dt) override;

    // ---- Requests. A `Done` hears refusals too, a `Task` only success; either finds the store up to date.
    /// For one attendant, or with 0 for all.
    void reqAttendantsList(int tid = 0, Task arrived = {});
    /// `breach` is the step before; success opens the success screen.
    void attendantReqToBreach(int tid, int breach, Done done = {});
    void attendantReqToUpgrade(int tid, Done done = {});
    void reqToGetOtherAttendantList(int64_t playerId, Callback<void(const s2c_attendant_other&)> arrived);
    /// The views hear `cmd::AttendantChangeSkin` once the attendant's new record has come, which is after `done`.
    void reqToChangeSkin(int tid, int skin, Done done = {});
    void reqToGetSkinList(Task arrived = {});
    void reqToUpgradeStar(int tid, Task succeeded = {});
    void reqToActivatePellet(int tid, int hole, Done done = {});
    void reqToWashPellet(int tid, int hole, WashKind kind, bool safe, Done done = {});
    void reqToReborn(int tid, Task succeeded = {});
    void reqAddAttSpirit(int tid, int64_t count, Task succeeded = {});
    void reqToRecruitAttendant(int tid, Done done = {});

    // ---- Cards
    /// Fills a node of the style `attendantCard`.
    static void updateCardWidget(Node& card, const AttendantData& attendant, bool hideGradation = false);
    /// Fills a node of the style `skillCard`.
    static void updateSkillCardWidget(Node& card, int skillId);
    /// Shows the rarity on the widget's `panMark/imgMark`, if it has one.
    static void dealWithRarity(Node& widget, int rarity);
    /// Runs `ready` once the attendant's skeleton is on the device.
    static void checkAttendantSpine(int tid, Task ready);

    // ---- Views
    void openAttendantUI(int tab = 0);
    /// The hub on the first attendant with a red dot; without attendants, the list screen.
    void openAttendantDetailOnMain(int tab = 0);
    void openAttendantDetailUI(int tid, Task opened = {}, bool isOther = false, int tab = 0);
    void openAttendantOtherDetailUI(int64_t playerId, Task opened = {});
    void openAttendantOtherDetailView(int tid, AttendantList list);
    void openBreachUI(const AttendantData& attendant, const AttendantList& list, bool isOther, Node& parent);
    void openComponentInfoUI(const AttendantData& attendant, const AttendantList& list, bool isOther, Node& parent);
    void openComponentPelletUI(const AttendantData& attendant, const AttendantList& list, bool isOther, Node& parent);
    void openBreachSucceedUI(int tid, int breach);
    void openAttendantComment(int tid);
    void openSkillDescUI(int skillId, const SkillDescOptions& options = {});
    void openTalentUI(int tid);
    void openPelletDetailUI(const AttendantData& attendant, int page);
    void openUpgradeStarSuccUI(int tid);

    /// Of the other player whose attendants the hub shows; absent when the hub was given no equipment.
    const std::optional<EquipByPosition>& getOtherEquipList() const { return otherEquipList_; }

private:
    void registerListeners();
    void onAttendantsGained(int command, const s2c_attendant_gained& news);
    void showList(int tab);
    void showHub(const AttendantHubArgs& args);

    std::optional<EquipByPosition> otherEquipList_;
};
