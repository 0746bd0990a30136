#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "types/AttrType.h"
#include "ui/common/SharedViewParams.h"
#include "ui/deploy/DeployRecord.h"
#include "ui/deploy/deployParams.h"
#include "ui/league/LeagueHelpAttData.h"

/// The line-up kind's race counts: race 1..4 to the number of its attendants placed (no key for none), and race 0 to
/// 3 when no race reaches three, else 0.
using HaloCountMap = std::map<int, int>;

/// A placed guild help attendant: who lent it and at which position it stands.
struct DeployHelpEntry {
    int att_id = 0;
    int64_t player_id = 0;
    int pos = 0;
};

/// Whether the pre-fight screen offers the VIP skip box, whether skipping is allowed now, and the texts that say why.
struct DeploySkipAnswer {
    bool shown = false;
    bool allowed = false;
    std::string condition;
    std::optional<std::string> refusal;
};

/// The rules of one fight's line-up: the attendants and talismans usable in it, the working line-up, soldiers, halo,
/// power, upper hand, skipping, red marks and automatic filling. The working lists are those of the stored line-up
/// (except in the tower), so an edit changes the client's copy at once. It shows nothing and sends nothing.
class delegateDeploy {
public:
    explicit delegateDeploy(DeployParamsRef params);

    // ---- The kind
    E_BATTLE_TYPE getBattleType() const { return m_battle_type; }
    int getDeployType() const { return m_deploy_type; }
    const DeployParamsRef& getParams() const { return m_params; }

    // ---- Pools
    void initList();
    const AttendantList& getTotalAttendantList() const { return m_total_attendant_list; }
    const std::vector<TalismanData>& getTotalTalismanList() const { return m_total_talisman_list; }
    /// `ASSIST` asks the guild afresh.
    LeagueHelpAttList getAttendantListByType(DEPLOY_ATT_FILTER filter) const;
    LeagueHelpAttList getAttendantAssistList() const;
    std::vector<TalismanData> getTalismanByType(DEPLOY_TALISMAN_FILTER filter) const;
    /// The lent record of a placed help attendant (absent when the guild no longer has it), else the pool record,
    /// else an empty record.
    std::optional<LeagueHelpAttData> getAttendantDataById(int tid) const;
    std::optional<TalismanData> getTalismanDataById(int64_t id) const;

    // ---- Positions
    const std::vector<int>& getDeployAttendantList() const { return record_->pos; }
    bool checkDeployPosOpen(int position) const;
    int getOpenPosNum() const;
    std::string getPosConditionStr(int position) const;
    bool checkIsCanSelected(int tid) const;
    /// Whether exactly this record stands in the line-up (own and lent attendants are told apart), and the last
    /// position that holds its template id.
    std::pair<bool, int> checkIsSelect(const LeagueHelpAttData& record) const;
    /// 0 clears the position.
    void setAttendantDeploy(int tid, int position);
    void onCancelSelectDeploy(int tid);
    int getDeployedAttLen() const;
    bool checkCanDeploy() const;
    int getCanDeployAttLen() const;

    // ---- Guild help
    bool checkCanUseHelpAttendant() const;
    void setHelpAttendant(int tid, int64_t playerId);
    std::optional<int64_t> checkDeloyAttIsHelp(int tid) const;
    std::vector<DeployHelpEntry> getHelpDeployList() const;
    /// The positions without the help attendants; later entries move up.
    std::vector<int> getMyDeployList() const;

    // ---- Talismans
    const std::vector<int64_t>& getDeployTalismanList() const { return record_->talisman_list; }
    bool checkThisTalismanPosOpen(int slot) const;
    std::string getTalismanConditionStr(int slot) const;
    /// Absent clears the slot.
    void setTalismanDeploy(std::optional<int64_t> id, int slot);
    void onCancelTalismanSelect(int64_t id);
    bool checkIsSelectTalisman(int64_t id) const;
    bool checkThisTalismanPosIsOccupy(int slot) const;

