#pragma once

#include "lib/BaseCom.h"
#include "protocol/bow.h"
#include "protocol/deploy.h"

/// An attendant with the power it brings to the arena.
struct BowPowerEntry {
    int attendant_id = 0;
    int64_t power = 0;
};

/// The arena's season: the attendants it boosts and by how much (in 1/10000).
struct BowSeasonData {
    int64_t fac = 10000;
    std::vector<int> attends_list;
};

/// The player's arena record.
struct BowData {
    int id = 0;
};

/// A section of the arena's score ladder.
struct BowSectionData {
    std::string section_name;
};

/// The player's standing in the arena.
class BowDB : public BaseCom {
public:
    int64_t getLastRankScore() const;
    /// The section that the score reaches; at least 1.
    int getGrade(int64_t score) const;
    BowSectionData getSectionData(int section) const;

    // ---- The ladder
    /// 0 without a place.
    int getBowSsMyRank() const { return ssMyRank_; }
    void setBowSsMyRank(int place) { ssMyRank_ = place; }
    void onProtocol(const s2c_bow_ss_slogan& reply) { slogan_ = reply; }
    /// A stock slogan, or `kOwnWordsSlogan`.
    int getMySloganId() const { return slogan_.id; }
    const std::string& getMySloganContent() const { return slogan_.words; }

    void clear() override;

    // ---- Line-ups
    /// The player's attendants, strongest in the arena first.
    std::vector<BowPowerEntry> getMaxPowerList() const;
    std::vector<BowPowerEntry> getBowSsMaxPowerList() const;
    BowData getBowData() const;
    std::optional<BowSeasonData> getBowSeasonData(int seasonId) const;
    /// The arena's matched opponent, and the ladder opponent last fetched.
    std::optional<BowMatchData> getMatchData() const;
    std::optional<OppBattleInfo> getBowSsOtherData() const;

private:
    int ssMyRank_ = 0;
    s2c_bow_ss_slogan slogan_;
};
