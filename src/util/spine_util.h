#pragma once

#include "engine/anim/SkeletonNode.h"

using SkeletonHandlers = std::map<SkeletonEventKind, SkeletonHandler>;

struct SpineOptions {
    std::optional<double> x = {};
    std::optional<double> y = {};
    /// Applied when the skeleton is loaded; the node's own scale stays 1.
    double scale = 1;
    int zorder = 999;
    SkeletonHandlers handle = {};
    bool isBattleActor = false;
};

/// The one place where skeleton nodes are made, and the caches of their templates.
namespace spine_util {

/// Stands in for a skeleton that does not exist.
inline constexpr std::string_view kFallbackPath = "battle/skill/shoujiputong/skeleton";

/// Empty for an empty path. With a parent and without `x` and `y`, the node is centred in the parent.
Ref<SkeletonNode> createSpine(std::string_view path, const SpineOptions& options = {}, Node* parent = nullptr);
Ref<SkeletonNode> createSpine(std::string_view path, Node& parent);
/// As `createSpine`, for a node of a derived class, which `construct` makes.
Ref<SkeletonNode> createSpineWith(FunctionRef<Ref<SkeletonNode>(const SkeletonTemplate&)> construct,
                                  std::string_view path, const SpineOptions& options, Node* parent = nullptr);

/// Plays on track 0; with `next`, plays `name` once and then `next`. Nothing happens without a node or a name.
void changeAnimation(const Weak<SkeletonNode>& node, std::string_view name, bool loop, std::string_view next = {});
void addAnimation(const Weak<SkeletonNode>& node, std::string_view name, bool loop);

void clearBatCache();
void addSpecialSpineCache(std::string_view path);
void delSpecialSpineCache(std::string_view path);
void addSpecialSpineCacheWithGroup(std::string_view group, std::string_view path);
void delSpecialSpineCacheWithGroup(std::string_view group);

/// Stops the node's clips, and frees the pictures that nothing uses any more.
void release(SkeletonNode* node = nullptr);

}  // namespace spine_util
