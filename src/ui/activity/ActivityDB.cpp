#include "ui/activity/ActivityDB.h"

#include "config/ActivityContentConfig.h"
#include "config/ActivityLoginConfig.h"
#include "config/StringTable.h"
#include "engine/core/Findings.h"

namespace {

/// The kind of content that adds drops to the dungeon's sections.
constexpr int kSpecialDropKind = 24;

int stateRank(ActState state) {
    switch (state) {
        case ActState::CanSubmit: return 1;
        case ActState::Got: return 2;
        case ActState::Finish: return 3;
        default: return 4;
    }
}

}  // namespace

void ActivityDB::setActLst(std::vector<ActivityContent> records) {
    records_ = std::move(records);
    refreshData();
}

void ActivityDB::updateActLst(const std::vector<ActivityContent>& records) {
    for (const ActivityContent& record : records) {
        const auto known = std::ranges::find(records_, record.content_id, &ActivityContent::content_id);
        if (known != records_.end()) {
            *known = record;
        } else {
            records_.push_back(record);
        }
    }
    refreshData();
}

std::optional<ActivityContent> ActivityDB::getActItemData(int activityId, int contentId) const {
    for (const ActivityContent& record : records_) {
        if (record.id == activityId && record.content_id == contentId) return record;
    }
    return std::nullopt;
}

void ActivityDB::setSignInRcd(const std::string& sign) {
    signInRcd_.assign(sign.rbegin(), sign.rend());
}

bool ActivityDB::isSignIn(int day) const {
    return day >= 1 && day <= int(signInRcd_.size()) && signInRcd_[day - 1] == '1';
}

LoginDayRecord ActivityDB::loginDay(int day) const {
    LoginDayRecord record;
    record.day = record.total = day;
    record.progress = loginCount_;
    record.state = isSignIn(day) ? ActState::Finish : day > loginCount_ ? ActState::Got : ActState::CanSubmit;
    record.name = stringCfgCom.contentfmt("act_login_x_day", day);
    record.desc = stringCfgCom.contentfmt("act_login_x_day_p", day, loginCount_, day);
    return record;
}

std::vector<LoginDayRecord> ActivityDB::getLoginActData() const {
    if (loginCount_ <= 0) return {};
    int first = loginCount_;
    for (int day = 8; day <= loginCount_; ++day) {
        if (!isSignIn(day)) {
            first = day;
            break;
        }
    }
    const int page = std::max((first + 29) / 30 - 1, 0);
    std::vector<LoginDayRecord> records;
    for (int day = std::max(page * 30 + 1, 8); day <= std::min((page + 1) * 30, lastLoginDay()); ++day) {
        records.push_back(loginDay(day));
    }
    std::ranges::stable_sort(records, {}, [](const LoginDayRecord& record) { return stateRank(record.state); });
    return records;
}

std::vector<LoginDayRecord> ActivityDB::get7DayLst() const {
    std::vector<LoginDayRecord> records;
    for (int day = 1; day <= std::min(7, lastLoginDay()); ++day) records.push_back(loginDay(day));
    return records;
}

void ActivityDB::clear() {
    records_.clear();
    specialDrop_ = 0;
    signInRcd_.clear();
    loginCount_ = 0;
}

const ActivityContent* ActivityDB::getActContent(int contentId) const {
    const auto found = std::ranges::find(records_, contentId, &ActivityContent::content_id);
    return found == records_.end() ? nullptr : &*found;
}

void ActivityDB::refreshData() {
    specialDrop_ = 0;
    for (const ActivityContent& record : records_) {
        const ActivityContentRow* content = ActivityContentConfig.find(record.content_id);
        if (content && content->type == kSpecialDropKind && record.state != ActState::Finish) {
            specialDrop_ = record.content_id;
            break;
        }
    }
}

bool ActivityDB::hasGroupBuyOpen() const {
    notYetBuilt("ActivityDB::hasGroupBuyOpen");
    return false;
}

int ActivityDB::getUnGotNum(int /*activityId*/) const {
    notYetBuilt("ActivityDB::getUnGotNum");
    return 0;
}

int ActivityDB::getCurSpecialDup() const {
    return specialDrop_;
}

bool ActivityDB::checkActiveContenCanSubmit(int activityId) const {
    return std::ranges::any_of(records_, [activityId](const ActivityContent& record) {
        const ActivityContentRow* content = ActivityContentConfig.find(record.content_id);
        return content && content->activity_id == activityId && record.state == ActState::CanSubmit;
    });
}

std::vector<ActivityContent> ActivityDB::getActData(int activityId) const {
    std::vector<ActivityContent> records;
    for (const ActivityContent& record : records_) {
        const ActivityContentRow* content = ActivityContentConfig.find(record.content_id);
        if (content && content->activity_id == activityId) records.push_back(record);
    }
    std::ranges::sort(records, {}, [](const ActivityContent& record) {
        return std::tuple(stateRank(record.state), ActivityContentConfig.at(record.content_id).order,
                          record.content_id);
    });
    return records;
}

int ActivityDB::get4pick1AttendantId() const {
    notYetBuilt("ActivityDB::get4pick1AttendantId");
    return 0;
}
