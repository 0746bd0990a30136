/*
 * Talks to the server for the season arena and the ladder, and opens their views. Handlers set up
 * in the constructor take in season data, matches and records, whether or not a request here
 * brought them; other replies are stored by the request that asked for them. Stored replies go
 * into `Game.bowDB` before the notification goes out, so a view that hears it can read the new
 * state from there. The methods that open a view mostly chain onto one reply, so that the view
 * starts with that data at hand.
 */
#include "ui/bow/BowCom.h"

#include "Game.h"
#include "config/StringTable.h"
#include "data/GameSystemCom.h"
#include "protocol/battle.h"
#include "protocol/bow.h"
#include "protocol/result_code.h"
#include "types/RankType.h"
#include "types/SystemFuncType.h"
#include "ui/bow/BowDB.h"
#include "ui/bow/BowListUI.h"
#include "ui/bow/BowRankUI.h"
#include "ui/bow/BowRecordUI.h"
#include "ui/bow/BowSsDailyRankUI.h"
#include "ui/bow/BowSsUI.h"
#include "ui/bow/BowSsWeekRankUI.h"
#include "ui/bow/BowUI.h"
#include "ui/bow/BowssWipeOutUI.h"
#include "ui/rank/RankCom.h"
#include "ui/shop/ShopCom.h"

GAME_MODULE(BowCom)

namespace {

/// The shop's goods of one ladder fight.
constexpr int kLadderFightGoods = 992;

}  // namespace

BowCom::BowCom() {
    registerNetHandler(cmd::BowData, [](const s2c_bow_data& record) {
        Game.shopCom->reqShopData();
        Game.bowDB->onProtocol(record);
        Game.notify(cmd::BowData, EventData(record));
    });
    // A refusal stops here, before the store and the views. Listeners get the match itself as the
    // event's data, not the whole reply.
    registerNetHandler(cmd::BowMatch, [](const s2c_bow_match& record) {
        if (record.code != ResultCode::Ok) return;
        Game.bowDB->onProtocol(record);
        Game.notify(cmd::BowMatch, EventData(record.match));
    });
    // `onProtocol` runs the ladder dot's check again at its end. The repeat finds nothing later
    // than the time the first run kept, so it changes nothing.
    registerNetHandler(cmd::BowRecord, [](const s2c_bow_record& record) {
        Game.bowDB->checkBowSsRecordRed(record);
        Game.bowDB->onProtocol(record);
        Game.notify(cmd::BowRecord);
    });
}

void BowCom::clear() {
    Game.bowDB->clearMatchData();
}

// Stores nothing itself and leaves that to the constructor's handler, whose notification carries
// the reply as data while this one carries none. Listeners on `cmd::BowData` must cope with both
// forms.
void BowCom::reqToGetBowData(Task done) {
    request(cmd::BowData, {0}, [=](const s2c_bow_data&) {
        done();
        Game.notify(cmd::BowData);
    });
}

void BowCom::reqToGetBowRank(Task done) {
    request(cmd::BowRank, {0}, [=](const s2c_bow_rank& reply) {
        Game.bowDB->onProtocol(reply);
        done();
        Game.notify(cmd::BowRank);
    });
}

// `done` runs as soon as the second request is sent, not when the new score is in. A view that
// shows the score or the claim state should wait for the `cmd::BowRank` notification.
void BowCom::reqToGetBowAward(Task done) {
    request(cmd::BowAward, {0}, [this, done](const CodeReply&) {
        reqToGetBowRank();
        done();
    });
}

void BowCom::reqToMatch(int matchType, Done done) {
    request(cmd::BowMatch, {matchType}, [=](const s2c_bow_match& reply) { done(reply.code); });
}

// Only an accepted fight uses up the match; after a refusal the same opponent stays stored.
void BowCom::reqToBowBattle() {
    request(cmd::BowBattle, {0}, [](const CodeReply& reply) {
        if (reply.code == ResultCode::Ok) Game.bowDB->clearMatchData();
    });
}

void BowCom::reqBowRecord(Task done) {
    request(cmd::BowRecord, {0}, [=](const s2c_bow_record&) { done(); });
}

void BowCom::reqToReviewBattle(int64_t battleId, int shared) {
    request(cmd::BattleReplay, {battleId, shared});
}

void BowCom::reqToBowSsList(Task done) {
    request(cmd::BowSsList, {0}, [=](const s2c_bow_ss_list& reply) {
        Game.bowDB->onProtocol(reply);
        done();
    });
}

// The code is tested here because the store's slogan overload copies any reply as it stands,
// unlike the list's, which drops refusals itself.
void BowCom::reqToGetMySloganData(Task done) {
    request(cmd::BowSsSlogan, {0}, [=](const s2c_bow_ss_slogan& reply) {
        if (reply.code == ResultCode::Ok) Game.bowDB->onProtocol(reply);
        done();
    });
}

