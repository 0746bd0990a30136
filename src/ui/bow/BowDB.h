#pragma once

#include <optional>

#include "config/BowConfig.h"
#include "engine/core/Geometry.h"
#include "lib/BaseCom.h"
#include "protocol/bow.h"
#include "protocol/deploy.h"
#include "protocol/rec_attr.h"
#include "types/AttrType.h"
#include "types/SystemFuncType.h"

/// An attendant with the power it brings to the arena.
struct PowerListEntry {
    int attendant_id = 0;
    int64_t power = 0;
};

/// The arena's season: the attendants it boosts and by how much (in 1/10000). A season without a row holds its id.
struct BowSeasonData {
    int id = 1;
    std::string name;
    std::string desc;
    int64_t fac = 10000;
    std::vector<int> attends_list;
    std::vector<int> app_season;
};

/// The player's season record.
struct BowData {
    int id = 0;
    int season_num = 0;
    int64_t start_time = 0;
    int64_t end_time = 0;
    int64_t power = 0;
    int all_combat_times = 0;
    int win_combat_times = 0;
};

/// A section of the arena's score ladder.
struct BowSectionData {
    int id = 0;
    std::string section_name;
    std::string section_icon;
    int quality = 0;
    std::string award_des;
    int64_t score = 0;
    std::vector<int> rand_award;
    int season_reduce = 0;
};

/// One side of an arena fight.
struct BowRecordSide {
    std::string name;
    int dh = 0;
    int64_t force = 0;
    int64_t player_id = 0;
    std::vector<int> att_tid_list;
};

/// An arena fight of either kind. `old_rank` and `new_rank` are the two sides' score changes in the season arena, and
/// the attacker's places before and after on the ladder.
struct BowRecord {
    BowRecordSide a_player;
    BowRecordSide b_player;
    int64_t time = 0;
    int64_t battle_id = 0;
    int result = 0;
    bool isWin = false;
    int battle_type = 1;
    int old_rank = 0;
    int new_rank = 0;
};

/// A row of an award band list.
struct BowAwardBand {
    int id = 0;
    std::string rank_name;
    std::vector<int> rank_section;
    std::string award_name;
    std::string award_icon;
    /// The `ColorConfig` row of the award's name.
    int quality = 0;
    AttrList award;
};

/// A ladder entry; a monster holds a place no player holds, with its section and monster.
struct BowSsData {
    int rank = 0;
    int64_t player_id = 0;
    int dh = 1;
    std::string player_name;
    int64_t power = 0;
    int bust = 0;
    int skin_id = 0;
    std::string slogan;
    int slogan_id = 0;
    int dup_id = 0;
    int monster_id = 0;
};

enum class BowRecordKind { SEASON = 1, LADDER = 2 };

/// The season arena's and the ladder's standing, as the server last gave them.
class BowDB : public BaseCom {
public:
    void onProtocol(const s2c_bow_data& reply);
    void onProtocol(const s2c_bow_rank& reply);
    void onProtocol(const s2c_bow_match& reply);
    void onProtocol(const s2c_bow_record& reply);
    void onProtocol(const s2c_bow_ss_list& reply);
    void onProtocol(const s2c_bow_ss_other& reply);
    void onProtocol(const s2c_bow_ss_slogan& reply) { slogan_ = reply; }

