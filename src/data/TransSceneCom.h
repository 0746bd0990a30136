#pragma once

#include "engine/core/Geometry.h"
#include "lib/BaseCom.h"

/// The places of the main scene, by the class names of their views.
namespace Place {
inline constexpr std::string_view Home = "HomeView";
inline constexpr std::string_view WorldMap = "CCslgMapUI";
inline constexpr std::string_view Mystery = "CCMysteryScene";
}  // namespace Place

/// How the world map is to open.
struct WorldMapEntry {
    /// The tile to show in place of the player's castle.
    std::optional<Vec2> gridPos = {};
    /// Without the pointer at that tile.
    bool bNotZhiyin = false;
    Task fCallBack = {};
};

/// Switches between the places of the main scene, behind clouds when the world map is one of the two.
class TransSceneCom : public BaseCom {
public:
    /// Dropped while the clouds close, and for an unknown or the current place.
    void transToScene(std::string_view place, const WorldMapEntry& entry = {}, Task done = {});
    /// Closes the place, if it is the current one, without opening another.
    void leaveFromScene(std::string_view place);
    /// Empty when there is none.
    const std::string& getCurScemeName() const { return curSceneName_; }
    bool isNeedToShowCloud(std::string_view place) const;

    void clear() override;

private:
    void arriveAt(const std::string& place, const Task& done);

    std::string curSceneName_;
    bool transing_ = false;
};
