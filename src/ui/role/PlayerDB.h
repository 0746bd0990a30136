#pragma once

#include "engine/core/Geometry.h"
#include "lib/BaseCom.h"
#include "protocol/player.h"
#include "ui/role/RoleData.h"

struct DhFuncLine;

/// Cultivation experience gathered since the current rank was reached, and how much the next one takes from there.
struct DhExpProgress {
    int64_t gained = 0;
    int64_t span = 0;
};

/// Whether a perk that comes with a VIP level or a residence level is open, and the text that says what it takes.
struct SysConditionState {
    bool met = false;
    std::string text;
};

/// The client's copy of the own player: record, values, counters, appearances, rank and red marks. A value that has
/// not arrived reads as 0. Currencies are handed on to `CurrencyDB`.
class PlayerDB : public BaseCom {
public:
    PlayerDB();

    // ---- What the server says
    /// Also sets off the login's data series.
    void onProtocol(const s2c_player_info& record);
    void onProtocol(const s2c_update_player_attr& push);
    void onProtocol(const s2c_exterior_change& push);
    void onProtocol(const s2c_kv_info& reply);
    void onProtocol(const s2c_server_info& reply);
    void onProtocol(const s2c_dh_worship& reply);
    /// Queues the get-goods popup, if the source has one.
    void onProtocol(const s2c_gain_goods& push);
    void clear() override;

    // ---- The record
    const RoleData& getRoleData() const { return roleData_; }
    std::optional<int64_t> getPlayerUid() const { return roleData_.uid; }
    /// Takes a number, or a text that spells one.
    bool isPlayerSelf(const Value& uid) const;
    const std::string& getPlayerName() const { return roleData_.player_name; }
    void setPlayerName(const std::string& name);
    int getGender() const { return roleData_.gender; }
    void setGender(int gender) { roleData_.gender = gender; }
    std::string getGenderName(std::optional<int> gender = {}) const;
    int64_t getLeagueID() const { return roleData_.league_id; }
    void setLeagueID(int64_t leagueId);
    bool isInLeague() const { return roleData_.league_id != 0; }
    /// The own player as others see it in a list.
    PlayerHeadInfo getHeadInfo() const;

    // ---- Values
    /// By `E_ROLE_ATTR` or `E_BASE_ATTR`.
    int64_t getRoleAttrByType(Code type) const;
    /// At most the highest level of `VipConfig`.
    int getVip() const;
    int64_t getVipExp() const { return getRoleAttrByType(E_ROLE_ATTR::VIP_EXP); }
    int64_t getJadeTotal() const { return getRoleAttrByType(E_BASE_ATTR::JADE_TOTAL); }
    int64_t getRoleFightPower() const { return getRoleAttrByType(E_BASE_ATTR::POWER); }
    /// By the names of `AttrCom::getFightAttrKey`.
    const std::map<std::string_view, int64_t>& getFightData() const { return fightData_; }
    std::optional<int64_t> getFightAttrByType(Code type) const;
    /// By `E_OTHER_ATTR`; the guild contribution is the guild store's.
    int64_t getOtherValue(Code type) const;

    // ---- Recovering counters; a time is that of the next recovery, which the server alone counts
    int64_t getRoleRecoverValue(Code type) const;
    int64_t getRoleRecoverTime(Code type) const;
    int64_t getMana() const { return getRoleRecoverValue(E_ROLE_RECOVER_ATTR::MANA); }
    int64_t getBowLeftTimes() const { return getRoleRecoverValue(E_ROLE_RECOVER_ATTR::BOW_TIMES); }
    int64_t getBowLeftTimesRecoverTime() const { return getRoleRecoverTime(E_ROLE_RECOVER_ATTR::BOW_TIMES); }
    int64_t getBowSsLeftTimes() const { return getRoleRecoverValue(E_ROLE_RECOVER_ATTR::BOS_SS_TIMES); }
    int64_t getBowSsLeftTimesRecoverTime() const { return getRoleRecoverTime(E_ROLE_RECOVER_ATTR::BOS_SS_TIMES); }
    int64_t getGhostDupLeftTimes() const { return getRoleRecoverValue(E_ROLE_RECOVER_ATTR::GHOST_DUP_TIMES); }
    int64_t getGhostDupLeftTimesRecoverTime() const { return getRoleRecoverTime(E_ROLE_RECOVER_ATTR::GHOST_DUP_TIMES); }

    // ---- Appearances; a left time is the `left_time` of the entry, and 0 for what is not owned
    const AppearanceList& getRoleAvatar() const { return roleData_.avatar; }
    const AppearanceList& getPendant() const { return roleData_.pendant; }
    const AppearanceList& getRoleTitle() const { return roleData_.title; }
    const AppearanceList& getFigure() const { return roleData_.figure; }
    const AppearanceList& getQingheSkin() const { return roleData_.fish_skin; }
    /// With none worn: `kSystemAvatar`, 0, `kNoTitle`, `kBoyFigure` and absent.
    int getCurAvatarId() const;
    int getCurPendantId() const;
    int getCurTitleId() const;
    int getCurFigureId() const;
    std::optional<int> getActQingheSkinId() const;
    /// Absent when the skin is not owned.
    std::optional<int> getQingheSkinState(int skinId) const;
    bool isHaveThisAvatar(int id) const;
    bool isHaveThisPendant(int id) const;
    bool isHaveThisTitle(int id) const;
    bool isHaveThisFigure(int id) const;
    int64_t getAvatarLeftTime(int id) const;
    int64_t getPendantLeftTime(int id) const;
    int64_t getTitleLeftTime(int id) const;
    int64_t getFigureLeftTime(int id) const;
    /// These mark it as the worn one, once the server has agreed.
    void updateCurRoleAvatar(int id);
    void updateCurPendant(int id);
    void updateCurFigure(int id);
    void setQingheSkin(int skinId);

