/*
 * Keeps the server's daily-dungeon numbers in db_, answers questions about groups, difficulties,
 * prices and badge counts from them, and sends the player's requests. Replies and pushes arrive in
 * onData and onUpdate, which write the store first and then dispatch on_daily_dungeon_update, so
 * listeners read the new numbers back. A group is a row of DailyDungeonConfig, a difficulty is a
 * position in that row counted from 1, and a section is the DungeonConfig id at that position.
 * Lock checks rest on getLimitStr, and the two daily badge counts on redNumOfType.
 */
#include "ui/dailyDungeon/DailyDungeonCom.h"

#include "Game.h"
#include "config/DailyDungeonConfig.h"
#include "config/DungeonConfig.h"
#include "config/PveEntryConfig.h"
#include "config/StringTable.h"
#include "config/VipConfig.h"
#include "data/AttrCom.h"
#include "data/GameCom.h"
#include "data/GameSystemCom.h"
#include "data/LocalDB.h"
#include "engine/core/Saturating.h"
#include "types/GlobalEvent.h"
#include "types/SystemFuncType.h"
#include "ui/common/ModalDialogParams.h"
#include "ui/dailyDungeon/Entry.h"
#include "ui/dailyDungeon/Liudao.h"
#include "ui/deploy/delegateDeploy.h"
#include "ui/dungeon/DungeonCom.h"
#include "ui/ghostDup/GhostDupDB.h"
#include "ui/monsterIIDup/MonsterIIDupDB.h"
#include "ui/role/PlayerDB.h"
#include "ui/shop/ShopDB.h"
#include "ui/slg/SlgBaseCom.h"

GAME_MODULE(DailyDungeonCom)

namespace {

using namespace DailyDungeonRule;
// The cap applies to the sum in getRedTotal; the count of a single tile goes out uncapped.
constexpr int kRedTotalCap = 99;

/// The tiles of the combat-entry screen.
enum PveEntry {
    // The values are ids of PveEntryConfig rows: getRedTotal hands each row's id to getRedNumById,
    // where an id without a case counts 0. Tile in Entry.cpp repeats the same numbers, so the two
    // must change together.
    kLiudaoTile = 2,
    kSanjieTile = 3,
    kGhostTile = 4,
    kMonsterTile = 6,
    kMonsterHunt = 11,
    kMine = 12,
    kInvasion = 13
};

// The ids come in table order; the daily view sorts them by its own priority.
std::vector<int> groupsOfType(int type) {
    std::vector<int> ids;
    for (const DailyDungeonRow& row : DailyDungeonConfig)
        if (row.type == type) ids.push_back(row.id);
    return ids;
}

}  // namespace

DailyDungeonCom::DailyDungeonCom() {
    registerNetHandler(cmd::DailyDupData, &DailyDungeonCom::onData);
    registerNetHandler(cmd::DailyDupUpdate, &DailyDungeonCom::onUpdate);
}

void DailyDungeonCom::onData(const s2c_daily_dup_data& reply) {
    // A failed reply carries no lists: the store keeps what it had.
    if (reply.daily_dup_info) db_.setDupLst(*reply.daily_dup_info);
    if (reply.dup_ids_tmr) db_.setTmrLst(*reply.dup_ids_tmr);
    // Goes out even when neither list came, so listeners must cope with unchanged data.
    Game.dispatchCustomEvent(GlobalEvent::on_daily_dungeon_update);
}

void DailyDungeonCom::onUpdate(const s2c_daily_dup_update& push) {
    if (!push.daily_dup) return;
    // The store changes before the event, because the tiles that listen for it read their counts
    // back from db_.
    db_.updateData(*push.daily_dup);
    Game.dispatchCustomEvent(GlobalEvent::on_daily_dungeon_update);
    refreshView();
}

// ---- Opening

void DailyDungeonCom::openEntry() {
    openView<Entry>(this);
}

void DailyDungeonCom::openLiudao() {
    openDailyView({});
}

void DailyDungeonCom::openSanjie() {
    openDailyView("sanjie");
}

void DailyDungeonCom::openDailyView(std::optional<std::string> mode) {
    // The view opens from the request's callback rather than at once, since Liudao ranks the
    // groups and picks its first one from db_ as it enters. An absent mode gives the six-path
    // groups.
    c2sGetDailyDungeonData({this, [this, mode] { openView<Liudao>(this, mode); }});
}

// ---- Requests

void DailyDungeonCom::c2sGetDailyDungeonData(Task done) {
    request(cmd::DailyDupData, {0}, [done](const s2c_daily_dup_data&) { done(); });
}

void DailyDungeonCom::c2sChallenge(int groupId, int hardIdx, bool skip, const std::vector<DeployHelpEntry>& lent,
                                   Done done) {
    // The server reads these by position. The first value is the reverse of skip, 0 when the
    // battle is skipped, and the number of lent attendants comes before their triples.
    Payload payload{skip ? 0 : 1, groupId, hardIdx, static_cast<int>(lent.size())};
    for (const DeployHelpEntry& help : lent) payload.add(Payload{help.att_id, help.player_id, help.pos});
    request(cmd::DailyDupChallenge, payload, [this, groupId, hardIdx, done](const CodeReply& reply) {
        // The difficulty is remembered whatever code comes back, and before done runs, so done
        // already reads the new choice.
        setCurSelectId(groupId, hardIdx);
        done(reply.code);
    });
}

