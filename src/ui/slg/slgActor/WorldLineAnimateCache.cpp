/*
 * Shares soldier frame animations under string keys and keeps two counts: requests per animation
 * and requests per atlas folder. A request raises both; its task then waits in the folder's queue
 * until the background load ends, or runs at once when the folder is loaded, and there the
 * animation is built and cached. Giving a request back lowers both counts, and the last return
 * drops the animation or the sheet's frames, so a get needs one remove with the same model, action
 * and image set. Once destroy() has run, new requests, returns and load ends do nothing.
 */
#include "ui/slg/slgActor/WorldLineAnimateCache.h"

#include <set>

#include "engine/core/Findings.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/render/Pictures.h"

namespace {

// A run frame lasts 5 units of 0.04 s, so 0.2 s, and its 4 frames make a round of 0.8 s; idle
// takes 3 * 7 * 0.04 = 0.84 s. The transparent comparator lets findAction() search with a
// string_view without building a string.
const std::map<std::string, SoldierActionFrames, std::less<>> tActionFrameCount{
    {"run", {4, 5, 0.04}},
    {"attack", {4, 6, 1.0 / 30}},
    {"idle", {3, 7, 0.04}},
};

const WorldLineAnimationRow* rowOf(const SoldierModel& model) {
    const auto found = WorldLineAnimationMap->find(model);
    return found == WorldLineAnimationMap->end() ? nullptr : found->second;
}

/// What shows in place of a frame that its atlas lacks: nothing.
Ref<Picture> missingFrame() {
    static constexpr Size kSize{2, 2};
    return Picture::bitmap(kSize, [] { return Image(1, 1); });
}

}  // namespace

const SoldierActionFrames* WorldLineAnimateCache::findAction(std::string_view action) {
    const auto found = tActionFrameCount.find(action);
    return found == tActionFrameCount.end() ? nullptr : &found->second;
}

std::string WorldLineAnimateCache::animationKey(const SoldierModel& model, std::string_view action, int imageSet) {
    return soldierModelName(model) + "-" + std::to_string(imageSet) + "-" + std::string(action);
}

std::vector<std::string> WorldLineAnimateCache::findMissingFrames() {
    std::vector<std::string> missing;
    for (const WorldLineAnimationRow& row : WorldLineAnimationConfig) {
        const std::optional<std::string> description = files().read(row.atlasDescriptionPath());
        if (!description) continue;
        std::set<std::string, std::less<>> held;
        // A description that is no valid JSON map leaves `held` empty, so every frame name built
        // for this row's models counts as missing.
        if (const std::optional<Value> boxes = tryParseJson(*description); boxes && boxes->isMap()) {
            for (const auto& [name, box] : boxes->entries()) {
                if (name.isText()) held.insert(name.text());
            }
        }
        for (const auto& [model, modelRow] : *WorldLineAnimationMap) {
            if (modelRow != &row) continue;
            for (int imageSet = 1; imageSet <= kImageSets; ++imageSet) {
                for (const auto& [action, frames] : tActionFrameCount) {
                    // The table gives 4 + 4 + 3 frames, so 5 image sets make 55 names per model,
                    // such as "2101-3-run-1.png". The name must be put together as in handOver(),
                    // or the check would look for frames that no animation asks for.
                    for (int n = 1; n <= frames.count; ++n) {
                        std::string frame = animationKey(model, action, imageSet) + "-" + std::to_string(n) + ".png";
                        if (held.contains(frame)) continue;
                        printError("=========>>>misss worldline animation sprite <<<=========%s", frame);
                        missing.push_back(std::move(frame));
                    }
                }
            }
        }
    }
    return missing;
}

void WorldLineAnimateCache::getAnimationFromCacheAsync(const SoldierModel& model, std::string_view action, int imageSet,
                                                       OnReady onReady) {
    const WorldLineAnimationRow* row = rowOf(model);
    const SoldierActionFrames* frames = findAction(action);
    if (!row || !frames || m_bDestroy) return;
    const std::string key = animationKey(model, action, imageSet);
    // Counted before the atlas is asked for, because a loaded atlas runs the task inside that
    // call, and the task delivers nothing for an uncounted key.
    ++m_tAnimationCacheMap[key];
    // The task may run long after this call, so it holds its own copy of the action text behind
    // the string_view and of the frame numbers.
    retainAtlas(*row, Task(this, [this, model, action = std::string(action), imageSet, key, frames = *frames, onReady] {
        if (!m_tAnimationCacheMap.contains(key)) return;
        // Whoever asked is gone or off the stage: it will never take the animation nor give it back, so the
        // request is forgotten here.
        if (onReady.ownerToken() && !onReady) {
            return removeAnimationFromCacheAsync(model, action, imageSet);
        }
        handOver(key, frames, onReady);
    }));
}

void WorldLineAnimateCache::handOver(const std::string& key, const SoldierActionFrames& frames,
                                     const OnReady& onReady) const {
    Ref<FrameAnimation> animation = animationCache().getAnimation(key);
    // The first request to get here builds the animation; later ones for the same key receive the
    // same cached object.
    if (!animation) {
        std::vector<FrameAnimation::Frame> pictures;
        for (int n = 1; n <= frames.count; ++n) {
            const std::string name = key + "-" + std::to_string(n) + ".png";
            Ref<Picture> frame = spriteFrameCache().getSpriteFrame(name);
            if (!frame) {
                noteUnresolved("frame", name);
                frame = missingFrame();
            }
            pictures.push_back({frame, frames.per});
        }
        animation = make<FrameAnimation>(std::move(pictures), frames.fUnitTime, kLoops);
        animationCache().addAnimation(key, animation);
    }
    onReady(animation);
}

