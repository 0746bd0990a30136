/*
 * Sends the dungeon's requests, stores the server's records in db_, and works out from db_ and the
 * config tables what a section allows, costs and pays. Records and pushes arrive through the
 * handlers set up in the constructor, which write db_ before views are refreshed, so a view
 * redraws from the new state. The rule methods branch on the section's kind and hand daily
 * sections to Game.ddCom. Requests that start a fight first check the limit or the bag, then tell
 * the battle which section it is, then send. Progress is kept as the highest beaten id, which both
 * the locks and the new-section flag build on.
 */
#include "ui/dungeon/DungeonCom.h"

#include "Game.h"
#include "config/ActivityContentConfig.h"
#include "config/DungeonConfig.h"
#include "config/StringTable.h"
#include "config/SystemParamConfig.h"
#include "config/VipConfig.h"
#include "data/AttrCom.h"
#include "data/GameCom.h"
#include "data/GameSystemCom.h"
#include "engine/core/Saturating.h"
#include "protocol/battle.h"
#include "protocol/limits.h"
#include "types/Code.h"
#include "types/GlobalEvent.h"
#include "ui/activity/ActivityCom.h"
#include "ui/battle/BattleCom.h"
#include "ui/common/ModalDialogParams.h"
#include "ui/dailyDungeon/DailyDungeonCom.h"
#include "ui/dungeon/CCDupAwardView.h"
#include "ui/dungeon/CCDupView.h"
#include "ui/dungeon/FightTips.h"
#include "ui/dungeon/QingheSkin.h"
#include "ui/dungeon/StrategyPreview.h"
#include "ui/dungeon/StrategyView.h"
#include "ui/dungeon/WipeOutView.h"
#include "ui/equip/EquipCom.h"
#include "ui/equip/EquipDB.h"
#include "ui/forum/ForumCom.h"
#include "ui/powermanual/CCPowerManual.h"
#include "ui/recharge/RechargeCom.h"
#include "ui/role/PlayerDB.h"
#include "ui/tool/ToolDB.h"

GAME_MODULE(DungeonCom)

namespace {

using enum EBatDungeonType;

using namespace DungeonRule;
/// Where the section's system comment stands among the comments: first in a short list, else after the top three.
constexpr size_t kSystemCommentAfter = 3;

// An id without a config row gives kind 0, so callers can switch on the result without a null
// check of their own.
int kindOf(int section) {
    const DungeonRow* row = DungeonConfig.find(section);
    return row ? row->type : 0;
}

}  // namespace

DungeonCom::DungeonCom() {
    registerNetHandler(cmd::DungeonData, &DungeonCom::onDungeonData);
    registerNetHandler(
        cmd::DungeonBox,
        [this](const s2c_dungeon_box& record) {
            if (record.code == 0) refreshView();
        },
        true, true);
    registerNetHandler(cmd::DungeonPass, &DungeonCom::onPass, true, true);
    registerNetHandler(cmd::DungeonHandup, &DungeonCom::onHandup);
    registerNetHandler(cmd::DungeonHardUpdate, &DungeonCom::onHardUpdate, true, true);
    registerNetHandler(cmd::DungeonLose, [this](const s2c_dungeon_lose& push) { db_.setLoseNum(push.num); });
    // A section's condition can come to hold without a new win, so the open state is looked at
    // again on player data as well as on dungeon records.
    registerEventListener(GlobalEvent::ON_GET_PLAYER_DATA, [this] { checkOpenState(); });
}

// With the key reset, the next checkOpenState only records where the player stands; a stale key
// would flag a new section after the data is loaded again.
void DungeonCom::clear() {
    lastWon_ = -1;
    openStateKey_.reset();
    newSection_ = false;
    db_.clear();
}

// ---- Records from the server

