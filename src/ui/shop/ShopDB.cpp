/*
 * Keeps what the server last reported about the fixed and mystery shops, joins it with the config
 * rows and answers the views' questions. Counters enter through `setShopDataList`, `praseShopData`
 * turns each into a record, and `getShopListByPage` later picks a page's records, drops the hidden
 * ones and sorts the rest. A record is a snapshot, while visibility is worked out anew from the
 * player's present rank, VIP level and league at each listing. Mystery deals arrive whole through
 * `initRandomShopData` and are held per kind, but one red-dot flag serves both kinds.
 */
#include "ui/shop/ShopDB.h"

#include "Game.h"
#include "config/DhConfig.h"
#include "config/ShopConfig.h"
#include "config/VipConfig.h"
#include "data/GameSystemCom.h"
#include "lib/TimeEx.h"
#include "types/AttrType.h"
#include "types/GlobalEvent.h"
#include "types/HudType.h"
#include "types/SystemFuncType.h"
#include "ui/league/LeagueDB.h"
#include "ui/recharge/RechargeCom.h"
#include "ui/role/PlayerDB.h"
#include "ui/setting/SettingCom.h"
#include "ui/shop/ShopCom.h"
#include "util/common_util.h"

GAME_MODULE(ShopDB)

namespace {

using enum E_SHOP_LIMIT_TYPE;

}  // namespace

ShopDB::ShopDB() {
    buildShowList();
}

// Drops what belongs to the player and goes back to the starting values. The show list comes from
// config alone, so it is rebuilt rather than left empty; without it the pages would list nothing.
void ShopDB::clear() {
    goods_.clear();
    unnamed_.clear();
    buildShowList();
    openDate_ = 1;
    for (size_t kind = 0; kind < 2; ++kind) {
        randomShops_[kind].clear();
        todayUsed_[kind] = 0;
        selected_[kind].clear();
        firstReplySeen_[kind] = false;
    }
    isNormalCheck_ = false;
}

void ShopDB::buildShowList() {
    showList_.clear();
    for (const ShopRow& row : ShopConfig) showList_.push_back({row.id, row.order, row.page, row.sub_page});
}

// ---- Fixed goods

void ShopDB::setShopDataList(const s2c_shop_data& data) {
    setShopList(data.info);
    setOpenDate(data.open_dates);
}

// An entry whose id has no config row is skipped. Records that this batch does not name stay as
// they were, so a partial list updates only its own goods.
void ShopDB::setShopList(const std::vector<ShopCounter>& entries) {
    for (const ShopCounter& entry : entries) {
        if (std::optional<ShopItemData> goods = praseShopData(entry)) {
            unnamed_.erase(entry.id);
            goods_.insert_or_assign(entry.id, std::move(*goods));
        }
    }
}

// Works out the limit, amount, time window and discount at the moment of the call. A later change
// of VIP level or month card does not reach a stored `max_value`, `isCanBuy` or `count` until the
// goods are parsed again.
std::optional<ShopItemData> ShopDB::praseShopData(const ShopCounter& entry) const {
    const ShopRow* row = ShopConfig.find(entry.id);
    if (!row) return {};
    ShopItemData goods{
        .id = row->id,
        .d_buy_times = entry.d_buy_times,
        .tool_tid = row->item_id,
        .count = getShopItemNum(row->id),
        .page = row->page,
        .time_type = row->type,
        .cur_value = getLimitCurValue(row->id, entry.buy_times, entry.s_buy_times),
        .max_value = getLimitMaxValue(row->id),
        .isCanBuy = isCanBuy(row->id, entry.buy_times, entry.s_buy_times),
        .start_time = getStartTime(row->id),
        .end_time = getEndTime(row->id),
        .price = row->price,
        .discount = getDiscount(row->id, entry.d_buy_times),
        .limit_type = row->reset_type,
        .recommend_type = row->recommend_type,
        .clear_by_count = row->clear_by_count,
        .bow_ss_rank = row->ss_rank,
        .bow_rank = row->bow_rank,
        .bow_section = row->bow_section,
        .order = row->order,
        .is_use = row->is_use,
        .sub_page = row->sub_page,
        .mark = row->mark,
        .batch_buy = row->batch_buy,
        .shop_type = row->shop_type,
        .shop_args = row->shop_args,
    };
    // With no known next price the list stays empty, so a reader must check it before taking the
    // front element.
    if (const std::optional<AttrTriple> next = getDiscountPrice(row->id, entry.d_buy_times))
        goods.discount_price = {*next};
    return goods;
}

