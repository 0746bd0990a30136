/*
 * Draws the guild's theme tasks with each member's own task beside them, the member ranking of one
 * theme task, and the token awards with the guild ranking. The task and token views redraw from
 * LeagueDB whenever one of their notifications arrives, while the member ranking is drawn once
 * from the entries it is given. Lists are attached to their row renderers first and fed ids or
 * entries afterwards, so attaching has to come before the first update. Claims pass
 * checkLeagueTaskCanGetAward before a request goes out through LeagueCom.
 */
#include "ui/league/LeagueTaskUI.h"

#include <algorithm>

#include "Game.h"
#include "config/ColorConfig.h"
#include "config/LeagueConfig.h"
#include "config/RankCommonAwardConfig.h"
#include "config/StringTable.h"
#include "data/GameCom.h"
#include "data/GameSystemCom.h"
#include "engine/widget/Button.h"
#include "engine/widget/CheckBox.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/LoadingBar.h"
#include "engine/widget/Text.h"
#include "ui/chat/ChatCom.h"
#include "ui/common/Actor.h"
#include "ui/common/ComContentUI.h"
#include "ui/common/ComponentRender.h"
#include "ui/common/SharedViewParams.h"
#include "ui/common/decorator.h"
#include "ui/common/radioUtil/RadioDecorator.h"
#include "ui/league/LeagueCom.h"
#include "ui/league/LeagueDB.h"
#include "ui/rank/RankCom.h"
#include "ui/rank/RankDB.h"
#include "ui/role/PlayerDB.h"
#include "util/common_util.h"
#include "util/view_util.h"

namespace {

using State = LEAGUE_TASK_STATE;

// These two are the first argument of reqLeagueTaskGetAward and tell a theme task's award from one
// of the member's own task.
constexpr int kThemeKind = 2;
constexpr int kOwnKind = 1;
/// The stage boxes of a row: "box1" and up inside the award panel; the tag holds the state last shown.
constexpr std::string_view kBoxPrefix = "box";
// Tag of a box that has shown nothing yet. It has to differ from the value of each task state, or
// a new box would skip its first clip.
constexpr int kNoState = -1;
const AttrTriple kToken{E_OTHER_ATTR::LEAGUE_TOKEN};

// Gives the lasting clip of a state. The opening, animation2, is missing here because it is played
// from the click that claims the award.
const char* clipOf(State state) {
    switch (state) {
        case State::eComplete: return "animation1";
        case State::eGetAward: return "animation3";
        default: return "animation";
    }
}

std::string boxName(size_t stage) {
    return std::string(kBoxPrefix) + std::to_string(stage);
}

}  // namespace

// ---- The theme tasks

CCLeagueTaskMain::CCLeagueTaskMain(BaseCom* ctrler) : UIer(ctrler) {
    loadLayout("ui/league/CCLeagueTaskMain");
    onClick("btnToken", [this] { onClickTokenBtn(); });
    // Every one of these messages leads to the same full redraw, so a row never has to work out
    // what changed.
    onNotify({cmd::LeagueThemeData, cmd::LeagueTaskUpdate, cmd::LeagueTokenUpdate, cmd::LeagueTaskAward,
              cmd::LeagueTokenAward},
             [this] { updateView(); });
    initView();
}

void CCLeagueTaskMain::initView() {
    // The renderer has to be in place before updateView, at the end of this method, hands over the
    // first ids.
    m_tasks.attach(at("scvTask"), {at("panItem"), 10},
                   {this, [this](Node& row, const int& taskId, int) { updateListItem(row, taskId); }});
    // The title keeps the theme day of the opening.
    if (const LeagueThemeDayRow* day = LeagueThemeDayConfig.find(Game.leagueDB->getCurThemeDay()))
        at<ImageView>("imgTitle").loadTexture(day->titlePath());
    updateView();
}

void CCLeagueTaskMain::updateView() {
    updateRed();
    updateTaskList();
    updateDetail();
}

void CCLeagueTaskMain::updateRed() {
    at("btnToken/imgRed_token").setVisible(Game.leagueDB->isLeagueTaskTokenAwardRed());
}

