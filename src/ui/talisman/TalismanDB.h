#pragma once

#include <set>

#include "engine/core/Geometry.h"
#include "lib/BaseCom.h"
#include "protocol/talisman.h"
#include "types/Code.h"
#include "ui/talisman/TalismanData.h"

/// The player's talismans: the owned list with its maps by id and by template, the templates ever owned, the bag's
/// capacity and which talismans sit in a world-map team; and every rule that reads them. Operations that take a record
/// also serve other players' talismans and previews.
class TalismanDB : public BaseCom, public TalismanRules {
public:
    void clear() override;

    // ---- News from the server; each tells the open views afterwards
    void handleTalismanList(const s2c_talisman_list& list);
    void handleNewTalismans(const s2c_talisman_new& added);
    void handleTalismanUpdate(const s2c_talisman_update& update);

    // ---- Records
    /// Also fills in the soul fields of `record` when they are missing.
    TalismanData parseTalismanData(const TalismanWireRecord& record) const;
    /// Star 10, level 200, locked, no souls; nothing for tid 0.
    std::optional<TalismanData> parseMaxTalismanDataByTid(int tid) const;
    /// The list itself, in whatever order the last sort or arrival left it.
    TalismanList& getTailsmanList() { return list_; }
    const TalismanList& getTailsmanList() const { return list_; }
    const std::map<int64_t, TalismanData>& getTalismanMap() const { return byId_; }
    const TalismanData* getTailsmanDataById(int64_t id) const;
    bool existTidTalisman(int tid) const;
    bool isOwnedTid(int tid) const { return ownedTids_.contains(tid); }
    /// The strongest owned one of the template, or else the fully grown record.
    std::optional<TalismanData> getMaxPowerTalismanByTid(int tid) const;
    /// Sorts the owned list and gives its first record.
    const TalismanData* getFirstOpendTalisman();
    /// The world-map team that holds it.
    std::optional<int> getTalismanDeployType(int64_t id) const;
    /// Neither locked nor deployed, in list order.
    std::vector<int64_t> getTalismanIdsByIdAndStar(int tid, int star) const;
    int getMaxNum() const { return maxNum_; }
    /// Deployed first, then higher quality, level and id.
    static void sortTalismanList(TalismanList& list);
    /// Marks the talismans that the world-map teams hold; the line-ups call it when they change.
    void updateTalismanDeployStatusByDeployData();
    static std::string getTalismanName(int tid, int star = 0);
    Color getTalismanNameColor(Code quality = 1) const;
    std::string getTalismanNameColorStr(Code quality = 1) const;
    static std::string getPosName(int position);

    // ---- Attributes and costs
    static int64_t getUpLevelCostItemNum();
    /// Whether the star can be raised now, and the strengthen cap of this star.
    static std::pair<bool, int> checkIsCanUpgradeStar(const TalismanData& t);
    static const std::vector<TalismanStarMaterial>& getMaterialList(const TalismanData& t) {
        return TalismanRules::getMaterialList(t.tid, t.star);
    }
    /// Whether `candidate` may be used up as a material of that star and position; `tid` 0 takes any template.
    static bool checkCanUseAsMaterial(const TalismanData& candidate, int star, int position, int tid);
    static AttrTriple getUpgradeStarCommonCost(const TalismanData& t, std::optional<int> star = {}) {
        return TalismanRules::getUpgradeStarCommonCost(t.tid, star.value_or(t.star));
    }
    static int getTalismanTypeSoulNum(const TalismanData& t) { return TalismanRules::getTalismanTypeSoulNum(t.tid); }
    static int getSoulMasterId(const TalismanData& t, int type);
    static AttrList getSoulUpgradeAllCost(const TalismanData& t) {
        return TalismanRules::getSoulUpgradeAllCost(t.tid, t.t_soul_list);
    }
    static TalismanAttrList getTalismanTotalAttrFacList(const TalismanData& t) {
        return getExAttrPercentList(t.tid, t.star);
    }

    // ---- Red dots
    static bool checkUpgradeRed(const TalismanData& t, std::optional<int64_t> heldItems = {});
    bool checkUpgradeStarRed(const TalismanData& t, std::optional<int64_t> heldItems = {}) const;
    static bool checkSoulActiveRed(const TalismanData& t, int type);
    static bool checkSoulUpgradeRed(const TalismanData& t, int type);
    static bool checkSoulPageRed(const TalismanData& t, int type);
    /// 1 activation only, 2 upgrades only, 0 both.
    static bool checkSoulRed(const TalismanData& t, int mode = 0);
    bool checkTalismanRed(const TalismanData& t, std::optional<int64_t> heldStarItems = {},
                          std::optional<int64_t> heldStrengthenItems = {}) const;
    bool getTalismanRed() const;
    /// Some talisman of the position, or of any, can be combined from the chips held.
    bool checkHasTalismanCanCombine(std::optional<int> position = {}) const;
    /// The HUD's.
    bool checkTalismanAllRed() const;

    // ---- Totals for line-ups and the power manual
    /// The strongest of the position; of equal ones the first.
    const TalismanData* calaMaxPowerTalisman(int position, const TalismanList* list = nullptr) const;
    /// By slot, for the open slots that have one.
    std::map<int, TalismanData> getMaxTalisman() const;
    int getMaxTalismanTotalStar() const;
    int getMaxTalismanTotalLv() const;

private:
    void add(const TalismanData& talisman);
    void remove(int64_t id);
    void replace(const TalismanData& talisman);
    /// The talisman ids of each world-map team but the defence team, by team key.
    std::map<int, std::vector<int64_t>> worldTeamTalismans() const;

    TalismanList list_;
    std::map<int64_t, TalismanData> byId_;
    std::map<int, std::map<int64_t, TalismanData>> byTid_;
    std::set<int> ownedTids_;
    int maxNum_ = 0;
    std::map<int64_t, int> deployed_;
    /// By position, then by team key (team * 10000).
    std::map<int, std::map<int, int64_t>> deployedByPos_;
};
