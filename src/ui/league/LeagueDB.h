#pragma once

#include "lib/BaseCom.h"
#include "protocol/player.h"

/// The player as a member of the guild.
struct LeagueMyInfo {
    int my_job_id = 0;
    int64_t cur_contribution = 0;
};

/// The player's guild.
class LeagueDB : public BaseCom {
public:
    int64_t getLeagueIdForSDK() const;
    std::optional<std::string> getLeagueNameForSDK() const;
    /// Without a guild, the word for none.
    std::string getLeagueName() const;
    LeagueMyInfo getMyData() const;
    /// The invitation that the player last sent.
    const std::string& getInviteContent() const { return inviteContent_; }
    void setInviteContent(std::string text) { inviteContent_ = std::move(text); }

    void clear() override { inviteContent_.clear(); }
    std::vector<PlayerHeadInfo> getSortMemberList() const;
    bool isLeader() const;

private:
    std::string inviteContent_;
};