void BowCom::reqToSetMySloganData(int sloganId, const std::string& words, Done done) {
    request(cmd::BowSsSetSlogan, {sloganId, words}, [=](const s2c_bow_ss_set_slogan& reply) {
        if (reply.code == ResultCode::Ok) Game.notify(cmd::BowSsSetSlogan);
        done(reply.code);
    });
}

void BowCom::reqToGetBowSsOtherData(int64_t playerId, Task done) {
    request(cmd::BowSsOther, {playerId}, [=](const s2c_bow_ss_other& reply) {
        Game.bowDB->onProtocol(reply);
        done();
    });
}

// The views are told before `done` runs, and only of a refusal. The caller's `done` gets the code
// in both cases.
void BowCom::reqToGoBowSsBattle(int rank, int64_t playerId, Done done) {
    request(cmd::BowSsBattle, {rank, playerId}, [=](const CodeReply& reply) {
        if (reply.code != ResultCode::Ok) Game.notify(cmd::BowSsBattle);
        done(reply.code);
    });
}

void BowCom::reqToSimulateBowSsBattle(int64_t playerId, const std::vector<int>& attendants,
                                      const std::vector<int64_t>& talismans, Task done) {
    // The request takes the first talisman apart from the others: {7, 8, 9} goes out as {7} and
    // {8, 9}. The `min` keeps the iterator inside an empty list, which gives two empty groups.
    const std::vector<int64_t> first(talismans.begin(), talismans.begin() + std::min<size_t>(1, talismans.size()));
    const std::vector<int64_t> rest(talismans.begin() + std::ssize(first), talismans.end());
    request(cmd::BowSsSimulate, {counted(attendants), counted(first), counted(rest), playerId},
            [=](const CodeReply& reply) {
                if (reply.code == ResultCode::Ok) done();
            });
}

void BowCom::reqBowssWipeOut(int rank, int64_t playerId) {
    request(cmd::BowSsWipe, {rank, playerId}, [](const s2c_bow_ss_wipe& reply) {
        if (reply.code == ResultCode::Ok) Game.notify(cmd::BowSsWipe, EventData(reply));
    });
}

void BowCom::buyBowssTimes() {
    Game.shopCom->openBuyModelView(kLadderFightGoods, 1,
                                   [](const std::string& price, int64_t count, int, int64_t left, int64_t limit) {
                                       // The text takes its values in another order than the
                                       // callback receives them: fights left and the limit first,
                                       // then price and count.
                                       return stringCfgCom.contentfmt("bow_tips_6", left, limit, price, count);
                                   });
}

void BowCom::openBowListUI(std::optional<int> entry) {
    Game.gameSystemCom->checkSystemOpenAndTips(E_SYSTEM_TYPE::BOW_LIST,
                                               {this, [this, entry] { openView<BowListUI>(this, entry); }});
}

// Three requests go out but only the season's reply opens the view. The ladder list and the score
// may still be on their way then, so the view can't count on them when it starts.
void BowCom::openBowUI(std::optional<int> state) {
    if (!Game.gameSystemCom->checkSystemOpenAndTips(E_SYSTEM_TYPE::BOW)) return;
    reqToBowSsList();
    reqToGetBowRank();
    reqToGetBowData({this, [this, state] { openView<BowUI>(this, state); }});
}

void BowCom::openBowRecordUI(int kind) {
    reqBowRecord({this, [this, kind] { openView<BowRecordUI>(this, kind); }});
}

// The score and the own place come from two separate requests; the view waits for the place alone
// and hears of the score through `cmd::BowRank`.
void BowCom::openBowRankUI() {
    reqToGetBowRank();
    Game.rankCom->reqRank(E_RANK_TYPE::BOW, {this, [this] { openView<BowRankUI>(this); }});
}

void BowCom::openBowSsUI() {
    if (!Game.gameSystemCom->checkSystemOpenAndTips(E_SYSTEM_TYPE::BOW_SS)) return;
    reqToBowSsList({this, [this] { openView<BowSsUI>(this); }});
}

void BowCom::openBowSsDailyRankUI() {
    reqToBowSsList({this, [this] { openView<BowSsDailyRankUI>(this); }});
}

void BowCom::openBowSsWeekRankUI() {
    reqToBowSsList();
    Game.rankCom->reqRank(E_RANK_TYPE::BOW_SS_WEEKLY, {this, [this] { openView<BowSsWeekRankUI>(this); }});
}

void BowCom::openBowssWipeOutUI(const BowWipeTarget& target) {
    openView<BowssWipeOutUI>(this, target);
}
