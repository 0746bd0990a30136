/*
 * Drives the full-screen view of the invasion with four tabs, of which selectTab shows one at a
 * time. Server notices lead to the fill methods, and those for the state and player tabs are acted
 * on only while their tab is showing, since selectTab draws these afresh on opening. fillState
 * derives actState_, which refreshRunningLines and fillLog then read, so it has to run before
 * them. The log works differently: its list is built when first opened and then grows through
 * addLogs, whichever tab is showing.
 */
#include "ui/slg/slgMonInvade/CCSlgMonInvade.h"

#include "Game.h"
#include "config/DungeonConfig.h"
#include "config/LanguageConfig.h"
#include "config/MonsterConfig.h"
#include "config/StringTable.h"
#include "config/SystemParamConfig.h"
#include "config/WorldMapConfig.h"
#include "engine/widget/CheckBox.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/ListView.h"
#include "engine/widget/Text.h"
#include "lib/TimeEx.h"
#include "types/ContentType.h"
#include "types/RankType.h"
#include "ui/common/ComContentUI.h"
#include "ui/common/ComponentRender.h"
#include "ui/common/UIManager.h"
#include "ui/common/radioUtil/RadioDecorator.h"
#include "ui/common/text_ext.h"
#include "ui/deploy/DeployCom.h"
#include "ui/deploy/deployParams.h"
#include "ui/rank/RankCom.h"
#include "ui/rank/RankDB.h"
#include "ui/role/PlayerDB.h"
#include "ui/slg/SlgBaseCom.h"
#include "ui/slg/SlgMapCom.h"
#include "util/RichTextUtil.h"
#include "util/view_util.h"

namespace {

constexpr int kInvadeTimesParam = 188;
constexpr int kLeaguePlaces = 100;
constexpr int kFirstTile = 1001;
constexpr double kLogExtra = 50;
constexpr double kLogLeast = 132;
constexpr double kRowGap = 5;
constexpr Color kUnderAttack{232, 3, 8};

// The first key of sortMembers, where a higher weight comes nearer the top. FAIl0 and FAIl1 share
// one weight, so the devil's identity decides between them.
int weightOf(SLG_MON_INVADE_STATE state) {
    switch (state) {
        case SLG_MON_INVADE_STATE::FAIl0:
        case SLG_MON_INVADE_STATE::FAIl1: return 4;
        case SLG_MON_INVADE_STATE::FAIl2: return 3;
        default: return 1;
    }
}

Color colourOf(SLG_MON_INVADE_STATE state) {
    switch (state) {
        case SLG_MON_INVADE_STATE::FAIl0:
        case SLG_MON_INVADE_STATE::FAIl1: return {77, 79, 63};
        case SLG_MON_INVADE_STATE::FAIl2: return {232, 3, 8};
        default: return {120, 107, 91};
    }
}

// Gives 0 when the member has no devil or its monster has no row, so such members sort behind
// those of equal weight with a positive identity.
int identityOf(const SlgInvadeMember& member) {
    const auto devil = CCSlgMonInvade::devilOf(member);
    if (!devil) return 0;
    const MonsterRow* monster = MonsterConfig.find(devil->first);
    return monster ? monster->identity : 0;
}

// Shows either the medal or the number, never both. An empty path means the place has no medal,
// and then no texture is loaded.
void setPlace(Node& row, int place) {
    const std::string medal = RankCom::get123RankIcon(place);
    auto& image = row.at<ImageView>("imgRank");
    image.setVisible(!medal.empty());
    if (!medal.empty()) image.loadTexture(medal);
    auto& number = row.at<Text>("labRank");
    number.setVisible(medal.empty());
    number.setString(std::to_string(place));
}

// Clamped at 0, so a countdown that has run past its end reads as zero and not as a negative time.
std::string duration(double seconds) {
    return TimeEx::timeFormatStr(std::max(0.0, seconds));
}

}  // namespace