void CCLeagueTaskMain::updateTaskList() {
    std::vector<int> ids;
    for (const auto& [id, task] : Game.leagueDB->getAllLeagueTask()) ids.push_back(id);
    // Sorting by id gives the rows a fixed order that does not depend on how LeagueDB stores the
    // tasks.
    std::ranges::sort(ids);
    m_tasks.setDataList(ids);
    at("panEmpty").setVisible(ids.empty());
}

void CCLeagueTaskMain::updateDetail() {
    decorator::initTinyIconAndTips(at("imgToken"), kToken);
    at<Text>("labToken").setString(formatText("%d/%d", Game.leagueDB->getCurTokenNum(), leagueTopTokenNum()));
}

void CCLeagueTaskMain::onClickTokenBtn() {
    Game.leagueCom->openLeagueTaskToken();
}

void CCLeagueTaskMain::updateListItem(Node& row, int taskId) {
    updateThemePart(row, taskId);
    updateSelfPart(row, taskId);
}

// Draws the guild's half of a row: texts, progress bar and award boxes. Rows are reused, so the
// boxes left from an earlier task are all hidden first and the ones this task needs are shown
// again below. A task without a record counts as progress 0.
void CCLeagueTaskMain::updateThemePart(Node& row, int taskId) {
    const LeagueThemeDayTaskRow* task = LeagueThemeDayTaskConfig.find(taskId);
    Node& boxes = row.at("panAward");
    for (const Ref<Node>& box : boxes.getChildren()) box->setVisible(false);
    if (!task) return;
    const LeagueTaskData* record = Game.leagueDB->getLeagueTask(taskId);
    const int64_t progress = record ? record->progress : 0;

    auto& link = row.at<Text>("labRank");
    link.setVisible(task->is_rank > 0);
    if (task->is_rank > 0) onClick(link, [taskId] { Game.leagueCom->openLeagueTaskRank(taskId); });
    row.at<Text>("labTitle").setString(task->name);
    // The last stage's target serves as the goal of the whole task, which relies on finish_list
    // being in rising order; an empty list shows 0.
    const int64_t last = task->finish_list.empty() ? 0 : task->finish_list.back().target;
    auto& desc = row.at<Text>("labDesc");
    desc.setString(stringCfgCom.contentfmt("league_task_tips1", task->des, common_util::checkMillion(double(progress)),
                                           common_util::checkMillion(double(last))));
    // The link follows the description on its line (the layout's row keeps them 5 apart).
    row.at("panDesc").refreshLayout();
    onClick(row.at("btnHelp"), [help = task->help_desc] { common_util::openComContentUI({help}); });

    // The bar gets all the targets because the boxes stand at even steps whatever their targets
    // are. With targets 100 and 1000 the first box stands at half the width, while a plain ratio
    // would put 100 at a tenth.
    std::vector<double> targets;
    for (const LeagueTaskStage& stage : task->finish_list) targets.push_back(double(stage.target));
    decorator::calcMutilFragPregress(row.at<LoadingBar>("barProgress"), double(progress), targets);

    const double width = boxes.getContentWidth();
    const size_t shares = task->award_list.size();
    for (size_t k = 0; k < task->award_list.size(); ++k) {
        const LeagueTaskAward& award = task->award_list[k];
        // An award for a stage beyond finish_list has no target to show. It ends the loop, so the
        // awards after it get no box either.
        if (award.stage > std::ssize(task->finish_list)) break;
        // This is the award's position counted from 1, which names and places the box. The stage
        // whose target and state it shows is award.stage, and the two may differ.
        const size_t stage = k + 1;
        Node* box = boxes.find(boxName(stage));
        // A box is cloned once for its position and found by name on later updates, so its actor
        // and the state in its tag survive a redraw.
        if (!box) {
            box = &boxes.add(at("panBox").deepClone<Widget>());
            box->setName(boxName(stage));
            box->setTag(kNoState);
            box->at("nodeBox").add(Actor::create("league_task_box", {.ani = "animation"})).fixParentCenterPos();
        }
        box->setVisible(true);
        // Even spacing with the last box at the right end: 4 awards on a width of 400 stand at
        // 100, 200, 300 and 400. The divisor counts all awards, even if the loop stops early.
        box->setPositionX(width * double(stage) / double(shares));
        box->at<Text>("labTarget")
            .setString(common_util::unitConvert(task->finish_list[size_t(award.stage - 1)].target, true));
        const State state = Game.leagueDB->getLeagueTaskState(taskId, award.stage);
        auto& actor = static_cast<Actor&>(*box->at("nodeBox").getChildren().front());
        // A box changes its animation only when its state does, so that an opening plays out.
        if (box->getTag() != int(state)) {
            actor.playAnimation(clipOf(state), true);
            box->setTag(int(state));
        }
        const int number = award.stage;
        const AttrList rewards = award.rewards;
        // The handler is set on each update because a reused box may now belong to another task.
        // It keeps a pointer to the box, which relies on boxes being hidden and not removed.
        decorator::setBtnSpineClickHandle(
            *box, actor, {this, [this, taskId, number, rewards, box] {
                              // The state is asked for again at the click, as it may have changed
                              // since the row was drawn; the claim is enabled only for a complete
                              // stage.
                              const State now = Game.leagueDB->getLeagueTaskState(taskId, number);
                              Game.tinyCom->openBoxView(
                                  {.lst = rewards,
                                   .bEnabled = now == State::eComplete,
                                   .callback = {this, [taskId, number, box] {
                                                    if (!Game.leagueCom->checkLeagueTaskCanGetAward()) return;
                                                    auto& opening =
                                                        static_cast<Actor&>(*box->at("nodeBox").getChildren().front());
                                                    opening.playAnimation("animation2", false, "animation3");
                                                    // Marks the box as claimed before the answer
                                                    // arrives. A redraw that finds the stage claimed
                                                    // then sees no change and lets the opening play out;
                                                    // without this it would start animation3 at once.
                                                    box->setTag(int(State::eGetAward));
                                                    Game.leagueCom->reqLeagueTaskGetAward(kThemeKind, taskId, number);
                                                }}});
                          }});
    }
}

