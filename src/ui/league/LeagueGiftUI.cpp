/*
 * Shows the guild's gift boxes with their countdowns, the gift level and the big gift's progress,
 * and in a second view the gift log. A full refresh copies the boxes out of the guild data, sorts
 * them and hands them to a list that fills its rows through a callback. A timer runs the same
 * callback several times a second with a flag set, so that only the time label is rewritten. The
 * log is handed over once at construction and is not updated afterwards.
 */
#include "ui/league/LeagueGiftUI.h"

#include <algorithm>

#include "Game.h"
#include "config/LeagueConfig.h"
#include "config/LeagueGiftConfig.h"
#include "config/StringTable.h"
#include "config/SystemParamConfig.h"
#include "data/AttrCom.h"
#include "engine/core/Saturating.h"
#include "engine/widget/Button.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/LoadingBar.h"
#include "engine/widget/Text.h"
#include "lib/TimeEx.h"
#include "types/GlobalEvent.h"
#include "types/HallBuildingType.h"
#include "ui/activity/ActivityCom.h"
#include "ui/common/ComContentUI.h"
#include "ui/common/decorator.h"
#include "ui/league/LeagueCom.h"
#include "ui/league/LeagueDB.h"
#include "ui/mainhall/CCBuildingCom.h"
#include "ui/role/PlayerDB.h"
#include "util/view_util.h"

namespace {

constexpr double kCountdownInterval = 0.2;
constexpr int kBuyActivitiesParam = 168;
constexpr int kOpenAllParam = 169;
constexpr int kMemberGift = 1;

// The name and the amount joined by a star: three of a thing named Pill read "Pill*3".
std::string awardText(const rec_league_award& award) {
    const AttrTriple thing{E_ROLE_ATTR_TYPE(award.type), award.tid, award.num};
    return Game.attrCom->getName(thing) + "*" + std::to_string(award.num);
}

}  // namespace

// Gives the level's id and its upper mark. The rows must stand in ascending order, as the first
// one whose upper bound lies above the score wins. With ranges 0–100 and 100–300, a score of 100
// falls in the second, because the bound itself belongs to the next level; 500 passes every row
// and stays at the last, with mark 300. An empty table gives zeros.
std::pair<int, int64_t> leagueGiftLevelOf(int64_t score) {
    const LeagueGiftLvRow* shown = nullptr;
    for (const LeagueGiftLvRow& row : LeagueGiftLvConfig) {
        shown = &row;
        if (row.score_range.size() > 1 && row.score_range[1] > score) break;
    }
    if (!shown) return {0, 0};
    // The largest of an empty range is undefined, hence the separate 0.
    return {shown->id, shown->score_range.empty() ? 0 : std::ranges::max(shown->score_range)};
}

// ---- The boxes

CCLeagueAwardBox::CCLeagueAwardBox(BaseCom* ctrler) : UIer(ctrler) {
    loadLayout("ui/league/CCLeagueAwardBox");
    m_boxes.attach(at("scvBox"), {at("panItem"), 8},
                   {this, [this](Node& row, const LeagueGiftData& box, int) { fillRow(row, box); }});
    onClick("btnConfirm", [this] { onConfirm(); });
    onClick("labBuy", [this] { openBuyTip(); });
    onClick("btnHelp", [] { common_util::openComContentUI({stringCfgCom.content("league_gift_tips3")}); });
    onClick("btnRecord", [] { Game.leagueCom->openLeagueGiftLogUI(); });
    onClick("btnClose", [this] { destroy(); });
    onNotify({GlobalEvent::ON_LEAGUE_GIFT_UPDATE, cmd::LeagueGiftUpdate}, [this] { refreshView(); });
    schedule(
        [this] {
            // Works only because the rows are filled before refresh() returns; a fill put off
            // until later would find the flag down again and rebuild the whole row.
            m_bCountdownOnly = true;
            m_boxes.refresh();
            m_bCountdownOnly = false;
        },
        kCountdownInterval);
    refreshView();
}

