#pragma once

#include <map>
#include <string>
#include <vector>

#include "config/WorldLineAnimationConfig.h"
#include "engine/anim/FrameAnimation.h"
#include "engine/core/Callback.h"

/// How far an atlas folder of soldier frames has come.
enum class AtlasLoadState { eLoading = 1, eLoaded = 2 };

/// One soldier action's frames: how many, how many time units each is shown, and the unit.
struct SoldierActionFrames {
    int count;
    int per;
    double fUnitTime;
};

/// The march soldiers' shared frames and animations, kept by the march-line layer for its lines. Each animation is
/// built once and counted by its requests; an atlas folder is loaded in the background on its first request, never
/// twice while counted, and let go with its last release.
class WorldLineAnimateCache : public RefCounted {
public:
    using OnReady = Callback<void(const Ref<FrameAnimation>&)>;

    /// "run", "attack" and "idle"; none other plays.
    static const SoldierActionFrames* findAction(std::string_view action);
    /// "2101-3-run": the model, the image set and the action.
    static std::string animationKey(const SoldierModel& model, std::string_view action, int imageSet);
    static constexpr int kLoops = 999999;
    /// The image sets that a soldier's eight directions draw on.
    static constexpr int kImageSets = 5;

    /// Every frame that a model of the table names, in any image set and action, and that its row's sheet lacks;
    /// each is printed. A row whose sheet is not among the resources is passed over: its attendants march as their
    /// race's soldier, whose frames are checked in their own row.
    static std::vector<std::string> findMissingFrames();

    /// `onReady` gets the animation at once, or once its atlas has loaded. A model without a row or an unknown
    /// action is dropped and counts nothing. A request whose `onReady` can no longer run when its atlas comes (its
    /// owner gone or off the stage) is given back then.
    void getAnimationFromCacheAsync(const SoldierModel& model, std::string_view action, int imageSet, OnReady onReady);
    /// Gives one request back.
    void removeAnimationFromCacheAsync(const SoldierModel& model, std::string_view action, int imageSet);
    /// Lets go of every animation and atlas it keeps; loads still under way are ignored when they end.
    void destroy();

    int getAnimationCount(std::string_view key) const;
    int getAtlasCount(std::string_view folder) const;
    std::optional<AtlasLoadState> getAtlasState(std::string_view folder) const;

private:
    void retainAtlas(const WorldLineAnimationRow& row, Task continuation);
    void onAtlasLoaded(const WorldLineAnimationRow& row);
    void releaseAtlas(const WorldLineAnimationRow& row);
    void handOver(const std::string& key, const SoldierActionFrames& frames, const OnReady& onReady) const;

    std::map<std::string, int, std::less<>> m_tAnimationCacheMap;
    std::map<std::string, int, std::less<>> m_tAtlasSpriteRefMap;
    std::map<std::string, AtlasLoadState, std::less<>> m_tAtlasState;
    std::map<std::string, std::vector<Task>, std::less<>> m_tAtlasCallBack;
    bool m_bDestroy = false;
};
