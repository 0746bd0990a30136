#pragma once

#include "ui/common/UIer.h"

class BowCom;
struct BowRecord;

/// The player's arena fights of one kind (1 the season arena, 2 the ladder), newest first: both sides with their
/// line-ups, the result, the time and what the fight changed; each may be replayed or shared to the world or guild.
class BowRecordUI : public UIer {
public:
    BowRecordUI(BowCom* ctrler, int recordType = 1);

    void init();
    void initItemWithData(Node& row, const BowRecord& record);
    void onBtnPlayClicked(const BowRecord& record);
    void onBtnShareClicked(Node& row);
    void onClosePanShare();
    void onCloseClicked() { destroy(); }

private:
    void initItemDetail(Node& panel, const BowRecord& record, bool attacker);
    void initSkillItem(Node& panel, const std::vector<int>& attendants);

    int m_record_type = 1;
};