void CCLeagueAwardBox::refreshView() {
    m_list.clear();
    for (const auto& [id, box] : Game.leagueDB->getGiftList()) m_list.push_back(box);
    // Latest time first. Boxes with equal times keep the ascending id order of the map they came
    // from, so rows do not swap places between refreshes.
    std::ranges::stable_sort(m_list, std::greater{}, &LeagueGiftData::time);
    m_boxes.setDataList(m_list);
    const bool empty = m_list.empty();
    at("panTips").setVisible(empty);
    at<Button>("btnConfirm").setTitleString(stringCfgCom.content(empty ? "league_gift_tips6" : "league_gift_tips7"));

    const int64_t score = Game.leagueDB->getGiftScore();
    const auto [level, mark] = leagueGiftLevelOf(score);
    at<Text>("labLv").setString(stringCfgCom.contentfmt("common_lv3", level));
    at<Text>("labScore").setString(stringCfgCom.contentfmt("league_gift_tips1", score, mark));
    at<Text>("labCount")
        .setString(
            stringCfgCom.contentfmt("league_gift_tips1", m_list.size(), systemParam<int>(LeagueRule::kGiftLimitParam)));

    const LeagueGiftRow* main = LeagueGiftConfig.find(Game.leagueDB->getMainGiftId());
    // Without a row for the main gift, the picture, bar and titles below keep what they showed
    // before.
    if (!main) return;
    at<ImageView>("imgGift").loadTexture(main->res);
    const int64_t progress = Game.leagueDB->getGiftProgress();
    // A kind that is no big gift has nothing to fill: its bar stays empty rather than divide by nothing.
    const double percent =
        main->max_progress > 0 ? std::clamp(double(progress) / double(main->max_progress) * 100, 0.0, 100.0) : 0;
    // Worked out in floating point and clamped: 30 of 120 gives 25, where whole-number division
    // would give 0, and 150 of 120 stays at 100.
    at<LoadingBar>("barProgress").setPercent(percent);
    at<Text>("labProgress").setString(formatText("%s/%s", progress, main->max_progress));
    at<Text>("labProgressTitle").setString(stringCfgCom.contentfmt("league_gift_tips2", main->sName));
    at<Text>("labBoxName").setString(main->sName);
}

// The box's time is its start, and it runs out kQuitWait later: a box stamped 1000 seconds ago has
// kQuitWait minus 1000 left. A time of 0 or less means no countdown and an empty label. The
// saturating sum keeps a huge stamp from overflowing into the past, and a negative rest reads as
// zero.
void CCLeagueAwardBox::showCountdown(Node& row, const LeagueGiftData& box) {
    auto& time = row.at<Text>("labTime");
    if (box.time <= 0) return time.setString("");
    const double left = double(saturatingAdd(box.time, LeagueRule::kQuitWait)) - TimeEx::getCurTimeStamp();
    time.setString(stringCfgCom.contentfmt("league_gift_tips4", TimeEx::Get24FormatStr(std::max(0.0, left))));
}

void CCLeagueAwardBox::fillRow(Node& row, const LeagueGiftData& box) {
    // The countdown pass writes over a box's contents too: a box that lasts shows how long.
    if (m_bCountdownOnly) return showCountdown(row, box);
    // A reused row forgets the box it showed before, so that nothing of it answers for this one.
    row.at("panCell").removeAllChildren();
    row.at<Text>("labName").setString("");
    row.at<Text>("labSender").setString("");
    row.at("panSender").setVisible(false);
    row.at("btnOpen").setVisible(false);
    showCountdown(row, box);
    // An expired box can still be in the list until the guild data drops it. Its row keeps the
    // zero countdown but gets no contents and no open button.
    if (box.time > 0 && double(saturatingAdd(box.time, LeagueRule::kQuitWait)) - TimeEx::getCurTimeStamp() <= 0) return;
    const LeagueGiftRow* kind = LeagueGiftConfig.find(box.tid);
    if (!kind) return;
    const AttrTriple thing{E_ROLE_ATTR_TYPE::LEAGUE_GIFT, box.tid, 1};
    decorator::addToolAttr(row.at("panCell").add(at("cell").deepClone<Widget>()), thing);
    auto& name = row.at<Text>("labName");
    name.setString(kind->sName);
    name.setTextColor(Game.attrCom->getNameColor(thing));
    auto& sender = row.at<Text>("labSender");
    sender.setString(kind->type == kMemberGift ? box.player_name : stringCfgCom.content("league_gift_tips9"));
    sender.setTextColor(Game.playerDB->getDHNameColor(box.player_dh, true));
    // Tested on the final text, so a member's gift without a name hides the whole sender panel.
    row.at("panSender").setVisible(!sender.getString().empty());
    Node& open = row.at("btnOpen");
    open.setVisible(true);
    // Taken by value, since the box belongs to list data that the next refresh replaces.
    const int64_t id = box.id;
    onClick(open, [this, id] { Game.leagueCom->reqOpenLeagueGift(id, {this, [this] { refreshView(); }}); });
    if (!box.award.empty()) row.at<Text>("labTime").setString(awardText(box.award.front()));
}

