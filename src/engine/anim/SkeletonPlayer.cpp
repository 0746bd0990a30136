#include "engine/anim/SkeletonPlayer.h"

#include <algorithm>
#include <bit>
#include <mutex>

#include "engine/anim/FrameTable.h"
#include "engine/core/Findings.h"
#include "engine/core/Services.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"

namespace {

/// A crowd of one figure plays its clips in step: the poses worked out in a frame, by the skeleton, the clip of each
/// track and the point in it, so that each is worked out once. A pose in the middle of a blend is not kept.
class SharedPoses {
public:
    struct Track {
        int index;
        std::string_view clip;
        double fraction;
    };
    using Pose = std::vector<SkeletonPlayer::PosedJoint>;

    const Pose* find(const SkeletonData* data, const SkeletonData* original, std::span<const Track> tracks) {
        const Entry* found = table_.find(hashOf(data, original, tracks),
                                         [&](const Entry& entry) { return entry.matches(data, original, tracks); });
        return found ? &found->pose : nullptr;
    }

    /// Changes when the poses kept so far are given up: a pose found in an earlier round may since have been
    /// filled anew.
    uint64_t round() { return table_.round(); }

    void keep(std::shared_ptr<const SkeletonData> data, std::shared_ptr<const SkeletonData> original,
              std::span<const Track> tracks, const Pose& pose) {
        // The entries of past frames are filled anew, so that their lists keep what they have taken of memory.
        Entry& entry = table_.add(hashOf(data.get(), original.get(), tracks));
        entry.data = std::move(data);
        entry.original = std::move(original);
        entry.tracks.resize(tracks.size());
        for (size_t i = 0; i < tracks.size(); ++i) {
            entry.tracks[i].index = tracks[i].index;
            entry.tracks[i].clip.assign(tracks[i].clip);
            entry.tracks[i].fraction = tracks[i].fraction;
        }
        entry.pose.assign(pose.begin(), pose.end());
    }

private:
    struct Entry {
        struct OwnTrack {
            int index;
            std::string clip;
            double fraction;
        };
        // Held, so that a skeleton made later at the same address is not taken for this one.
        std::shared_ptr<const SkeletonData> data;
        std::shared_ptr<const SkeletonData> original;
        std::vector<OwnTrack> tracks;
        Pose pose;

        bool matches(const SkeletonData* otherData, const SkeletonData* otherOriginal,
                     std::span<const Track> others) const {
            return data.get() == otherData && original.get() == otherOriginal &&
                   std::ranges::equal(tracks, others, [](const OwnTrack& own, const Track& other) {
                       return own.index == other.index && own.fraction == other.fraction && own.clip == other.clip;
                   });
        }
        /// The entry lets its skeletons go, and waits to be filled again.
        void release() {
            data.reset();
            original.reset();
        }
    };

    static size_t hashOf(const SkeletonData* data, const SkeletonData* original, std::span<const Track> tracks) {
        size_t hash = std::hash<const void*>()(data) * 31 + std::hash<const void*>()(original);
        for (const Track& track : tracks) {
            hash = hash * 131 + size_t(track.index);
            hash = hash * 131 + std::hash<std::string_view>()(track.clip);
            hash = hash * 131 + std::hash<uint64_t>()(std::bit_cast<uint64_t>(track.fraction));
        }
        return hash;
    }

    /// Beyond 512 poses in a frame, the poses kept start anew.
    FrameTable<Entry, 512> table_;
};

}  // namespace

SkeletonPlayer::SkeletonPlayer(std::shared_ptr<const SkeletonData> data)
    : mix_(data->mix),
      original_(data),
      data_(std::move(data)),
      values_(data_->joints.size(), kRestPose),
      mixedFrom_(values_),
      pose_(values_.size()) {
    pending_.reserve(8);
}

bool SkeletonPlayer::dressAs(std::shared_ptr<const SkeletonData> other) {
    settle();
    using Layer = SkeletonData::Layer;
    if (!std::ranges::equal(data_->layers, other->layers, {}, &Layer::rig, &Layer::rig)) return false;
    data_ = std::move(other);
    placed_.clear();
    poseStale_ = true;
    return true;
}

// A crowd of one figure reads one copy of each clip that it plays, every frame, rather than a copy of each figure's
// own. A clip that the skeleton lacks is each figure's own, and reported by each.
SkeletonPlayer::Entry SkeletonPlayer::entryFor(std::string_view name, bool loop) {
    auto known = clips_.find(name);
    if (known == clips_.end()) {
        static std::mutex guard;
        static std::map<const SkeletonData*, std::map<std::string, std::weak_ptr<const NamedClip>, std::less<>>> shared;
        std::shared_ptr<const NamedClip> found;
        {
            const std::scoped_lock lock(guard);
            const auto ofData = shared.find(original_.get());
            if (ofData != shared.end()) {
                if (const auto clip = ofData->second.find(name); clip != ofData->second.end())
                    found = clip->second.lock();
            }
        }
        if (!found) {
            auto clip = original_->findClip(name);
            if (!clip) noteUnresolved("clip", formatText("%s of %s", name, original_->name));
            found =
                std::make_shared<const NamedClip>(original_, std::string(name), clip.value_or(SkeletonData::Clip()));
            if (clip) {
                const std::scoped_lock lock(guard);
                for (auto ofData = shared.begin(); ofData != shared.end();) {
                    std::erase_if(ofData->second, [](const auto& entry) { return entry.second.expired(); });
                    ofData = ofData->second.empty() ? shared.erase(ofData) : std::next(ofData);
                }
                shared[original_.get()].insert_or_assign(std::string(name), found);
            }
        }
        known = clips_.emplace(name, std::move(found)).first;
    }
    const NamedClip& clip = *known->second;
    return {clip.name, &clip.clip, loop && clip.clip.duration > 0};
}

