/*
 * Builds skeleton nodes from templates and decides which templates are kept. A request passes
 * through a check of the path, a cache lookup or a fresh load, the construction of the node, and
 * its placement and handlers. The `Caches` service holds two stores: one for battle actors,
 * emptied as a whole, and one for registered paths, emptied by path or by group. A path must be
 * registered before the node is created for its template to be kept.
 */
#include "util/spine_util.h"

#include "config/Settings.h"
#include "config/StringTable.h"
#include "engine/core/Findings.h"
#include "engine/core/Services.h"
#include "engine/render/Pictures.h"
#include "util/debug_util.h"

namespace spine_util {
namespace {

using Templates = std::map<std::string, SkeletonTemplate, std::less<>>;

// `specialPaths` says which paths may be cached, and `special` holds those loaded so far. `groups`
// only remembers which paths to drop together.
struct Caches {
    Templates battle;
    Templates special;
    std::set<std::string, std::less<>> specialPaths = {
        "uieffect/dh_juanzhou/skeleton", "uieffect/dh_star/skeleton", "uieffect/firstRcgView/skeleton",
        "uieffect/firstRcgView2/skeleton", "uieffect/title/kuang/skeleton"};
    std::map<std::string, std::vector<std::string>> groups;

    /// Null for what is loaded anew each time.
    Templates* cacheFor(std::string_view path, bool isBattleActor) {
        // A battle actor is judged by its path alone: one containing "model" is loaded each time,
        // any other goes to `battle`. `specialPaths` is not consulted for it, even if the path is
        // listed there.
        if (isBattleActor) return path.find("model") == std::string_view::npos ? &battle : nullptr;
        return specialPaths.contains(path) ? &special : nullptr;
    }
};

// The result views either the caller's text or the constant, so it must not outlive the argument.
std::string_view existingPath(std::string_view path) {
    if (SkeletonTemplate::exists(path)) return path;
    printError(stringCfgCom.contentfmt("spine_notfind", formatText("%s.skel", path)));
    noteUnresolved("skeleton", path);
    return kFallbackPath;
}

// The cache key is the path without the scale, so users of a cached path share the scale of its
// first load.
SkeletonTemplate templateFor(std::string_view path, const SpineOptions& options) {
    Templates* cache = service<Caches>().cacheFor(path, options.isBattleActor);
    if (!cache) return SkeletonTemplate::load(path, options.scale);
    auto held = cache->find(path);
    if (held == cache->end()) held = cache->emplace(path, SkeletonTemplate::load(path, options.scale)).first;
    return held->second;
}

void setUp(SkeletonNode& node, const SpineOptions& options, Node* parent) {
    node.align({0.5, 0.5}, {options.x.value_or(0), options.y.value_or(0)});
    for (const auto& [kind, handler] : options.handle) node.setEventHandler(kind, handler);
    if (parent) {
        // Centring needs both coordinates absent. With only `x` = 30 the node stays at (30, 0), as
        // the missing one counts as 0.
        if (!options.x && !options.y) node.setPosition(parent->getContentSize().center());
        parent->addChild(node, options.zorder);
    }
    if (const auto& debug = settings().DebugCfg; debug.D_RENDER) {
        node.setDebugSlotsEnabled(debug.D_SKELETON_SLOTS);
        node.setDebugBonesEnabled(debug.D_SKELETON_BONE);
    }
}

}  // namespace

Ref<SkeletonNode> createSpineWith(FunctionRef<Ref<SkeletonNode>(const SkeletonTemplate&)> construct,
                                  std::string_view path, const SpineOptions& options, Node* parent) {
    if (path.empty()) return nullptr;
    return execPerformance(formatText(">>>>>>> createSpine:%s", path), [&] {
        // From here on the path found is used, not the one requested. A substituted skeleton is
        // therefore cached under the fallback's path, and its node carries that name.
        const std::string_view found = existingPath(path);
        const Ref<SkeletonNode> node = construct(templateFor(found, options));
        node->setName(found);
        setUp(*node, options, parent);
        return node;
    });
}

Ref<SkeletonNode> createSpine(std::string_view path, const SpineOptions& options, Node* parent) {
    return createSpineWith([](const SkeletonTemplate& source) { return make<SkeletonNode>(source); }, path, options,
                           parent);
}

Ref<SkeletonNode> createSpine(std::string_view path, Node& parent) {
    return createSpine(path, {}, &parent);
}

void changeAnimation(const Weak<SkeletonNode>& node, std::string_view name, bool loop, std::string_view next) {
    if (!node || name.empty()) return;
    // With a `next`, the loop flag passes to that clip: `("hit", true, "idle")` plays "hit" once
    // and then repeats "idle". Looping the first clip as well would contradict playing it once.
    node->setAnimation(0, name, loop && next.empty());
    addAnimation(node, next, loop);
}

void addAnimation(const Weak<SkeletonNode>& node, std::string_view name, bool loop) {
    if (node && !name.empty()) node->addAnimation(0, name, loop);
}

void clearBatCache() {
    service<Caches>().battle.clear();
}

void addSpecialSpineCache(std::string_view path) {
    // Nothing is loaded yet; the template enters the cache when `createSpine` first asks for the
    // path.
    service<Caches>().specialPaths.emplace(path);
}

// Both the registration and the template go, so a later node of this path is loaded anew. This
// works for the built-in paths as well.
void delSpecialSpineCache(std::string_view path) {
    service<Caches>().specialPaths.erase(std::string(path));
    service<Caches>().special.erase(std::string(path));
}

void addSpecialSpineCacheWithGroup(std::string_view group, std::string_view path) {
    // Registrations are not counted. A path listed twice in a group does no harm, but one shared
    // by two groups leaves the cache when either is deleted.
    service<Caches>().groups[std::string(group)].emplace_back(path);
    addSpecialSpineCache(path);
}

void delSpecialSpineCacheWithGroup(std::string_view group) {
    // Extracting takes the list out of the map and gives an empty handle for an unknown group.
    const auto dropped = service<Caches>().groups.extract(std::string(group));
    if (!dropped) return;
    for (const std::string& path : dropped.mapped()) delSpecialSpineCache(path);
}

void release(SkeletonNode* node) {
    if (node) node->clearTracks();
    pictures().removeUnused();
}

}  // namespace spine_util