    // ---- Soldiers
    bool checUseSoldier() const;
    int getCurDupId() const;
    int64_t calcSoldierTotalNeed() const;
    void addAttendantSoldier(const AttendantData& attendant);
    void updateSoldierNum();
    /// The soldiers' flat attributes, and the share of the need that they cover.
    std::pair<FightAttrs, double> getSoldierAttrList() const;
    int64_t getSoldierDeployNum() const { return p_soldier_deploy_num; }
    bool isSoldierEnough() const { return p_soldier_enought; }

    // ---- Halo
    bool checkHaloOpen() const;
    HaloCountMap getHaloList() const;
    static int getHaloId(const std::vector<int>& tids);
    static AttrList getHaloAddAttr(const std::vector<int>& tids);
    FightAttrs getHaloAttrFacList() const;

    // ---- Attributes and power
    FightAttrs getAttendantAttrList() const;
    static double getBaseAttr(const std::vector<rec_attr>& baseAttr, int subtype);
    /// Flat and percentage sums.
    std::pair<FightAttrs, FightAttrs> getTalismanAttrList() const;
    FightAttrs getEquipAttrList() const;
    FightAttrs getTotalDeployAttrList() const;
    int64_t getDeployPower() const;
    int64_t getUpperhandValue() const;
    const FightAttrs& getLastDeployAttrList() const { return m_last_deploy_attr_list; }
    void setLastDeployAttrList(FightAttrs attrs) { m_last_deploy_attr_list = std::move(attrs); }
    /// What a line-up's life, attack and defences changed by from `last` to `now`, rounded and held to the range of
    /// `int64_t` (a NaN as 0), since the sums may stand anywhere in the range of a real.
    static std::vector<AttrTip> attrChanges(const FightAttrs& last, const FightAttrs& now);

    // ---- Skipping
    /// `sceneId` is the section being fought.
    DeploySkipAnswer isVipOrDonfuSkip(std::optional<int> sceneId = {}) const;
    bool getVipSkip() const;
    void setVipSkip(std::optional<bool> skip);
    std::string getVipSkipKey() const;
    bool isDefaultSkip() const;
    bool isLastSkip() const;
    void setSkip(bool skip);
    std::string getSkipKey() const;

    // ---- Red marks
    bool checkDeployAttendantRed() const;
    bool checkDeployTalismanRed() const;
    bool checkAssisRed() const;

    // ---- Automatic filling
    void onBtnMaxClicked();
    void onBtnDailyAutoSetClicked();
    /// {template id, power}, strongest first.
    std::vector<std::pair<int, int64_t>> getDailyDupMaxPowerList() const;

private:
    void initTalismanList();
    /// What the other troops hold in those places (the edited troop's own excepted).
    template <class List>
    std::set<int64_t> inOtherTroops(List DeployRecord::*places) const;
    /// The group of a daily difficulty that lets only some attendants in; null otherwise.
    const struct DailyDungeonRow* restrictedDailyGroup() const;
    /// What the fight multiplies an attendant's attributes by.
    double attendantMultiplier(int tid) const;
    /// The talisman in a slot: the pool record, else the template at its best.
    std::optional<TalismanData> slotTalisman(int64_t id) const;
    /// The open positions take the candidates in order; the others keep what they hold.
    void fillPositions(const std::vector<int>& candidates);
    /// Every open slot takes the strongest talisman of its kind, from the pool or from all the player's.
    void fillBestTalismans(bool fromPool, bool openWithoutParams);

    DeployParamsRef m_params;
    int m_dup_id = 1;
    std::optional<int> m_hard_idx;
    E_BATTLE_TYPE m_battle_type = E_BATTLE_TYPE::NORMAL_DUP;
    int m_deploy_type = 0;
    AttendantList m_total_attendant_list;
    std::map<int, AttendantData> m_total_attendant_data_list;
    std::map<DEPLOY_ATT_FILTER, AttendantList> m_attendant_list;
    std::vector<TalismanData> m_total_talisman_list;
    std::map<int64_t, TalismanData> m_total_talisman_data_list;
    std::map<DEPLOY_TALISMAN_FILTER, std::vector<TalismanData>> m_talisman_list;
    /// Holds the working positions and slots: the stored record, or one of this object's own.
    DeployRecordRef record_;
    std::map<int, int64_t> m_helpAtt_list;
    int64_t p_soldier_deploy_num = 0;
    bool p_soldier_enought = false;
    FightAttrs m_last_deploy_attr_list;
};
