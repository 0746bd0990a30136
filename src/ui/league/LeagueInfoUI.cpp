/*
 * Shows one of three tabs (members, log or ranking) and redraws the chosen one from the guild
 * store. Tab changes, log-kind buttons and guild notifications all end in init(), which shows the
 * matching panel and calls its filler. The member and log lists are emptied and rebuilt from
 * hidden model rows at each fill. A header click is the exception: it redraws the member rows
 * alone, in another order. The ranking is a layer of its own placed in a panel, so destroy() has
 * to close it as well.
 */
#include "ui/league/LeagueInfoUI.h"

#include "Game.h"
#include "config/StringTable.h"
#include "engine/widget/Button.h"
#include "engine/widget/CheckBox.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/ListView.h"
#include "engine/widget/Text.h"
#include "lib/TimeEx.h"
#include "protocol/league.h"
#include "ui/common/ComponentRender.h"
#include "ui/common/UIManager.h"
#include "ui/common/radioUtil/RadioDecorator.h"
#include "ui/league/LeagueCom.h"
#include "ui/league/LeagueDB.h"
#include "ui/league/LeagueListUI.h"
#include "ui/mail/MailCom.h"
#include "ui/role/PlayerDB.h"
#include "util/RichTextUtil.h"

namespace {

// A header's position here is also its index in m_header_sort, so both must keep the order job,
// activity, total contribution.
constexpr std::array<const char*, 3> kHeaders{"panJob", "panVatility", "panContribution"};
/// A log row is its text and this much more, and never lower than the least.
constexpr double kRecordPadding = 50;
constexpr double kRecordLeast = 110;

// Both conditions are needed: applications may be waiting while the player's job has no right to
// accept them.
bool mayAnswerApplications() {
    return LeagueDB::isCanAcceptApply(Game.leagueDB->getMyData().my_job_id) &&
           !Game.leagueDB->getSortApplyList().empty();
}

}  // namespace

LeagueInfoUI::LeagueInfoUI(BaseCom* ctrler) : UIer(ctrler) {
    loadLayout("ui/league/leagueInfoUI", ViewType::fullScr);
    for (const char* model : {"panMemberItem", "panRecordItem"}) at(model).setVisible(false);
    for (size_t i = 0; i < kHeaders.size(); ++i) onClick(kHeaders[i], [this, i] { onHeader(i); });
    for (const char* kind : {"Button_0", "Button_1", "Button_2"}) {
        onClick(kind, [this](Node& tapped) {
            // The tag becomes the record type, while initRecord() picks the button to disable by
            // the number in its name, so tag and number have to agree.
            m_cur_record_type = E_RECORD_TYPE(tapped.getTag());
            init();
        });
    }
    onClick("btnInvite", [] {
        // The right is asked at each click, not when the view is built, so a job that changed
        // meanwhile counts at once.
        if (!LeagueDB::isCanInvite(Game.leagueDB->getMyData().my_job_id))
            return Game.tipMsg(stringCfgCom.content("wards_tips"));
        Game.mailCom->openContactUI(ContactMode::FOR_LEAGUE);
    });
    onClick("btnSet", [] {
        if (!LeagueDB::isCanChangeCondition(Game.leagueDB->getMyData().my_job_id))
            return Game.tipMsg(stringCfgCom.content("wards_tips"));
        Game.leagueCom->openLeagueSettingUI();
    });
    onClick("btnApply", [] {
        if (!LeagueDB::isCanAcceptApply(Game.leagueDB->getMyData().my_job_id))
            return Game.tipMsg(stringCfgCom.content("wards_tips"));
        Game.leagueCom->openLeagueApplyListUI();
    });
    onNotify({cmd::LeagueUpdate, cmd::LeaguePlayerUpdate, cmd::LeagueNewLog}, [this] { init(); });
    RadioDecorator::decorate(at("panTabs"), {.callback = {this,
                                                          [this](CheckBox& tab) {
                                                              // The tag is compared with State in init(), so the
                                                              // tabs have to carry 2, 3 and 4; with another value
                                                              // all three panels would be hidden.
                                                              m_cur_state = tab.getTag();
                                                              init();
                                                          }}})
        .setRadioSelected(at<CheckBox>("cb_2"));
}

// Tells what onHeader() left for the next click, not the order on screen, which getShownSort()
// gives. A name that is not in kHeaders gives 0.
int LeagueInfoUI::getHeaderSort(std::string_view header) const {
    for (size_t i = 0; i < kHeaders.size(); ++i)
        if (header == kHeaders[i]) return m_header_sort[i];
    return 0;
}

void LeagueInfoUI::init() {
    at("panMember").setVisible(m_cur_state == MEMBER);
    at("panRecord").setVisible(m_cur_state == RECORD);
    at("panLeaguaListPage").setVisible(m_cur_state == RANK);
    // Worked out whichever tab is open, because the mark on cb_2 stays in use while the log or the
    // ranking is shown.
    const bool red = mayAnswerApplications();
    at("cb_2/imgRed").setVisible(red);
    at("btnApply/imgRed").setVisible(red);
    if (m_cur_state == MEMBER) initMember();
    if (m_cur_state == RECORD) initRecord();
    if (m_cur_state == RANK) initRank();
}