void DailyDungeonCom::c2sWipeOut(int group, int difficulty, Callback<void(const s2c_dungeon_wipe_out&)> done) {
    request(cmd::DailyDupWipeOut, {group, difficulty},
            [this, group, difficulty, done](const s2c_dungeon_wipe_out& reply) {
                // Remembered as after a challenge, so the daily view next opens the group at the
                // difficulty just swept.
                setCurSelectId(group, difficulty);
                done(reply);
            });
}

void DailyDungeonCom::c2sAddTimes(int group, Done done) {
    // The reply only hands its code to done; this request does not touch the counts in db_.
    request(cmd::DailyDupAddTimes, {group}, [done](const CodeReply& reply) { done(reply.code); });
}

void DailyDungeonCom::openBuyLiudaoTimes(int group) {
    // Read once and captured, so the price asked for below belongs to the same count that
    // openBuyTimesByVipPrvge was given.
    const int used = getResetTimes(group);
    Game.tinyCom->openBuyTimesByVipPrvge(
        kBuyPrvge.first, kBuyPrvge.second, used,
        {this, [this, group, used](int max, int left) {
             // With two buys already made, the next is the third: used + 1 = 3, which getBuyPrice
             // turns back into a count of 2 for the price list.
             const AttrTriple price = getBuyPrice(used + 1);
             // Without the goods' price list there is no currency to name.
             const std::string name = price.num > 0 ? Game.attrCom->getName(price) : "";
             ModalDialogParams dialog{.content = stringCfgCom.contentfmt("vip_buy_times_tips", Game.playerDB->getVip(),
                                                                         left, max, price.num, name),
                                      .callback1 = {this, [](bool) {}},
                                      .callback2 = {this, [this, group](bool) { c2sAddTimes(group); }}};
             Game.tinyCom->showModalDialog(dialog);
         }});
}

// ---- Groups and difficulties

std::vector<int> DailyDungeonCom::getLiudaoIds() {
    return groupsOfType(kLiudaoType);
}

std::vector<int> DailyDungeonCom::getSanjieIds() {
    return groupsOfType(kSanjieType);
}

// The player's id is part of the name, so a choice belongs to a player as well as to a group; 0
// takes its place when there is no id.
std::string DailyDungeonCom::getKey(int group) const {
    return formatText("dailyDungeon%s%s", group, Game.playerDB->getPlayerUid().value_or(0));
}

// Gives 1 when nothing is stored. The stored number is not checked against a range here; Liudao
// clamps it before use.
int DailyDungeonCom::getCurSelectId(int group) const {
    return int(Game.localDB->getIntForKey(getKey(group), 1));
}

void DailyDungeonCom::setCurSelectId(int group, int difficulty) {
    Game.localDB->setIntForKey(getKey(group), difficulty);
}

// 0 means either that nothing is cleared yet or that the group has no entry today.
int DailyDungeonCom::getMaxPass(int group) const {
    const DailyDupInfo* info = db_.find(group);
    return info ? info->thru_num : 0;
}

// Whether the group runs today is a separate question for isDupOpen: a group without an entry has
// a pass of 0, so its difficulty 1 can still come out open here.
bool DailyDungeonCom::isOpen(int difficulty, int group) const {
    const DailyDungeonRow* row = DailyDungeonConfig.find(group);
    return row && row->sectionOf(difficulty) && getLimitStr(difficulty, group).empty();
}

// The checks run in a fixed order and the first one that fails gives the text: the section must
// exist, then its condition, then the main-dungeon gate, then the difficulty before it.
std::string DailyDungeonCom::getLimitStr(int difficulty, int group) const {
    const DailyDungeonRow* row = DailyDungeonConfig.find(group);
    const std::optional<int> sectionId = row ? row->sectionOf(difficulty) : std::nullopt;
    const DungeonRow* section = sectionId ? DungeonConfig.find(*sectionId) : nullptr;
    // A position past the end of the group's list also ends here, so it counts as locked and
    // isOpen stays false for it.
    if (!section) return "通过上一个难度开启";
    // Only the first condition of the section is looked at.
    if (!section->condition.empty() && !Game.checkEnough(section->condition.front()))
        return Game.gameSystemCom->getConditionStr(section->condition.front());
    if (Game.dungeonCom->getMaxPassDupId() < section->dup_limit) {
        const DungeonRow* gate = DungeonConfig.find(section->dup_limit);
        return formatText("达到%s关后开启", gate ? std::string_view(gate->name) : "");
    }
    // With a pass of 3 the sum is 4, so difficulty 4 is open and 5 is locked. The saturating add
    // keeps a huge pass from wrapping to a negative number and locking everything.
    if (saturatingAdd(getMaxPass(group), 1) < difficulty) return "通过上一个难度开启";
    return "";
}

