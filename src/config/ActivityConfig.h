#pragma once

#include "config/ConfigTable.h"
#include "engine/core/Format.h"
#include "engine/core/Geometry.h"

/// An activity: which hub lists it, how its page looks and tells its time, and its contents in display order.
struct ActivityRow {
    int id = 0;
    /// The tab and page title.
    std::string name;
    /// The content ids in display order; the kind of the first decides a special page.
    std::vector<int> content;
    /// 1 the activity hub, 2 the welfare hub; any other value is in neither.
    int type = 0;
    /// 10 the honourable-gifts page.
    int act_type = 0;
    /// The page layout: 1 and 2 standard, 3 fund, 4 series recharge, 5 sign-in grid, 6 embedded page.
    int view_type = 0;
    /// 0 forever, 1 timestamps, 2 server days, 3 its content record's expiry, 5 weekly.
    int time_type = 0;
    int64_t start_time = 0;
    int64_t end_time = 0;
    /// For weekly activities: the second number of the first pair is the server day on which week 1 begins.
    std::vector<std::vector<int>> server_day;
    /// 1 listed as a tab of its hub.
    int show = 0;
    /// Ascending order of the hub's tabs.
    int order = 0;
    /// Above 0: a group buy of this kind.
    int groupbuy_flag = 0;
    /// The attendant the group-buy view shows.
    int show_att = 0;
    int icon = 0;
    std::string bg;
    std::string desc_bg;
    std::string desc;
    /// Where the time panel stands on the page.
    std::vector<int> time_pos;
    int is_reset = 0;
    int channel_id = 0;
    std::vector<int> start_condition;
    FIELDS(id, name, content, type, act_type, view_type, time_type, start_time, end_time, server_day, show, order,
           groupbuy_flag, show_att, icon, bg, desc_bg, desc, time_pos, is_reset, channel_id, start_condition)

    std::string iconPath() const { return formatText("uires/icon/activity/%s.png", icon); }
    /// "" for a row without a background, which shows none.
    std::string bgPath() const { return bg.empty() ? "" : formatText("uires/bg/%s.png", bg); }
    /// Where the page's time line stands; 0 for a missing coordinate.
    Vec2 timePos() const {
        return {time_pos.size() > 0 ? double(time_pos[0]) : 0.0, time_pos.size() > 1 ? double(time_pos[1]) : 0.0};
    }
    std::string descBgPath() const { return desc_bg.empty() ? "" : formatText("uires/bg/%s.png", desc_bg); }
    /// The server day on which week 1 of a weekly activity begins.
    int weekStartDay() const { return server_day.empty() || server_day[0].size() < 2 ? 0 : server_day[0][1]; }
};

inline const ConfigTable<ActivityRow> ActivityConfig{"ActivityConfig"};

/// The page layouts and page kinds that `ActivityRow` names.
enum E_ACT_VIEW_TYPE { GRID_FOR_DAILY_SIGN = 5, VIEW_FOR_PAGE = 6 };
enum E_ACT_TYPE { HONORGIFT = 10 };
