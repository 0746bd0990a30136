/*
 * Keeps the event's progress and works out from it which red dots show. The open day itself lives
 * in the shop DB, and its config row picks the set of days and awards in use. A new record updates
 * the stored values first, then the end of the points bar, then the dots, which are counted once
 * and kept until the next recount.
 */
#include "ui/sevenDay/SevenDayDB.h"

#include <algorithm>

#include "Game.h"
#include "config/ActivityConfig.h"
#include "config/ActivitySevenConfig.h"
#include "types/GlobalEvent.h"
#include "ui/activity/ActivityCom.h"
#include "ui/shop/ShopDB.h"

GAME_MODULE(SevenDayDB)

SevenDayDB::SevenDayDB() {
    initMaxPoint();
}

void SevenDayDB::initSevenDayData(const s2c_seven_day_data& record) {
    // A refused record is blank: it keeps what the last one said.
    if (record.code == 0) {
        Game.shopDB->setOpenDate(record.open_date);
        m_seven_day_point = record.point;
        m_seven_day_got_list = record.got_list;
    }
    // The open day may have moved into the other set, whose bar ends elsewhere.
    initMaxPoint();
    // Must come after the open day, points and claimed list are stored, since the dots are worked
    // out from these.
    initRed();
}

int SevenDayDB::getOpenDay() const {
    return std::min(Game.shopDB->getOpenDate(), kSevenDayLastDay);
}

std::optional<int> SevenDayDB::getActFlag() const {
    const ActivitySevenRow* row = ActivitySevenConfig.find(Game.shopDB->getOpenDate());
    if (!row) return {};
    return row->act_flag;
}

std::vector<int> SevenDayDB::getActIds() const {
    const std::optional<int> set = getActFlag();
    return set ? sevenDaysOf(*set) : std::vector<int>{};
}

std::vector<int> SevenDayDB::getActAwardIds() const {
    const std::optional<int> set = getActFlag();
    return set ? sevenAwardsOf(*set) : std::vector<int>{};
}

bool SevenDayDB::checkSevenDayAwardIsGot(int awardId) const {
    return std::ranges::find(m_seven_day_got_list, awardId) != m_seven_day_got_list.end();
}

bool SevenDayDB::checkDayOpen(int day) const {
    return day <= Game.shopDB->getOpenDate();
}

bool SevenDayDB::checkActCanGetAward(int day, int activityId) const {
    // An activity id of 0 marks an empty slot in the day row.
    if (activityId == 0 || !checkDayOpen(day)) return false;
    const ActivityRow* activity = ActivityConfig.find(activityId);
    if (!activity) return false;
    return std::ranges::any_of(activity->content, [](int contentId) {
        const ActContent* record = Game.actCom->getDB().getActContent(contentId);
        return record && record->state == ActState::CanSubmit;
    });
}

void SevenDayDB::setSevenShopCheck(bool checked) {
    m_shop_red_check = checked;
    // The day dots are stored, so they need a recount before the new flag shows in them.
    initRed();
}

bool SevenDayDB::checkShopCanBuy(int day, int goodsId) const {
    if (m_shop_red_check || !checkDayOpen(day)) return false;
    const ShopItemData* goods = Game.shopDB->getShopItemDataById(goodsId);
    return goods && goods->left() > 0;
}

bool SevenDayDB::getDayRedShow(int day) const {
    if (!checkDayOpen(day)) return false;
    const ActivitySevenRow* row = ActivitySevenConfig.find(day);
    if (!row) return false;
    for (const int activity : {row->activity_id_1, row->activity_id_2, row->activity_id_3}) {
        if (checkActCanGetAward(day, activity)) return true;
    }
    return checkShopCanBuy(day, row->shop_id);
}

void SevenDayDB::initRed() {
    initSevenDayPointRed();
    initSevenDayRed();
}

bool SevenDayDB::checkDayRed(int day) const {
    const auto found = m_day_show_red_num_list.find(day);
    return found != m_day_show_red_num_list.end() && found->second > 0;
}

void SevenDayDB::initMaxPoint() {
    const std::optional<int> set = getActFlag();
    // With no set for today, the bar's end is 0.
    m_max_point = set ? sevenTopScore(*set) : 0;
}

void SevenDayDB::initSevenDayPointRed() {
    m_point_red_num = 0;
    for (const int id : getActAwardIds()) {
        // A score equal to the points counts as reached: with 50 points, unclaimed awards of 30
        // and 50 give 2, and one of 60 adds nothing.
        if (ActivitySevenAwardConfig.at(id).score <= m_seven_day_point && !checkSevenDayAwardIsGot(id)) {
            ++m_point_red_num;
        }
    }
}

void SevenDayDB::initSevenDayRed() {
    // Emptied first so that days of a former set don't keep their dots.
    m_day_show_red_num_list.clear();
    m_total_show_red_num = 0;
    for (const int day : getActIds()) {
        const bool red = getDayRedShow(day);
        m_day_show_red_num_list[day] = red ? 1 : 0;
        // A flag, not a sum: three red days still give 1.
        if (red) m_total_show_red_num = 1;
    }
}