void DungeonCom::onDungeonData(const s2c_dungeon_data& record) {
    // A refused record leaves the stored progress as it was and sends no event.
    if (record.code != 0) return;
    db_.setData(record);
    // Must follow setData, because the check reads the beaten id just stored.
    checkOpenState();
    Game.dispatchCustomEvent(GlobalEvent::on_dungeon_data_update, Value(record.beat_id));
    db_.setHardDupList(record.hard_dup_info);
}

void DungeonCom::onPass(const s2c_dungeon_pass& push) {
    if (push.id == 0) return;
    db_.appendBeatId(push.id);
    db_.setHandUpId(push.id);
    refreshView();
}

void DungeonCom::onHandup(const s2c_dungeon_handup& record) {
    if (record.code == 0) db_.setOfflineHandupData(record);
}

void DungeonCom::onHardUpdate(const s2c_dungeon_hard_update& push) {
    if (push.hard_dup) db_.refreshHardDup(*push.hard_dup);
}

// Raises the new-section flag when the furthest open section moves. With 10 beaten and 11 locked
// the key is 10; once 11 opens it becomes 11, which differs, so the flag goes up and views
// refresh. Beating 11 while 12 is locked leaves the key at 11 and raises nothing.
void DungeonCom::checkOpenState() {
    // Without data the beaten id says nothing about the player, and storing a key from it would
    // make the first real record look like progress.
    if (!db_.hasData()) return;
    const int beaten = db_.getBeatId();
    const int next = saturatingAdd(beaten, 1);
    const int key = getLimitStr(next).open() ? beaten : next;
    // The first check after a clear has no earlier key to compare with, so it never raises the
    // flag.
    if (openStateKey_ && *openStateKey_ != key) {
        newSection_ = true;
        refreshView();
    }
    openStateKey_ = key;
}

// ---- Requests

void DungeonCom::reqGetDungeonData(Task done) {
    request(cmd::DungeonData, {0}, [done](const s2c_dungeon_data&) { done(); });
}

void DungeonCom::c2sGetRewardData(HandupDone done) {
    request(cmd::DungeonHandup, {0}, [done](const s2c_dungeon_handup& reply) { done(reply); });
}

void DungeonCom::c2sDrawOfflineReward(Done done) {
    request(cmd::DungeonDrawHandup, {0}, [this, done](const CodeReply& reply) {
        if (reply.code == 0) refreshView();
        done(reply.code);
    });
}

// The answer is false whichever button is pressed: the first just closes the question, the second
// opens the screen for breaking equipment up. The refused action is not resumed afterwards, so the
// player has to start it again.
bool DungeonCom::bagTakesOrAsks(int64_t pieces, std::string_view tipKey) {
    if (DungeonRule::bagTakesPieces(Game.equipDB->getSlotEmptyCnt(), pieces)) return true;
    Game.tinyCom->showModalDialog(
        {.content = stringCfgCom.content(tipKey),
         .callback1 = {this, [](bool) {}},
         .callback2 = {this, [](bool) { Game.equipCom->openEquipDescomposeUI(Game.equipDB->getEquipLst()); }}});
    return false;
}

void DungeonCom::reqQuickFight(std::optional<int> section, Done done) {
    // The pieces are reckoned from the fixed quick fight duration, since the real loot is not
    // known before the reply. When the bag refuses, nothing is sent and done is not called.
    if (!bagTakesOrAsks(DungeonRule::idlePieces(DungeonRule::kQuickFightSeconds), "quick_bat_equip_full_tips")) return;
    const int target = section.value_or(db_.getCurSectionId());
    tellBattleOfSection(target);
    request(cmd::DungeonQuickFight, {target}, [this, done](const CodeReply& reply) {
        if (reply.code == 0) refreshView();
        done(reply.code);
    });
}

void DungeonCom::reqGetBoxReward(int boxId, Done done) {
    request(cmd::DungeonBox, {boxId}, [done](const s2c_dungeon_box& reply) {
        // Failures do not reach the caller: done runs for code 0 alone.
        if (reply.code == 0) done(reply.code);
    });
}