SkeletonPlayer::Track& SkeletonPlayer::trackAt(int index) {
    const auto at = std::ranges::lower_bound(tracks_, index, {}, &NumberedTrack::index);
    if (at != tracks_.end() && at->index == index) return at->track;
    return tracks_.insert(at, {index, Track()})->track;
}

void SkeletonPlayer::setHandler(SkeletonEventKind kind, SkeletonHandler handler) {
    // What happened before it was set is heard by no one, as it was by no one then.
    settle();
    handlers_[size_t(kind)] = handler;
    heard_ = std::ranges::any_of(handlers_, [](const SkeletonHandler& each) { return bool(each); });
}

void SkeletonPlayer::noteQueues() {
    queued_ = std::ranges::any_of(tracks_, [](const NumberedTrack& each) { return each.track.size() > 1; });
}

void SkeletonPlayer::play(int index, std::string_view name, bool loop) {
    settle();
    const Entry entry = entryFor(name, loop);
    Track& track = trackAt(index);
    beginMix();
    if (!track.empty()) retire(index, track.front(), true);
    track.assign(entry);
    noteQueues();
    report(SkeletonEventKind::start, index, entry);
    deliver();
}

void SkeletonPlayer::queue(int index, std::string_view name, bool loop, double delay) {
    settle();
    Track& track = trackAt(index);
    if (track.empty()) return play(index, name, loop);
    // The wait counts from now when the clip before has already ended.
    track.front().time = std::min(track.front().time, track.front().clip->duration);
    Entry next = entryFor(name, loop);
    next.delay = std::max(delay, 0.0);
    track.push_back(next);
    queued_ = true;
}

void SkeletonPlayer::clear(int index) {
    settle();
    Track& track = trackAt(index);
    if (!track.empty()) retire(index, track.front(), false);
    track.clear();
    noteQueues();
    poseStale_ = true;
    deliver();
}

void SkeletonPlayer::clearAll() {
    // A handler may add tracks meanwhile: a later one is cleared too.
    for (size_t i = 0; i < tracks_.size(); ++i) clear(tracks_[i].index);
}

std::string_view SkeletonPlayer::playing(int index) {
    settle();
    const auto found = std::ranges::find(tracks_, index, &NumberedTrack::index);
    return found == tracks_.end() || found->track.empty() ? std::string_view() : found->track.front().name;
}

void SkeletonPlayer::advance(double seconds) {
    if (mayOwe()) {
        owed_ += seconds;
        poseStale_ = true;
        return;
    }
    settle();
    run(seconds);
}

void SkeletonPlayer::run(double seconds) {
    clock_ += seconds;
    mixLeft_ = std::max(mixLeft_ - seconds, 0.0);
    for (auto& [index, track] : tracks_) {
        if (!track.empty()) advanceTrack(index, track, seconds);
    }
    poseStale_ = true;
    // Nothing is reported while no handler is set, and a crowd that nobody hears plays on without reading its list.
    if (heard_) deliver();
}

void SkeletonPlayer::advanceTrack(int index, Track& track, double seconds) {
    track.front().time += seconds;
    for (;;) {
        Entry& entry = track.front();
        reportEvents(index, entry);
        const double beyond = entry.time - entry.clip->duration;
        if (beyond + kTimeSlack < 0) return;
        if (!std::exchange(entry.completed, true)) report(SkeletonEventKind::complete, index, entry);

        if (track.size() > 1) {
            if (beyond + kTimeSlack < track.next().delay) return;
            beginMix();
            retire(index, entry, true);
            track.moveOn();
            noteQueues();
            track.front().time = std::max(beyond - track.front().delay, 0.0);
            report(SkeletonEventKind::start, index, track.front());
        } else if (entry.loop) {
            entry = {.name = entry.name, .clip = entry.clip, .loop = true, .time = std::max(beyond, 0.0)};
        } else {
            return;
        }
    }
}

void SkeletonPlayer::reportEvents(int track, Entry& entry) {
    const auto& events = entry.clip->events;
    for (; entry.nextEvent < events.size(); ++entry.nextEvent) {
        if (events[entry.nextEvent].fraction * entry.clip->duration > entry.time + kTimeSlack) break;
        report(SkeletonEventKind::event, track, entry, events[entry.nextEvent].name);
    }
}

