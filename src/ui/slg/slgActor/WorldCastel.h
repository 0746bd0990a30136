#pragma once

#include "protocol/slg.h"
#include "ui/slg/slgActor/BaseActor.h"

class SlgActorLayout;

/// A player's castle on the map: its figure by level or as ruins, and its owner's name in the ink of own, ally or
/// rival.
class WorldCastel : public MapActor<WorldCastleRecord> {
public:
    explicit WorldCastel(Node& widget) : MapActor(widget, SLG_MAP_POOL_OBJ_TYPE::Castle) {}
    void setActorLayout(SlgActorLayout& layout) { layout_ = &layout; }
    void updateInfo(const WorldCastleRecord* record) override;

    /// The name of the own castle's widget, which the guide points at.
    static constexpr std::string_view kOwnCastle = "my_castle";

private:
    SlgActorLayout* layout_ = nullptr;
};