void LeagueInfoUI::initMember() {
    const LeagueInfo& guild = Game.leagueDB->getLeagueData();
    at<Text>("labActive")
        .setString(formatText("%s：%s", stringCfgCom.content("league_tips_16"), Game.leagueDB->getMyData().active));
    at<Text>("labLv").setString(formatText("%s：%s", stringCfgCom.content("level"), guild.lv));
    ComponentRender::renderLoadingBar(at("panExp"), double(guild.exp), double(guild.exp_limit));
    at<Text>("labMember").setString(stringCfgCom.contentfmt("league_tips_17", guild.member_num, guild.member_limit));
    // A redraw through init() returns to the default order, but the orders held for the headers
    // keep their state.
    showMembers(E_LEAGUE_SORT_TYPE::DEFAULT);
}

void LeagueInfoUI::showMembers(E_LEAGUE_SORT_TYPE order) {
    m_shown_sort = order;
    auto& list = at<ListView>("lvMember");
    list.removeAllItems();
    for (const LeagueMemberData& member : Game.leagueDB->getSortMemberList(order)) {
        const Ref<Widget> row = at("panMemberItem").deepClone<Widget>();
        list.pushBackCustomItem(row);
        fillMember(*row, member);
    }
    list.refreshLayout();
}

void LeagueInfoUI::fillMember(Node& row, const LeagueMemberData& member) {
    auto& job = row.at<ImageView>("imgJob");
    job.loadTexture(LeagueDB::getJobIcon(member.job_id));
    // The handler keeps its own copy of the member, since the reference may not outlive the fill;
    // a click therefore shows the data as they were when the row was drawn.
    onClick(job, [member] { Game.leagueCom->openCurrBuffListUI(member); });
    row.at<Text>("labJob").setString(LeagueDB::getJobName(member.job_id));
    auto& name = row.at<Text>("labName");
    name.setString(member.name);
    name.setTextColor(Game.playerDB->getDHNameColor(member.dh_id));
    row.at<Text>("labVitality").setString(std::to_string(member.active_score));
    row.at<Text>("labContribution").setString(std::to_string(member.total_contribution));
    const LeagueOnlineState state = Game.leagueDB->getOnlineState(member.is_online, member.timestamp);
    auto& online = row.at<Text>("labOnline");
    online.setString(state.text);
    online.setTextColor(state.color);
    onClick(row.at("btnOperate"), [member] { Game.leagueCom->openLeagueMemberDetailUI(member); });
    row.at("imgSelected").setVisible(Game.playerDB->isPlayerSelf(member.player_id.value_or(0)));
}

// Draws with the held order first and flips it afterwards, so the held value is the one for the
// next click. Flipping multiplies by ten or divides by ten: a held 2 sorts by 2 and becomes 20,
// and the next click sorts by 20 and goes back to 2. This needs each base order to lie between 1
// and 9 with its reverse at ten times that.
void LeagueInfoUI::onHeader(size_t header) {
    int& held = m_header_sort[header];
    showMembers(E_LEAGUE_SORT_TYPE(held));
    held = held < 10 ? held * 10 : held / 10;
}

void LeagueInfoUI::initRecord() {
    for (int kind = 0; kind < 3; ++kind)
        at<Button>("Button_" + std::to_string(kind)).setEnabled(kind != int(m_cur_record_type));
    auto& list = at<ListView>("lvRecord");
    list.removeAllItems();
    const std::vector<LeagueRecord> records = Game.leagueDB->getLeagueRecordByType(int(m_cur_record_type));
    for (const LeagueRecord& record : records) {
        const Ref<Widget> row = at("panRecordItem").deepClone<Widget>();
        list.pushBackCustomItem(row);
        fillRecord(*row, record);
    }
    at("panTips").setVisible(records.empty());
    list.refreshLayout();
}

void LeagueInfoUI::fillRecord(Node& row, const LeagueRecord& record) {
    row.at<Text>("labTime").setString(TimeEx::FormatTime1(double(record.time)));
    Node& content = row.at("panContent");
    Game.richTextUtil->createByParams({.content = record.content,
                                       .param = record.param.value_or(std::vector<ContentParam>{}),
                                       .richtext_type = E_CONTENT_TYPE::RECORD_FOR_LEAGUE_INFO,
                                       .parentNode = content,
                                       .bIsC2 = true});
    // The text has to be built before this line, as its height is measured here. A text 40 high
    // gives 90 and is raised to 110; one 90 high gives 140.
    const double height = std::max(kRecordLeast, content.getContentHeight() + kRecordPadding);
    row.setContentSize({row.getContentWidth(), height});
}

void LeagueInfoUI::initRank() {
    Game.leagueCom->openLeagueListUIPage(at("panLeaguaListPage"));
}

void LeagueInfoUI::destroy(Task closed) {
    // The page is looked up by type and is null when the ranking is not open. It is closed before
    // this view, whose panel it was put in.
    if (auto* page = Game.uiManager->getLayer<LeagueListUIPage>()) page->destroy();
    UIer::destroy(std::move(closed));
}