CCSlgMonInvade::CCSlgMonInvade() {
    loadLayout("ui/slg/slgMonInvade/CCSlgMonInvade", ViewType::fullScr);
    Node& memberRow = at("scvMember/panMember");
    members_.attach(at("scvMember"), {memberRow, kRowGap}, {this, &CCSlgMonInvade::fillMemberRow});
    leagues_.attach(at("scvLeague"), {at("scvLeague/panLeagueItem"), 0}, {this, &CCSlgMonInvade::fillLeagueRow});
    players_.attach(at("scvPlayer"), {at("scvPlayer/panPlayerItem"), 0}, {this, &CCSlgMonInvade::fillPlayerRow});
    onClick("btnClose", [this] { destroy(); });
    onClick("panDongfuInfo/btnHelp",
            [] { common_util::openComContentUI({.desc = stringCfgCom.content("slg_mon_invade_tips1")}); });
    onClick("panStateTips/btnRule",
            [] { common_util::openComContentUI({.desc = stringCfgCom.content("slg_mon_invade_tips2")}); });
    for (const char* path :
         {"panStateTips/btnAwardPreview", "panLeague/btnAwardPreview", "panPlayer/btnAwardPreview"}) {
        onClick(path, [] { Game.slgCom->openInvadePreViewAward(); });
    }
    RadioDecorator::decorate(at("panTabs"), {.callback = {this, [this](CheckBox& tab) { selectTab(tab.getTag()); }}})
        .setRadioSelected(Value(int(DONGFU_STATE)));
    // Skipping the other tabs loses nothing: selectTab calls fillState again when the player comes
    // back to this one.
    onNotify(cmd::SlgInvade, [this] {
        if (curTab_ == DONGFU_STATE) fillState();
    });
    onNotify(cmd::SlgActivity, [this] {
        if (curTab_ == DONGFU_STATE) fillState();
    });
    onNotify(cmd::SlgInvadeRank, [this](const s2c_slg_invade_rank& ranks) {
        // A reply that arrives after the player has left the tab is dropped, which costs nothing
        // because selectTab sends a new request at each opening.
        if (ranks.code == 0 && curTab_ == PLAYER_RANK) fillPlayers(&ranks.rank_info);
    });
    onNotify(cmd::SlgInvadeLog, [this](const s2c_slg_invade_log& log) {
        if (log.code != 0) return;
        if (logFlag_ == 1) return fillLog();
        addLogs(log.log_info);
    });
    scheduleUpdate();
}

// Corrects the server's state by the clock, so the view can show FINISH before a new activity
// notice arrives. Without times the server's state stands as it is, and an activity of another
// type counts as NOT_OPEN.
SLG_ACT_STATE CCSlgMonInvade::deriveState(double now) {
    const s2c_slg_activity& activity = Game.slgCom->getSlgActData();
    if (activity.type != SLG_ACT_TYPE::MON_INVADE) return SLG_ACT_STATE::NOT_OPEN;
    SLG_ACT_STATE state = activity.state;
    const auto times = Game.slgCom->getSlgActTime(SLG_ACT_TYPE::MON_INVADE);
    if (!times) return state;
    // Once the third time has passed, NOT_OPEN means the invasion is over and not that it is still
    // to come.
    if (state == SLG_ACT_STATE::NOT_OPEN && (*times)[2] <= now) state = SLG_ACT_STATE::FINISH;
    // A finish_round of -1 means the rounds are still running. Any other value ends the invasion
    // early, but only after the second time, the one the READY countdown runs to; before that the
    // state is kept.
    if (Game.slgCom->getMonInvadeData().finish_round != -1 && (*times)[1] < now) state = SLG_ACT_STATE::FINISH;
    return state;
}

// Follows the member's world monster to the first dungeon in its dup_id and returns that dungeon's
// monster id, then the dungeon's own id. A missing link anywhere gives nothing, which
// fillMemberRow takes as no devil to show.
std::optional<std::pair<int, int>> CCSlgMonInvade::devilOf(const SlgInvadeMember& member) {
    if (member.monster_id <= 0) return {};
    const WorldMonsterRow* devil = WorldMonsterConfig.find(member.monster_id);
    if (!devil || devil->dup_id.empty()) return {};
    const DungeonRow* dungeon = DungeonConfig.find(devil->dup_id.front());
    if (!dungeon) return {};
    return std::pair{dungeon->monster_id, dungeon->id};
}

// Sorts a copy, descending by weight, then identity, then def_num: (4, 2, 1) comes before (4, 2,
// 0), and both before (3, 5, 9). Being stable, it keeps full ties in the order received, so they
// don't swap places on a refresh.
std::vector<SlgInvadeMember> CCSlgMonInvade::sortMembers(std::vector<SlgInvadeMember> members) {
    std::ranges::stable_sort(members, [](const SlgInvadeMember& a, const SlgInvadeMember& b) {
        return std::tuple(weightOf(a.di_state), identityOf(a), a.def_num) >
               std::tuple(weightOf(b.di_state), identityOf(b), b.def_num);
    });
    return members;
}