    // ---- Figure art
    /// The skeleton of a figure, by default the worn one. An attendant's figure wears the given skin, by default that
    /// of the player's own attendant, and with 0 none.
    std::string getFigureSpine(std::optional<int> figureId = {}, std::optional<int> skinId = {}) const;
    /// The named effect of the player's gender's own figure, and its skeleton.
    int getGenderFigureSpineId() const;
    std::string getGenderFigure() const;
    /// The named effect of the walking figure.
    std::string getMoveFigureSpineConfigKey(std::optional<int> gender = {}) const;
    std::string getMoveFigureSpine(std::optional<int> gender = {}) const { return getMoveFigureSpineConfigKey(gender); }

    // ---- Red dots of the appearance views
    /// Kept on the device for each player.
    bool hasNewQingheSkin() const;
    void clearNewSkinTips();
    /// For an attendant that the player owns: its avatar shows red until it has been activated.
    void updateAvatarRedData(int attendantTid);
    int getAvatarRedNum() const;
    /// Of the HUD's head.
    int getNotifyNum() const { return getAvatarRedNum(); }
    void setTitleMark(bool marked);
    bool getTitleMark() const { return titleMark_; }
    int getRoleChangeShapeRedNum() const { return getAvatarRedNum() + (titleMark_ ? 1 : 0); }

    // ---- The cultivation rank; where a rank is optional, the default is the player's own
    int getCurDHId() const;
    int getRoleLevel() const { return getCurDHId(); }
    int64_t getDHExp() const { return getRoleAttrByType(E_BASE_ATTR::DH_EXP); }
    std::string getDHName(std::optional<int> rankId = {}) const;
    int getDHQuality(int rankId) const;
    Color getDHNameColor(std::optional<int> rankId = {}, bool secondColor = false) const;
    /// What it takes to reach the rank, and the one after it; the top rank has no next one.
    AttrList getDHCondition(int rankId) const;
    std::optional<AttrList> getNextDhCondition(int rankId) const;
    /// The experience at which the own rank was reached.
    int64_t getCurDhExpLimit() const;
    /// The experience at which the rank after this one is reached; 0 at the top.
    int64_t getDHExpLimit(int rankId) const;
    int64_t getNextDhExpProgress() const;
    DhExpProgress getCurDhExpProgress() const;
    bool checkDHCanUpgrade() const;
    const std::vector<DhFuncLine>& getDHOpenSystemList(int rankId) const;
    /// Experience counts in days: 400 is "1.11年", and "1年40天".
    std::string getDHDay(int64_t days) const;
    std::string getDHYearAndDay(int64_t days) const;

    // ---- The ranks whose worship reward can be taken, ascending
    const std::vector<int>& getWorshipList() const { return worshipList_; }
    bool isCanGetWorship(int rankId) const;
    bool isSHowWorshipRed() const { return !worshipList_.empty(); }
    std::optional<int> getCurCanGetWorshipId() const;

    // ---- The server's red marks
    /// One that the server has not reported counts as on, but for `YULING_RESET`.
    bool isNotify(E_PLAYER_RED_TYPE type) const;
    void cancelNotify(E_PLAYER_RED_TYPE type);

    int64_t getServerOpenTime() const { return serverOpenTime_; }
    /// The moment `days` whole days after the server opened, held to the range of its type.
    int64_t getServerOpenTimeAfter(int64_t days) const;
    void setServerOpenTime(int64_t time) { serverOpenTime_ = time; }
    /// For a global parameter `[residence level, VIP level]`; the format takes the VIP level first.
    SysConditionState getSysCondtionState(int parameterId, std::optional<std::string> format = {}) const;

private:
    struct TimedValue {
        int64_t value = 0;
        int64_t time = 0;
    };
    struct AvatarRed {
        int avatar_id = 0;
        bool is_show_red = false;
    };

    void parseAttr(const AttrEntry& entry);
    void storeFightValue(const AttrEntry& entry);
    void storePlayerValue(const AttrEntry& entry);
    void storeTimedValue(std::map<int, TimedValue>& store, const AttrEntry& entry, int64_t oldValue);
    void holdUpgradeEvent(const AttrEntry& entry);

    void storeAppearances(const PlayerInfo& info);
    AppearanceList* findAppearanceList(E_ROLE_SHAPE_TYPE kind);
    void changeAppearance(ExteriorOp op, const ExteriorEntry& entry);
    void resetAvatarRedList();
    std::string newSkinKey() const;

    RoleData roleData_;
    std::map<std::string_view, int64_t> fightData_;
    std::map<int, int64_t> interiorData_;
    std::map<int, TimedValue> recoverData_;
    std::map<int, TimedValue> otherData_;
    /// By attendant.
    std::map<int, AvatarRed> avatarRedList_;
    bool titleMark_ = false;
    std::vector<int> worshipList_;
    std::map<E_PLAYER_RED_TYPE, bool> redMarks_;
    int64_t serverOpenTime_ = 0;
};
