/*
 * Draws a three-tab activity page: the activity's own contents, a personal board and a guild
 * board. The constructor reads the ids from config, attaches the three lists and sets up the tabs
 * last. From then on tab taps, activity pushes and rank replies all end in `updateView`, which
 * draws the contents or a board by `curTab_`. The personal board is drawn from `personCopy_`,
 * which grows by a page when its last requested row is drawn, while the guild board is read
 * straight from the rank store.
 */
#include "ui/activity/ActivityKillMon.h"

#include "Game.h"
#include "config/ActivityConfig.h"
#include "config/ActivityContentConfig.h"
#include "config/RankCommonListConfig.h"
#include "config/StringTable.h"
#include "data/GameSystemCom.h"
#include "engine/core/Saturating.h"
#include "engine/widget/Button.h"
#include "engine/widget/CheckBox.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/ListView.h"
#include "engine/widget/Text.h"
#include "protocol/activity.h"
#include "ui/activity/ActivityCom.h"
#include "ui/chat/ChatCom.h"
#include "ui/common/ComContentUI.h"
#include "ui/common/ComponentRender.h"
#include "ui/common/decorator.h"
#include "ui/common/radioUtil/RadioDecorator.h"
#include "ui/rank/RankCom.h"
#include "ui/rank/RankDB.h"
#include "ui/role/PlayerDB.h"
#include "util/view_util.h"

namespace {

/// Rows of the content list stand this far apart.
constexpr double kContentGap = 10;
/// Labels of a top slot without a title, and the placeholder's name, stand this much higher.
constexpr double kNoTitleLift = 10;
constexpr int kPlaceholderAvatar = 12;
constexpr double kPlaceholderTitleScale = 0.75;
// Ordered by place: the slot of place n stands at index n - 1, so place 3 is drawn in `item3`.
constexpr const char* kTopSlots[] = {"item1", "item2", "item3"};

/// A rank entry's score, which may be a number or a text that spells one, as a whole number of at least 0.
std::string numberText(const Value& value) {
    // The clamp keeps a negative score off the page: -5 reads as 0, 1200 stays 1200.
    return formatText("%s", std::max<int64_t>(0, value.asInt64()));
}

}  // namespace

// The tab handler reads the rank ids and fills the lists, so both are set before the radio group
// at the end. The two templates are kept by reference and belong to the hub's layout, so the page
// must not outlive them; the bar is held weakly and tested before use.
ActivityKillMon::ActivityKillMon(Node& cellTemplate, Node& rewardTemplate, int activityId, Node* bar)
    : cellTemplate_(cellTemplate), rewardTemplate_(rewardTemplate), activityId_(activityId), bar_(bar) {
    loadLayout("ui/activity/activityKillMon");
    // A page of the hub: no dark layer, and taps beside its widgets reach the hub.
    storeViewType(ViewType::pageScr);
    // The type of the first content stands for the whole activity and becomes the suffix of text
    // keys: type 12 would read `kill_mon_act_help12`. It stays 0 when the activity, its contents
    // or that content's row is missing.
    if (const ActivityRow* activity = ActivityConfig.find(activityId); activity && !activity->content.empty()) {
        if (const ActivityContentRow* first = ActivityContentConfig.find(activity->content.front())) {
            contentKind_ = first->type;
        }
    }
    // Without a row the four values stay 0; the hub makes this page for activities that have one.
    if (const RankCommonListRow* row = RankCommonListConfig.find(activityId)) {
        rankId_ = row->rank_id;
        leagueRankId_ = row->league_rank_id;
        commonType_ = row->common_type;
        leagueCommonType_ = row->league_common_type;
    }
    contents_.attach(at("panActivity/scvAct"), {cellTemplate_, kContentGap},
                     {this, [this](Node& row, const ActivityContent& record, int) { updateActContent(row, record); }});
    const auto fillRank = [this](Node& row, const RankEntry& entry, int) { updateRankItem(row, entry); };
    personRows_.attach(at("panRank/scvPerson"), {at("itemRank")}, {this, fillRank});
    leagueRows_.attach(at("panRank/scvLeague"), {at("itemRank")}, {this, fillRank});
    for (size_t index = 0; index < std::size(kTopSlots); ++index) {
        Node& item = at("panRank/panTop3").at(kTopSlots[index]);
        // The heights are stored once, before a lift is applied. Later draws add the lift to the
        // stored height, so repeated draws do not push a label higher and higher.
        for (const char* label : {"txtName", "labValue"}) layoutY_[&item.at(label)] = item.at(label).getPositionY();
        onClick(item, [this, index] {
            // Read at the tap, since the slots change hands with each board. A slot with the
            // placeholder holds 0 and ignores the tap.
            if (topPlayers_[index] != 0) Game.chatCom->openChatInfoUI(topPlayers_[index]);
        });
    }
    for (const char* help : {"panActivity/btnHelp", "panRank/btnHelp"}) onClick(help, [this] { onClickBtnHelp(); });
    onClick("panRank/btnAward", [this] { onClickBtnShowAward(); });
    onNotify(cmd::ActivityUpdate, [this] { updateView(); });
    RadioDecorator::decorate(at("panCb"), {.callback = {this, [this](CheckBox& tab, bool) { onClickCheckBtn(tab); }}})
        .setRadioSelected(Value(1), true);
}