void CCSlgMonInvade::selectTab(int tab) {
    // The tag comes from a tab widget, so it is checked before the cast; the test relies on the
    // tabs being numbered without gaps from DONGFU_STATE to LOG_RECORD.
    if (tab < DONGFU_STATE || tab > LOG_RECORD) return;
    curTab_ = Tab(tab);
    if (curTab_ == LEAGUE_RANK) {
        Game.rankCom->reqRankList(RankBoards::kDevilInvasionGuilds, 1, kLeaguePlaces, {this, [this] {
                                                                                           // The player may have changed tabs while the request
                                                                                           // was under way. Until the answer comes, the board
                                                                                           // already held in RankDB is shown.
                                                                                           if (curTab_ == LEAGUE_RANK)
                                                                                               fillLeague();
                                                                                       }});
    }
    if (curTab_ == PLAYER_RANK) Game.slgCom->reqMonInvadeRank();
    // Worked out before logFlag_ changes, as it is needed again below. The flag is 0 until the log
    // tab is first opened, 1 when its request is made and 2 once fillLog has drawn the list.
    const bool firstLog = curTab_ == LOG_RECORD && logFlag_ == 0;
    if (firstLog) {
        logFlag_ = 1;
        Game.slgCom->reqMonInvadeLog();
    }
    for (const char* panel : {"panState", "panLeague", "panPlayer", "panLog"}) at(panel).hide();
    switch (curTab_) {
        case DONGFU_STATE: at("panState").show(); return fillState();
        case LEAGUE_RANK: at("panLeague").show(); return fillLeague();
        case PLAYER_RANK: at("panPlayer").show(); return fillPlayers(nullptr);
        case LOG_RECORD:
            at("panLog").show();
            // Later openings only show the panel, since addLogs has kept its list up to date in
            // the meantime.
            if (firstLog) fillLog();
            return;
    }
}

void CCSlgMonInvade::fillState() {
    const double now = TimeUtil.getCurTimeStamp();
    // The only place actState_ is set. The lines below and the tick depend on it, so it must come
    // before refreshRunningLines.
    actState_ = deriveState(now);
    const bool open = actState_ == SLG_ACT_STATE::OPEN;
    at("panDongfuInfo").setVisible(open);
    at("scvMember").setVisible(open);
    at("panStateTips").setVisible(!open);
    refreshRunningLines();
    if (!open) {
        Text& tips = at<Text>("labResultInfo");
        // The second and third values are read, hence the size test. READY matches neither branch,
        // because refreshRunningLines has just written its countdown into the same label.
        const auto param = systemParam<std::vector<int64_t>>(kInvadeTimesParam);
        if (actState_ == SLG_ACT_STATE::NOT_OPEN && param.size() >= 3) {
            tips.setString(stringCfgCom.contentfmt("slg_mon_invade_tips8", duration(double(param[1])),
                                                   duration(double(param[2]))));
        } else if (actState_ == SLG_ACT_STATE::FINISH) {
            tips.setString(
                stringCfgCom.contentfmt("slg_mon_invade_tips9", Game.slgCom->getMonInvadeData().finish_round, kRounds));
        }
    }
    members_.setDataList(sortMembers(Game.slgCom->getMonInvadeMember()));
}

// Rewrites only the texts that depend on the clock, so it can run every second without sorting or
// redrawing the members. It doesn't derive the state again: a READY countdown that reaches zero
// stays there until the next fillState.
void CCSlgMonInvade::refreshRunningLines() {
    const double now = TimeUtil.getCurTimeStamp();
    if (actState_ == SLG_ACT_STATE::READY) {
        const auto times = Game.slgCom->getSlgActTime(SLG_ACT_TYPE::MON_INVADE);
        const double left = times ? std::ceil((*times)[1] - now) : 0;
        at<Text>("labResultInfo").setString(stringCfgCom.contentfmt("slg_mon_invade_tips7", duration(left)));
    }
    const s2c_slg_invade& invade = Game.slgCom->getMonInvadeData();
    if (actState_ != SLG_ACT_STATE::OPEN || invade.finish_round != -1) return;
    const SLG_MON_INVADE_STATE own = Game.slgCom->getMyMonInvadeState();
    changeString(at<Text>("labDefendTime"), own == SLG_MON_INVADE_STATE::NOTACT
                                                ? stringCfgCom.content("slg_mon_invade_tips3")
                                                : stringCfgCom.contentfmt("slg_mon_invade_tips4", int(own), 2));
    // Rounded up, so 0.2 seconds left still reads as 1. At half a second past next_time the result
    // is -0, which is not below 0; the text changes to tips12 only from a full second past.
    const double remaining = std::ceil(invade.next_time - now);
    Text& countdown = at<Text>("labAckInfo");
    if (remaining < 0) return changeString(countdown, stringCfgCom.content("slg_mon_invade_tips12"));
    // With any other flag the label keeps the text it had.
    if (invade.flag == 0 || invade.flag == 1) {
        changeString(countdown,
                     stringCfgCom.contentfmt(invade.flag == 0 ? "slg_mon_invade_tips5" : "slg_mon_invade_tips6",
                                             invade.round, kRounds, duration(remaining)));
    }
}

