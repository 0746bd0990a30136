/*
 * Holds the player's record and attributes, and announces their changes. The full record of a
 * login and the later pushes both pass each entry to `parseAttr`, which routes it by type to a
 * store, or to `CurrencyDB` for a currency. Each store that announces gains takes the old value
 * before writing the new one, since events and tips need the difference. Upgrade events travel
 * apart from this and wait until the player is out of battle.
 */
#include "ui/role/PlayerDB.h"

#include "Game.h"
#include "config/StringTable.h"
#include "config/VipConfig.h"
#include "data/AttrCom.h"
#include "data/LogicCom.h"
#include "data/LoginCom.h"
#include "engine/core/Saturating.h"
#include "lib/TimeEx.h"
#include "ui/chat/ChatCom.h"
#include "ui/chat/ChatDB.h"
#include "ui/league/LeagueDB.h"
#include "ui/role/CurrencyDB.h"
#include "ui/role/gain_feedback.h"
#include "util/sound_util.h"
#include "util/table_util.h"

GAME_MODULE(PlayerDB)

namespace {

using table_util::valueOr;

// `INIT` becomes "no source", on which `CurrencyDB` and the fight and player stores keep the value
// without announcing a gain.
std::optional<E_SOURCE> sourceOf(const AttrEntry& entry) {
    return entry.source == E_SOURCE::INIT ? std::nullopt : std::optional(entry.source);
}

void dispatchAdd(const AttrEntry& entry, int64_t oldValue) {
    Game.dispatchCustomEvent(GlobalEvent::ON_ROLE_ATTR_ADD,
                             RoleAttrAdd{entry.type, entry.subtype, entry.value, oldValue,
                                         saturatingSub(entry.value, oldValue), entry.source});
}

void showGainTip(const AttrEntry& entry, int64_t oldValue) {
    if (AttrCom::isInSheildTipsList(sourceOf(entry))) return;
    // Looks the attribute up with the rise in place of the total: from 100 to 120, the tip says
    // 20.
    const AttrData gain = Game.attrCom->getAttrData(entry.thing().withNum(saturatingSub(entry.value, oldValue)));
    if (gain.name.empty()) return;
    Game.tipMsg(formatText("%s%s * %s", stringCfgCom.content("common_get"), gain.name, gain.num));
}

bool isExperience(const AttrTriple& thing) {
    return thing.is(E_BASE_ATTR::EXP) || thing.is(E_BASE_ATTR::DH_EXP) || thing.is(E_ROLE_ATTR::VIP_EXP);
}

}  // namespace

PlayerDB::PlayerDB() {
    resetAvatarRedList();
}

// The currencies are not among these; `CurrencyDB` clears its own.
void PlayerDB::clear() {
    roleData_ = {};
    fightData_.clear();
    interiorData_.clear();
    recoverData_.clear();
    otherData_.clear();
    resetAvatarRedList();
    titleMark_ = false;
    worshipList_.clear();
    redMarks_.clear();
    serverOpenTime_ = 0;
}

void PlayerDB::onProtocol(const s2c_player_info& record) {
    const PlayerInfo& info = record.player_info;
    roleData_.uid = info.uid;
    roleData_.player_name = info.player_name;
    roleData_.gender = info.sex;
    roleData_.league_id = info.league;
    roleData_.open_system_list = info.open_system_list;
    storeAppearances(info);
    // The attributes raise events, so they come after the plain fields, which listeners can then
    // read.
    for (const AttrEntry& entry : info.attr) parseAttr(entry);

    // Comes after all storing, so that the requests and the chat start with a complete record.
    Game.loginCom->setLoginState(LoginState::Logined);
    Game.loginCom->reqDataSeries();
    Game.chatCom->init();
}

void PlayerDB::onProtocol(const s2c_update_player_attr& push) {
    for (const AttrEntry& entry : push.attr_list) {
        // Only pushes come through here; the record of a login raises no upgrade event.
        holdUpgradeEvent(entry);
        parseAttr(entry);
    }
}