ShopItemData* ShopDB::getShopItemDataById(int id) {
    if (const auto named = goods_.find(id); named != goods_.end()) return &named->second;
    std::optional<ShopItemData> fresh = praseShopData({.id = id});
    if (!fresh) return nullptr;
    return &unnamed_.insert_or_assign(id, std::move(*fresh)).first->second;
}

// Walks the config's show list rather than the stored records, so goods that the server never
// counted are listed too. Without `subPage` the whole page is taken.
std::vector<ShopItemData> ShopDB::getShopListByPage(int page, std::optional<int> subPage) const {
    std::vector<ShopItemData> list;
    for (const ShowEntry& entry : showList_) {
        if (entry.page != page || (subPage && entry.sub_page != *subPage)) continue;
        const ShopItemData* goods = getShopItemDataById(entry.id);
        if (goods && isShow(*goods)) list.push_back(*goods);
    }
    sortList(list);
    return list;
}

void ShopDB::sortList(std::vector<ShopItemData>& list) {
    // Buyable first, then those with purchases left, then by order and id.
    auto key = [](const ShopItemData& goods) {
        // Tuples compare from left to right. Goods that pass the gates with `order` 9 give (0, 0,
        // 9, id) and come before blocked goods with `order` 1, which give (1, 0, 1, id). The key
        // is computed anew for both sides of each comparison, so the gates run many times per
        // sort.
        return std::tuple(Game.shopCom->checkShopCanBuy(goods).ok ? 0 : 1, goods.isCanBuy ? 0 : 1, goods.order,
                          goods.id);
    };
    std::ranges::stable_sort(list, [&](const ShopItemData& a, const ShopItemData& b) { return key(a) < key(b); });
}

int ShopDB::getShopCanBuyNumByPage(int page, std::optional<int> subPage) const {
    const std::vector<ShopItemData> list = getShopListByPage(page, subPage);
    return int(
        std::ranges::count_if(list, [](const ShopItemData& goods) { return Game.shopCom->checkShopCanBuy(goods).ok; }));
}

bool ShopDB::isShow(const ShopItemData& goods) const {
    return isConditionSatisfy(goods.id) && isDuringTime(goods.id) && isCanShowItem(goods.id, goods.cur_value);
}

bool ShopDB::isConditionSatisfy(int id) const {
    const ShopRow* row = ShopConfig.find(id);
    if (!row) return false;
    // League goods show one level early: a league at level 2 already sees goods that ask for 3,
    // but not for 4. The sale date is a strict bound, so goods with `sale_date` 1 stay hidden
    // while the open date is 1 and appear at 2.
    return Game.playerDB->getCurDHId() >= row->dh_lv && Game.playerDB->getVip() >= row->show_vip &&
           Game.leagueDB->getCurLeagueLv() + 1 >= row->league_lv && getOpenDate() > row->sale_date;
}

bool ShopDB::isDuringTime(int id) const {
    const int64_t start = getStartTime(id), end = getEndTime(id);
    // One missing bound is enough to drop the whole window, so goods with only a start or only an
    // end count as in time.
    if (start == 0 || end == 0) return true;
    const double now = TimeUtil.getCurTimeStamp();
    return double(start) <= now && now <= double(end);
}

bool ShopDB::isCanShowItem(int id, int64_t counted) const {
    const ShopRow* row = ShopConfig.find(id);
    if (!row) return false;
    // Only goods marked with `clear_by_count` 1 vanish when spent: with a limit of 5 they show at
    // 4 bought and hide at 5. Others stay listed.
    return row->clear_by_count != 1 || getLimitMaxValue(id) > counted;
}

// ---- Limits

int64_t ShopDB::getLimitMaxValueByVip(int id, int vipLevel) const {
    const ShopRow* row = ShopConfig.find(id);
    return row ? row->limitAt(vipLevel) : 0;
}

int64_t ShopDB::getLimitMaxValue(int id) const {
    return getLimitMaxValueByVip(id, Game.playerDB->getVip());
}

int64_t ShopDB::getLimitCurValue(int id, int64_t buyTimes, int64_t serverBuyTimes) const {
    const ShopRow* row = ShopConfig.find(id);
    // The condition covers both the row and its kind of limit, so an unknown id falls back to the
    // player's own count.
    return row && row->countsServer() ? serverBuyTimes : buyTimes;
}