// Draws the member's half of a row, for the own task that the theme task names in self_taskid.
// Each missing piece of data ends the method early, and the controls then stay as the reset left
// them, hidden and empty.
void CCLeagueTaskMain::updateSelfPart(Node& row, int taskId) {
    const LeagueThemeDayTaskRow* task = LeagueThemeDayTaskConfig.find(taskId);
    Node& claim = row.at("btnGet");
    Node& go = row.at("btnGo");
    Node& got = row.at("imgGot");
    Node& cells = row.at("panSelfAward");
    // What a reused row showed for another task must not answer for this one.
    for (Node* control : {&claim, &go, &got}) control->setVisible(false);
    row.at<Text>("labSelfTitle").setString("");
    row.at<Text>("labSelfProgress").setString("");
    cells.removeAllChildren();
    if (!task) return;
    const int own = task->self_taskid;
    const LeagueSelfTaskRow* self = LeagueSelfTaskConfig.find(own);
    if (!self) return;
    row.at<Text>("labSelfTitle").setString(self->name);
    const LeagueTaskData* record = Game.leagueDB->getLeagueSelfTask(own);
    if (!record) return;
    const int stage = Game.leagueDB->getLeagueSelfTaskCurShowIdx(own);
    // Stages count from 1 and the lists from 0, so this check must precede the lookups. With three
    // stages, stage 3 reads index 2, while 0 or 4 stops here with only the title shown.
    if (stage < 1 || stage > std::ssize(self->finish_list)) return;
    row.at<Text>("labSelfProgress")
        .setString(common_util::checkMillion(double(record->progress)) + "/" +
                   common_util::checkMillion(double(self->finish_list[size_t(stage - 1)].target)));
    // The award list may be shorter than the stage list; the row then shows its progress, but no
    // cells and no buttons.
    if (std::ssize(self->award) < stage) return;
    for (const AttrTriple& thing : self->award[size_t(stage - 1)].rewards)
        decorator::addToolAttr(cells.add(at("cell").deepClone<Widget>()), thing);
    cells.refreshLayout();
    onClick(go, [jump = self->Goto] { Game.gameSystemCom->Goto(jump); });

    const State state = Game.leagueDB->getLeagueTaskSelfState(own, stage);
    // Signing in is done by the claim button itself, so while unfinished it shows that button,
    // whereas other tasks show the one that leads to where they are done.
    const bool signIn = own == LEAGUE_SIGN_IN_TASK_ID;
    auto& button = static_cast<Button&>(claim);
    switch (state) {
        // Without a state, all three controls stay hidden.
        case State::eNone: break;
        case State::eNotComplete:
            if (signIn) {
                claim.setVisible(true);
                button.setTitleString(stringCfgCom.content("league_task_tips4"));
            } else {
                go.setVisible(true);
            }
            break;
        case State::eComplete:
            claim.setVisible(true);
            button.setTitleString(stringCfgCom.content(signIn ? "league_task_tips4" : "league_task_tips3"));
            break;
        case State::eGetAward: got.setVisible(true); break;
    }
    claim.at("btn_flow_light").setVisible(Game.leagueDB->getLeaveLeagueTimeFlag());
    onClick(claim, [this, own, stage] { onClaimSelf(own, stage); });
}