void CCSlgMonInvade::onSecondEvent(double /*dt*/) {
    if (curTab_ == DONGFU_STATE) refreshRunningLines();
}

void CCSlgMonInvade::fillMemberRow(Node& row, const SlgInvadeMember& member) {
    Node& head = row.at("panHead");
    // The row's extra data remembers whose head it shows, so the head is rendered again only when
    // the row passes to another player.
    if (head.getExData().asInt64() != member.player_id) {
        ComponentRender::renderPanRoleHead(
            head, {.avatar_id = member.avator, .pendant_id = member.pendant, .title = member.title});
        head.setExData(Value(member.player_id));
    }
    Text& name = row.at<Text>("labName");
    name.setString(member.name);
    name.setTextColor(Game.playerDB->getDHNameColor(member.dh));
    row.at("imgSelf").setVisible(member.player_id == Game.playerDB->getPlayerUid().value_or(0));
    Text& state = row.at<Text>("labState");
    // The enumerator's number is part of the string key, so renumbering SLG_MON_INVADE_STATE would
    // change which text is shown.
    const std::string stateKey = "slg_mon_invade_state" + std::to_string(int(member.di_state));
    Node& monster = row.at("panMonster");
    const auto devil = devilOf(member);
    monster.setVisible(devil.has_value());
    if (devil) {
        ComponentRender::renderPanRoleHead(monster, {.monsterid = devil->first});
        // Copied out for the click handler, which runs long after devil and member have gone out
        // of scope.
        const int dungeon = devil->second;
        onClick(monster, [dungeon] {
            Game.deployCom->openSpyUI(std::make_shared<deployParams>(deployParams{.dup_id = dungeon}));
        });
    }
    // The state alone is not enough: a FAIl0 member without a devil keeps the ordinary text and
    // colour of its state.
    const bool attacked =
        devil && (member.di_state == SLG_MON_INVADE_STATE::FAIl0 || member.di_state == SLG_MON_INVADE_STATE::FAIl1);
    state.setString(stringCfgCom.content(attacked ? "slg_mon_invade_tips11" : stateKey));
    state.setTextColor(attacked ? kUnderAttack : colourOf(member.di_state));
    row.at<Text>("labDefNum").setString(stringCfgCom.contentfmt("slg_mon_invade_tips10", member.def_num));
    Node& go = row.at("btnPos");
    // Positions below kFirstTile are not offered as a place to jump to.
    go.setVisible(member.pos >= kFirstTile);
    const int pos = member.pos;
    // Captures the position alone and not this view, because the callback closes all views, this
    // one among them.
    onClick(go, [pos] {
        Game.slgMapCom->jumpToSlgMapPosByKey(pos, {Game.slgMapCom.get(), [] { Game.uiManager->closeAllView(); }});
    });
}

// Works without a board too: the list is then empty and the own figures fall back to the tips13
// text and zeros.
void CCSlgMonInvade::fillLeague() {
    const RankBoard* board = Game.rankDB->getRankInfoByType(RankBoards::kDevilInvasionGuilds);
    leagues_.setDataList(board ? board->data : std::vector<RankEntry>{});
    const RankStanding mine = board ? board->my_rank_data : RankStanding{};
    at<Text>("panLeague/labMyRank")
        .setString(board && mine.rank < kLeaguePlaces && mine.rank > 0 ? std::to_string(mine.rank)
                                                                       : stringCfgCom.content("slg_mon_invade_tips13"));
    // The board's values are loosely typed, so a value that is not a number counts as 0, and a
    // negative one is raised to 0.
    const int64_t defences = board && mine.value_1.isNumber() ? mine.value_1.asInt64() : 0;
    at<Text>("panLeague/labMyDef").setString(std::to_string(std::max<int64_t>(0, defences)));
    at<Text>("panLeague/labMyScore").setString(board && mine.value_2.isNumber() ? mine.value_2.toString() : "0");
}

void CCSlgMonInvade::fillLeagueRow(Node& row, const RankEntry& entry) {
    setPlace(row, entry.rank);
    row.at<Text>("labName").setString(entry.name);
    row.at<Text>("labDef").setString(entry.value_1.toString());
    row.at<Text>("labScore").setString(entry.value_2.toString());
}

