#pragma once

#include "protocol/slg.h"
#include "ui/slg/slgActor/BaseActor.h"

class Text;

/// A mine on the map: its figure and area decal, a glow when it is precious, its name plate, and who gathers on it,
/// in green for the player and the guild, in red for the others, with the gathering effect over it.
class WorldMine : public MapActor<WorldMineRecord> {
public:
    explicit WorldMine(Node& widget) : MapActor(widget, SLG_MAP_POOL_OBJ_TYPE::Mine) {}
    void attachWidget() override;
    void updateInfo(const WorldMineRecord* record) override;
    /// Shows who gathers on the mine, from the cached gathering troop of its tile.
    void updateCollectName();
    double calcNameContentWidth() const override;
    void adjustNamePosX() override;
    bool isCollectEffectShown() const;

    static constexpr std::string_view kPreciousEffect = "preciousmine";
    static constexpr std::string_view kCollectEffect = "slgCollectEffect";
    static constexpr std::string_view kPlate = "board_dk120.png";
    static constexpr std::string_view kAreaDecal = "slg_mine_area";
    static constexpr uint32_t kFriendInk = 0x9eff61;
    static constexpr uint32_t kStrangerInk = 0xee1813;

private:
    Weak<Text> m_collectName;
    Ref<Node> m_CollectEffect;
};