void WorldLineAnimateCache::removeAnimationFromCacheAsync(const SoldierModel& model, std::string_view action,
                                                          int imageSet) {
    const WorldLineAnimationRow* row = rowOf(model);
    if (!row || m_bDestroy) return;
    releaseAtlas(*row);
    const std::string key = animationKey(model, action, imageSet);
    const auto counted = m_tAnimationCacheMap.find(key);
    if (counted == m_tAnimationCacheMap.end()) return;
    if (counted->second <= 1) {
        m_tAnimationCacheMap.erase(counted);
        animationCache().removeAnimation(key);
    } else {
        --counted->second;
    }
}

void WorldLineAnimateCache::retainAtlas(const WorldLineAnimationRow& row, Task continuation) {
    if (!continuation) return;
    const std::string& folder = row.folder;
    // The post-increment tests the old count: the first request sees 0, leaves 1 and starts the
    // load, while a second one leaves 2 and goes on to join the queue or run at once.
    if (m_tAtlasSpriteRefMap[folder]++ == 0) {
        m_tAtlasState[folder] = AtlasLoadState::eLoading;
        m_tAtlasCallBack[folder].push_back(std::move(continuation));
        pictures().loadInBackground(row.atlasImagePath(), Task(this, [this, &row] { onAtlasLoaded(row); }));
        return;
    }
    const auto state = m_tAtlasState.find(folder);
    if (state == m_tAtlasState.end()) return;
    if (state->second == AtlasLoadState::eLoading) {
        m_tAtlasCallBack[folder].push_back(std::move(continuation));
    } else {
        continuation();
    }
}

void WorldLineAnimateCache::onAtlasLoaded(const WorldLineAnimationRow& row) {
    const Ref<Picture> sheet = pictures().find(row.atlasImagePath());
    if (!sheet || m_bDestroy) return;
    const std::string& folder = row.folder;
    // The requests were given back during the load, so the queue and state are dropped and the
    // sheet's frames are not registered.
    if (!m_tAtlasSpriteRefMap.contains(folder)) {
        m_tAtlasCallBack.erase(folder);
        m_tAtlasState.erase(folder);
        return;
    }
    if (!spriteFrameCache().addSpriteFramesWithFile(row.atlasDescriptionPath(), sheet)) {
        noteUnresolved("sheet", row.atlasDescriptionPath());
    }
    m_tAtlasState[folder] = AtlasLoadState::eLoaded;
    spriteFrameCache().retainSpriteFrames(row.atlasDescriptionPath());
    // The queue is moved out and the state already reads loaded before the tasks run, since a task
    // can come back into this class: it may give its own request back, which can erase the state,
    // or lead to a new request, which must not change the list being walked.
    const std::vector<Task> waiting = std::exchange(m_tAtlasCallBack[folder], {});
    m_tAtlasCallBack.erase(folder);
    for (const Task& continuation : waiting) continuation();
}

void WorldLineAnimateCache::releaseAtlas(const WorldLineAnimationRow& row) {
    const auto counted = m_tAtlasSpriteRefMap.find(row.folder);
    if (counted == m_tAtlasSpriteRefMap.end()) return;
    if (counted->second > 1) {
        --counted->second;
        return;
    }
    m_tAtlasSpriteRefMap.erase(counted);
    const auto state = m_tAtlasState.find(row.folder);
    // Frames are retained only when a load ends, so a folder still loading has nothing to release;
    // its state stays for onAtlasLoaded() to clear.
    if (state != m_tAtlasState.end() && state->second == AtlasLoadState::eLoaded) {
        spriteFrameCache().releaseSpriteFrames(row.atlasDescriptionPath());
        m_tAtlasState.erase(state);
    }
}

void WorldLineAnimateCache::destroy() {
    m_bDestroy = true;
    for (const auto& [key, count] : m_tAnimationCacheMap) animationCache().removeAnimation(key);
    m_tAnimationCacheMap.clear();
    // The maps hold only folder names, so the table is walked to get the description path that the
    // release needs.
    for (const WorldLineAnimationRow& row : WorldLineAnimationConfig) {
        const auto state = m_tAtlasState.find(row.folder);
        if (m_tAtlasSpriteRefMap.contains(row.folder) && state != m_tAtlasState.end() &&
            state->second == AtlasLoadState::eLoaded) {
            spriteFrameCache().releaseSpriteFrames(row.atlasDescriptionPath());
        }
    }
    m_tAtlasSpriteRefMap.clear();
    m_tAtlasState.clear();
    m_tAtlasCallBack.clear();
}

int WorldLineAnimateCache::getAnimationCount(std::string_view key) const {
    const auto found = m_tAnimationCacheMap.find(key);
    return found == m_tAnimationCacheMap.end() ? 0 : found->second;
}

int WorldLineAnimateCache::getAtlasCount(std::string_view folder) const {
    const auto found = m_tAtlasSpriteRefMap.find(folder);
    return found == m_tAtlasSpriteRefMap.end() ? 0 : found->second;
}

std::optional<AtlasLoadState> WorldLineAnimateCache::getAtlasState(std::string_view folder) const {
    const auto found = m_tAtlasState.find(folder);
    if (found == m_tAtlasState.end()) return {};
    return found->second;
}