bool ShopDB::isCanBuy(int id, int64_t buyTimes, int64_t serverBuyTimes) const {
    const ShopRow* row = ShopConfig.find(id);
    if (!row) return false;
    // A `reset_type` of 0 means no limit, so the count is not looked at.
    if (row->reset_type == 0) return true;
    return getLimitMaxValue(id) > getLimitCurValue(id, buyTimes, serverBuyTimes);
}

std::string ShopDB::getPurchaseLimitationStr(int id) const {
    const ShopRow* row = ShopConfig.find(id);
    if (!row) return {};
    switch (E_SHOP_LIMIT_TYPE(row->reset_type)) {
        case PERSONAL_DAILY: return "每日限购";
        case PERSONAL_FOREVER: return "限购";
        case SERVER_DAILY: return "全服每日限购";
        case SERVER_FOREVER: return "全服限购";
        default: return {};
    }
}

// ---- Prices and counts

std::optional<AttrTriple> ShopDB::getDiscountPrice(int id, int64_t d_buy_times) const {
    const ShopRow* row = ShopConfig.find(id);
    return row ? row->priceAfter(d_buy_times) : std::nullopt;
}

std::optional<AttrTriple> ShopDB::getNextPrice(int id) const {
    const ShopItemData* goods = getShopItemDataById(id);
    return goods ? getDiscountPrice(id, goods->d_buy_times) : std::nullopt;
}

double ShopDB::getDiscount(int id, int64_t d_buy_times) const {
    const ShopRow* row = ShopConfig.find(id);
    const std::optional<AttrTriple> next = getDiscountPrice(id, d_buy_times);
    // Guards the division below. A next price of 80 over a list price of 100 gives 0.8, and an
    // unknown or zero list price counts as no discount.
    if (!row || !next || row->price.empty() || row->price.front().num == 0) return 1;
    return double(next->num) / double(row->price.front().num);
}

AttrList ShopDB::getBatchCost(int id, int64_t d_buy_times, int64_t count) const {
    const ShopRow* row = ShopConfig.find(id);
    if (!row) return {};
    // A count of zero or less is priced as one purchase and then zeroed, so the caller still
    // learns which things the goods cost.
    AttrList sums = row->costOf(d_buy_times, std::max<int64_t>(count, 1));
    if (count <= 0) {
        for (AttrTriple& sum : sums) sum.num = 0;
    }
    return sums;
}

int64_t ShopDB::getShopItemNum(int id) const {
    const ShopRow* row = ShopConfig.find(id);
    if (!row) return 0;
    const double mult = row->amountMultiplier(Game.rcgCom->isBoughtMonthCard());
    // These goods pay an amount that grows with the player's rank. The row's number is a share in
    // ten-thousandths added to the multiplier: a base of 2000, a number of 5000 and a multiplier
    // of 1 give 2000 * 1.5 = 3000. A missing rank row or another currency leaves the base at 0,
    // and so the amount.
    if (row->shop_type == 1) {
        const DhRow* rank = DhConfig.find(Game.playerDB->getCurDHId());
        const int64_t currency = row->shop_args.size() >= 3 ? row->shop_args[2] : -1;
        int64_t base = 0;
        if (rank && currency == toInt(E_CURRENCY_ATTR::SILVER)) base = rank->shop_silver;
        if (rank && currency == toInt(E_CURRENCY_ATTR::SEYEN)) base = rank->shop_seyen;
        return common_util::toCeil(double(base) * (double(row->num) / 10000 + mult));
    }
    return common_util::toCeil(double(row->num) * mult);
}

int64_t ShopDB::getStartTime(int id) const {
    const ShopRow* row = ShopConfig.find(id);
    if (!row) return 0;
    if (row->type == 1) return row->start_time;
    // The start passes one less than its value while the end passes its own, so both ends are
    // included: 3 and 3 give the arguments 2 and 3, a window that is not empty.
    if (row->type == 2) return Game.playerDB->getServerOpenTimeAfter(row->start_time - 1);
    return 0;
}

int64_t ShopDB::getEndTime(int id) const {
    const ShopRow* row = ShopConfig.find(id);
    if (!row) return 0;
    if (row->type == 1) return row->end_time;
    if (row->type == 2) return Game.playerDB->getServerOpenTimeAfter(row->end_time);
    return 0;
}