void ActivityKillMon::onEnter() {
    UIer::onEnter();
    setPosition({0, 0});
    fixParentSize();
}

// The new tab is drawn at once from what is already held and again when its board arrives. Each
// visit to the personal tab asks from place 1 again, and the old copy stays on screen until the
// reply replaces it.
void ActivityKillMon::onClickCheckBtn(CheckBox& tab) {
    const std::string& name = tab.getName();
    if (name == "cb2") {
        curTab_ = KillMonTab::ePersonRank;
        reqPlayerRankList(true);
    } else if (name == "cb3") {
        curTab_ = KillMonTab::eLeagueRank;
        Game.rankCom->reqRankList(leagueRankId_, 1, kLeaguePlaces, {this, [this] { updateView(); }});
    } else {
        curTab_ = KillMonTab::eActivity;
    }
    updateView();
}

void ActivityKillMon::updateView() {
    const bool activity = curTab_ == KillMonTab::eActivity;
    at("panActivity").setVisible(activity);
    at("panRank").setVisible(!activity);
    if (Node* bar = bar_.get()) bar->setVisible(activity);
    if (activity) {
        updateActivityView();
    } else {
        updateRankView();
    }
    // Counted whichever tab is open, so a reward that becomes claimable while a board is shown
    // still marks the first tab.
    at("panCb/cb1/panRed").setVisible(Game.actCom->getDB().getUnGotNum(activityId_) > 0);
}

void ActivityKillMon::updateActivityView() {
    Node& head = at("panActivity/panHead");
    head.at<Text>("panTime/txtTime_").setString(stringCfgCom.content("act_time"));
    const ActTimeText shown = Game.actCom->getShowTime(activityId_, true, true);
    auto& time = head.at<Text>("panTime/txtTime");
    time.setString(shown.text);
    time.setTextColor(shown.color);
    if (const ActivityRow* activity = ActivityConfig.find(activityId_)) {
        head.at("panTime").setPosition(activity->timePos());
        head.at<ImageView>("imgBg").loadTexture(ActivityConfig.path(activityId_, &ActivityRow::bgPath));
    }
    contents_.setDataList(Game.actCom->getDB().getActData(activityId_));
}

// The state picks one of three widgets: `Got` shows the go button, `CanSubmit` the claim button
// and `Finish` the stamp. Another state shows none of them.
void ActivityKillMon::updateActContent(Node& row, const ActivityContent& record) {
    const int id = record.content_id;
    const ActivityContentRow* content = ActivityContentConfig.find(id);
    row.setTag(id);
    row.at<Text>("txtTitle").setString(content ? content->desc : "");
    const int64_t target = Game.actCom->getTotalStep(id);
    auto& progress = row.at<Text>("txtPgs");
    progress.setString(stringCfgCom.contentfmt("common_cur_progress", record.progress, target));
    auto& go = row.at<Widget>("btnGo");
    go.setVisible(record.state == ActState::Got);
    if (Node* icon = go.find("img")) icon->setVisible(false);
    if (auto* label = go.find<Text>("txt")) label->setString(stringCfgCom.content("task_goto"));
    row.at("got").setVisible(record.state == ActState::Finish);
    auto& get = row.at<Widget>("btnGet");
    get.setVisible(record.state == ActState::CanSubmit);
    for (const char* hidden : {"sellOut", "txtRemain", "txtTime", "txtLimit"}) {
        if (Node* node = row.find(hidden)) node->setVisible(false);
    }
    Game.actCom->updateActityItemDesBgStyle(row.find("board"), id);
    Game.actCom->updateActityItemGotoBtnStyle(&go, id);
    Game.actCom->updateActityItemCountBgStyle(row.find("panCountbg"), &progress, id);
    Node& rewards = row.at("panAlign");
    // A row may be filled more than once; without this its rewards would pile up.
    rewards.removeAllChildren();
    for (const AttrTriple& thing : content ? content->award : AttrList{}) {
        const Ref<Node> cell = rewardTemplate_.deepClone<Node>();
        cell->setVisible(true);
        decorator::addToolAttr(*cell, thing);
        if (Node* mark = cell->find("ext")) mark->setVisible(false);
        rewards.addChild(cell);
    }
    if (auto* list = dynamic_cast<ListView*>(&rewards)) list->doLayout();
    onClick(go, [id] {
        if (const ActivityContentRow* row = ActivityContentConfig.find(id)) Game.gameSystemCom->Goto(row->Goto);
    });
    // The page redraws on the record's push.
    onClick(get, [id] { Game.actCom->c2sGetReward(id); });
}

