#pragma once

#include <map>
#include <optional>
#include <vector>

#include "lib/BaseCom.h"
#include "protocol/activity.h"
#include "protocol/seven_day.h"

/// The player's progress in the seven-day event: the points, the point awards claimed, the days that are open and
/// the red dots. It outlives a logout, until the next 21100 record replaces it.
class SevenDayDB : public BaseCom {
public:
    SevenDayDB();

    void onProtocol(const s2c_seven_day_data& record) { initSevenDayData(record); }
    /// An activity update (21051) changes the days' red dots alone. The activity controller calls it before it tells
    /// the HUD, so the event's entry dot is current when the HUD redraws.
    void onProtocol(const s2c_activity_update&) { initSevenDayRed(); }
    void initSevenDayData(const s2c_seven_day_data& record);

    /// The server's open day, at most the event's last.
    int getOpenDay() const;
    /// The row set of today's day row; none past the last row.
    std::optional<int> getActFlag() const;
    /// The event's days: the day rows of today's set, ascending.
    std::vector<int> getActIds() const;
    /// The point awards of today's set, ascending.
    std::vector<int> getActAwardIds() const;

    int getSevenDayPoint() const { return m_seven_day_point; }
    void setSevenDayPoint(int point) { m_seven_day_point = point; }
    const std::vector<int>& getSevenDayGotList() const { return m_seven_day_got_list; }
    void setSevenDayGotList(std::vector<int> list) { m_seven_day_got_list = std::move(list); }
    bool checkSevenDayAwardIsGot(int awardId) const;

    /// Day `day` of the event is unlocked up to the open day, which is not capped here.
    bool checkDayOpen(int day) const;
    /// The end of the points bar: the largest score of the current set's awards.
    int getMaxPoint() const { return m_max_point; }
    /// Whether one of the activity's contents can be claimed on that day.
    bool checkActCanGetAward(int day, int activityId) const;
    /// Opening a day's shop tab once silences the goods' red dots for the rest of the process.
    void setSevenShopCheck(bool checked);
    bool getSevenShopCheck() const { return m_shop_red_check; }
    bool checkShopCanBuy(int day, int goodsId) const;
    bool getDayRedShow(int day) const;

    void initRed();
    bool checkDayRed(int day) const;
    bool getSevenDayPointRed() const { return m_point_red_num > 0; }
    /// The HUD entry's red dot.
    bool checkSevenDayRed() const { return getSevenDayPointRed() || m_total_show_red_num > 0; }

private:
    void initMaxPoint();
    void initSevenDayPointRed();
    void initSevenDayRed();

    int m_seven_day_point = 0;
    std::vector<int> m_seven_day_got_list;
    int m_max_point = 0;
    int m_point_red_num = 0;
    int m_total_show_red_num = 0;
    std::map<int, int> m_day_show_red_num_list;
    bool m_shop_red_check = false;
};
