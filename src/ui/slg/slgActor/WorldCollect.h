#pragma once

#include <optional>
#include <vector>

#include "protocol/slg.h"
#include "ui/slg/slgActor/BaseActor.h"

struct WorldMineRow;

/// A troop gathering on a mine: two soldiers at work facing each other across it and, on the plate, the progress:
/// the passed share of the player's own gathering, the time gathered against the next award step on a precious mine,
/// and a full bar with "???" for another player's troop on an ordinary mine.
class WorldCollect : public MapActor<WorldCollectRecord> {
public:
    explicit WorldCollect(Node& widget) : MapActor(widget, SLG_MAP_POOL_OBJ_TYPE::Collect) {}
    void attachWidget() override;
    void updateInfo(const WorldCollectRecord* record) override;
    int getSoldierLv() const { return getData() ? getData()->soldier_lv : 0; }

    /// Two soldiers of that effect, one at each side; "" removes them.
    void setActorSpine(std::string_view effect, double offsetY = 0) override;
    void clearActorSpine() override;
    void changeActorSpineAnimation(std::string_view animation) override;
    const std::vector<Ref<Node>>& getSoldiers() const { return soldiers_; }

    void updateProgress();
    void updateSelfProgress();
    void updatePreciousProgress();
    void updateOtherProgress();
    void initPreciousCollect();
    void removePreciousIconSprite();
    void updateFunc(double dt) override;
    void removeFromParent() override;

    std::optional<int> getTeamId() const { return teamId_; }
    int getNextStep() const { return nextStep_; }
    bool hasPreciousIcons() const { return !preciousIcons_.empty(); }

    static constexpr std::string_view kSoldier = "slgSolider";
    static constexpr double kRefreshSeconds = 0.45;
    static constexpr double kSoldierHeight = 40;

private:
    void showProgress(double percent, std::string_view text);

    Weak<Node> txtProgress_;
    std::vector<Ref<Node>> soldiers_;
    std::optional<int> teamId_;
    const WorldMineRow* mine_ = nullptr;
    /// Of a precious mine, in minutes.
    int nextStep_ = 0;
    std::vector<Ref<Node>> preciousIcons_;
};
