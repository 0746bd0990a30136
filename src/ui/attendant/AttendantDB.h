#pragma once

#include "config/AttendantRules.h"
#include "lib/BaseCom.h"
#include "ui/attendant/AttendantLooks.h"

struct rec_attendant;
struct s2c_attendant_pellet;

/// The highest level that attendants may reach, and the level of the spirit platform that sets it (0 without one).
struct LevelCap {
    int level = 0;
    int buildingLevel = 0;
};

/// The attendants that are not owned but have chips: enough to compose them, or some.
struct ChipAttendants {
    AttendantList full;
    AttendantList partial;
};

/// Whether the next hole to activate lies before or after a page.
struct PelletArrows {
    bool left = false;
    bool right = false;
    bool operator==(const PelletArrows&) const = default;
};

/// Whether any attendant has a red dot, and the first that has; no `tid` for one that waits to be composed.
struct AttendantPageRed {
    bool red = false;
    std::optional<int> tid = {};

    explicit operator bool() const { return red; }
};

/// Sums over a number of attendants.
struct AttendantTotals {
    int totalLv = 0;
    int totalStar = 0;
    int totalPill = 0;
    int totalAptitude = 0;
};

/// The player's attendants and skins, and every rule that reads them. What needs only the tables comes from the
/// bases. Operations that take a record also serve other players' attendants.
class AttendantDB : public BaseCom, public AttendantRules, public PelletRules, public AttendantLooks {
public:
    void clear() override;

    // ---- News from the server
    void initAttendantsList(const std::vector<rec_attendant>& records);
    void addSkinToList(const std::vector<int>& skins);
    void updateAttendantPellet(int tid, int hole, const s2c_attendant_pellet& reply);
    void updateSpirit(int tid, int spirit, int64_t lastRecovery);
    void updateExp(int tid, int64_t totalExp);
    /// False when the player has no such attendant.
    bool setAttendantSoldierNum(int tid, int soldiers);

    // ---- Records
    static AttendantData parseAttendantData(const rec_attendant& record);
    /// Null when it is not owned; good until the next message.
    const AttendantData* findAttendant(int tid) const;
    /// The owned record, or one made from the template.
    AttendantData getAttendantDataByTid(int tid) const;
    AttendantData getAttendantWithBaseInfoIfNotGot(int tid) const;
    static AttendantData getAttendantInitDataByTid(int tid, int level, int star, int breach);
    bool isHaveAttendant(int tid) const { return attendants_.contains(tid); }
    int getAttendantNum() const { return int(attendants_.size()); }

    // ---- Lists
    /// The attendant order: the strongest first.
    static bool comesBefore(const AttendantData& first, const AttendantData& second);
    /// The owned attendants in that order.
    const std::vector<int>& getSortedTids() const { return sorted_; }
    AttendantList getAttendantsList() const;
    /// Those that can be composed, the owned ones, then those with some chips.
    AttendantList getAttendantUIShowList() const;
    ChipAttendants getUngetAndHaveChipAttendantList() const;
    bool checkUngetAndHaveChipAttendant() const;
    /// Whether it is not owned and the bag holds the chips for it.
    bool canCompose(int tid) const;
    static const std::map<int, std::vector<int>>& getAllAttendantGradationList() { return *AttendantsByGradation; }
    AttendantList getAttendantListByGradation(int gradation) const;
    AttendantList getAttendantListByType(E_ATTENDENT_TYPE type) const;
    static AttendantList getAttendantListByType(E_ATTENDENT_TYPE type, AttendantList list);
    /// Race 0 stands for all.
    AttendantList getAttendantListByRace(Code race, bool withUnowned = true) const;
    AttendantList getAttendantListByStar(int star) const;
    /// The neighbours of an attendant in a list; nothing past its ends.
    static std::optional<int> getLastAttendantID(const AttendantList& list, int id);
    static std::optional<int> getNextAttendantID(const AttendantList& list, int id);

    // ---- Spirit, and the guide's one-key level-up
    void calcAllAttendentSpriteData();
    static void calcAttSpiriteData(AttendantData& attendant);
    void setBatchUpgrade(bool batch) { isBatchUpgrade_ = batch; }
    bool getBatchUpgrade() const { return isBatchUpgrade_; }
    void clearBatchUpgrade() { isBatchUpgrade_ = false; }

