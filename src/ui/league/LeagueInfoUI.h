#pragma once

#include <array>

#include "types/LeagueType.h"
#include "ui/common/UIer.h"

struct LeagueMemberData;
struct LeagueRecord;

/// The guild's information for a member: the members with the guild's summary and the management buttons, the log by
/// kind, and the ranking of all guilds.
class LeagueInfoUI : public UIer {
public:
    enum State { MEMBER = 2, RECORD = 3, RANK = 4 };

    explicit LeagueInfoUI(BaseCom* ctrler);

    void init();
    void destroy(Task closed = {}) override;

    int getState() const { return m_cur_state; }
    E_RECORD_TYPE getRecordType() const { return m_cur_record_type; }
    /// The order each header sorts by at its next click.
    int getHeaderSort(std::string_view header) const;
    /// The order the member list was last drawn in.
    E_LEAGUE_SORT_TYPE getShownSort() const { return m_shown_sort; }

private:
    void initMember();
    void initRecord();
    void initRank();
    void showMembers(E_LEAGUE_SORT_TYPE order);
    void fillMember(Node& row, const LeagueMemberData& member);
    void fillRecord(Node& row, const LeagueRecord& record);
    void onHeader(size_t header);

    int m_cur_state = MEMBER;
    E_RECORD_TYPE m_cur_record_type = E_RECORD_TYPE::OTHER;
    /// Job, activity, total contribution.
    std::array<int, 3> m_header_sort{int(E_LEAGUE_SORT_TYPE::JOB), int(E_LEAGUE_SORT_TYPE::ACTIVE_SCORE),
                                     int(E_LEAGUE_SORT_TYPE::TOTAL_CONTRIBUTION)};
    E_LEAGUE_SORT_TYPE m_shown_sort = E_LEAGUE_SORT_TYPE::DEFAULT;
};
