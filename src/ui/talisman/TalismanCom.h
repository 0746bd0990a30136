#pragma once

#include "engine/scene/Node.h"
#include "lib/BaseCom.h"
#include "ui/talisman/TalismanData.h"

/// Develops talismans and opens their views.
class TalismanCom : public BaseCom {
public:
    static std::string getStarTexturePath(int64_t stars);

    void openTalismanUI();
    void openTalismanDetailUI(int talismanId = 0, int tab = 0);
    void openTalismanBagUI(int mode = 0);
    void openTalismanShareUI(int tid, const TalismanData& talisman);
    void reqToGetTalismanList(Task done = {});
    void openTalismanChipTipsUI(int chipTid);
    void reqCombineTalisman(int itemTid, int64_t count);
    void fillRecommendedTalismans(Node& row, const std::vector<int>& tids);
};