void PlayerDB::onProtocol(const s2c_gain_goods& push) {
    if (AttrCom::checkShowGetGoodsView(push.source) && !push.gain_list.empty())
        gain_feedback::queueGetGoodsView(*this, push.gain_list, push.source);
}

void PlayerDB::holdUpgradeEvent(const AttrEntry& entry) {
    const bool isVip = entry.thing().is(E_ROLE_ATTR::VIP);
    if (!isVip && !entry.thing().is(E_BASE_ATTR::DH_ID)) return;
    // The value is copied, because the entry is gone with its push when the announcement runs
    // later.
    const auto announce = [isVip, value = entry.value] {
        if (isVip) common_util::playSoundByConfig("all_vip_levelup");
        Game.dispatchCustomEvent(isVip ? GlobalEvent::ON_ROLE_VIP_UPGRADE : GlobalEvent::ON_ROLE_DH_UPGRADE, value);
    };
    // The first callback is the condition: the announcement is held until the scene is not the
    // battle.
    Game.logicCom->addCmd({this, [] { return Game.getScenceIdx() != SCENCE_ID::BATTLE; }}, {this, announce});
}

void PlayerDB::parseAttr(const AttrEntry& entry) {
    using enum E_ROLE_ATTR_TYPE;
    switch (entry.type) {
        case ASSETS: return Game.currencyDB->updateCurrency(entry.subtype, entry.value, sourceOf(entry));
        case FIGHT: return storeFightValue(entry);
        case PLAYER: return storePlayerValue(entry);
        // The old value is read as an argument, before the callee overwrites it.
        case RECOVER: return storeTimedValue(recoverData_, entry, getRoleRecoverValue(entry.subtype));
        case OTHER: return storeTimedValue(otherData_, entry, getOtherValue(entry.subtype));
        // Stored silently, with neither an event nor a tip.
        case INTERIOR: interiorData_[entry.subtype] = entry.value; return;
        default: return;
    }
}

void PlayerDB::storeFightValue(const AttrEntry& entry) {
    const auto key = AttrCom::getFightAttrKey(entry.subtype);
    if (!key) return;
    const int64_t oldValue = std::exchange(fightData_[*key], entry.value);
    Game.dispatchCustomEvent(GlobalEvent::ON_GET_PLAYER_DATA);
    // Power never counts as a gain here. For the rest, 100 to 120 gives the event and a tip, while
    // 120 to 100 ends with the data event above.
    if (entry.subtype == toInt(E_BASE_ATTR::POWER) || entry.value <= oldValue || !sourceOf(entry)) return;
    dispatchAdd(entry, oldValue);
    showGainTip(entry, oldValue);
}

void PlayerDB::storePlayerValue(const AttrEntry& entry) {
    if (!AttrCom::getPlayerAttrKey(entry.subtype)) return;
    const int64_t oldValue = std::exchange(roleData_.values[entry.subtype], entry.value);
    Game.dispatchCustomEvent(GlobalEvent::ON_GET_PLAYER_DATA);
    // Power is announced when it falls, too: 500 to 450 goes out with a difference of -50. Other
    // values need a rise, and all need a source.
    if (!sourceOf(entry) || (entry.value <= oldValue && !entry.thing().is(E_BASE_ATTR::POWER))) return;
    dispatchAdd(entry, oldValue);
    // Other attributes rise without a tip; their event is all that listeners get.
    if (isExperience(entry.thing())) showGainTip(entry, oldValue);
}

void PlayerDB::storeTimedValue(std::map<int, TimedValue>& store, const AttrEntry& entry, int64_t oldValue) {
    // Value and time are replaced together, so an entry that repeats the value still renews its
    // time.
    store[entry.subtype] = {entry.value, entry.time};
    Game.dispatchCustomEvent(GlobalEvent::ON_GET_PLAYER_DATA);
    if (entry.value <= oldValue || AttrCom::isInSheildTipsList(sourceOf(entry))) return;
    // The fatigue counter is what the player can still bear, so its rise is nothing to announce.
    if (entry.thing().is(E_ROLE_RECOVER_ATTR::FATIGUE)) return;
    Game.tipMsg(formatText("%s+%s", Game.attrCom->getName(entry.thing()), saturatingSub(entry.value, oldValue)));
}

