#pragma once

#include <optional>

#include "protocol/slg.h"
#include "ui/common/UIer.h"
#include "ui/slg/slgWarReport/SlgReportView.h"

/// What a spy saw at a world-map target: the target with its place, guild, defenders and prosperity; a castle's or
/// fairy land's resources, a monster's awards or a mine's output; and a block per defending line-up. The bottom bar
/// is the war report's; a link's copy (no mail) has it disabled.
class CCSlgSpyReport : public SlgReportView {
public:
    CCSlgSpyReport(const s2c_slg_spy_report& report, int64_t reportId, std::optional<int64_t> mailId);

    bool isEnemy() const { return p_isEmeny; }
    bool notInLeague() const { return notInLeague_; }

private:
    void buildContent();
    Ref<Node> makeHeader();
    Ref<Node> makeResources();
    Ref<Node> makeMine();
    Ref<Node> makeAwards();
    /// Absent when the block has nothing to show.
    Ref<Node> makeDefence(int block);
    void fillHalo(Node& item, const std::map<int, int>& halo);
    int blockCount() const;

    s2c_slg_spy_report p_data;
    int64_t p_reportId = 0;
    std::optional<int64_t> p_mailId;
    bool notInLeague_ = false;
    bool p_isEmeny = false;
};
