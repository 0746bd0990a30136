// The attacks coming at the player: counted down, marked on troops and announced once a battle is over.
#include <cmath>

#include "Game.h"
#include "data/LogicCom.h"
#include "data/LoginCom.h"
#include "engine/core/Saturating.h"
#include "lib/TimeEx.h"
#include "types/CommType.h"
#include "types/GlobalEvent.h"
#include "ui/slg/SlgBaseCom.h"
#include "ui/slg/SlgMapCom.h"

namespace {

// Entries with this id count against the defence troop, and the idle-troop check in tickBeAck
// passes them over because it looks only at ids above 0.
constexpr int kCastleEntry = 0;

/// Fills in the countdown of an attack; true when it has arrived.
bool countDown(SlgBeAckEntry& entry, double now) {
    // With start 100, arrival 160 and now 130.5, total is 60, left 29, nTime 30 and nPassTime 31,
    // about 52 percent. The attack counts as arrived once less than a full second remains, while
    // nTime stays at least 1.
    const double total = entry.ack_time - entry.ack_start_time;
    const double left = std::floor(entry.ack_time - now);
    entry.nTime = clampedTo<int>(std::max(1.0, left + 1));
    entry.nPassTime = std::min(total - left, total);
    // The server's times may make the total 0 or less; such an attack counts as fully elapsed.
    entry.fPassPerCent = total > 0 ? entry.nPassTime / total * 100 : 100;
    return left <= 0;
}

}  // namespace

void SlgBaseCom::onBeAck(const s2c_slg_be_ack& attacks) {
    if (attacks.code != 0) return;
    p_beAckInfo.clear();
    for (const SlgBeAckEntry& entry : attacks.info) {
        if (entry.id == SlgHelpTeamId && p_helper_team_info.pos == 0) continue;
        p_beAckInfo.push_back(entry);
    }
    recalcBeAckTeams();
    checkBeAckAnnouncement();
}

void SlgBaseCom::recalcBeAckTeams() {
    p_beAttackTeamId.clear();
    for (const SlgBeAckEntry& entry : p_beAckInfo) {
        if (entry.id == kCastleEntry || entry.id == SlgHelpTeamId) {
            // An attack on the castle or the garrison marks the defence troop only while
            // getMyDefTeamAttInfo returns one.
            if (getMyDefTeamAttInfo()) p_beAttackTeamId.insert(getDefTeamId());
        } else {
            p_beAttackTeamId.insert(entry.id);
        }
    }
}

void SlgBaseCom::tickBeAck() {
    const double now = TimeUtil.getCurTimeStamp();
    const size_t before = p_beAckInfo.size();
    // Besides choosing what to erase, this pass refreshes the countdown of the entries that stay.
    std::erase_if(p_beAckInfo, [&](SlgBeAckEntry& entry) {
        if (entry.id > 0) {
            const auto troop = p_team_info.find(entry.id);
            if (troop != p_team_info.end() && troop->second.known && troop->second.state == SLG_TEAM_STATE::Idle) {
                return true;
            }
        }
        return countDown(entry, now);
    });
    if (p_beAckInfo.size() != before) {
        recalcBeAckTeams();
        Game.notify(GlobalEvent::SLG_BE_ACK_STATE_CHANGE);
    }
    // Runs even when nothing was erased, so a change held back during a battle is picked up by a
    // later tick.
    checkBeAckAnnouncement();
}

// `when` gates only the removal; the marks and the announcement check are redone either way.
void SlgBaseCom::dropBeAckEntry(int team, bool when) {
    const auto entry = std::ranges::find(p_beAckInfo, team, &SlgBeAckEntry::id);
    if (when && entry != p_beAckInfo.end()) p_beAckInfo.erase(entry);
    recalcBeAckTeams();
    checkBeAckAnnouncement();
}

void SlgBaseCom::checkBeAckAnnouncement() {
    if (p_beAckInfo.size() == p_beAttackCount) return;
    if (Game.getScenceIdx() == SCENCE_ID::BATTLE) return;
    Game.logicCom->addCmd(
        {this, [] { return Game.getScenceIdx() != SCENCE_ID::BATTLE && Game.loginCom->isMainSceneReady(); }},
        {this, &SlgBaseCom::announceBeAck});
}

void SlgBaseCom::announceBeAck() {
    const size_t count = p_beAckInfo.size();
    // The list may have changed while the command waited, so the counts are compared again.
    if (count == p_beAttackCount) return;
    // The new count is stored before anyone is told, so isBeAttack() already answers for it. Going
    // 0 to 2 begins, 2 to 1 changes state, 1 to 0 ends.
    const size_t announced = std::exchange(p_beAttackCount, count);
    if (announced == 0) {
        showSlgBeAttackView();
        Game.slgMapCom->checkChangeBGM();
        Game.notify(GlobalEvent::SLG_BE_ACK_BEGIN);
    } else if (count == 0) {
        Game.slgMapCom->checkChangeBGM();
        Game.notify(GlobalEvent::SLG_BE_ACK_END);
    } else {
        Game.notify(GlobalEvent::SLG_BE_ACK_STATE_CHANGE);
    }
}
