/*
 * Keeps the held amounts and turns each absolute update into what the player notices. The
 * difference from the stored amount decides: a gain with a source brings a tip, a sound and an
 * event, and a spending brings a sound. The general change event is put off and merged, so its
 * listeners should read the amounts from here. Readers go through one lookup, which also knows the
 * combined currency.
 */
#include "ui/role/CurrencyDB.h"

#include "Game.h"
#include "config/ColorConfig.h"
#include "config/DisplayTables.h"
#include "data/AttrCom.h"
#include "engine/core/Saturating.h"
#include "ui/bow/BowDB.h"
#include "ui/role/gain_feedback.h"
#include "util/common_util.h"
#include "util/sound_util.h"
#include "util/table_util.h"

GAME_MODULE(CurrencyDB)

namespace {

using enum E_CURRENCY_ATTR;
using table_util::valueOr;

void playGainSound(E_CURRENCY_ATTR currency) {
    if (currency == GOLD) common_util::playSoundByConfig("all_get_gold");
    if (currency == SILVER) common_util::playSoundByConfig("all_get_silver");
    if (currency == SEYEN) common_util::playSoundByConfig("all_get_seyen");
}

void playSpendSound(E_CURRENCY_ATTR currency) {
    if (currency == GOLD) common_util::playSoundByConfig("all_use_gold");
    if (currency == SILVER) common_util::playSoundByConfig("all_use_silver");
}

}  // namespace

void CurrencyDB::updateCurrency(Code currency, int64_t amount, std::optional<E_SOURCE> source) {
    // The check comes before the cast, so that only codes which `AttrCom` knows become keys of the
    // store.
    if (!AttrCom::getCurrencyAttrKey(currency)) return;
    const auto kind = E_CURRENCY_ATTR(currency.value);
    // This must precede the store, which overwrites the old amount. Holding 100, an update to 130
    // is a gain of 30, and one to 70 is -30, a spending.
    const int64_t gain = saturatingSub(amount, valueOr(amounts_, kind));
    setCurrencyByType(kind, amount, source);
    if (gain > 0 && source) announceGain(kind, gain, *source);
    if (gain < 0) playSpendSound(kind);
}

void CurrencyDB::setCurrencyByType(E_CURRENCY_ATTR currency, int64_t amount, std::optional<E_SOURCE> source) {
    const int64_t oldAmount = std::exchange(amounts_[currency], amount);
    // Successive gains add up: from 10 to 15 and then to 18 queues 5 + 3 = 8. A later loss takes
    // nothing off the queue.
    if (currency == MYSTERY_JADE && amount > oldAmount && source)
        queue_[currency] = saturatingAdd(queue_[currency], saturatingSub(amount, oldAmount));
    // While an event is pending, further changes only update the amounts.
    if (pendingChange_) return;
    pendingChange_ = doSthDelay([=, this] {
        // Cleared before the dispatch, so that a change made by a listener schedules an event of
        // its own.
        pendingChange_ = {};
        Game.dispatchCustomEvent(GlobalEvent::ON_CURRENCY_CHANGE,
                                 CurrencyChange{.sub_type = currency, .value = amount, .old_value = oldAmount});
    });
}

void CurrencyDB::announceGain(E_CURRENCY_ATTR currency, int64_t gain, E_SOURCE source) {
    const auto show = [=] {
        Game.attrCom->showGetToolTip({currency, gain});
        playGainSound(currency);
    };
    // A shielded source drops the tip and the sound together; the event below still goes out.
    if (!AttrCom::isInSheildTipsList(source)) gain_feedback::present(source, {this, show});
    Game.dispatchCustomEvent(GlobalEvent::ON_CURRENCY_ADD,
                             CurrencyAdd{.sub_type = currency, .value = gain, .source = source});
}

void CurrencyDB::clear() {
    amounts_.clear();
    queue_.clear();
    // The waiting event carries amounts from before the clear, so it is cancelled.
    unschedule(pendingChange_);
}

int64_t CurrencyDB::getCurrencyValueByType(Code currency) const {
    if (!AttrCom::getCurrencyAttrKey(currency)) return 0;
    const auto kind = E_CURRENCY_ATTR(currency.value);
    return kind == GOLD_AND_DIAMOND ? getGoldAndDiamond() : valueOr(amounts_, kind);
}

CurrencyData CurrencyDB::getCurrencyDataByType(Code currency, std::optional<int64_t> amount) const {
    // Only an absent amount falls back to the one held; a given 0 stays 0.
    const AttrTriple thing(E_CURRENCY_ATTR(currency.value), amount.value_or(getCurrencyValueByType(currency)));
    const AttrFields fields = Game.attrCom->getAttrVal(thing);
    return {.type = E_CURRENCY_ATTR(currency.value),
            .num = thing.num,
            .num_str = common_util::unitConvert(thing.num),
            .name = fields.name,
            .icon = fields.icon,
            .big_icon = fields.big_icon,
            .desc = fields.desc,
            .gain_type = Game.attrCom->getGainType(thing),
            .related_tool = Game.attrCom->getRelatedTool(thing),
            .related_shop_id = Game.attrCom->getRelatedShop(thing),
            .quality = fields.quality,
            .quality_icon = E_COLOR_ICON(fields.quality),
            .name_color = ColorConfig.color(fields.quality)};
}

bool CurrencyDB::isEnough(Code currency, int64_t amount) const {
    // With 30 gold and 80 diamonds, a price of 100 gold is met by the sum of 110, but a price of
    // 100 diamonds is not.
    return amount <= (currency == toInt(GOLD) ? getGoldAndDiamond() : getCurrencyValueByType(currency));
}

int64_t CurrencyDB::getBowScore() const {
    return Game.bowDB->getLastRankScore();
}

std::string CurrencyDB::nameOf(E_CURRENCY_ATTR currency) {
    return Game.attrCom->getName(currency);
}

std::string CurrencyDB::iconOf(E_CURRENCY_ATTR currency) {
    return Game.attrCom->getIcon(currency);
}