// The check comes before either path, so a member who may not take awards does not send the
// sign-in either.
void CCLeagueTaskMain::onClaimSelf(int taskId, int stage) {
    if (!Game.leagueCom->checkLeagueTaskCanGetAward()) return;
    if (taskId != LEAGUE_SIGN_IN_TASK_ID) return Game.leagueCom->reqLeagueTaskGetAward(kOwnKind, taskId, stage);
    // Signing in comes first; its award is asked for whatever the answer.
    Game.leagueCom->reqLeagueTaskSigin({this, [stage](const CodeReply&) {
                                            Game.leagueCom->reqLeagueTaskGetAward(kOwnKind, LEAGUE_SIGN_IN_TASK_ID,
                                                                                  stage);
                                        }});
}

// ---- The member ranking of a theme task

CCLeagueTaskRank::CCLeagueTaskRank(BaseCom* ctrler, int taskId, std::vector<rec_league_task_rank> entries)
    : UIer(ctrler), m_taskId(taskId) {
    loadLayout("ui/league/CCLeagueTaskRank", ViewType::partScr);
    m_rows.attach(at("scvRank"), {at("panItem"), 6},
                  {this, [](Node& row, const Entry& entry, int) {
                       row.at<Text>("labRank").setString(std::to_string(entry.rank));
                       auto& name = row.at<Text>("labName");
                       name.setString(entry.data.nick);
                       name.setTextColor(Game.playerDB->getDHNameColor(entry.data.dh, true));
                       row.at<Text>("labValue").setString(common_util::checkMillion(double(entry.data.value)));
                   }});
    // Has to run before updateView, which reads the own rank and the two lists filled here.
    calcRankDataList(std::move(entries));
    updateView();
}

// Ranks the entries by falling value and splits them into the top three and the rest. Equal values
// keep their incoming order and still get different ranks: 50, 80, 50 become 80 at rank 1 and the
// two 50s at 2 and 3. The own place is looked up before the split, so it is found in either part;
// if the player is not listed, the own rank and value are left as they were.
void CCLeagueTaskRank::calcRankDataList(std::vector<rec_league_task_rank> entries) {
    std::ranges::stable_sort(entries, std::greater{}, &rec_league_task_rank::value);
    std::vector<Entry> ranked;
    for (size_t i = 0; i < entries.size(); ++i) ranked.push_back({entries[i], int(i) + 1});
    const int64_t own = Game.playerDB->getPlayerUid().value_or(0);
    for (const Entry& entry : ranked) {
        if (entry.data.player_id != own) continue;
        m_myRank = entry.rank;
        m_myValue = entry.data.value;
    }
    // With 5 entries 3 go to the top and 2 to the list; with 2 entries both go to the top and the
    // list is empty.
    const size_t top = std::min<size_t>(3, ranked.size());
    m_top.assign(ranked.begin(), ranked.begin() + std::ptrdiff_t(top));
    m_list.assign(ranked.begin() + std::ptrdiff_t(top), ranked.end());
}

