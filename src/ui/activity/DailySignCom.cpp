/*
 * Keeps the player's daily sign-in state and draws it as a grid of days. The constructor groups
 * the configured awards by month, `onProtocol` stores the server's record, and `getDataList` joins
 * the two into cells for `decorateDailySign`. A click on the current day ends in a claim, after
 * which the grid is built again from the stored state, or in an offer to recharge.
 */
#include "ui/activity/DailySignCom.h"

#include <algorithm>

#include "Game.h"
#include "config/ActivityLoginConfig.h"
#include "data/GameCom.h"
#include "data/GameSystemCom.h"
#include "engine/widget/Text.h"
#include "lib/TimeEx.h"
#include "types/SystemFuncType.h"
#include "ui/activity/DailySignView.h"
#include "ui/common/ModalDialogParams.h"
#include "ui/common/UIer.h"
#include "ui/common/clicks.h"
#include "ui/common/decorator.h"
#include "ui/role/PlayerDB.h"
#include "util/ListViewGridControlor.h"

GAME_MODULE(DailySignCom)

namespace {

constexpr int kCellsPerLine = 5;

/// The days of the calendar month that holds that moment, on the device's calendar.
int daysOfMonth(const LocalTime& date) {
    static constexpr std::array<int, 12> kDays{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (date.year % 4 == 0 && date.year % 100 != 0) || date.year % 400 == 0;
    // 2024 and 2000 have a 29-day February, 1900 does not. The clamp keeps the index inside the
    // table for a month outside 1 to 12.
    return date.month == 2 && leap ? 29 : kDays[std::clamp(date.month, 1, 12) - 1];
}

}  // namespace

DailySignCom::DailySignCom() {
    for (const ActivitySignRow& row : ActivitySignConfig) {
        m_award_list[row.month()].push_back({row.day(), row.sign_award});
    }
    registerNetHandler(cmd::DailySignInfo, &DailySignCom::onProtocol);
}

// Resets the player's state only; the award lists come from the config and stay.
void DailySignCom::clear() {
    m_cur_sign_day = 1;
    m_cur_state = DailySignState::GET_AGAIN;
    m_is_recharged = false;
}

void DailySignCom::onProtocol(const s2c_daily_sign& record) {
    if (record.code != 0) return;
    // A record without `got_award` counts as 1, the state where a second claim depends on a
    // recharge. An unknown value leaves the state as it was.
    switch (record.got_award.value_or(1)) {
        case 0: m_cur_state = DailySignState::GET_ONE; break;
        case 1: m_cur_state = DailySignState::GET_AGAIN; break;
        case 2: m_cur_state = DailySignState::GOT; break;
        default: break;
    }
    m_cur_sign_day = record.sign_day;
    m_is_recharged = record.recharged == 1;
    // Sent after all three fields are set, so listeners that read them see one consistent record.
    Game.notify(cmd::DailySignInfo);
}

void DailySignCom::reqDailySignInfo(Task done) {
    request(cmd::DailySignInfo, {0}, [done](const s2c_daily_sign&) { done(); });
}

void DailySignCom::reqToGetDailySign(Task done) {
    // `done` runs only for an accepted claim, whereas `reqDailySignInfo` calls it whatever the
    // record's code.
    request(cmd::DailySignGet, {0}, [done](const CodeReply& reply) {
        if (reply.code == 0) done();
    });
}

bool DailySignCom::checkDailySignRed() const {
    // The same test lets a click claim in `onSignGetClicked`; the two have to change together.
    return m_cur_state == DailySignState::GET_ONE || (m_cur_state == DailySignState::GET_AGAIN && m_is_recharged);
}

// A month without awards of its own takes the last month in the table. The empty list is static
// because a reference to it is returned.
const std::vector<DailySignDay>& DailySignCom::getDailySignAwardListByMonth(int month) const {
    static const std::vector<DailySignDay> kNone;
    if (const auto found = m_award_list.find(month); found != m_award_list.end()) return found->second;
    return m_award_list.empty() ? kNone : m_award_list.rbegin()->second;
}

int DailySignCom::getMonthId() const {
    const LocalTime now = TimeUtil.getYTD(), opened = TimeUtil.getYTD(double(Game.playerDB->getServerOpenTime()));
    // Counts calendar months, with the opening month as 1. Opened in November 2023 and now in
    // February 2024, it is 12 + 2 - 11 = 3, so month 4, capped at the last configured one.
    const int months = (now.year - opened.year) * 12 + now.month - opened.month;
    return std::min(months + 1, getMaxMonth());
}

std::vector<DailySignCell> DailySignCom::getDataList() const {
    const std::vector<DailySignDay>& days = getDailySignAwardListByMonth(getMonthId());
    // The awards follow the server's month but the length follows the calendar: 31 configured days
    // give 30 cells in April.
    const int count = std::min(daysOfMonth(TimeUtil.getYTD()), int(days.size()));
    std::vector<DailySignCell> cells;
    for (int i = 0; i < count; ++i) {
        const DailySignDay& day = days[i];
        DailySignCell cell{.id = day.day};
        // Only the current day has a stored state; the others follow from their place before or
        // after it.
        if (day.day > m_cur_sign_day) {
            cell.state = DailySignState::NOT_YET;
        } else if (day.day < m_cur_sign_day) {
            cell.state = DailySignState::GOT;
        } else {
            cell.state = m_cur_state;
        }
        if (!day.sign_award.empty()) cell.award = day.sign_award.front();
        cells.push_back(cell);
    }
    return cells;
}

void DailySignCom::decorateDailySign(Node& list, Node& rowTemplate) {
    auto& grid = controllerOf<ListViewGridControlor<DailySignCell>>(list);
    // The grid is attached on the first call only; later calls just hand it new data, so this also
    // serves as the redraw.
    if (!grid.isAttached()) {
        const Weak<Node> grids = list, model = rowTemplate;
        grid.attach(list, {rowTemplate},
                    {this,
                     [this, grids, model](Node& cell, const DailySignCell& data, int) {
                         if (grids && model) drawCell(cell, data, *grids, *model);
                     }},
                    kCellsPerLine);
        // A cell past the month's last day keeps its place in the line, empty.
        grid.setBlank({this, [](Node& cell) {
                           cell.setVisible(true);
                           cell.at("panShow").setVisible(false);
                       }});
    }
    grid.setDataList(getDataList());
}

void DailySignCom::drawCell(Node& cell, const DailySignCell& data, Node& list, Node& rowTemplate) {
    Node& show = cell.at("panShow");
    // Undoes the blank state, in case this cell was drawn as an empty one before.
    show.setVisible(true);
    decorator::addToolAttr(show.at("panCell"), data.award);
    if (Text* day = show.find<Text>("labDay")) day->setString(formatText("%s日", data.id));
    Node& states = show.at("panStateView");
    const Weak<Node> grids = list, model = rowTemplate;
    // The cell's data is copied into the handler, so a click judges the state as last drawn; a
    // redraw binds a new one.
    const ClickHandler clicked{this, [this, data, grids, model](Widget&, TouchType) {
                                   if (grids && model) onSignGetClicked(data, *grids, *model);
                               }};
    const int count = int(states.getChildren().size());
    for (int i = 1; i <= count; ++i) {
        if (Node* state = states.find(formatText("panState%s", i))) {
            // The children are named by the state's number, so the values of `DailySignState` must
            // match the layout's `panState1`, `panState2` and so on.
            state->setVisible(int(data.state) == i);
            bindClickFunc(*state, clicked);
        }
    }
    bindClickFunc(states, clicked);
}

// Later days get a message and earlier ones nothing. The current day is claimed when it can be,
// leads to the recharge offer when only a recharge is missing, and does nothing once it is `GOT`.
void DailySignCom::onSignGetClicked(const DailySignCell& cell, Node& list, Node& rowTemplate) {
    if (cell.id > m_cur_sign_day) return Game.tipMsg("未满足签到天数");
    if (cell.id < m_cur_sign_day) return;
    const Weak<Node> grid = list, model = rowTemplate;
    const Task redraw{this, [this, grid, model] {
                          if (grid && model) decorateDailySign(*grid, *model);
                      }};
    if (cell.state == DailySignState::GET_ONE || (cell.state == DailySignState::GET_AGAIN && m_is_recharged)) {
        return reqToGetDailySign(redraw);
    }
    if (cell.state == DailySignState::GET_AGAIN) {
        Game.tinyCom->showModalDialog({
            .content = "充值任意金额可再领取一次奖励",
            .callback1 = {this, [](bool) {}},
            .callback2 = {this, [](bool) { Game.gameSystemCom->getSystemFunc(E_SYSTEM_TYPE::RECHARGE)({}); }},
        });
    }
}

void DailySignCom::openDailySignView() {
    // The view opens only once the answer is in, not at the click.
    reqDailySignInfo({this, [this] { openView<DailySignView>(this); }});
}
