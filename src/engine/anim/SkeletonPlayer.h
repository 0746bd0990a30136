#pragma once

#include <map>
#include <span>

#include "engine/anim/SkeletonData.h"
#include "engine/anim/SkeletonNode.h"

/// Runs a skeleton's tracks and reports what happens on them. The pose is worked out only when it is asked for.
class SkeletonPlayer {
public:
    struct PosedJoint {
        /// From the joint's space to the skeleton's.
        Affine transform;
        float alpha = 1;
        float bend = 0;
    };

    explicit SkeletonPlayer(std::shared_ptr<const SkeletonData> data);

    const SkeletonData& data() const { return *data_; }
    /// Takes another skeleton's looks and keeps the clips; false when its rigs differ.
    bool dressAs(std::shared_ptr<const SkeletonData> other);

    void play(int track, std::string_view name, bool loop);
    void queue(int track, std::string_view name, bool loop, double delay);
    void clear(int track);
    void clearAll();
    std::string_view playing(int track) const;
    void setMix(double seconds) { mix_ = seconds; }
    void setHandler(SkeletonEventKind kind, SkeletonHandler handler) { handlers_[size_t(kind)] = handler; }

    void advance(double seconds);
    /// All the time that has passed, which the waving of cloth follows.
    double clock() const { return clock_; }
    std::span<const PosedJoint> pose();

private:
    struct Entry {
        std::string_view name;
        const SkeletonData::Clip* clip;
        bool loop;
        double delay = 0;
        /// Into the present pass; it runs on past the end of a clip that does not loop.
        double time = 0;
        size_t nextEvent = 0;
        bool completed = false;
    };
    using Track = std::vector<Entry>;

    Entry entryFor(std::string_view name, bool loop);
    void advanceTrack(int index, Track& track, double seconds);
    void reportEvents(int track, Entry& entry);
    void retire(int track, const Entry& entry, bool interrupted);
    void beginMix();
    void sampleClips();
    void workOutPose();
    void report(SkeletonEventKind kind, int track, const Entry& entry, std::string_view name = {});
    void deliver();

    std::shared_ptr<const SkeletonData> original_;
    std::shared_ptr<const SkeletonData> data_;
    /// Those asked for so far; entries and events point into it.
    std::map<std::string, SkeletonData::Clip, std::less<>> clips_;
    std::map<int, Track> tracks_;
    std::array<SkeletonHandler, 6> handlers_;
    std::vector<std::pair<SkeletonEventKind, SkeletonEvent>> pending_;
    bool delivering_ = false;

    std::vector<JointPose> values_;
    std::vector<JointPose> mixedFrom_;
    std::vector<PosedJoint> pose_;
    /// Each joint's place in its parent as last worked out, with the turn, scales and offset it came from: most
    /// joints keep theirs from frame to frame, and need no sine worked out again.
    struct Placed {
        std::array<float, 5> from{};
        Affine transform;
        bool known = false;
    };
    std::vector<Placed> placed_;
    bool poseStale_ = true;
    double mix_;
    double mixLeft_ = 0;
    double clock_ = 0;
};
