// The openers of the war and spy reports and of the devil invasion's views, as `Game.slgCom` offers them.
#include "Game.h"
#include "config/StringTable.h"
#include "types/RankType.h"
#include "types/SystemFuncType.h"
#include "ui/rank/RankCom.h"
#include "ui/role/PlayerDB.h"
#include "ui/slg/SlgBaseCom.h"
#include "ui/slg/slgMonInvade/CCSlgInvadeAward.h"
#include "ui/slg/slgMonInvade/CCSlgMonInvade.h"
#include "ui/slg/slgWarReport/CCSlgSpyReport.h"
#include "ui/slg/slgWarReport/CCSlgWarReport.h"

namespace {

// The award preview asks for places 1 to 100 of the guild ranking.
constexpr int kAwardPlaces = 100;

}  // namespace

// The second request argument is 0 when the report comes from a mail and 1 when it comes from a
// link. Only the presence of mailId counts, not its value. The view is created once the reply has
// arrived, so the lambda keeps copies of mailId and shared.
void SlgBaseCom::opeSlgWarReportUI(int64_t reportId, std::optional<int64_t> mailId, bool shared) {
    reqMapBattleReport(reportId, mailId ? 0 : 1,
                       {this, [mailId, shared](const s2c_slg_war_report& report) {
                            if (report.code != 0) return;
                            // A reply that succeeds but carries id 0 has no report in it: the
                            // player gets a message and no view opens. A non-zero code ends
                            // without a message from here.
                            if (report.id == 0) {
                                return Game.tipMsg(stringCfgCom.content("slg_war_report_tips19"));
                            }
                            Game.addLayer(make<CCSlgWarReport>(mailId, report, shared));
                        }});
}

// Follows the same steps as the war report, but passes reportId on to the view as well.
void SlgBaseCom::openSpyReportUI(int64_t reportId, std::optional<int64_t> mailId) {
    reqSpyReport(reportId, mailId ? 0 : 1, {this, [reportId, mailId](const s2c_slg_spy_report& report) {
                                                if (report.code != 0) return;
                                                if (report.id == 0) {
                                                    return Game.tipMsg(stringCfgCom.content("slg_spy_report_tips7"));
                                                }
                                                Game.addLayer(make<CCSlgSpyReport>(report, reportId, mailId));
                                            }});
}

void SlgBaseCom::openMonInvadeUi() {
    // Guild membership is checked before the system's own opening condition, so a player without a
    // guild gets the guild message first.
    if (!Game.playerDB->isInLeague()) return Game.tipMsg(stringCfgCom.content("league_shop_tips"));
    if (!checkSystemsOpen({E_SYSTEM_ID::SLG_MON_INVADE})) return;
    Game.addLayer(make<CCSlgMonInvade>());
}

void SlgBaseCom::openInvadePreViewAward() {
    // The view opens only when the ranking request has been answered, not at the click.
    Game.rankCom->reqRankList(RankBoards::kDevilInvasionGuilds, 1, kAwardPlaces,
                              {this, [] { Game.addLayer(make<CCSlgInvadeAward>()); }});
}
