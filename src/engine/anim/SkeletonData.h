#pragma once

#include "engine/anim/Rig.h"
#include "engine/core/Geometry.h"

class ArtCatalogue;

/// One or more rigs with their variables filled in: what the catalogue's entry of a skeleton describes.
/// Unlike the files, it has y pointing up.
struct SkeletonData {
    struct Joint {
        std::string name;
        std::optional<size_t> parent;
        /// From where the joint rests to its parent's space.
        Affine placement;
        /// What the clips' values are combined with.
        JointPose rest = kRestPose;
        /// Shows only in the clips that give it an alpha.
        bool hidden = false;

        /// A path for `Pictures`; empty for a bare bone.
        std::string picture;
        /// About the pivot. Without one the picture is centred there, at its own size.
        std::optional<Rect> box;
        bool additive = false;
        /// Lands on whole pixels of the screen, so that a slow drift changes the frame only when it has moved a pixel.
        bool snapped = false;
        /// The degrees by which the picture's far end waves, and the seconds that a wave takes.
        double sway = 0;
        double swayPeriod = 2;
        /// Within this distance of the pivot the picture neither waves nor bends.
        double stiff = 0;
        /// The cells each way of the grid in which it waves or bends: fewer for a picture that shows small.
        int clothCells = 6;
    };

    struct Layer {
        const Rig* rig;
        size_t firstJoint;
        ArtParams params;
    };

    /// A clip of the skeleton: each layer's own, stretched to one length.
    struct Clip {
        struct Strand {
            const RigClip* clip;
            size_t firstJoint;
        };
        double duration = 0;
        std::vector<Strand> strands;
        /// The root joints of the layers that have no part in it.
        std::vector<size_t> hidden;
        /// In order of time.
        std::vector<ClipEvent> events;
    };

    /// Throws an error that names the file and line at fault. The rigs must outlive the skeleton.
    SkeletonData(const Recipe& recipe, const Rigs& rigs, const ArtCatalogue& catalogue);
    SkeletonData() = default;

    std::optional<Clip> findClip(std::string_view name) const;

    std::string name;
    std::vector<Joint> joints;
    std::vector<Layer> layers;
    Rect bounds;
    /// Seconds over which clips blend.
    double mix = 0;

private:
    /// One word of the entry's `clips` option.
    struct Alias {
        std::string source;
        std::optional<double> duration;
        std::vector<std::pair<std::string, double>> events;
    };

    void addLayer(const Rig& rig, const ArtParams& params, const ArtCatalogue& catalogue);
    void addAlias(const std::string& word);
    Clip combine(std::string_view name, std::string_view source) const;

    std::map<std::string, Alias, std::less<>> aliases_;
};

/// Turns clockwise.
Affine turnAndScale(double degrees, double scaleX, double scaleY, Vec2 then = {});
