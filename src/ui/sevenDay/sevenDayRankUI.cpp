/*
 * Shows the ranking that belongs to an event day, with its reward bands and the player's own rank.
 * Choosing a day redraws the day list, head and time at once, then clears the bands and asks for
 * the leading entries of the board. The bands are filled when that reply comes, from the day's
 * config row for the rewards and from the rank DB for the players. The chosen day links these
 * steps, so a late reply is checked against it.
 */
#include "ui/sevenDay/sevenDayRankUI.h"

#include <algorithm>

#include "Game.h"
#include "config/RankConfig.h"
#include "engine/widget/Button.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/ListView.h"
#include "engine/widget/Text.h"
#include "lib/TimeEx.h"
#include "protocol/seven_day.h"
#include "protocol/shop.h"
#include "ui/chat/ChatCom.h"
#include "ui/common/ComponentRender.h"
#include "ui/common/decorator.h"
#include "ui/rank/RankCom.h"
#include "ui/rank/RankDB.h"
#include "ui/role/PlayerDB.h"
#include "ui/sevenDay/SevenDayCom.h"
#include "ui/sevenDay/SevenDayDB.h"
#include "ui/sevenDay/SevenDayDays.h"

namespace {

constexpr int kPodium = 3;
// Stands in for the player's rank when there is no board: with a limit of 100 the label then reads
// ">100".
constexpr int kUnranked = 99999;
constexpr double kJumpDelay = 0.1;

// Gives 0 for a day without a config row, which askBoard takes as no board to ask for.
int boardOf(int day) {
    const ActivitySevenRow* row = ActivitySevenConfig.find(day);
    return row ? row->rank_id : 0;
}

}  // namespace

sevenDayRankUI::sevenDayRankUI(BaseCom* ctrler) : UIer(ctrler), day_(Game.sevenDayDB->getOpenDay()) {
    loadLayout("ui/sevenDay/sevenDayRankUI");
    days_.attach(at("panMain/panShowList"), {at("itemDay")}, {this, &sevenDayRankUI::fillDay});
    bands_.attach(at("panMain/panContentView1/panView1/lv"), {at("itemRank"), 8}, {this, &sevenDayRankUI::fillBand});
    onClick("panAward", [] { Game.sevenDayCom->openSevenDayAwardUI(); });
    onClick("panMain/panContentView1/panRank/btnGoRank", [this] { Game.rankCom->openRankUI(boardOf(day_)); });
    // A notice leaves the bands alone: they come from the board, which is asked for on opening and
    // when a day is chosen.
    onNotify({cmd::ShopData, cmd::SevenDayData}, [this] {
        refreshDayList();
        refreshHead();
    });
    onNotify({cmd::SevenDayEnd}, [this] { destroy(); });
    scheduleUpdate();
    refreshDayList();
    refreshHead();
    refreshTime();
    askBoard();
    if (const std::optional<int> position = seven_day::positionToShow(day_)) {
        doSthDelay(
            [this, at = *position] {
                this->at<ListView>("panMain/panShowList").jumpToItem(at, {0.5, 0}, {0.5, 0});
            },
            kJumpDelay);
    }
}

void sevenDayRankUI::refreshDayList() {
    days_.setDataList(Game.sevenDayDB->getActIds());
}

void sevenDayRankUI::fillDay(Node& entry, const int& day, int) {
    // Passes no red dot, since this page has nothing to claim on a day.
    seven_day::drawDayEntry(entry, day, day_, false);
    onClick(entry, [this, day] { selectDay(day); });
}

void sevenDayRankUI::selectDay(int day) {
    if (!Game.sevenDayDB->checkDayOpen(day)) return Game.tipMsg("暂未开启");
    day_ = day;
    refreshDayList();
    refreshHead();
    refreshTime();
    askBoard();
}

void sevenDayRankUI::refreshHead() {
    Node& head = at("panMain/panContentView1/panShow");
    const ActivitySevenRow* row = ActivitySevenConfig.find(day_);
    const RankRow* board = RankConfig.find(boardOf(day_));
    head.at<Text>("labName").setString(board ? board->name : "暂无榜单");
    head.at<Text>("labDesc").setString(row ? row->desc : "");
    head.at<ImageView>("imgBg").loadTexture(row ? row->bgPath() : "");
    // Hidden when the day has no board, as the button opens the rank page for that board.
    at("panMain/panContentView1/panRank/btnGoRank").setVisible(board && Game.sevenDayDB->checkDayOpen(day_));
}

void sevenDayRankUI::onSecondEvent(double) {
    refreshTime();
}

// Only the current day counts down. With day 3 open, day 2 reads as over.
void sevenDayRankUI::refreshTime() {
    auto& label = at<Text>("panMain/panContentView1/panShow/panTime/labTime");
    const int today = Game.sevenDayDB->getOpenDay();
    if (day_ == today) {
        label.setString(TimeUtil.getTodayCountDownFormat());
    } else {
        label.setString(day_ < today ? "已结束" : "未开启");
    }
}