// Asks for the next twenty places. A reset starts from 0 and asks for 1 to 20; with a copy that
// ends at place 20 the next call asks for 21 to 40. The additions saturate, so a huge place cannot
// overflow.
void ActivityKillMon::reqPlayerRankList(bool reset) {
    const int start = reset ? 0 : lastDataRank_;
    const int end = saturatingAdd(start, kPersonPage);
    // Both fields are set before the request goes out, so a row drawn in the meantime sees a page
    // on its way and asks for nothing.
    lastRequestedEnd_ = end;
    pagePending_ = true;
    Game.rankCom->reqRankList(rankId_, saturatingAdd(start, 1), end,
                              {this, [this, start, reset] { onPersonPage(start, reset); }});
}

void ActivityKillMon::onPersonPage(int start, bool reset) {
    // Cleared before the redraw below, whose last row may ask for the next page.
    pagePending_ = false;
    const RankBoard* board = Game.rankDB->getRankInfoByType(rankId_);
    // A refused page leaves the store's last board, which begins elsewhere: nothing to merge then.
    const bool answered = board && (board->data.empty() || board->data.front().rank == saturatingAdd(start, 1));
    // A reset replaces the copy only with a board that fits the request. While there is no copy
    // yet, the store's board is taken even if it begins elsewhere. An empty board leaves
    // `lastDataRank_` as it was.
    if (board && (reset || !personCopy_) && (answered || !personCopy_)) {
        personCopy_ = *board;
        if (!board->data.empty()) lastDataRank_ = board->data.back().rank;
    } else if (board && answered) {
        for (const RankEntry& entry : board->data) {
            // Places already held are skipped: with a copy that ends at 20, an entry of place 20
            // is dropped and 21 is added. This relies on entries coming in rising order.
            if (entry.rank <= lastDataRank_) continue;
            personCopy_->data.push_back(entry);
            lastDataRank_ = entry.rank;
        }
        personCopy_->my_rank_data = board->my_rank_data;
    }
    updateView();
}

void ActivityKillMon::updateRankView() {
    // Reset first, so that without a board the award preview is opened with 0 and not with the
    // place from the other tab.
    ownRank_ = 0;
    const bool person = curTab_ == KillMonTab::ePersonRank;
    Node& panel = at("panRank");
    panel.at<Text>("btnAward/txt").setString(stringCfgCom.content("kill_mon_act_award" + std::to_string(contentKind_)));
    panel.at<Text>("panMine/txtRankCap")
        .setString(stringCfgCom.content(person ? "kill_mon_act_tips9" : "kill_mon_act_tips11"));
    panel.at<Text>("panMine/txtScoreCap")
        .setString(stringCfgCom.content(person ? "kill_mon_act_tips10" : "kill_mon_act_tips12"));
    panel.at("scvPerson").setVisible(person);
    panel.at("panHeadPerson").setVisible(person);
    panel.at("scvLeague").setVisible(!person);
    panel.at("panHeadLeague").setVisible(!person);
    panel.at("panTop3").setVisible(person);
    // The personal tab needs its own copy because the store holds just the last page; the guild
    // board is asked for in one piece and needs none.
    const RankBoard* board =
        person ? (personCopy_ ? &*personCopy_ : nullptr) : Game.rankDB->getRankInfoByType(leagueRankId_);
    auto& rows = person ? personRows_ : leagueRows_;
    if (!board) {
        rows.setDataList({});
        if (person) updateTopItems({});
        return;
    }
    const int own = board->my_rank_data.rank;
    // Places 1 to 100 are printed, while 0 and 101 read as unranked. `ownRank_` still keeps the
    // raw 101 for the award preview.
    panel.at<Text>("panMine/txtRank")
        .setString(own >= 1 && own <= kShownPlaces ? std::to_string(own) : stringCfgCom.content("kill_mon_act_tips8"));
    panel.at<Text>("panMine/txtScore").setString(numberText(board->my_rank_data.value_2));
    ownRank_ = own;
    // On the personal tab places 1 to 3 go to the slots and the others to the list. The guild
    // board puts all its entries in the list.
    std::vector<RankEntry> top;
    std::vector<RankEntry> listed;
    for (const RankEntry& entry : board->data) {
        (person && entry.rank >= 1 && entry.rank <= 3 ? top : listed).push_back(entry);
    }
    rows.setDataList(listed);
    panel.at("imgEmpty").setVisible(board->data.empty());
    if (!person) return;
    updateTopItems(top);
    panel.at("panTop3").setVisible(!board->data.empty());
    Node& header = panel.at("panHeadPerson");
    // Taken once the page stands at the hub's size.
    if (!layoutY_.contains(&header)) layoutY_[&header] = header.getPositionY();
    const double headerY = layoutY_[&header];
    // An empty board hides the slots, and the header takes their height; otherwise it returns to
    // its stored one.
    header.setPositionY(board->data.empty() ? panel.at("panTop3").getPositionY() : headerY);
}