void CCLeagueTaskRank::updateView() {
    const LeagueThemeDayTaskRow* task = LeagueThemeDayTaskConfig.find(m_taskId);
    const std::string title = task ? task->rank_title : "";
    at<Text>("labValueTitle").setString(title);
    at<Text>("labMyValueTitle").setString(task ? task->my_rank_value : "");
    // Ranks start at 1, so 0 means that the player is not in the ranking, and a text takes the
    // number's place.
    at<Text>("labMyRank").setString(m_myRank > 0 ? std::to_string(m_myRank) : stringCfgCom.content("bow_ss_tips_2"));
    at<Text>("labMyValue").setString(common_util::checkMillion(double(m_myValue)));
    updateTopItems();
    updateRankList();
}

void CCLeagueTaskRank::updateTopItems() {
    for (int place = 1; place <= 3; ++place) at("item" + std::to_string(place)).setVisible(false);
    for (int place = 1; place <= 3; ++place) {
        Node& item = at("item" + std::to_string(place));
        // A place nobody holds gets a null entry and is drawn as vacant; with two entries that is
        // item3.
        initTopItemWithData(item, size_t(place) <= m_top.size() ? &m_top[size_t(place - 1)] : nullptr);
    }
}

void CCLeagueTaskRank::initTopItemWithData(Node& item, const Entry* entry) {
    item.setVisible(true);
    auto& name = item.at<Text>("labName");
    auto& value = item.at<Text>("labValue");
    // Without a title line, the name and value stand higher.
    const double lift = !entry || entry->data.title == 0 ? 10 : 0;
    // The height is taken from the anchor nodes and not from the label's present position, so
    // repeated calls do not add up the lift.
    name.setPositionY(item.at("nodeName").getPositionY() + lift);
    value.setPositionY(item.at("nodeValue").getPositionY() + lift);
    // A vacant place shows a waiting text and a fixed avatar and returns before a click handler is
    // set.
    if (!entry) {
        name.setString(stringCfgCom.content("slg_cave_wait"));
        name.setTextColor(Game.playerDB->getDHNameColor());
        value.setString("");
        ComponentRender::renderPanRoleHead(item.at("panHead"), {.avatar_id = 12, .title_scale = 0.75});
        return;
    }
    const LeagueThemeDayTaskRow* task = LeagueThemeDayTaskConfig.find(m_taskId);
    name.setString(entry->data.nick);
    name.setTextColor(Game.playerDB->getDHNameColor(entry->data.dh));
    value.setString(stringCfgCom.contentfmt("league_task_tips2", task ? task->rank_title : "",
                                            common_util::unitConvert(entry->data.value)));
    ComponentRender::renderPanRoleHead(
        item.at("panHead"),
        {.avatar_id = entry->data.avatar, .pendant_id = entry->data.pendant, .title = entry->data.title});
    onClick(item, [uid = entry->data.player_id] { Game.chatCom->openChatInfoUI(uid); });
}

void CCLeagueTaskRank::updateRankList() {
    m_rows.setDataList(m_list);
    // With one to three entries the list is empty although the places above are filled, so both
    // parts have to be empty for the notice.
    at("panEmpty").setVisible(m_list.empty() && m_top.empty());
}

// ---- Tokens and the guild token rank

CCLeagueTaskToken::CCLeagueTaskToken(BaseCom* ctrler) : UIer(ctrler) {
    loadLayout("ui/league/CCLeagueTaskToken", ViewType::partScr);
    onClick("btnHelp", [] { common_util::openComContentUI({stringCfgCom.content("league_task_token_awardTips")}); });
    onNotify({cmd::LeagueTokenUpdate, cmd::LeagueTokenAward}, [this] { updateView(); });
    initView();
}

