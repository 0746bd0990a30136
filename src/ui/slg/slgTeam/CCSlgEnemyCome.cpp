/*
 * Shows the attacks heading for one unit and counts each of them down. resetList turns the detail
 * kept since construction into a sorted list of the entries still to come and hands it to the list
 * widget, which fills its rows through updateListItem. About once a second updateFunc redraws the
 * rows with m_updata set, so that such a pass changes only the time label. A row that finds its
 * time used up schedules resetList, and that rebuild is what removes the entry.
 */
#include "ui/slg/slgTeam/CCSlgEnemyCome.h"

#include <algorithm>
#include <cmath>

#include "Game.h"
#include "config/MonsterConfig.h"
#include "config/StringTable.h"
#include "engine/widget/Text.h"
#include "lib/TimeEx.h"
#include "ui/common/ComponentRender.h"
#include "ui/common/UIManager.h"
#include "ui/role/PlayerDB.h"
#include "ui/slg/SlgBaseCom.h"
#include "ui/slg/SlgMapCom.h"
#include "util/view_util.h"

namespace {
constexpr double kTickSeconds = 1;
/// Behind the word before the target's name.
constexpr double kTargetMargin = 46;
}  // namespace

CCSlgEnemyCome::CCSlgEnemyCome(BaseCom* ctrler, s2c_slg_be_ack_detail detail, UnitInfo unit)
    : UIer(ctrler), m_dataList(std::move(detail)), m_unitInfo(std::move(unit)) {
    loadLayout("ui/slg/slgteam/CCSlgEnemyCome", ViewType::partScr);
    onClick("btnClose", [this] { onCloseClicked(); });
    initList();
    scheduleUpdate();
}

void CCSlgEnemyCome::initList() {
    list_.attach(at("listView"), {at("panItem"), 8},
                 {this, [this](Node& row, const Entry& entry, int) { updateListItem(row, entry); }});
    resetList();
}

void CCSlgEnemyCome::resetList() {
    // Cleared before the rows are filled again, so that an entry running out during this very fill
    // can still ask for another rebuild.
    rebuildPending_ = false;
    const double now = TimeUtil.getCurTimeStamp();
    m_cachListData.clear();
    for (const SlgEnemyPlayer& player : m_dataList.info) {
        // The test is strict to match left <= 0 in updateListItem: an entry due exactly now would
        // otherwise be listed again and ask for a rebuild each time.
        if (player.ack_time > now)
            m_cachListData.push_back({.type = EntryType::eplayer, .ack_time = player.ack_time, .player = player});
    }
    for (const SlgEnemyMonster& monster : m_dataList.monster_info) {
        if (monster.ack_time > now)
            m_cachListData.push_back(
                {.type = EntryType::emonster, .ack_time = monster.ack_time, .monsterId = monster.id});
    }
    // Players were added before monsters and the sort is stable, so at equal times the players
    // stay on top.
    std::ranges::stable_sort(m_cachListData, {}, &Entry::ack_time);
    at("panTips").setVisible(m_cachListData.empty());
    m_updata = false;
    list_.setDataList(m_cachListData);
}

void CCSlgEnemyCome::updateList() {
    m_updata = true;
    list_.refresh();
    m_updata = false;
}

void CCSlgEnemyCome::updateFunc(double dt) {
    UIer::updateFunc(dt);
    sinceTick_ += dt;
    if (sinceTick_ < kTickSeconds) return;
    // The surplus is dropped, not carried over, but the countdown does not drift: each row works
    // from the clock and not from the number of ticks.
    sinceTick_ = 0;
    updateList();
}

void CCSlgEnemyCome::updateListItem(Node& row, const Entry& entry) {
    // Rounded up, so 0.2 seconds left still shows as 1 and zero is reached only at the arrival
    // itself.
    const double left = std::ceil(entry.ack_time - TimeUtil.getCurTimeStamp());
    if (left <= 0) {
        // The list is being drawn: it is built again as soon as this drawing is over.
        if (!rebuildPending_) {
            // Several rows can run out in the same pass; the flag lets only the first schedule a
            // rebuild.
            rebuildPending_ = true;
            doSthDelay([this] { resetList(); }, 0);
        }
        return;
    }
    row.at<Text>("labTime").setString(TimeEx::getChTime(left, true));
    if (m_updata) return;

    auto& name = row.at<Text>("labName");
    auto& locateEnemy = row.at("btnLocationEnemy");
    Node& head = row.at("nodeHead");
    if (entry.type == EntryType::eplayer) {
        ComponentRender::renderPanRoleHead(
            head, {.avatar_id = entry.player.avator, .pendant_id = entry.player.pendant, .title = entry.player.title});
        name.setString(entry.player.name);
        name.setColor(Game.playerDB->getDHNameColor(entry.player.dh));
        row.at<Text>("labLevel").setString(std::to_string(entry.player.castle_lv));
        locateEnemy.setVisible(true);
        // The position is captured by value, because the entry belongs to a list that resetList
        // clears.
        onClick(locateEnemy, [this, pos = entry.player.pos] { onClickLocation(pos); });
        common_util::compose_widgets_leftAlign({&name, &locateEnemy}, row.at("panEnemy"));
    } else {
        ComponentRender::renderPanRoleHead(head, {.monsterid = entry.monsterId});
        const MonsterRow* monster = MonsterConfig.find(entry.monsterId);
        name.setString(monster ? monster->name : "");
        name.setColor(Game.playerDB->getDHNameColor(0));
        row.at<Text>("labLevel").setString("-");
        // An entry for a monster carries no position, so there is no tile to lead to.
        locateEnemy.setVisible(false);
    }

    auto& myName = row.at<Text>("labMyName");
    auto& myPos = row.at<Text>("labMyPos");
    auto& locate = row.at("btnLocation");
    const auto figure = Game.slgCom->getFigureInfoByUnitInfo(m_unitInfo, true);
    myName.setString(figure ? figure->first : m_unitInfo.name);
    const SlgGrid tile = convertKeyToGrid(m_unitInfo.pos);
    myPos.setString(stringCfgCom.contentfmt("slg_pos", tile.x, tile.y));
    onClick(myPos, [this] { onClickLocation(m_unitInfo.pos); });
    onClick(locate, [this] { onClickLocation(m_unitInfo.pos); });
    common_util::compose_widgets_leftAlign({&myName, &myPos, &locate}, row.at("panAckInfo"), {.margin = kTargetMargin});
}

void CCSlgEnemyCome::onClickLocation(int tileKey) {
    if (tileKey == 0) return;
    Game.slgMapCom->jumpToSlgMapPosByKey(tileKey, {this, [] { Game.uiManager->closeAllView(); }});
}
