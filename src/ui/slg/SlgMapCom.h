#pragma once

#include "data/TransSceneCom.h"
#include "lib/BaseCom.h"

/// The places' music, as keys of `SoundConfig`.
namespace SLG_BGM_TYPE {
inline constexpr std::string_view MAIN_CITY = "MAIN_CITY";
inline constexpr std::string_view SLG_BATTLE = "BATTLE";
inline constexpr std::string_view SLG_CAVE = "fairyLand_fight";
inline constexpr std::string_view SLG_LOGO = "LOGO";
inline constexpr std::string_view SLG_NORMAL = "SLG_NORMAL";
}  // namespace SLG_BGM_TYPE

/// Controls the world-map view.
class SlgMapCom : public BaseCom {
public:
    void beforTransToSlg(const WorldMapEntry& entry);
    void afterTransToSlg();
    void onNetClose();
    bool checkTransLoading() const;
    void jumpToSlgMapPosByKey(int tileKey, Task arrived = {}, bool noConfirm = false, bool noPointer = false);
    void reqLeagueHelpPosData();
    /// Does nothing when that music was the last one asked for.
    void playBgMusic(std::string_view key);

private:
    std::string lastMusic_;
};
