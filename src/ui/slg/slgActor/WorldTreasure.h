#pragma once

#include "ui/slg/slgActor/BaseActor.h"

/// The player's treasure spot: tapped, it is dug for a while, and an event found there starts its question.
class WorldTreasure : public MapActor<int> {
public:
    explicit WorldTreasure(Node& widget) : MapActor(widget, SLG_MAP_POOL_OBJ_TYPE::Treasure) {}
    /// The record is the spot's tile key.
    void updateInfo(const int* key) override;
    bool isDigingTreasure() const { return diging_; }
    void beginDigTreasureAction();
    void onEventTrigger(int eventId, int questionId);

private:
    bool diging_ = false;
};