void ActivityKillMon::updateRankItem(Node& row, const RankEntry& entry) {
    const std::string medal = RankCom::get123RankIcon(entry.rank);
    auto& medalImage = row.at<ImageView>("imgRank");
    medalImage.setVisible(!medal.empty());
    if (!medal.empty()) medalImage.loadTexture(medal);
    auto& place = row.at<Text>("txtRank");
    place.setVisible(medal.empty());
    place.setString(std::to_string(entry.rank));
    auto& name = row.at<Text>("txtName");
    name.setString(entry.name);
    auto& value = row.at<Text>("txtValue");
    // Only a number is clamped and formatted here; a text, such as a name, is shown as it stands.
    value.setString(entry.value_1.isNumber() ? numberText(entry.value_1) : entry.value_1.text());
    row.at<Text>("txtScore").setString(numberText(entry.value_2));
    // On the personal tab, drawing the row of the last place asked for fetches the next page:
    // after a request up to 20, the row of place 20 asks for 21 to 40. A page that stops at place
    // 15 never reaches 20, so the fetching ends there.
    if (curTab_ == KillMonTab::ePersonRank) {
        name.setTextColor(Game.playerDB->getDHNameColor(entry.dh_id, true));
        // While a page is on its way the copy drawn may be an old one, whose rows ask for nothing.
        if (entry.rank >= lastRequestedEnd_ && !pagePending_) reqPlayerRankList(false);
    } else {
        name.setTextColor(value.getTextColor());
    }
}

// Hides the slots, shows those that have an entry, then gives the ones still hidden a placeholder.
// Callers must pass places 1 to 3 only, because the place is used as an index.
void ActivityKillMon::updateTopItems(const std::vector<RankEntry>& top) {
    Node& panel = at("panRank/panTop3");
    topPlayers_ = {};
    for (const char* slot : kTopSlots) panel.at(slot).setVisible(false);
    for (const RankEntry& entry : top) {
        Node& slot = panel.at(kTopSlots[entry.rank - 1]);
        slot.setVisible(true);
        topPlayers_[size_t(entry.rank - 1)] = entry.player_id;
        initTopItemWithData(slot, entry);
    }
    for (const char* name : kTopSlots) {
        Node& slot = panel.at(name);
        if (slot.isVisible()) continue;
        slot.setVisible(true);
        slot.at("labValue").setVisible(false);
        auto& label = slot.at<Text>("txtName");
        label.setString(stringCfgCom.content("slg_cave_wait"));
        label.setTextColor(Game.playerDB->getDHNameColor(1));
        label.setPositionY(layoutY_[&label] + kNoTitleLift);
        ComponentRender::renderPanRoleHead(
            slot.at("panRole"),
            {.avatar_id = kPlaceholderAvatar, .pendant_id = 0, .title = 0, .title_scale = kPlaceholderTitleScale});
    }
}

// Without a title the name and the score both move up: a label at height 40 goes to 50. An entry
// whose `dh_id` is 0 takes the name colour of 1.
void ActivityKillMon::initTopItemWithData(Node& slot, const RankEntry& entry) {
    auto& name = slot.at<Text>("txtName");
    name.setString(entry.name);
    name.setTextColor(Game.playerDB->getDHNameColor(entry.dh_id == 0 ? 1 : entry.dh_id));
    auto& value = slot.at<Text>("labValue");
    value.setString(stringCfgCom.content("kill_mon_act_tips10") + numberText(entry.value_2));
    value.setVisible(true);
    const double lift = entry.title != 0 ? 0 : kNoTitleLift;
    name.setPositionY(layoutY_[&name] + lift);
    value.setPositionY(layoutY_[&value] + lift);
    ComponentRender::renderPanRoleHead(slot.at("panRole"),
                                       {.avatar_id = entry.avatar, .pendant_id = entry.pendant, .title = entry.title});
}

void ActivityKillMon::onClickBtnHelp() {
    common_util::openComContentUI({.desc = stringCfgCom.content("kill_mon_act_help" + std::to_string(contentKind_))});
}

void ActivityKillMon::onClickBtnShowAward() {
    const bool person = curTab_ == KillMonTab::ePersonRank;
    Game.actCom->openRankComAwardPreView(ownRank_, person ? commonType_ : leagueCommonType_);
}
