#pragma once

#include <optional>

#include "types/AttrTriple.h"
#include "ui/common/UIer.h"

/// Shortens a running building upgrade or tech study: the time left, the free time, the speed-up items held with a
/// picker for how many to use, the diamond price, and one key that spends what covers the rest. It closes once the
/// rest fits into the free time, which the views that opened it then offer to finish.
class CCBuildingSpeedUp : public UIer {
public:
    /// `type` 1 is a building, 2 a tech.
    CCBuildingSpeedUp(BaseCom* ctrler, int type, int id);

    void notify(Topic topic, const EventData& data) override;
    void refresh() override;
    void destroy(Task closed = {}) override;

protected:
    void updateFunc(double dt) override;

private:
    void initTools();
    void onToolSelect(Node* entry, std::optional<int> position = {});
    void refresSlider();
    void initFreeTime();
    void updateTime();
    void updateSpeedUpCost();
    void onSpeedUpClicked();
    void onUseTool();
    void onOneKey();
    void doOpt(const AttrList& cost);
    bool isFreeNow() const;

    int type_;
    int id_;
    int selectIdx_ = 1;
    std::optional<AttrTriple> selectItemData_;
    int64_t selectedNum_ = 0;
    /// The items that the list shows, by position.
    AttrList shown_;
    bool closing_ = false;
};
