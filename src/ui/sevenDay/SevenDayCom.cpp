/*
 * Answers the server's notices for the event and opens its views. The data handler stores the
 * record before it notifies, so a view that redraws on the notice reads the new values. Each
 * opener asks for the event data and opens its view from the callback, once the reply is in.
 */
#include "ui/sevenDay/SevenDayCom.h"

#include "Game.h"
#include "config/ActivitySevenConfig.h"
#include "protocol/seven_day.h"
#include "types/GlobalEvent.h"
#include "ui/activity/ActivityCom.h"
#include "ui/common/UIer.h"
#include "ui/sevenDay/SevenDayAwardUI.h"
#include "ui/sevenDay/SevenDayDB.h"
#include "ui/sevenDay/SevenDayUI.h"
#include "ui/sevenDay/sevenDayRankUI.h"
#include "ui/shop/ShopDB.h"

GAME_MODULE(SevenDayCom)

SevenDayCom::SevenDayCom() {
    registerNetHandler(cmd::SevenDayData, [](const s2c_seven_day_data& record) {
        Game.sevenDayDB->onProtocol(record);
        Game.notify(cmd::SevenDayData);
        Game.dispatchCustomEvent(GlobalEvent::ON_SEVEN_REFRESH);
    });
    registerNetHandler(cmd::SevenDayEnd, [](const NoReply&) { Game.notify(cmd::SevenDayEnd); });
}

void SevenDayCom::reqToSevenDayData(Task done) {
    request(cmd::SevenDayData, {0}, [done](const s2c_seven_day_data&) { done(); });
}

void SevenDayCom::reqToGetSevenDayPointAward(int awardId, Task done) {
    request(cmd::SevenDayAward, {awardId}, [this, done](const CodeReply&) { reqToSevenDayData(done); });
}

// Reads the open day uncapped. SevenDayDB::getOpenDay is capped at kSevenDayLastDay, so with it
// this test would hold for good.
bool SevenDayCom::isSevenDayActOpen() const {
    return Game.shopDB->getOpenDate() <= kSevenDayLastDay;
}

void SevenDayCom::openSevenDayUI() {
    // Nothing waits for this request: the view opens on the event data alone.
    Game.actCom->c2s_activity_info();
    reqToSevenDayData({this, [this] { openView<SevenDayUI>(this); }});
}

void SevenDayCom::openSevenDayRankUI() {
    Game.actCom->c2s_activity_info();
    reqToSevenDayData({this, [this] { openView<sevenDayRankUI>(this); }});
}

void SevenDayCom::openSevenDayAwardUI() {
    reqToSevenDayData({this, [this] { openView<SevenDayAwardUI>(this); }});
}
