#pragma once

#include "protocol/slg.h"
#include "ui/common/UIer.h"

/// The panel of a mine on the world map: its output and either the sprite counter or, for a precious mine, how long
/// it stays or has been held; below, the buttons, the own troop marching there, or a gathering by the player or a
/// guild mate.
class CCSlgMineInfo : public UIer {
public:
    enum class State { Nomarl = 1, Ack = 2, Collect = 3 };

    CCSlgMineInfo(WorldMineRecord mine, std::optional<s2c_slg_end_time> precious, std::optional<int64_t> sprite);

    void updateFunc(double dt) override;

    State getState() const { return state_; }
    /// The step of the sprite thresholds that a counter is shown against.
    static int64_t spriteStep(int64_t counter);
    /// Green, amber or red, as the strongest idle troop compares with the recommended power.
    static Color powerColor(int64_t recommended, int64_t strongest);
    /// The gold that speeding up a march with that many seconds left costs.
    static int64_t speedUpPrice(int secondsLeft);
    /// After the troop picker: the private mine's attack, or the march; false keeps the picker open.
    static bool onTroopChosen(const WorldMineRecord& mine, int troop);

private:
    void draw();
    void drawBottom();
    bool showsGathering(const WorldCollectRecord* gathering) const;
    void drawGathering();
    void drawMarch();
    void drawPreciousTime();
    void showProgress(bool march);
    void spy();
    void attack();
    void openPicker();
    void recall(int troop);
    void speedUp(int troop);

    WorldMineRecord mine_;
    std::optional<s2c_slg_end_time> precious_;
    std::optional<int64_t> sprite_;
    State state_ = State::Nomarl;
    std::optional<int> marchingTroop_;
    std::string dots_ = ".";
    double sinceDots_ = 0;
    bool closing_ = false;
};