void DungeonCom::reqChallenge(std::optional<int> section, const std::vector<DungeonHelper>& helpers, bool skip,
                              Done done) {
    const int target = section.value_or(db_.getSectionId());
    // A locked section ends here with a tip; done is not called, so a caller must not wait on it
    // to restore its state.
    if (const DungeonLimit limit = getLimitStr(target); !limit.open()) return Game.tipMsg(limit.text);
    tellBattleOfSection(target);
    // The order of the fields is the message's layout: 0 for a skipped fight or 1 for a shown one,
    // the section, the number of helpers, then attendant, lender and position for each helper.
    // With two helpers the third field is 2 and two such groups follow.
    Payload payload{skip ? 0 : 1, target, static_cast<int>(helpers.size())};
    for (const DungeonHelper& helper : helpers) payload.add(Payload{helper.attendantId, helper.lenderId, helper.pos});
    request(cmd::DungeonChallenge, payload, [this, skip, done](const CodeReply& reply) {
        if (!skip) return done(reply.code);
        // For a skipped fight done is handed on to the battle instead of being called here. The
        // code is copied into the callback because the reply is only a reference and may be gone
        // by then.
        Game.battleCom->checkSkipBattle(true, {this, [done, code = reply.code] { done(code); }}, cmd::DungeonChallenge);
    });
}

void DungeonCom::c2sGetStrategyData(int kind, int id, StrategyDone done) {
    request(cmd::DungeonStrategy, {kind, id}, [done](const s2c_dungeon_strategy& reply) { done(reply); });
}

void DungeonCom::c2sWipeOut(int section, WipeOutDone done) {
    request(cmd::DungeonWipeOut, {section}, [done](const s2c_dungeon_wipe_out& reply) { done(reply); });
}

void DungeonCom::c2sResetTimes(int section, Task done) {
    request(cmd::DungeonReset, {section}, [this, section, done](const CodeReply& reply) {
        if (reply.code != 0) return;
        // The stored times change before the notice and done, so listeners that read them on
        // either already see the reset.
        db_.refreshHardDupTimes(section);
        Game.notify(cmd::DungeonReset);
        done();
    });
}

// Elite challenges are bought for the section itself, daily ones for the group in belong, which
// its sections share. The daily branch drops the result code, so done there does not prove a
// purchase. Other kinds send nothing and never call done.
void DungeonCom::c2sCmAddTimes(int section, Task done) {
    switch (EBatDungeonType(kindOf(section))) {
        case ELITE: return c2sResetTimes(section, done);
        case DAILY_DUNGEON:
            return Game.ddCom->c2sAddTimes(DungeonConfig.at(section).belong, {this, [done](int) { done(); }});
        default: return;
    }
}

void DungeonCom::c2sGetCommentLst(CommentKind kind, int id, CommentsDone done) {
    request(cmd::CommentList, {kind, id}, [done](const s2c_comment_list& reply) {
        // The reply is const, so a copy carries the list as a temporary Forum hands it back, while
        // its other fields pass through unchanged.
        s2c_comment_list sorted = reply;
        Forum board;
        board.setCommentLst(reply.content);
        sorted.content = board.getCommentLst();
        done(sorted);
    });
}

void DungeonCom::c2sLiked(CommentKind kind, int id, int64_t commentId, bool like, Done done) {
    Game.forumCom->c2sLiked(kind, id, commentId, like, {this, [this, done](int code) {
                                                            if (code == 0) refreshView();
                                                            done(code);
                                                        }});
}

void DungeonCom::c2sAddComment(CommentKind kind, int id, const std::string& text, Done done) {
    Game.forumCom->c2sAddComment(kind, id, text, done);
}

void DungeonCom::c2sQingheSkinUpdate(int skinId, Done done) {
    request(cmd::ExteriorWear, {E_ROLE_SHAPE_TYPE::QINGHE, skinId, 1},
            [this, skinId, done](const s2c_exterior_wear& reply) {
                if (reply.code == 0) {
                    // The look is stored before the refresh so that redrawn views read the new
                    // one; done gets the code on success and failure alike.
                    Game.playerDB->setQingheSkin(skinId);
                    Game.tipMsg("修改成功");
                    refreshView();
                }
                done(reply.code);
            });
}

