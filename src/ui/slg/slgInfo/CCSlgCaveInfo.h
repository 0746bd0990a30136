#pragma once

#include "protocol/slg.h"
#include "ui/common/UIer.h"

/// The panel of a fairy land: its level, bonus, holder and output, the contest's timing, its hit points as stacked
/// bars with what they are worth, and the ranks, supplies, spy and the one action that attacks, defends or looks.
class CCSlgCaveInfo : public UIer {
public:
    CCSlgCaveInfo(WorldCaveRecord land, s2c_slg_cave_land detail);

    void notify(Topic topic, const EventData& data) override;
    void onSecondEvent(double dt) override;

    /// The hit points as a share: two decimals, or "0%" and "100%" at the ends.
    static std::string percentText(int64_t left, int64_t total);
    /// The caption key of the action button.
    static std::string_view actionCaption(SLG_CAVE_OPEN_STATE state, bool heldByOwnGuild);
    bool isHeldByOwnGuild() const;
    /// After the troop picker.
    bool onTroopChosen(int troop);

private:
    void drawDetail();
    void drawPicture();
    void drawHp(std::optional<int64_t> left = {});
    void drawTiming();
    void drawActions();
    void drawSupplyDot();
    bool mayTakePart();
    void spy();
    void act();
    void openPicker();

    WorldCaveRecord land_;
    s2c_slg_cave_land detail_;
};