void CCLeagueTaskToken::initView() {
    m_awards.attach(at("scvAward"), {at("panAwardItem"), 8},
                    {this, [this](Node& row, const int& id, int) { updataAwardItem(row, id); }});
    m_bands.attach(at("scvRank"), {at("panRankItem"), 8},
                   {this, [this](Node& row, const int& id, int) { updateRankItem(row, id); }});
    // The callback passes the tab's tag on as the tab number, so the tags in the layout have to
    // match INFO and RANK.
    RadioDecorator& tabs = RadioDecorator::decorate(
        at("panTabs"), {.callback = {this, [this](CheckBox& tab, bool) { onChangeTab(tab.getTag()); }}});
    tabs.setRadioSelected(int(INFO), false);
    if (const auto group = RankCommonAwardTypeMap->find(kAwardGroup); group != RankCommonAwardTypeMap->end()) {
        for (const RankCommonAwardRow& band : group->second) m_bandIds.push_back(band.id);
    }
    // The bands are collected once, and sorting by id fixes the order in which they are listed.
    std::ranges::sort(m_bandIds);
    // The answer comes later and redraws the view; the updateView below draws with what RankDB
    // already holds.
    Game.rankCom->reqRankList(kRankBoard, 1, 3, {this, [this] { updateView(); }});
    initLineView();
    updateView();
}

// Puts one mark on the scale for each token award. It adds clones without removing earlier ones,
// so it must run only once per view.
void CCLeagueTaskToken::initLineView() {
    Node& scale = at("panLine");
    const double top = double(leagueTopTokenNum());
    for (const int id : LeagueTokenAwardConfig.getIds()) {
        const LeagueTokenAwardRow& row = LeagueTokenAwardConfig.at(id);
        Node& tag = scale.add(at("labLineTag").deepClone<Widget>());
        tag.setVisible(true);
        static_cast<Text&>(tag).setString(std::to_string(row.num));
        // Marks run downwards as the number grows: with a top of 1000 on a height of 500, the mark
        // for 250 stands at 375 and the one for 1000 at 0. The test avoids dividing by a top of 0.
        tag.setPositionY(top > 0 ? (1 - double(row.num) / top) * scale.getContentHeight() : 0);
    }
}

void CCLeagueTaskToken::onChangeTab(int tab) {
    // Every tag other than RANK falls back to the info tab.
    m_tab = tab == RANK ? RANK : INFO;
    updateView();
}

void CCLeagueTaskToken::updateView() {
    at("panInfo").setVisible(m_tab == INFO);
    at("panRank").setVisible(m_tab == RANK);
    // Only the visible panel is filled, which is why a change of tab has to come through here.
    if (m_tab == INFO) return updateInfoView();
    updataRankView();
}

void CCLeagueTaskToken::updateInfoView() {
    m_awards.setDataList(LeagueTokenAwardConfig.getIds());
    const double top = double(leagueTopTokenNum());
    const double tokens = double(Game.leagueDB->getCurTokenNum());
    // Tokens beyond the top award keep the bar full: 1500 of 1000 gives 100, not 150. Without a
    // top the bar stays at 0.
    at<LoadingBar>("barToken").setPercent(top > 0 ? std::min(100.0, tokens / top * 100) : 0);
}

void CCLeagueTaskToken::updataAwardItem(Node& row, int awardId) {
    const LeagueTokenAwardRow* award = LeagueTokenAwardConfig.find(awardId);
    if (!award) return;
    const int64_t tokens = Game.leagueDB->getCurTokenNum();
    decorator::initTinyIconAndTips(row.at("imgToken"), kToken);
    row.at<Text>("labHave").setString(std::to_string(tokens));
    row.at<Text>("labNeed").setString(std::to_string(award->num));
    // The row of counts is laid out after both numbers are set, because their widths have changed.
    row.at("panCount").refreshLayout();
    decorator::fillCells(row.at("panCells"), at("cell"), award->award_list);
    const bool got = Game.leagueDB->checkTokenAwardIsGot(awardId);
    const bool reached = award->num <= tokens;
    row.at("imgGot").setVisible(got);
    auto& claim = row.at<Button>("btnGet");
    // An award not yet claimed keeps its button even while the tokens fall short; the button is
    // then only disabled.
    claim.setVisible(!got);
    claim.changeEnabled(reached);
    claim.at("btn_flow_light").setVisible(Game.leagueDB->getLeaveLeagueTimeFlag() && reached);
    // The handler keeps just the id and runs the check at the click, not while drawing.
    onClick(claim, [awardId] {
        if (Game.leagueCom->checkLeagueTaskCanGetAward()) Game.leagueCom->reqLeagueTaskTokenGetAward(awardId);
    });
}

