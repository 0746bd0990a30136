#pragma once

#include "lib/BaseCom.h"
#include "protocol/league_help.h"
#include "protocol/player.h"
#include "ui/league/LeagueHelpAttData.h"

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
    /// The level of the player's guild; 0 without one.
    int getCurLeagueLv() const;
    /// The invitation that the player last sent.
    const std::string& getInviteContent() const { return inviteContent_; }
    void setInviteContent(std::string text) { inviteContent_ = std::move(text); }

    void clear() override {
        inviteContent_.clear();
        help_ = {};
    }
    std::vector<PlayerHeadInfo> getSortMemberList() const;
    bool isLeader() const;

    // ---- Lending attendants for fights
    void setLeagueHelpData(const s2c_league_help_info& info) { help_ = info; }
    /// Empty outside a guild or when no help is allowed; otherwise the player's own lent attendant (or a placeholder
    /// with template id 0), then the members' by fewest uses, then highest level, star and template id.
    LeagueHelpAttList getSortHelpData() const;
    std::optional<LeagueHelpAttData> getLeagueHelpData(int tid, int64_t playerId) const;
    bool checkCanUseHelpAtt() const { return help_.can_use > 0; }
    /// In a guild, help allowed, fewer helps used than allowed, and nothing lent yet.
    bool checkCanDispathMyAtt() const;
    /// The members' lent attendants that have not fought for the player today.
    int calcCanUseAssistNum() const;
    int calcHasUsedHelpAttCount() const;
    std::optional<LeagueHelpAttData> getMyHelpAttData() const;
    bool isMyDispathAttendant(int tid) const;

private:
    std::string inviteContent_;
    s2c_league_help_info help_;
};