bool DailyDungeonCom::isDupOpen(int group) const {
    return db_.find(group) != nullptr;
}

int DailyDungeonCom::getRemainTimes(int group) const {
    const DailyDupInfo* info = db_.find(group);
    return info ? info->left_time : 0;
}

int DailyDungeonCom::getRemainTimesByDupId(int section) const {
    const DungeonRow* row = DungeonConfig.find(section);
    return row ? getRemainTimes(row->belong) : 0;
}

int DailyDungeonCom::getResetTimes(int group) const {
    const DailyDupInfo* info = db_.find(group);
    return info ? info->buy_time : 0;
}

int DailyDungeonCom::getMaxResetTimes() const {
    return findPrvgeCount(Game.playerDB->getVip(), kBuyPrvge.first, kBuyPrvge.second);
}

AttrTriple DailyDungeonCom::getBuyPrice(int nth) const {
    // The n-th buy of the day comes after n - 1 counted ones; past the end of the list its last entry holds.
    return Game.shopDB->getDiscountPrice(kBuyPriceGoods, std::max(nth, 1) - 1).value_or(AttrTriple{});
}

// Searches today's groups only, and the first one that lists the section decides. Passes are
// cumulative: a section at position 4 is cleared once thru_num is 4 or more.
bool DailyDungeonCom::isPassDup(int section) const {
    for (const DailyDupInfo& info : db_.getDupLst()) {
        const DailyDungeonRow* row = DailyDungeonConfig.find(info.id);
        if (!row) continue;
        if (const std::optional<int> difficulty = row->difficultyOf(section)) return *difficulty <= info.thru_num;
    }
    return false;
}

bool DailyDungeonCom::isOpenDungeon(int section) const {
    return std::ranges::any_of(db_.getDupLst(), [section](const DailyDupInfo& info) {
        const DailyDungeonRow* row = DailyDungeonConfig.find(info.id);
        return row && row->difficultyOf(section);
    });
}

// Goes through the section's own belong rather than db_, so it also works for a group that is not
// open today.
int DailyDungeonCom::getDifficultyOf(int section) const {
    const DungeonRow* row = DungeonConfig.find(section);
    const DailyDungeonRow* group = row ? DailyDungeonConfig.find(row->belong) : nullptr;
    return group ? group->difficultyOf(section).value_or(1) : 1;
}

// ---- Red counts

int DailyDungeonCom::redNumOfType(int type, int system) const {
    if (!Game.gameSystemCom->isOpenBySystemId(system)) return 0;
    int sum = 0;
    for (const DailyDupInfo& info : db_.getDupLst()) {
        const DailyDungeonRow* row = DailyDungeonConfig.find(info.id);
        // Entries without a config row are left out. The sum saturates because a wrapped, negative
        // one would hide the badge.
        if (row && row->type == type) sum = saturatingAdd(sum, info.left_time);
    }
    return sum;
}

int DailyDungeonCom::getLiudaoRedNum() const {
    return redNumOfType(kLiudaoType, E_SYSTEM_ID::LIU_DAO);
}

int DailyDungeonCom::getSanjieRedNum() const {
    return redNumOfType(kSanjieType, E_SYSTEM_ID::SAN_JIE);
}

int DailyDungeonCom::getRedNumById(int entryId) const {
    switch (entryId) {
        case kLiudaoTile: return getLiudaoRedNum();
        case kSanjieTile: return getSanjieRedNum();
        case kGhostTile: return clampedTo<int>(Game.ghostDupDB->getRedNum());
        case kMonsterTile: return Game.monsterIIDupDB->getRedNum();
        // Counts the listed areas, not what is in them: two areas with 3 and 5 monsters give 2.
        case kMonsterHunt: return int(Game.slgCom->getSpecialInfo().spec_monster.size());
        case kMine: return int(Game.slgCom->getSpecialInfo().spec_mine.size());
        case kInvasion: {
            using enum SLG_ACT_STATE;
            // Both the announced and the running invasion light the badge; with neither, Entry
            // shows the daily schedule instead.
            const bool on = Game.slgCom->checkSlgActIsInState(SLG_ACT_TYPE::MON_INVADE, READY) ||
                            Game.slgCom->checkSlgActIsInState(SLG_ACT_TYPE::MON_INVADE, OPEN);
            return on ? 1 : 0;
        }
        default: return 0;
    }
}

int DailyDungeonCom::getRedTotal() const {
    // Each entry's count comes from the server's numbers, so their sum is taken wide before it is capped.
    int64_t sum = 0;
    // A negative count becomes 0 first, so it cannot eat into the others: 60, -2 and 50 add up to
    // 110, which is returned as 99.
    for (const PveEntryRow& row : PveEntryConfig) sum += std::max(getRedNumById(row.id), 0);
    return int(std::min<int64_t>(sum, kRedTotalCap));
}