// Given a reply, it replaces the kept ranks, sorts them and looks up the own entry. Given null, it
// draws the ranks kept from the last reply, with the own place, round and score at 0; selectTab
// does this while its request is under way. A player who is not in the list also gets 0 for all
// three.
void CCSlgMonInvade::fillPlayers(const std::vector<SlgInvadeRankEntry>* received) {
    int ownPlace = 0;
    int ownRound = 0;
    int64_t ownScore = 0;
    if (received) {
        playerRanks_ = *received;
        std::ranges::stable_sort(playerRanks_, [](const SlgInvadeRankEntry& a, const SlgInvadeRankEntry& b) {
            // Higher score first, then the higher round: (300, 5), (300, 4), (200, 9).
            return std::tie(a.score, a.round) > std::tie(b.score, b.round);
        });
        const int64_t self = Game.playerDB->getPlayerUid().value_or(0);
        for (size_t i = 0; i < playerRanks_.size(); ++i) {
            if (playerRanks_[i].player_id != self) continue;
            ownPlace = int(i) + 1;
            ownRound = playerRanks_[i].round;
            ownScore = playerRanks_[i].score;
        }
    }
    players_.setDataList(playerRanks_);
    at<Text>("panPlayer/labMyRank").setString(std::to_string(ownPlace));
    at<Text>("panPlayer/labMyRound").setString(std::to_string(ownRound));
    at<Text>("panPlayer/labMyScore").setString(std::to_string(ownScore));
}

void CCSlgMonInvade::fillPlayerRow(Node& row, const SlgInvadeRankEntry& entry) {
    // The entry carries no place, so it is found by position in playerRanks_: index 0 is place 1.
    // This is why fillPlayers must sort that list before it hands the rows over.
    const auto found = std::ranges::find(playerRanks_, entry.player_id, &SlgInvadeRankEntry::player_id);
    setPlace(row, int(found - playerRanks_.begin()) + 1);
    Text& name = row.at<Text>("labName");
    name.setString(entry.name);
    name.setTextColor(Game.playerDB->getDHNameColor(entry.dh));
    row.at<Text>("labRound").setString(std::to_string(entry.round));
    row.at<Text>("labScore").setString(std::to_string(entry.score));
}

void CCSlgMonInvade::fillLog() {
    auto& list = at<ListView>("lvLog");
    // Cleared first, so rows that addLogs inserted before the tab was opened don't appear twice.
    list.removeAllItems();
    for (const SlgInvadeLogEntry& entry : Game.slgCom->getMonInvadeLog())
        list.pushBackCustomItem(makeLogRow(entry)->as<Widget>());
    logFlag_ = 2;
    const bool empty = Game.slgCom->getMonInvadeLog().empty();
    // The tip needs both conditions: the log is empty and the activity is not OPEN. While it is
    // OPEN, an empty log shows no tip.
    at("panLog/panTips").setVisible(!(actState_ == SLG_ACT_STATE::OPEN || !empty));
    list.doLayout();
}

void CCSlgMonInvade::addLogs(const std::vector<SlgInvadeLogEntry>& logs) {
    auto& list = at<ListView>("lvLog");
    // Runs from the last entry to the first and inserts each at the top, so logs a, b, c end up as
    // a, b, c above the older rows. The test decrements i before the body uses it, so an empty
    // list does nothing and the unsigned index never wraps inside the loop.
    for (size_t i = logs.size(); i-- > 0;) list.insertCustomItem(makeLogRow(logs[i])->as<Widget>(), 0);
    if (!logs.empty()) at("panLog/panTips").hide();
    list.doLayout();
}

// Clones the panel's template row and fills the clone. An entry whose lan_id has no row gets empty
// content but still shows its time.
Ref<Node> CCSlgMonInvade::makeLogRow(const SlgInvadeLogEntry& entry) {
    Ref<Node> row = at("panLog/panLogItem").deepClone();
    const LanguageRow* template_ = LanguageConfig.find(entry.lan_id);
    Node& content = row->at("panContent");
    Game.richTextUtil->createByParams({.content = template_ ? template_->content : "",
                                       .param = entry.params,
                                       .richtext_type = E_CONTENT_TYPE::RECORD_FOR_SLG_INVADMON,
                                       .time = entry.time,
                                       .parentNode = content});
    row->at<Text>("labTime").setString(TimeEx::FormatTime1(double(entry.time)));
    // Needs the rich text to be in place, since its height sets the row's: content of 100 gives
    // 150, while content of 60 would give 110 and is raised to 132. The layout is refreshed
    // afterwards so that it follows the new size.
    row->setContentSize({row->getContentWidth(), std::max(content.getContentHeight() + kLogExtra, kLogLeast)});
    row->refreshLayout();
    return row;
}