    // ---- The season arena
    const BowData& getBowData() const { return bowData_; }
    BowSeasonData getBowSeasonData(std::optional<int> seasonId = {}) const;
    BowSectionData getSectionData(int section) const;
    int64_t getLastRankScore() const { return score_; }
    int getLastRankAwardState() const { return awardState_; }
    bool isLastRankAwardGot() const { return awardState_ == int(BowAwardState::CLAIMED); }
    int64_t getBowScore() const;
    /// The section that the score reaches; at least 1.
    int getGrade(int64_t score) const { return bowSectionOfScore(score); }
    int getCurGrade() const { return getGrade(getBowScore()); }
    int64_t getNextGradeNeedScore(int section) const;
    Color getGradeNameColor(int section) const;
    const std::optional<BowMatchData>& getMatchData() const { return match_; }
    void clearMatchData() { match_.reset(); }
    /// The attendant's base attributes with the season's boost, rounded up.
    std::vector<rec_attr> getFinalAttr(int tid) const;
    double getAttendantFac(int tid) const;
    double getBowPower(int tid) const;
    /// The player's attendants, strongest in the season arena first.
    std::vector<PowerListEntry> getMaxPowerList() const;
    std::vector<BowAwardBand> getBowRankList() const;
    std::string getBowRankName(int bandId, std::optional<std::vector<int>> band = {}) const;
    int getMyRankSection(int place) const { return bowBoardBandOfPlace(place); }
    /// The records of that kind, latest first.
    std::vector<BowRecord> getBowRecord(BowRecordKind kind) const;
    bool bowDefLoseRed() const { return defLoseRed_; }
    void resetBowDefLoseRed();
    bool getBowSsRecordRed() const { return ssRecordRed_; }
    void clearBowSsRecordRed() { ssRecordRed_ = false; }
    /// Raises the ladder's record dot for records later than any seen since the start.
    void checkBowSsRecordRed(const s2c_bow_record& reply);
    int64_t getBowRedNum() const;

    // ---- The ladder
    const std::vector<BowSsData>& getBowSsList() const { return ssList_; }
    /// 0 without a place.
    int getBowSsMyRank() const { return ssMyRank_; }
    void setBowSsMyRank(int place) { ssMyRank_ = place; }
    std::string getBowSsRankStr(std::optional<int> place = {}) const;
    int64_t getBowSsMyPower() const { return ssPower_; }
    const BowSsData* getBowSsDataByPlayerId(int64_t playerId) const;
    const std::optional<OppBattleInfo>& getBowSsOtherData() const { return other_; }
    std::optional<int> getDailyAwardsIdByRank(int place) const;
    std::optional<int> getWeeklyAwardsIdByRank(int place) const;
    std::vector<BowAwardBand> getBowSsDailyRankList() const;
    std::vector<BowAwardBand> getBowSsWeeklyRankList() const;
    int64_t getBowSsPower(const std::vector<rec_attr>& attrs) const;
    std::vector<PowerListEntry> getBowSsMaxPowerList() const;
    std::string getRankIcon(int place, int64_t playerId) const;
    std::pair<std::string, double> getRankHeadIcon(int place) const;
    std::optional<std::pair<std::string, std::string>> getSelfSpineAnimationName(int64_t playerId) const;
    std::optional<std::string> getStairAnimationName(int place) const;
    std::optional<std::string> getRankAnimationName(int place) const { return getStairAnimationName(place); }
    /// A stock slogan, or `kOwnWordsSlogan`.
    int getMySloganId() const { return slogan_.id; }
    const std::string& getMySloganContent() const { return slogan_.words; }
    /// Own words only down to place 20; a random stock slogan, drawn anew each call, where none is chosen.
    std::string getSloganByRank(int place, const std::string& words, int sloganId) const;
    std::optional<AttrList> getRankAward() const;
    bool isBowssWipeOpen(int place) const;
    bool checkCanUseWipe() const;
    int64_t getBowSsRedNum() const;
    bool checkDeployAttendantRed(E_SYSTEM_TYPE type) const;
    bool checkDeployTalismanRed(E_SYSTEM_TYPE type) const;
    bool checkDeployTotalRed(E_SYSTEM_TYPE type = E_SYSTEM_TYPE::BOW_SS) const;
    void checkBowSsShopRed();
    void clearBowSsShopRed() { shopRed_ = false; }
    bool getBowSsShopRed() const { return shopRed_; }
    int64_t getBowTotalLeftTimes() const;
    int64_t getBowTotalRedNum() const;

    /// Logout leaves nothing of the account for the next; the device's time of the last defence lost stays.
    void clear() override;

private:
    void checkDefLose(int64_t time);

    BowData bowData_;
    int64_t score_ = 0;
    int awardState_ = 0;
    std::optional<BowMatchData> match_;
    std::vector<BowRecord> records_;
    bool ssRecordRed_ = false;
    int64_t ssRecordTime_ = 0;
    bool defLoseRed_ = false;
    std::vector<BowSsData> ssList_;
    int ssMyRank_ = 0;
    int64_t ssPower_ = 0;
    std::optional<OppBattleInfo> other_;
    s2c_bow_ss_slogan slogan_;
    bool shopRed_ = false;
    int shopCount_ = 0;
};