// ---- Rules by the kind of section

bool DungeonCom::isPassDup(int section) const {
    // Passing is a plain comparison of ids with no config lookup: with 120 beaten, 120 counts as
    // passed and 121 does not.
    return section <= db_.getBeatId();
}

int DungeonCom::getMaxPassDupId() const {
    return db_.getBeatId();
}

// Checks run in order and the first that fails supplies the text: the section's condition, the
// section that must be beaten first, then the one just before. An empty text means open, so each
// refusal needs a text that is not empty. An id without a config row comes back open.
DungeonLimit DungeonCom::getLimitStr(int section) const {
    const DungeonRow* row = DungeonConfig.find(section);
    if (!row) return {};
    // Only the first condition in the row is tested, and it travels with the text so that the
    // caller can act on it.
    if (!row->condition.empty() && !Game.checkEnough(row->condition.front()))
        return {Game.gameSystemCom->getConditionStr(row->condition.front()), row->condition.front()};
    const int beaten = db_.getBeatId();
    if (beaten < row->dup_limit)
        return {formatText("达到%s关后开启", DungeonConfig.get(row->dup_limit).name), std::nullopt};
    // With 10 beaten, 11 passes this test and 12 is refused. The sum is made in 64 bits so that
    // the largest int cannot overflow.
    if (int64_t(beaten) + 1 < section) return {"通过上一个难度开启", std::nullopt};
    return {};
}

std::optional<int> DungeonCom::getCmRemainTimes(int section) const {
    // This kind is compared as a plain number ahead of the switch. Main line sections answer 0
    // rather than nothing, so 0 alone does not mean that a daily allowance has been used up.
    if (kindOf(section) == kMainLineExType) return 0;
    switch (EBatDungeonType(kindOf(section))) {
        case MAIN_LINE: return 0;
        case ELITE: return getRemainTimes(section);
        case DAILY_DUNGEON: return Game.ddCom->getRemainTimesByDupId(section);
        default: return std::nullopt;
    }
}

int DungeonCom::getTotalTimes() const {
    return eliteChallenges(Game.rcgCom->isBoughtMonthCard());
}

int DungeonCom::getRemainTimes(int section) const {
    return eliteChallengesLeft(Game.rcgCom->isBoughtMonthCard(), db_.getHardDupTimes(section));
}

int DungeonCom::getHardDupResetTimes() const {
    return findPrvgeCount(Game.playerDB->getVip(), kResetPrvge.first, kResetPrvge.second);
}

int DungeonCom::getQuickTimes() const {
    return db_.getQuickTimes();
}

// Elite resets are counted per section, daily ones per group, so buying for one daily section
// lowers the number for the others in its group.
int DungeonCom::getRemainBuyTimes(int section) const {
    switch (EBatDungeonType(kindOf(section))) {
        case ELITE: return leftOf(getHardDupResetTimes(), db_.getResetTimes(section));
        case DAILY_DUNGEON:
            return leftOf(Game.ddCom->getMaxResetTimes(), Game.ddCom->getResetTimes(DungeonConfig.at(section).belong));
        default: return 0;
    }
}

std::string DungeonCom::getAddTimesTips(int section) const {
    switch (EBatDungeonType(kindOf(section))) {
        case ELITE: {
            const int bought = db_.getResetTimes(section);
            const int allowed = getHardDupResetTimes();
            return stringCfgCom.contentfmt("dup_reset_times_tips", getResetPrice(section), getTotalTimes(),
                                           Game.playerDB->getVip(), leftOf(allowed, bought), allowed);
        }
        case DAILY_DUNGEON: {
            const int group = DungeonConfig.at(section).belong;
            const int allowed = Game.ddCom->getMaxResetTimes();
            const int bought = Game.ddCom->getResetTimes(group);
            // Asks for the price of the coming purchase, counted from 1: after two purchases it
            // asks for number 3. The elite price list in getResetPrice is counted from 0 instead.
            const AttrTriple price = Game.ddCom->getBuyPrice(saturatingAdd(bought, 1));
            return stringCfgCom.contentfmt("vip_buy_times_tips", Game.playerDB->getVip(), leftOf(allowed, bought), allowed,
                                           price.num, Game.attrCom->getName(price));
        }
        default: return {};
    }
}