void sevenDayRankUI::askBoard() {
    const int board = boardOf(day_);
    // Cleared before the request, so the last day's bands and rank don't stand under the new day's
    // head while the reply is on its way.
    bands_.setDataList({});
    at<Text>("panMain/panContentView1/panRank/labMyRank").setString("");
    if (board == 0) return;
    const int day = day_;
    Game.rankCom->reqRankList(board, 1, kPodium, {this, [this, day] {
                                                      // Drops a reply that comes after the choice has
                                                      // moved on: if day 3 is asked for and day 5 chosen
                                                      // meanwhile, the reply for day 3 finds 5 in day_ and
                                                      // draws nothing.
                                                      if (day == day_) showBoard();
                                                  }});
}

void sevenDayRankUI::showBoard() {
    const ActivitySevenRow* row = ActivitySevenConfig.find(day_);
    const RankRow* config = RankConfig.find(boardOf(day_));
    const RankBoard* board = Game.rankDB->getRankInfoByType(boardOf(day_));
    const int mine = board ? board->my_rank_data.rank : kUnranked;
    const int limit = config ? config->rank_num : 0;
    at<Text>("panMain/panContentView1/panRank/labMyRank")
        .setString(limit <= mine ? formatText(">%s", limit) : formatText("%s", mine));
    // The bands come from the config and not from the reply, so they are listed even when the
    // board has no entries.
    bands_.setDataList(row ? row->rank_award : std::vector<SevenRankBand>{});
}

// Draws one reward band. A band that starts within the podium shows a medal and the player in that
// place; a later one shows its range of ranks. Ranks count from 1, so band.first must be at least
// 1 for the index below it to be valid.
void sevenDayRankUI::fillBand(Node& row, const SevenRankBand& band, int) {
    const RankRow* config = RankConfig.find(boardOf(day_));
    const RankBoard* board = Game.rankDB->getRankInfoByType(boardOf(day_));
    Node& medals = row.at("panRank");
    Node& player = row.at("pan");
    auto& place = row.at<Text>("labRank");
    if (band.first <= kPodium) {
        medals.setVisible(true);
        for (int i = 1; i <= kPodium; ++i) medals.at(formatText("imgRank_%s", i)).setVisible(i == band.first);
        place.setVisible(false);
        const RankEntry* entry = nullptr;
        // Rank 2 reads data[1]. If the board holds a single entry, `entry` stays null and the tip
        // shows in place of the player.
        if (board && band.first <= int(board->data.size())) entry = &board->data[size_t(band.first - 1)];
        player.setVisible(entry != nullptr);
        row.at("labTips").setVisible(entry == nullptr);
        if (entry) {
            const int title =
                config && band.first <= int(config->title_id.size()) ? config->title_id[size_t(band.first - 1)] : 0;
            // Copied out for the tap handler, which runs later, when `entry` may no longer point
            // at the same data.
            const int64_t uid = entry->player_id;
            ComponentRender::renderPanRoleHead(player.at("panHead"),
                                               {.avatar_id = entry->avatar,
                                                .pendant_id = entry->pendant,
                                                .title = title,
                                                .callBack = {this, [uid] { Game.chatCom->openChatInfoUI(uid); }}});
            auto& name = player.at<Text>("labName");
            name.setString(entry->name);
            name.setTextColor(Game.playerDB->getDHNameColor(entry->dh_id));
            player.at<Text>("labValue")
                .setString(formatText("%s:%s", config ? config->value_name_2 : "", entry->value_2.toString()));
        }
    } else {
        medals.setVisible(false);
        player.setVisible(false);
        row.at("labTips").setVisible(false);
        place.setVisible(true);
        // A band from 4 to 10 reads "4~10".
        place.setString(formatText("%s~%s", band.first, band.last));
    }
    // Tested for later bands too: with five title ids, the band that starts at 4 takes the one at
    // index 3. An id of 0 means no title.
    const bool titled =
        config && band.first <= int(config->title_id.size()) && config->title_id[size_t(band.first - 1)] != 0;
    Node& titlePanel = row.at("panShowTitle");
    titlePanel.setVisible(titled);
    // Emptied even when no title follows, so that a refilled row doesn't keep or stack earlier
    // ones.
    titlePanel.at("panTitle").removeAllChildren();
    if (titled) ComponentRender::createTitleSpine(titlePanel.at("panTitle"), config->title_id[size_t(band.first - 1)]);
    auto& cells = row.at<ListView>("lv");
    // The cells are added anew on each fill, so the earlier ones have to go first.
    cells.removeAllItems();
    for (const AttrTriple& thing : band.award) {
        const Ref<Widget> cell = at("itemAward").deepClone<Widget>();
        decorator::addToolAttr(*cell, thing);
        cells.pushBackCustomItem(cell);
    }
}