void SkeletonPlayer::retire(int track, const Entry& entry, bool interrupted) {
    if (interrupted) report(SkeletonEventKind::interrupt, track, entry);
    report(SkeletonEventKind::end, track, entry);
    report(SkeletonEventKind::dispose, track, entry);
}

void SkeletonPlayer::beginMix() {
    poseStale_ = true;
    // Before its first frame a skeleton has shown nothing to blend from.
    if (mix_ <= 0 || clock_ == 0) return;
    sampleClips();
    mixedFrom_ = values_;
    mixLeft_ = mix_;
}

void SkeletonPlayer::sampleClips() {
    for (size_t i = 0; i < values_.size(); ++i) {
        values_[i] = kRestPose;
        if (data_->joints[i].hidden) values_[i][size_t(Channel::Alpha)] = 0;
    }
    for (const auto& [index, track] : tracks_) {
        if (track.empty()) continue;
        const SkeletonData::Clip& clip = *track.front().clip;
        const double fraction = track.front().time < clip.duration ? track.front().time / clip.duration : 1;
        for (const auto& strand : clip.strands) {
            for (const Timeline& line : strand.clip->timelines) {
                values_[strand.firstJoint + line.joint][size_t(line.channel)] = line.valueAt(fraction);
            }
        }
        for (const size_t root : clip.hidden) values_[root][size_t(Channel::Alpha)] = 0;
    }
    if (mixLeft_ <= 0 || mix_ <= 0) return;
    const auto share = float(std::min(mixLeft_ / mix_, 1.0));
    for (size_t joint = 0; joint < values_.size(); ++joint) {
        for (size_t channel = 0; channel < kChannelCount; ++channel) {
            values_[joint][channel] += (mixedFrom_[joint][channel] - values_[joint][channel]) * share;
        }
    }
}

std::span<const SkeletonPlayer::PosedJoint> SkeletonPlayer::pose() {
    settle();
    if (!poseStale_) {
        if (borrowed_.empty()) return pose_;
        if (service<SharedPoses>().round() == borrowedRound_) return borrowed_;
        // The pose borrowed from the crowd may have been filled anew: it is worked out again.
    }
    poseStale_ = false;
    borrowed_ = {};
    // A pose in the middle of a blend, or of more than four tracks, is worked out on its own.
    bool shared = mixLeft_ <= 0 || mix_ <= 0;
    std::array<SharedPoses::Track, 4> tracks;
    size_t trackCount = 0;
    for (const auto& [index, track] : tracks_) {
        if (track.empty()) continue;
        if (trackCount == tracks.size()) {
            shared = false;
            break;
        }
        const Entry& entry = track.front();
        tracks[trackCount++] = {index, entry.name,
                                entry.time < entry.clip->duration ? entry.time / entry.clip->duration : 1};
    }
    const std::span<const SharedPoses::Track> key(tracks.data(), trackCount);
    if (shared) {
        if (const auto* known = service<SharedPoses>().find(data_.get(), original_.get(), key)) {
            // Borrowed rather than copied: a crowd in step shares one pose in memory.
            borrowed_ = *known;
            borrowedRound_ = service<SharedPoses>().round();
            return borrowed_;
        }
    }
    workOutPose();
    if (shared) service<SharedPoses>().keep(data_, original_, key, pose_);
    return pose_;
}

void SkeletonPlayer::workOutPose() {
    sampleClips();
    placed_.resize(pose_.size());
    for (size_t i = 0; i < pose_.size(); ++i) {
        const SkeletonData::Joint& joint = data_->joints[i];
        const auto sum = [&](Channel channel) { return joint.rest[size_t(channel)] + values_[i][size_t(channel)]; };
        const auto product = [&](Channel channel) { return joint.rest[size_t(channel)] * values_[i][size_t(channel)]; };
        const PosedJoint parent = joint.parent ? pose_[*joint.parent] : PosedJoint();
        Placed& placed = placed_[i];
        const std::array<float, 5> from{sum(Channel::Rotation), product(Channel::ScaleX), product(Channel::ScaleY),
                                        sum(Channel::X), sum(Channel::Y)};
        if (!placed.known || placed.from != from) {
            placed = {from, joint.placement * turnAndScale(from[0], from[1], from[2], {from[3], -from[4]}), true};
        }
        pose_[i] = {parent.transform * placed.transform, parent.alpha * std::clamp(product(Channel::Alpha), 0.0f, 1.0f),
                    sum(Channel::Bend)};
    }
}

void SkeletonPlayer::report(SkeletonEventKind kind, int track, const Entry& entry, std::string_view name) {
    if (heard_ && handlers_[size_t(kind)]) pending_.push_back({kind, {track, entry.name, name}});
}

// Handlers run only once the tracks are in order again, so they are free to change them.
void SkeletonPlayer::deliver() {
    if (std::exchange(delivering_, true)) return;
    for (size_t i = 0; i < pending_.size(); ++i) {
        const auto [kind, event] = pending_[i];
        handlers_[size_t(kind)](event);
    }
    pending_.clear();
    delivering_ = false;
}