int64_t DungeonCom::getResetPrice(int section) const {
    const auto prices = systemParam<AttrList>(kResetPriceParam);
    const auto bought = static_cast<size_t>(db_.getResetTimes(section));
    // After no resets the price is entry 0, after one it is entry 1. Past the end of the list the
    // result is 0, which then means that no price is listed, not the last price again.
    return bought < prices.size() ? prices[bought].num : 0;
}

bool DungeonCom::bCanWipeOut(int section) const {
    switch (EBatDungeonType(kindOf(section))) {
        // An elite section needs three stars for a sweep; a daily one must be open now and already
        // passed.
        case ELITE: return db_.getHardDupStar(section) >= 3;
        case DAILY_DUNGEON: return Game.ddCom->isOpenDungeon(section) && Game.ddCom->isPassDup(section);
        default: return false;
    }
}

AttrList DungeonCom::getAwardLst(const DungeonRow& section) const {
    AttrList awards = section.award;
    if (section.isElite()) {
        // Without an elite row the section's own rewards stay. With one they are replaced: the
        // first kill list while it has no stars, the common list from the first star on.
        if (const DupEliteRow* elite = DupEliteConfig.find(section.id))
            awards = db_.getHardDupStar(section.id) > 0 ? elite->common_award : elite->first_kill_award;
    }
    const int specialDrop = Game.actCom->getDB().getCurSpecialDup();
    if (specialDrop == 0 || section.spec_order <= 0) return awards;
    const ActivityContentRow* content = ActivityContentConfig.find(specialDrop);
    // spec_order counts from 1, so 2 reads param[1]; an order beyond the end of the list adds
    // nothing, and neither does an entry of 0. The early returns keep the base rewards.
    if (!content || section.spec_order > static_cast<int>(content->param.size())) return awards;
    const int listId = content->param[section.spec_order - 1];
    if (listId == 0) return awards;
    const AttrList& extra = dropShowList(listId);
    awards.insert(awards.end(), extra.begin(), extra.end());
    return awards;
}

int DungeonCom::getMonsterId() const {
    const DungeonRow* row = DungeonConfig.find(db_.getSectionId());
    return row ? row->monster_id : 0;
}

std::string DungeonCom::getSectionName() const {
    const DungeonRow* row = DungeonConfig.find(db_.getSectionId());
    return row ? row->name : std::string();
}

bool DungeonCom::yongChuangRed() const {
    return Game.actCom->getDB().checkActiveContenCanSubmit(kProgressAwardActivity);
}

// A marker rather than a tally: the result is 1 however many of the three reasons hold, else 0.
int DungeonCom::getRedNum() const {
    return yongChuangRed() || db_.getQuickFightRed() || skinRed() ? 1 : 0;
}

bool DungeonCom::skinRed() const {
    const PlayerDB& player = *Game.playerDB;
    return player.hasNewQingheSkin() ||
           (!player.getQingheSkinState(kSummerLook) && Game.toolDB->getToolNum(kSummerLookItem) > 0);
}

bool DungeonCom::isLiked(int64_t commentId) const {
    return Game.forumCom->isLiked(commentId);
}

