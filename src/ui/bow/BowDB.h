#pragma once

#include "lib/BaseCom.h"
#include "protocol/bow.h"

/// The player's standing in the arena.
class BowDB : public BaseCom {
public:
    int64_t getLastRankScore() const;

    // ---- The ladder
    /// 0 without a place.
    int getBowSsMyRank() const { return ssMyRank_; }
    void setBowSsMyRank(int place) { ssMyRank_ = place; }
    void onProtocol(const s2c_bow_ss_slogan& reply) { slogan_ = reply; }
    /// A stock slogan, or `kOwnWordsSlogan`.
    int getMySloganId() const { return slogan_.id; }
    const std::string& getMySloganContent() const { return slogan_.words; }

    void clear() override;

private:
    int ssMyRank_ = 0;
    s2c_bow_ss_slogan slogan_;
};