std::string ShopDB::getImgFlagPath(int recommendType) {
    switch (recommendType) {
        case 2: return "uires/fonts/word/font_sd_06.png";
        case 3: return "uires/fonts/word/font_sd_09.png";
        case 4: return "uires/fonts/word/font_sd_07.png";
        case 5: return "uires/fonts/word/font_sd_05.png";
        default: return {};
    }
}

// ---- Mystery shops

void ShopDB::initRandomShopData(const s2c_stery_shop& reply) {
    // Any type other than 1 is filed under the common shop, which keeps the array index within its
    // two slots.
    const int kind = reply.type == 1 ? 1 : 0;
    std::vector<RandomShopItemData>& list = randomShops_[kindIndex(kind)];
    list.clear();
    for (const SteryShopEntry& entry : reply.stery_info) list.push_back(praseRandomShopData(entry, kind));
    todayUsed_[kindIndex(kind)] = reply.tdy_used;
    selected_[kindIndex(kind)] = {reply.select.begin(), reply.select.end()};

    // The first deal since login is compared with the one the device last saw; every deal raises the flag anyway.
    if (!firstReplySeen_[kindIndex(kind)] && Game.settingCom) {
        // Set only once the setting module has taken the list; if that module does not exist yet,
        // the next reply tries again. The flag is per kind and `clear` resets it.
        firstReplySeen_[kindIndex(kind)] = true;
        Game.settingCom->setRandomShopIdList(list, kind);
    }
    setCheckRandomRed(true);
}

RandomShopItemData ShopDB::praseRandomShopData(const SteryShopEntry& entry, int kind) {
    const SteryShopRow& row = steryShopTable(kind).get(entry.id);
    // A position of 0 from the server means the row's own: position 0 with `grid` 3 gives 3.
    return {.id = entry.id,
            .state = entry.state,
            .pos = entry.pos != 0 ? entry.pos : row.grid,
            .tool_tid = row.item_id,
            .count = row.num,
            .page = row.page,
            .price = row.price,
            .recommend_type = row.recommend_type,
            .is_can_select = row.is_can_select};
}

const std::vector<RandomShopItemData>& ShopDB::getRandomShopList(int kind) {
    std::vector<RandomShopItemData>& list = randomShops_[kindIndex(kind)];
    // Sorts the stored list itself, which is why the method is not const. The returned reference
    // shows the next deal once a reply replaces the contents.
    std::ranges::stable_sort(list, {}, &RandomShopItemData::pos);
    return list;
}

const std::set<int>& ShopDB::getRandomShopSelectList(int kind) const {
    return selected_[kindIndex(kind)];
}

void ShopDB::setRandomShopSelectList(int kind, const std::vector<int>& options) {
    selected_[kindIndex(kind)] = {options.begin(), options.end()};
}

int ShopDB::getRecoverTypeByRandomType(int kind) {
    return steryFreeRefreshRecover(kind);
}

int64_t ShopDB::getRandomShopNum(int kind) const {
    return Game.playerDB->getRoleRecoverValue(getRecoverTypeByRandomType(kind));
}

int64_t ShopDB::getRandomShopTime(int kind) const {
    return Game.playerDB->getRoleRecoverTime(getRecoverTypeByRandomType(kind));
}

std::pair<int, int> ShopDB::getRandomShopVipPriv(int kind) {
    return steryRefreshPrivilege(kind);
}

int ShopDB::getRandomShopMaxBuyNum(int kind) const {
    const auto [privilege, subkind] = getRandomShopVipPriv(kind);
    return findPrvgeCount(Game.playerDB->getVip(), privilege, subkind);
}

int ShopDB::getRandomShopTodayUsedTime(int kind) const {
    return todayUsed_[kindIndex(kind)];
}

void ShopDB::setCheckRandomRed(bool on) {
    // The flag is stored before the event goes out, so a listener that asks `getCheckRandomRed` in
    // its handler gets the new value. The event is sent even when the value did not change.
    isNormalCheck_ = on;
    Game.dispatchCustomEvent(GlobalEvent::NOTIFY_HUD, Value(HudTopic::Shop));
}

bool ShopDB::getCheckRandomRed() const {
    // The raised flag is kept while the function is closed and only hidden here, so the dot can
    // appear once the function opens.
    if (!Game.gameSystemCom->checkSystemOpen(E_SYSTEM_TYPE::RANDOM_SHOP_COMMON)) return false;
    return isNormalCheck_;
}