// Works on a copy, so the system comment is not added to the forum's own list again with each
// call. It is left out when the section names none or its text is empty.
std::vector<rec_comment> DungeonCom::getShowCommentLst(int section) const {
    std::vector<rec_comment> comments = Game.forumCom->getCommentLst();
    const DungeonRow* row = DungeonConfig.find(section);
    if (!row || row->danmu == 0) return comments;
    const std::string text = stringCfgCom.content(formatText("dungeon_danmu_%s", row->danmu));
    if (text.empty()) return comments;
    // With 2 comments it goes to index 0, with 5 to index 3. With exactly 3 it lands at the end,
    // which insert still accepts.
    const size_t place = comments.size() < kSystemCommentAfter ? 0 : kSystemCommentAfter;
    comments.insert(comments.begin() + static_cast<std::ptrdiff_t>(place),
                    rec_comment{.nick = "系统", .content = text});
    return comments;
}

// ---- Views

void DungeonCom::openDungeonView(std::optional<int> section, Task opened) {
    c2sGetRewardData();
    reqGetDungeonData({this, [this, section, opened] {
                           make<CCDupView>(this, section)->addToScene(UIZorder::UILayer);
                           opened();
                       }});
}

void DungeonCom::openYonchuangView() {
    openView<CCDupAwardView>(this);
}

void DungeonCom::openPowerManualView(int page) {
    using enum E_POWER_MANUAL_PAGE;
    // Any page number other than GET_PAGE falls back to SOURCE_PAGE.
    openView<CCPowerManual>(page == toInt(GET_PAGE) ? GET_PAGE : SOURCE_PAGE);
}

void DungeonCom::openStrategyView(std::optional<int> kind, std::optional<int> id, int tab) {
    // Arguments left out reuse the kind and id of the last call. The callback captures copies, so
    // a later call that changes the members cannot relabel an earlier reply.
    strategyKind_ = kind.value_or(strategyKind_);
    strategyId_ = id.value_or(strategyId_);
    c2sGetStrategyData(strategyKind_, strategyId_,
                       {this, [this, kind = strategyKind_, id = strategyId_, tab](const s2c_dungeon_strategy& reply) {
                            if (reply.code != 0) return;
                            // The old view is closed only once a good reply is in, so a refused
                            // request leaves it on screen, and a good one does not stack a second.
                            closeView<StrategyView>();
                            openView<StrategyView>(this, reply, kind, id, tab == 0 ? StrategyView::Clears : tab);
                        }});
}

void DungeonCom::openQuickFightView() {
    openView<FightTips>(this);
}

void DungeonCom::openSettleView() {
    if (!Game.gameSystemCom->checkSystemOpenBySysId(DungeonRule::kIdleSystem, true)) return;
    // The pile is fetched afresh before it is drawn, so the empty check and the bag check use the
    // rewards the server just listed, not a reckoning from time as in reqQuickFight. The draw
    // request goes out only after both pass.
    c2sGetRewardData({this, [this](const s2c_dungeon_handup& reply) {
                          if (reply.code != 0) return;
                          if (reply.info.empty()) return Game.tipMsg("暂无奖励");
                          if (!bagTakesOrAsks(DungeonRule::equipmentPiecesOf(reply.info), "idle_award_equip_full_tips"))
                              return;
                          c2sDrawOfflineReward({this, [](int code) {
                                                    if (code == 0) Game.tipMsg("领取成功");
                                                }});
                      }});
}

void DungeonCom::openStrategyPreview(const std::vector<rec_strategy_turn>& queue) {
    make<StrategyPreview>(this, queue)->addToScene(UIZorder::PopWin);
}

void DungeonCom::openWipeOutView(int section, std::optional<AttrTriple> wanted) {
    openView<WipeOutView>(this, section, wanted);
}

void DungeonCom::openQingheSkinView() {
    openView<QingheSkin>(this);
}

void DungeonCom::c2sQueryRecord(int64_t battleId) {
    // The replay arrives as a push, which the battle plays.
    request(cmd::BattleReplay, {battleId, 0});
}

// The two ids can differ: replaying section 8 while the next one is 11 sets 8 and 11. Callers do
// this before sending, so the battle has both by the time the reply comes.
void DungeonCom::tellBattleOfSection(int section) const {
    Game.battleCom->setDungeonId(section);
    Game.battleCom->setDungeonSectionId(db_.getSectionId());
}
