#pragma once

#include <map>
#include <vector>

#include "lib/BaseCom.h"
#include "protocol/daily_sign.h"
#include "types/AttrTriple.h"

class Node;

/// The state of a cell of the monthly sign-in grid.
enum class DailySignState { NOT_YET = 0, GOT = 1, GET_AGAIN = 2, GET_ONE = 3 };

/// A day of the monthly sign-in grid, as it is drawn.
struct DailySignCell {
    int id = 0;
    DailySignState state = DailySignState::NOT_YET;
    AttrTriple award;
};

/// A day of a month's sign-in rewards.
struct DailySignDay {
    int day = 0;
    AttrList sign_award;
};

/// The monthly sign-in: today's state as the server reports it, the months' rewards, and the grid that the welfare
/// hub's sign-in page hosts.
class DailySignCom : public BaseCom {
public:
    DailySignCom();
    /// Logout: the next account starts from nothing claimable until its own 21105 arrives.
    void clear() override;

    /// The reply to 21105 and its pushes.
    void onProtocol(const s2c_daily_sign& record);
    void reqDailySignInfo(Task done = {});
    /// `done` runs only when the claim was accepted.
    void reqToGetDailySign(Task done = {});
    int getCurSignDay() const { return m_cur_sign_day; }
    DailySignState getCurState() const { return m_cur_state; }
    bool isRecharged() const { return m_is_recharged; }
    bool checkDailySignRed() const;

    /// That month's rewards, or the last month's when the index has none.
    const std::vector<DailySignDay>& getDailySignAwardListByMonth(int month) const;
    int getMaxMonth() const { return int(m_award_list.size()); }
    /// Calendar months since the server's opening month, counted across years, from 1; at most `getMaxMonth`.
    int getMonthId() const;
    /// The cells of this month's grid.
    std::vector<DailySignCell> getDataList() const;

    /// Draws the grid into a list, five cells a line copied from the row template; later calls redraw it.
    void decorateDailySign(Node& list, Node& rowTemplate);
    void onSignGetClicked(const DailySignCell& cell, Node& list, Node& rowTemplate);
    /// Opens the sign-in grid on its own page.
    void openDailySignView();

private:
    void drawCell(Node& cell, const DailySignCell& data, Node& list, Node& rowTemplate);

    int m_cur_sign_day = 1;
    DailySignState m_cur_state = DailySignState::GET_AGAIN;
    bool m_is_recharged = false;
    std::map<int, std::vector<DailySignDay>> m_award_list;
};
