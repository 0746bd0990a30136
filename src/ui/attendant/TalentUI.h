#pragma once

#include "ui/attendant/AttendantData.h"
#include "ui/common/UIer.h"

/// What each of an attendant's breakthroughs brings, with the player's own progress.
class TalentUI : public UIer {
public:
    TalentUI(BaseCom* ctrler, int tid);

private:
    void fillItem(Node& item, const TalentData& talent);
};

/// Fills a node of the style `attendantAttrs`.
void showAttendantAttrs(Node& block, const std::vector<rec_attr>& attributes);