void CCLeagueTaskToken::updataRankView() {
    // Has to come first, as the own line and the bands below read the rank, value and board it
    // loads.
    updateRankData();
    updateLeagueRankView();
    m_bands.setDataList(m_bandIds);
}

// Clears the earlier figures before looking for the board, so a missing board does not leave old
// names and values on the rows.
void CCLeagueTaskToken::updateRankData() {
    m_myRank = 9999;
    m_myValue = 0;
    m_board.clear();
    const RankBoard* board = Game.rankDB->getRankInfoByType(kRankBoard);
    if (!board) return;
    m_myRank = board->my_rank_data.rank;
    m_myValue = board->my_rank_data.value_2.asInt64();
    // The place is not stored with the entry: index 0 is taken as place 1, so the board's data
    // must arrive in rank order.
    for (const RankEntry& entry : board->data) m_board.emplace_back(entry.name, entry.value_2.asInt64());
}

void CCLeagueTaskToken::updateLeagueRankView() {
    // The number is shown up to 99; from 100 on a text takes its place.
    at<Text>("labMyRank").setString(m_myRank < 100 ? std::to_string(m_myRank) : stringCfgCom.content("bow_ss_tips_2"));
    at<Text>("labMyValue").setString(std::to_string(std::max<int64_t>(0, m_myValue)));
}

// Draws one award band. Its range holds one number for a single place, or two for a span, where a
// second number of 0 leaves the span open: {4, 10} covers places 4 to 10, and {11, 0} covers 11
// and everything after it.
void CCLeagueTaskToken::updateRankItem(Node& row, int bandId) {
    auto& value = row.at<Text>("labValue");
    auto& name = row.at<Text>("labGuild");
    Node& tip = row.at("labGuildTip");
    // A reused row may still show the guild of another band, so these parts are hidden until a
    // branch below needs them.
    for (Node* part : {static_cast<Node*>(&value), static_cast<Node*>(&name), &tip}) part->setVisible(false);
    row.at("imgMine").setVisible(false);
    const RankCommonAwardRow* band = RankCommonAwardConfig.find(bandId);
    for (const char* part : {"imgToken", "labBand", "panCells"}) row.at(part).setVisible(band != nullptr);
    if (!band || band->award_range.empty()) return;
    const int first = band->award_range[0];
    const int last = band->award_range.size() > 1 ? band->award_range[1] : first;
    const bool single = band->award_range.size() == 1;
    std::string text;
    bool mine = false;
    if (single) {
        text = stringCfgCom.contentfmt("bow_tips_3", first);
        mine = m_myRank == first;
        // The guild holding the place is named only if the loaded board reaches that far;
        // otherwise the tip stands in for it.
        if (first >= 1 && first <= std::ssize(m_board)) {
            name.setString(m_board[size_t(first - 1)].first);
            value.setString(std::to_string(m_board[size_t(first - 1)].second));
            name.setVisible(true);
            value.setVisible(true);
        } else {
            tip.setVisible(true);
        }
    } else {
        text = last == 0 ? stringCfgCom.contentfmt("bow_tips_1", first)
                         : stringCfgCom.contentfmt("bow_tips_2", first, last);
        mine = m_myRank >= first && (last == 0 || m_myRank <= last);
        // A span covers several guilds, so just the player's own is named, and only when its rank
        // lies inside.
        if (mine) {
            name.setString(Game.leagueDB->getLeagueData().name);
            value.setString(std::to_string(m_myValue));
            name.setVisible(true);
            value.setVisible(true);
        }
    }
    // A guild without a place (99999) stands in no band.
    if (m_myRank >= kRankUnranked) mine = false;
    row.at("imgMine").setVisible(mine);
    row.at<Text>("labRange").setString(text);
    decorator::initTinyIconAndTips(row.at("imgToken"), kToken);
    auto& bandName = row.at<Text>("labBand");
    bandName.setString(band->rank_name);
    bandName.setTextColor(ColorConfig.color(int(E_TYPE_FOR_COLOR::TOOL), band->quality));
    decorator::fillCells(row.at("panCells"), at("cell"), band->award);
}
