#pragma once

#include "protocol/slg.h"
#include "ui/common/UIer.h"
#include "util/component/ScrollViewGridControlorV.h"

/// The players and monsters marching on one of the player's units, the soonest arrival first, each counting down to
/// its arrival; a player's row leads to the attacker's tile, every row to the attacked unit's. An entry leaves the
/// list when it arrives.
class CCSlgEnemyCome : public UIer {
public:
    enum class EntryType { eplayer = 1, emonster = 2 };
    struct Entry {
        EntryType type = EntryType::eplayer;
        double ack_time = 0;
        SlgEnemyPlayer player;
        int monsterId = 0;
    };

    CCSlgEnemyCome(BaseCom* ctrler, s2c_slg_be_ack_detail detail, UnitInfo unit);

    void notify(Topic /*topic*/, const EventData& /*data*/) override {}
    const std::vector<Entry>& getList() const { return m_cachListData; }

private:
    void initList();
    void resetList();
    void updateList();
    void updateListItem(Node& row, const Entry& entry);
    void onClickLocation(int tileKey);
    void updateFunc(double dt) override;
    void onCloseClicked() { destroy(); }

    s2c_slg_be_ack_detail m_dataList;
    UnitInfo m_unitInfo;
    std::vector<Entry> m_cachListData;
    bool m_updata = false;
    bool rebuildPending_ = false;
    double sinceTick_ = 0;
    ScrollViewGridControlorV<Entry> list_;
};
