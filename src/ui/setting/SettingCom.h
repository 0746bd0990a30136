#pragma once

#include "lib/BaseCom.h"

/// The player's sound switches and other device settings.
class SettingCom : public BaseCom {
public:
    /// `G_ON` or `G_OFF`. Static, since sounds also play before the feature modules exist.
    static int getBGMStatus();
    static int getAudioStatus();
    void setBGMStatus(int state);
    void setAudioStatus(int state);

    /// Remembers a random shop's goods by their `id`s, so that a change can be noticed; `list` is 0 for the random
    /// shop and 1 for the talismans'.
    template <class Goods>
    void setRandomShopIdList(const std::vector<Goods>& goods, int list) {
        std::string ids;
        for (const Goods& each : goods) ids += std::to_string(each.id);
        storeRandomIds(ids, list);
    }
    std::string getRandomShowIdList(int list) const;

    void openSettingUI();

private:
    void storeRandomIds(const std::string& ids, int list);
};
