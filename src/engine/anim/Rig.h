#pragma once

#include <array>
#include <optional>

#include "engine/action/Easing.h"
#include "engine/art/Recipe.h"

/// What a clip can change of a joint. Offsets and angles add to the rest pose, the others multiply it.
enum class Channel { X, Y, Rotation, Bend, ScaleX, ScaleY, Alpha };
inline constexpr size_t kChannelCount = 7;
using JointPose = std::array<float, kChannelCount>;
inline constexpr JointPose kRestPose{0, 0, 0, 0, 1, 1, 1};

/// One channel of one joint over a clip. Times are fractions of the clip, so that it can be played at any length.
struct Timeline {
    struct Key {
        float time;
        float value;
        /// How the value gets here from the key before; none jumps.
        std::optional<Easing> easing;
    };

    size_t joint = 0;
    Channel channel = Channel::X;
    /// The fraction by which this copy of a joint runs behind the first.
    float lag = 0;
    std::vector<Key> keys;

    float valueAt(double fraction) const;
};

struct ClipEvent {
    std::string name;
    double fraction = 0;
};

struct RigClip {
    double duration = 0;
    std::vector<Timeline> timelines;
    std::vector<ClipEvent> events;
    /// Another clip of the rig, whose timelines play beneath these.
    std::string underlay;
};

/// A bone, which may carry a picture. Its options and picture may hold `{variables}`, which a skeleton fills in.
struct RigJoint {
    enum class Kind { Bone, Part, Sprite };

    Kind kind = Kind::Bone;
    std::string name;
    std::string origin;
    /// Always an earlier joint.
    std::optional<size_t> parent;
    /// Which of the joint's copies this is, from 0.
    int copy = 0;
    ArtParams options;
    std::string picture;
};

/// Joints and clips that any number of skeletons share. The format is described in docs/animation.md.
struct Rig {
    /// In drawing order.
    std::vector<RigJoint> joints;
    std::map<std::string, RigClip, std::less<>> clips;
    std::map<std::string, std::string, std::less<>> aliases;
    ArtParams defaults;

    const RigClip* findClip(std::string_view name) const;
};

using Rigs = std::map<std::string, Rig, std::less<>>;

/// Adds the rigs of one file; throws an error that names file and line.
void parseRigs(std::string_view fileName, std::string_view text, Rigs& rigs);

/// The game's own, from res/art/rigs, read on first use and kept for the life of the process. A damaged file is
/// reported, and the others still load.
const Rigs& standardRigs();