// With no boxes the button leads to the buying tip instead. Otherwise either the VIP level or the
// cave level is enough: with 3 and 5 required, VIP 1 with a level 5 cave passes, while VIP 1 with
// level 4 gets the message. A requirement missing from the parameter counts as 0 and so is met.
void CCLeagueAwardBox::onConfirm() {
    if (m_list.empty()) return openBuyTip();
    const auto needed = systemParam<std::vector<int>>(kOpenAllParam);
    const int vip = needed.size() > 0 ? needed[0] : 0;
    const int cave = needed.size() > 1 ? needed[1] : 0;
    // Without a cave the level counts as 0.
    const int building = Game.ccBuildingCom->getFirstBuildingId(E_BUILDING_TYPE::DONGFU);
    const int caveLevel = building > 0 ? Game.ccBuildingCom->getBuildingData(building).lv : 0;
    if (Game.playerDB->getVip() < vip && caveLevel < cave)
        return Game.tipMsg(stringCfgCom.contentfmt("league_gift_tips8", vip, cave));
    // The 0 takes the place of a single box's id: this asks for all of them at once.
    Game.leagueCom->reqOpenLeagueGift(0, {this, [this] { refreshView(); }});
}

// The first open activity in the parameter's order wins; when none is open, the general activity
// view comes up.
void CCLeagueAwardBox::openBuyTip() {
    for (const int activity : systemParam<std::vector<int>>(kBuyActivitiesParam)) {
        if (Game.actCom->isOpenAct(activity)) return Game.actCom->openActById(activity);
    }
    Game.actCom->openActView();
}

// ---- The log

CCLeagueAwardRecord::CCLeagueAwardRecord(BaseCom* ctrler, std::vector<rec_league_gift_log> log) : UIer(ctrler) {
    loadLayout("ui/league/CCLeagueAwardRecord", ViewType::partScr);
    m_entries.attach(at("scvRecord"), {at("panItem"), 6},
                     {this, [this](Node& row, const rec_league_gift_log& entry, int) { fillRow(row, entry); }});
    // Has to come before the log is moved away, after which its emptiness says nothing.
    at("panTips").setVisible(log.empty());
    m_entries.setDataList(std::move(log));
}

void CCLeagueAwardRecord::fillRow(Node& row, const rec_league_gift_log& entry) {
    row.at("panCell").removeAllChildren();
    // Rows are reused, and the early returns below would otherwise leave another entry's texts
    // standing.
    for (const char* label : {"labName", "labTime", "labSender", "labContent"}) row.at<Text>(label).setString("");
    const LeagueGiftRow* kind = LeagueGiftConfig.find(entry.tid);
    if (!kind) return;
    auto& name = row.at<Text>("labName");
    name.setString(kind->sName);
    name.setTextColor(Game.attrCom->getNameColor({E_ROLE_ATTR_TYPE::LEAGUE_GIFT, entry.tid}));
    row.at<Text>("labTime").setString(
        stringCfgCom.contentfmt("league_gift_tips5", TimeEx::FormatTime1(double(entry.time), true, true)));
    auto& sender = row.at<Text>("labSender");
    const bool member = kind->type == kMemberGift;
    // Only a member's gift without a recorded name hides the sender and its title. Other kinds
    // always show the fixed sender text.
    const bool named = !member || entry.player_name.has_value();
    sender.setVisible(named);
    row.at("labSenderTitle").setVisible(named);
    sender.setString(member ? entry.player_name.value_or("") : stringCfgCom.content("league_gift_tips9"));
    sender.setTextColor(Game.playerDB->getDHNameColor(entry.player_dh, true));
    if (entry.award.empty()) return;
    const rec_league_award& first = entry.award.front();
    decorator::addToolAttr(row.at("panCell").add(at("cell").deepClone<Widget>()),
                           {E_ROLE_ATTR_TYPE(first.type), first.tid, first.num});
    row.at<Text>("labContent").setString(awardText(first));
}
