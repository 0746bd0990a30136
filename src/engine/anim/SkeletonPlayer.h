#pragma once

#include <map>
#include <span>

#include "engine/anim/SkeletonData.h"
#include "engine/anim/SkeletonNode.h"

/// Runs a skeleton's tracks and reports what happens on them. The pose is worked out only when it is asked for.
/// While nothing hears its events, no blend runs and no clip waits in a queue, time only adds up, and is played when
/// the pose or the tracks are next asked for: a figure off screen, or one drawn later in the frame, then costs nothing
/// more for its clips, and looks and reports as it would have.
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
    const std::shared_ptr<const SkeletonData>& sharedData() const { return data_; }
    /// Takes another skeleton's looks and keeps the clips; false when its rigs differ.
    bool dressAs(std::shared_ptr<const SkeletonData> other);

    void play(int track, std::string_view name, bool loop);
    void queue(int track, std::string_view name, bool loop, double delay);
    void clear(int track);
    void clearAll();
    std::string_view playing(int track);
    void setMix(double seconds) {
        settle();
        mix_ = seconds;
    }
    void setHandler(SkeletonEventKind kind, SkeletonHandler handler);

    void advance(double seconds);
    /// Whether playing time later, all at once, looks and reports the same as playing it now.
    bool mayOwe() const { return !heard_ && !queued_ && mixLeft_ <= 0; }
    /// Time that has passed while `mayOwe` held, and that its holder added up for it; played as `advance` would.
    void owe(double seconds) {
        owed_ += seconds;
        poseStale_ = true;
    }
    /// All the time that has passed, which the waving of cloth follows.
    double clock() {
        settle();
        return clock_;
    }
    std::span<const PosedJoint> pose();

private:
    struct Entry {
        std::string_view name;
        const SkeletonData::Clip* clip;
        bool loop;
        bool completed = false;
        double delay = 0;
        /// Into the present pass; it runs on past the end of a clip that does not loop.
        double time = 0;
        size_t nextEvent = 0;
    };
    /// The clips of a track: the one that plays, and those queued behind it. Few tracks ever queue, so the one that
    /// plays lies in the track itself, where a frame that plays it on finds it.
    class Track {
    public:
        bool empty() const { return size_ == 0; }
        size_t size() const { return size_; }
        Entry& front() { return first_; }
        const Entry& front() const { return first_; }
        /// The clip queued first; only while there is one.
        const Entry& next() const { return queued_.front(); }
        void assign(const Entry& entry) {
            first_ = entry;
            queued_.clear();
            size_ = 1;
        }
        void push_back(const Entry& entry) {
            if (size_++ == 0) {
                first_ = entry;
            } else {
                queued_.push_back(entry);
            }
        }
        void clear() {
            queued_.clear();
            size_ = 0;
        }
        /// The next clip takes the place of the one that plays; only while there is one.
        void moveOn() {
            first_ = queued_.front();
            queued_.erase(queued_.begin());
            --size_;
        }

    private:
        Entry first_{};
        std::vector<Entry> queued_;
        size_t size_ = 0;
    };
    struct NumberedTrack {
        int index;
        Track track;
    };
    /// The track of that number, added empty in its order if there is none.
    Track& trackAt(int index);

    Entry entryFor(std::string_view name, bool loop);
    /// Plays the time that has added up.
    void settle() {
        if (owed_ > 0) run(std::exchange(owed_, 0));
    }
    void run(double seconds);
    void noteQueues();
    void advanceTrack(int index, Track& track, double seconds);
    void reportEvents(int track, Entry& entry);
    void retire(int track, const Entry& entry, bool interrupted);
    void beginMix();
    void sampleClips();
    void workOutPose();
    void report(SkeletonEventKind kind, int track, const Entry& entry, std::string_view name = {});
    void deliver();

    // What every frame reads of a figure that plays on comes first, together: a crowd on a map advances and poses
    // hundreds of them a frame.
    bool poseStale_ = true;
    /// Some handler is set.
    bool heard_ = false;
    /// Some track has a clip waiting behind the one it plays.
    bool queued_ = false;
    bool delivering_ = false;
    /// Time that has passed and is not played yet.
    double owed_ = 0;
    double mix_;
    double mixLeft_ = 0;
    double clock_ = 0;
    std::shared_ptr<const SkeletonData> original_;
    std::shared_ptr<const SkeletonData> data_;
    /// By their numbers, in order.
    std::vector<NumberedTrack> tracks_;
    /// The crowd's pose that stands for `pose_`, while the shared poses are in the round that found it. It lies in
    /// the pose list of the table's entry, which keeps its place when the table grows.
    std::span<const PosedJoint> borrowed_;
    uint64_t borrowedRound_ = 0;
    std::vector<std::pair<SkeletonEventKind, SkeletonEvent>> pending_;

    /// A clip by the name that it was asked for. The figures of one skeleton share those that it has.
    struct NamedClip {
        /// Held, so that a skeleton made later at the same address is not taken for this one.
        std::shared_ptr<const SkeletonData> data;
        std::string name;
        SkeletonData::Clip clip;
    };
    /// Those asked for so far; entries and events point into them.
    std::map<std::string, std::shared_ptr<const NamedClip>, std::less<>> clips_;
    std::array<SkeletonHandler, 6> handlers_;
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
};