bool PlayerDB::isPlayerSelf(const Value& uid) const {
    // Without a record, or with the uid 0, nobody is the player, so a stray 0 in a message does
    // not match.
    return roleData_.uid && *roleData_.uid != 0 && uid.asInt64() == *roleData_.uid;
}

void PlayerDB::setPlayerName(const std::string& name) {
    roleData_.player_name = name;
    Game.dispatchCustomEvent(GlobalEvent::ON_NICK_CHANGE);
}

std::string PlayerDB::getGenderName(std::optional<int> gender) const {
    return stringCfgCom.content(gender.value_or(getGender()) == Gender::Male ? "common_male" : "common_female");
}

void PlayerDB::setLeagueID(int64_t leagueId) {
    // The clearing below runs on every call, the event on a change alone: 0 to 7 removes the mark
    // and raises the event, 7 to 7 only removes the mark. The login record writes the id directly
    // and does not come through here.
    const bool changed = std::exchange(roleData_.league_id, leagueId) != leagueId;
    if (leagueId == 0) {
        Game.chatDB->clearLeagueMsg();
    } else {
        cancelNotify(E_PLAYER_RED_TYPE::LEAGUE_JOINED);
    }
    if (changed) Game.dispatchCustomEvent(GlobalEvent::ON_LEAGUE_CHANGE);
}

PlayerHeadInfo PlayerDB::getHeadInfo() const {
    return {.uid = roleData_.uid.value_or(0),
            .name = roleData_.player_name,
            .vip = getVip(),
            .dh = getCurDHId(),
            .avatar = getCurAvatarId(),
            .pendant = getCurPendantId(),
            .title = getCurTitleId()};
}

int64_t PlayerDB::getRoleAttrByType(Code type) const {
    return valueOr(roleData_.values, type);
}

int PlayerDB::getVip() const {
    const int64_t highest = std::ssize(VipConfig) - 1;
    // Keeps the level a valid index: with 13 rows, 15 becomes 12 and -1 becomes 0. The lower bound
    // is applied last, so an empty table gives 0 and not -1.
    return int(std::max<int64_t>(0, std::min(getRoleAttrByType(E_ROLE_ATTR::VIP), highest)));
}

std::optional<int64_t> PlayerDB::getFightAttrByType(Code type) const {
    const auto key = AttrCom::getFightAttrKey(type);
    // Empty for an unknown type and for a value not yet received, which lets a caller tell these
    // from a real 0.
    return key && fightData_.contains(*key) ? std::optional(fightData_.at(*key)) : std::nullopt;
}

int64_t PlayerDB::getOtherValue(Code type) const {
    // `LeagueDB` holds the current figure for this one, so a value pushed into `otherData_` is not
    // what readers get.
    if (type == toInt(E_OTHER_ATTR::LEAGUE_DONATE)) return Game.leagueDB->getMyData().cur_contribution;
    return valueOr(otherData_, type).value;
}

int64_t PlayerDB::getServerOpenTimeAfter(int64_t days) const {
    // Counts whole days from the opening itself: 7 days is the opening time plus 7 *
    // `kSecondsPerDay`. A huge number of days stops at the limit instead of overflowing.
    return saturatingAdd(serverOpenTime_, saturatingMul(days, int64_t{kSecondsPerDay}));
}

int64_t PlayerDB::getRoleRecoverValue(Code type) const {
    return valueOr(recoverData_, type).value;
}

int64_t PlayerDB::getRoleRecoverTime(Code type) const {
    // The time is the one that came with the value, as `storeTimedValue` kept it.
    return valueOr(recoverData_, type).time;
}