    // ---- Progression
    static LevelCap getCurMaxLevelLimit();
    static bool isLevelLimit(int level);
    static bool isCanUpgrade(const AttendantData& attendant);
    static bool isCanBreach(int tid, int breach, int level);
    bool checkUpgradeStarChipEnough(int tid) const;
    /// The attribute that the attendant would have, with the player's rank and the pellets that it has now.
    int64_t getCulBaseAttrValue(int tid, E_FIGHT_ATTR attr, int breach, int level, int star, int subStar,
                                int extraAptitude) const;
    static double getBaseAttr(const AttendantData& attendant, E_FIGHT_ATTR attr);
    double getBaseAttr(int tid, E_FIGHT_ATTR attr) const;
    /// Adds its four basic attributes to `totals`.
    static void getAttendantBastFightAttr(const AttendantData& attendant, FightAttrs& totals);
    double getAptiAttr(int tid, E_FIGHT_ATTR attr) const;
    double getPelletAttr(int tid, E_FIGHT_ATTR attr) const;
    double getAllAptiByType(int tid, E_FIGHT_ATTR attr) const;
    static double getAllAptiValue(const AttendantData& attendant);

    // ---- Inner pellets
    /// Whether the hole is next in line, or activated already.
    static bool checkThisPelletCanActivate(const AttendantData& attendant, int hole);
    /// The hole to select by default, and the highest open one; `pelletIdToPageAndIdx` places them.
    static int getNextSelectedPelletId(const AttendantData& attendant);
    static int getActivateMaxPelletId(const AttendantData& attendant);
    static PelletArrows checkThisPagePelletCanActivate(const AttendantData& attendant, int page);
    static std::map<int, int> getThisPageQualityNumList(const AttendantData& attendant, int page);
    static std::optional<int> getActivateQualityByPage(const AttendantData& attendant, int page);
    /// The lowest hole of at most that quality whose normal wash the player can pay.
    static std::optional<int> checkAttActivePelletQualityWash(const AttendantData& attendant, Code highestQuality);
    static std::optional<int> checkAttPagePelletQualityWash(const AttendantData& attendant, int page,
                                                            Code highestQuality);
    /// 1 when a hole waits to be activated.
    static int getPelletRedNum(const AttendantData& attendant);
    /// The mean percentage over the open holes.
    static int getPelletPercent(const AttendantData& attendant);

    // ---- Red dots. A dot shows only for an owned attendant, and may be null.
    bool checkRedNotify() const;
    bool isShowHudNotify() const { return checkRedNotify(); }
    AttendantPageRed checkAttendantPageRed() const;
    /// 1 or 0; washes do not count.
    int getAttendantPageRed() const;
    void dealWithAttendantRed(Node* dot, const AttendantData& attendant) const;
    void dealWithAttendantInfoPageRed(Node* dot, const AttendantData& attendant) const;
    void dealWithAttendantBreachPageRed(Node* dot, const AttendantData& attendant) const;
    void dealWithAttendantPelletPageRed(Node* dot, const AttendantData& attendant) const;
    void dealWithAttendantStarPageRed(Node* dot, const AttendantData& attendant) const;

    // ---- Skins, talents and skills
    bool isOwnThisSkin(int tid, int skin) const;
    static std::vector<TalentData> getTalenList(const AttendantData& attendant);
    /// The skill before any breakthrough.
    static int getSkill(int tid) { return BaseAttendantConfig.get(tid).skill; }
    /// The attendant's present skill after the talents of steps 1 to `breach`, or of that one step.
    int getFinalSkillId(int tid, int breach) const;
    int getBreachSkillId(int tid, int breach) const;

    // ---- Recommended line-ups
    /// Marks the line-ups that a new attendant or a new kind of talisman completes; either may be 0.
    void addAttendantRecommendSatisfy(int tid, int talismanTid = 0);
    const std::set<int>& getRecommendSatisfyList() const { return satisfiedLineups_; }
    bool checkRecommendIdShowRed(int lineupId) const { return satisfiedLineups_.contains(lineupId); }
    bool checkRecommendShowRedByType(LineupType type) const;
    bool checkRecommendShowRed() const { return !satisfiedLineups_.empty(); }
    void clearRecommendIdRed(int lineupId);
    std::string getRecommendTips() const;

    // ---- Totals
    int calAttTotalLevel() const;
    int calAttTotalStar() const;
    int calAttLevelCount(int level) const;
    int calAttBreakCount(int step) const;
    bool checkAttLevelCount(int level, int64_t count) const { return calAttLevelCount(level) >= count; }
    bool checkAttBreakCount(int step, int64_t count) const { return calAttBreakCount(step) >= count; }
    /// Over so many of the strongest, or all.
    AttendantTotals getPreTotalLvStarPill(std::optional<int> count = {}) const;

private:
    AttendantData* findOwned(int tid);
    AttendantPageRed findPageRed(bool withWashes) const;
    void showDot(Node* dot, const AttendantData& attendant, FunctionRef<bool()> rule) const;

    std::map<int, AttendantData> attendants_;
    std::vector<int> sorted_;
    /// Beyond the default ones.
    std::set<int> skins_;
    /// Completed since the player last looked at them.
    std::set<int> satisfiedLineups_;
    bool isBatchUpgrade_ = false;
};
