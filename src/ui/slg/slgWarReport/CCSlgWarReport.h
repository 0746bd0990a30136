#pragma once

#include <optional>

#include "protocol/slg.h"
#include "ui/common/UIer.h"
#include "ui/slg/slgWarReport/SlgReportView.h"

#include "ui/slg/SlgBaseCom.h"

/// A world-map war report: who attacked whom and the result, both sides' prosperity before and after, what the
/// attacker took, and a block per battle with its replay; the bottom bar deletes, shares, contacts and leads to the
/// other side. A link's copy (no mail) has the bar disabled and its replays asked as shared ones.
class CCSlgWarReport : public SlgReportView {
public:
    CCSlgWarReport(std::optional<int64_t> mailId, const s2c_slg_war_report& report, bool shared);

    bool ownerAttacked() const { return m_reportData.bat_report_part == 1; }
    const UnitInfo& otherUnit() const { return ownerAttacked() ? m_reportData.def_unit : m_reportData.ack_unit; }
    /// 1 for a link's copy or a shared report.
    int replayFlag() const { return m_bat_shared || !m_mailId ? 1 : 0; }

private:
    void buildContent();
    Ref<Node> makeHeader();
    Ref<Node> makeCastles();
    Ref<Node> makeResources();
    Ref<Node> makeAwards();
    Ref<Node> makeBattle(const WarBattleRecord& battle, int index, bool first);
    void fillCastleSide(Node& panel, const UnitInfo& unit, int64_t change, bool attacker);
    /// The troop a side shows: its own first troop, or the configured defenders.
    struct SideShown {
        std::optional<ReportTroop> troop;
        std::optional<SlgDefTeamInfo> summary;
    };
    void fillBattleSide(Node& panel, const SideShown& shown, bool winner, const WarSideRecord* side,
                        SLG_UNIT_TYPE kind);

    s2c_slg_war_report m_reportData;
    std::optional<int64_t> m_mailId;
    bool m_bat_shared = false;
};
