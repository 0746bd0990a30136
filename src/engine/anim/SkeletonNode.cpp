#include "engine/anim/SkeletonNode.h"

#include <bit>
#include <map>
#include <mutex>
#include <numbers>
#include <span>
#include <tuple>

#include "engine/anim/FrameTable.h"
#include "engine/anim/SkeletonPlayer.h"
#include "engine/art/ArtCatalogue.h"
#include "engine/core/Findings.h"
#include "engine/render/Pictures.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureStore.h"

namespace {

constexpr std::string_view kKind = "skeleton";
constexpr double kFaintest = 1.0 / 255;

/// Cloth is a grid of at most this many cells each way.
constexpr int kCells = 6;
constexpr int kPoints = kCells + 1;
/// By how many radians the wave at the far end of cloth runs behind the one at its pivot.
constexpr double kWaveLag = 3.2;

/// The triangles of a grid of so many cells each way, by that number.
constexpr auto kGridIndices = [] {
    std::array<std::array<uint16_t, kCells * kCells * 6>, kCells + 1> grids{};
    for (int cells = 1; cells <= kCells; ++cells) {
        size_t count = 0;
        for (int cell = 0; cell < cells * cells; ++cell) {
            const int corner = cell / cells * (cells + 1) + cell % cells;
            for (const int offset : {0, 1, cells + 2, 0, cells + 2, cells + 1})
                grids[size_t(cells)][count++] = uint16_t(corner + offset);
        }
    }
    return grids;
}();

std::span<const uint16_t> gridIndices(int cells) {
    return std::span(kGridIndices[size_t(cells)]).first(size_t(cells * cells * 6));
}

Rect boxOf(const SkeletonData::Joint& joint, const Picture& picture) {
    const Size size = picture.getSize();
    return joint.box.value_or(Rect{-size.width / 2, -size.height / 2, size.width, size.height});
}

std::mutex& sharingGuard() {
    static std::mutex guard;
    return guard;
}

/// The sine and cosine of a turn in radians. Cloth turns each point of its grid by a small angle every frame, where the
/// series is as exact as the library and several times cheaper.
void sineAndCosine(double radians, double& sine, double& cosine) {
    if (!(std::abs(radians) <= std::numbers::pi / 4)) {
        sine = std::sin(radians);
        cosine = std::cos(radians);
        return;
    }
    // Taylor series to the 17th and 16th powers: below π/4 the first term left out is under 1e-17.
    const double x2 = radians * radians;
    double s = 1.0 / 355687428096000, c = 1.0 / 20922789888000;
    s = s * -x2 + 1.0 / 1307674368000;
    c = c * -x2 + 1.0 / 87178291200;
    s = s * -x2 + 1.0 / 6227020800;
    c = c * -x2 + 1.0 / 479001600;
    s = s * -x2 + 1.0 / 39916800;
    c = c * -x2 + 1.0 / 3628800;
    s = s * -x2 + 1.0 / 362880;
    c = c * -x2 + 1.0 / 40320;
    s = s * -x2 + 1.0 / 5040;
    c = c * -x2 + 1.0 / 720;
    s = s * -x2 + 1.0 / 120;
    c = c * -x2 + 1.0 / 24;
    s = s * -x2 + 1.0 / 6;
    c = c * -x2 + 1.0 / 2;
    s = s * -x2 + 1;
    c = c * -x2 + 1;
    sine = s * radians;
    cosine = c;
}

void drawLine(Renderer& renderer, Vec2 from, Vec2 to, Color color, const DrawState& state) {
    const Vec2 along = (to - from).normalized(), side{-along.y, along.x};
    renderer.drawQuad(
        nullptr, {{{from - side, {}, color}, {to - side, {}, color}, {to + side, {}, color}, {from + side, {}, color}}},
        state);
}

}  // namespace

/// What the figures of one skeleton draw of each joint: a crowd of one monster reads one list each frame, in place of
/// a list of each figure's own, and finds each picture where the last figure found it.
struct SkeletonNode::JointPictures {
    struct Joint {
        Ref<Picture> picture;
        /// The picture's room about the pivot.
        Rect box;
        KeptRegion kept;
    };
    /// Held, so that a skeleton made later at the same address is not taken for this one.
    std::shared_ptr<const SkeletonData> data;
    std::vector<Joint> joints;
};

/// A cloth's grid: each point, its place in the picture, and how far along the cloth it lies, with the sine and
/// cosine of the wave's lag there, so that a frame needs the wave's phase only once.
struct SkeletonNode::Cloth {
    struct Point {
        Vec2 at;
        Vec2 uv;
        double far = 0;
        double lagSine = 0;
        double lagCosine = 0;
    };
    Rect box;
    /// Cells each way; the grid's points are the first (cells + 1)² of `points`, row by row.
    int cells = kCells;
    std::array<Point, kPoints * kPoints> points;

    size_t pointCount() const { return size_t((cells + 1) * (cells + 1)); }
};

/// A cloth's grid in the skeleton's space follows from the cloth, the wave's phase, the bend and the sway alone: a
/// crowd of one figure in step, whose clocks and poses agree, waves its cloth as one. The grids worked out in a frame
/// are kept by what they follow from, so that each is worked out once, with the room that it takes, and every figure
/// only places it.
class SkeletonNode::SharedGrids {
public:
    using Grid = std::array<MeshVertex, kPoints * kPoints>;
    struct Shaped {
        Grid grid;
        MeshExtent extent;
    };
    struct Key {
        const Cloth* cloth;
        double phase;
        double bend;
        double sway;

        // By their bits, so that a measure that is not a number still finds its own grid.
        bool operator==(const Key& other) const {
            return cloth == other.cloth && std::bit_cast<uint64_t>(phase) == std::bit_cast<uint64_t>(other.phase) &&
                   std::bit_cast<uint64_t>(bend) == std::bit_cast<uint64_t>(other.bend) &&
                   std::bit_cast<uint64_t>(sway) == std::bit_cast<uint64_t>(other.sway);
        }
    };

    /// The grid of that key, worked out by `work` only when no figure has asked for it in this frame. Valid until
    /// the next call.
    template <class Work>
    const Shaped& find(const std::shared_ptr<const Cloth>& cloth, const Key& key, Work&& work) {
        const size_t hash = hashOf(key);
        if (const Entry* found = table_.find(hash, [&](const Entry& entry) { return entry.key == key; }))
            return found->shaped;
        Entry& entry = table_.add(hash);
        entry.cloth = cloth;
        entry.key = key;
        work(entry.shaped.grid);
        entry.shaped.extent =
            MeshExtent::of(std::span(entry.shaped.grid).first(cloth->pointCount()), gridIndices(cloth->cells));
        return entry.shaped;
    }

private:
    struct Entry {
        // Held, so that a cloth made later at the same address is not taken for this one.
        std::shared_ptr<const Cloth> cloth;
        Key key{};
        Shaped shaped;

        void release() { cloth.reset(); }
    };

    static size_t hashOf(const Key& key) {
        size_t hash = std::hash<const void*>()(key.cloth);
        for (const double value : {key.phase, key.bend, key.sway})
            hash = hash * 131 + std::hash<uint64_t>()(std::bit_cast<uint64_t>(value));
        return hash;
    }

    /// Beyond 256 grids in a frame, the grids kept start anew.
    FrameTable<Entry, 256> table_;
};

const SkeletonNode::Cloth& SkeletonNode::clothOf(size_t joint, const Rect& box) {
    if (cloths_.size() <= joint) cloths_.resize(joint + 1);
    std::shared_ptr<const Cloth>& cloth = cloths_[joint];
    if (cloth && cloth->box == box) return *cloth;
    // A cloth follows from its box and its stiffness alone, so a crowd of one figure reads one copy of it each frame
    // instead of one for each figure. Copies that no figure holds any more are dropped as new ones come.
    const double stiff = player_->data().joints[joint].stiff;
    const int cells = std::clamp(player_->data().joints[joint].clothCells, 1, kCells);
    static std::map<std::tuple<double, double, double, double, double, int>, std::weak_ptr<const Cloth>> shared;
    const auto key = std::tuple(box.x, box.y, box.width, box.height, stiff, cells);
    // A measure that is not a number orders nowhere among the others: such a cloth is a figure's own.
    const bool shareable = key == key;
    if (const auto found = shareable ? shared.find(key) : shared.end(); found != shared.end())
        cloth = found->second.lock();
    if (cloth) return *cloth;
    std::erase_if(shared, [](const auto& entry) { return entry.second.expired(); });
    const auto made = std::make_shared<Cloth>();
    made->box = box;
    made->cells = cells;
    const double reach = Vec2{std::max(-box.x, box.right()), std::max(-box.y, box.top())}.length();
    for (int i = 0; i < (cells + 1) * (cells + 1); ++i) {
        Cloth::Point& point = made->points[size_t(i)];
        point.uv = {double(i % (cells + 1)) / cells, double(i / (cells + 1)) / cells};
        point.at = {box.x + box.width * point.uv.x, box.y + box.height * point.uv.y};
        point.far = std::max(point.at.length() - stiff, 0.0) / reach;
        point.lagSine = std::sin(point.far * kWaveLag);
        point.lagCosine = std::cos(point.far * kWaveLag);
    }
    if (shareable) shared[key] = made;
    cloth = made;
    return *cloth;
}

bool SkeletonTemplate::exists(std::string_view path) {
    return ArtCatalogue::standard().find(kKind, path).has_value();
}

// The standard catalogue never changes, and neither does a skeleton's data once built, so the figures of one path
// share it while any of them lives: a crowd of one monster keeps one copy of its joints and clips, and poses in step
// as one. What is missing or damaged is built, and reported, at every load.
SkeletonTemplate SkeletonTemplate::load(std::string_view path, double scale) {
    static std::mutex guard;
    static std::map<std::string, std::weak_ptr<const SkeletonData>, std::less<>> built;
    {
        const std::scoped_lock lock(guard);
        if (const auto found = built.find(path); found != built.end()) {
            if (std::shared_ptr<const SkeletonData> data = found->second.lock()) return {std::move(data), scale};
        }
    }
    auto data = std::make_shared<SkeletonData>();
    bool sound = false;
    trap([&] {
        const ArtCatalogue& catalogue = ArtCatalogue::standard();
        const std::optional<Recipe> recipe = catalogue.find(kKind, path);
        if (!recipe) return noteUnresolved(kKind, path);
        *data = SkeletonData(*recipe, standardRigs(), catalogue);
        sound = true;
    });
    data->name = path;
    if (sound) {
        const std::scoped_lock lock(guard);
        built.insert_or_assign(std::string(path), data);
    }
    return {data, scale};
}

SkeletonNode::SkeletonNode(SkeletonTemplate source)
    : template_(std::move(source)), player_(std::make_unique<SkeletonPlayer>(template_.data)) {
    setAnimating(true);
    noteOwing();
    findPictures();
}

SkeletonNode::SkeletonNode(std::string_view path, double scale) : SkeletonNode(SkeletonTemplate::load(path, scale)) {}

SkeletonNode::~SkeletonNode() = default;

// While the player would only add its time up, the node holds that time, where the scheduler adds it without
// calling the node. Every use of the player that plays what is owed takes it first, and says afterwards whether the
// player would still only add time up. Time is added up in the one place in the same order either way, so it plays
// the same.
SkeletonPlayer& SkeletonNode::caughtUp() const {
    if (const double owed = takeOwedTime(); owed != 0) player_->owe(owed);
    return *player_;
}

void SkeletonNode::noteOwing() const {
    setOwingTime(player_->mayOwe());
}

void SkeletonNode::setAnimation(int track, std::string_view name, bool loop) {
    caughtUp().play(track, name, loop);
    noteOwing();
}

void SkeletonNode::addAnimation(int track, std::string_view name, bool loop, double delay) {
    caughtUp().queue(track, name, loop, delay);
    noteOwing();
}

void SkeletonNode::clearTrack(int track) {
    caughtUp().clear(track);
    noteOwing();
}

void SkeletonNode::clearTracks() {
    caughtUp().clearAll();
    noteOwing();
}

void SkeletonNode::setMix(double seconds) {
    caughtUp().setMix(seconds);
    noteOwing();
}

std::string_view SkeletonNode::getCurrentAnimation(int track) const {
    const std::string_view playing = caughtUp().playing(track);
    noteOwing();
    return playing;
}

bool SkeletonNode::hasAnimation(std::string_view name) const {
    return template_.data->findClip(name).has_value();
}

double SkeletonNode::getAnimationDuration(std::string_view name) const {
    const auto clip = template_.data->findClip(name);
    return clip ? clip->duration : 0;
}

void SkeletonNode::advanceAnimation(double seconds) {
    if (player_->mayOwe()) return oweTime(seconds);
    caughtUp().advance(seconds);
    noteOwing();
}

void SkeletonNode::setEventHandler(SkeletonEventKind kind, SkeletonHandler handler) {
    caughtUp().setHandler(kind, handler);
    noteOwing();
}

bool SkeletonNode::setSkin(std::string_view name) {
    const SkeletonTemplate skin = SkeletonTemplate::load(formatText("skin/%s", name));
    const bool dressed = caughtUp().dressAs(skin.data);
    noteOwing();
    if (!dressed) return false;
    pictures_ = nullptr;
    cloths_.clear();
    findPictures();
    return true;
}

// Looking pictures up reaches the disk the first time, so a figure does it when it is made, and not in the frame in
// which it first shows. The lists last while some figure shows their skeleton.
void SkeletonNode::findPictures() {
    const SkeletonData& data = player_->data();
    if (pictures_ && pictures_->data.get() == &data) return;
    static std::map<const SkeletonData*, std::weak_ptr<JointPictures>> shared;
    {
        const std::scoped_lock lock(sharingGuard());
        if (const auto found = shared.find(&data); found != shared.end()) pictures_ = found->second.lock();
        if (pictures_ && pictures_->data.get() == &data) return;
        std::erase_if(shared, [](const auto& entry) { return entry.second.expired(); });
    }
    auto made = std::make_shared<JointPictures>();
    made->data = player_->sharedData();
    for (const SkeletonData::Joint& joint : data.joints) {
        Ref<Picture> picture = pictures().get(joint.picture);
        const Rect box = picture ? boxOf(joint, *picture) : Rect{};
        made->joints.push_back({std::move(picture), box, {}});
    }
    const std::scoped_lock lock(sharingGuard());
    shared[&data] = made;
    pictures_ = std::move(made);
}

Vec2 SkeletonNode::getBonePosition(std::string_view bone) const {
    const auto& joints = player_->data().joints;
    const auto joint = std::ranges::find(joints, bone, &SkeletonData::Joint::name);
    if (joint == joints.end()) {
        noteUnresolved("bone", formatText("%s of %s", bone, template_.data->name));
        return {};
    }
    const Vec2 at = caughtUp().pose()[joint - joints.begin()].transform.apply({}) * template_.scale;
    noteOwing();
    return at;
}

Rect SkeletonNode::getSkeletonBounds() const {
    return turnAndScale(0, template_.scale, template_.scale).bounds(player_->data().bounds);
}

Rect SkeletonNode::getBoundingBox() const {
    return getNodeToParentTransform().bounds(getSkeletonBounds());
}

Rect SkeletonNode::getPoseBounds(std::string_view joint) {
    findPictures();
    const auto pose = caughtUp().pose();
    noteOwing();
    const Affine scaled = turnAndScale(0, template_.scale, template_.scale);
    const auto& joints = player_->data().joints;
    Rect room;
    for (size_t i = 0; i < pictures_->joints.size(); ++i) {
        const JointPictures::Joint& shown = pictures_->joints[i];
        if (!shown.picture || shown.box.isEmpty() || pose[i].alpha < kFaintest) continue;
        if (!joint.empty() && joints[i].name != joint) continue;
        const Rect box = (scaled * pose[i].transform).bounds(shown.box);
        room = room.isEmpty() ? box : room.unionWith(box);
    }
    return room;
}

void SkeletonNode::draw(Renderer& renderer, const DrawState& state) {
    findPictures();
    const auto& joints = player_->data().joints;
    const DrawState scaled = state.transformed(turnAndScale(0, template_.scale, template_.scale));
    // A figure whose room lies wholly off screen is not posed: clips may swing its parts out of that room, so it
    // counts as its room grown by its own size on every side.
    if (const Rect& room = player_->data().bounds; !room.isEmpty() && !debugSlots_ && !debugBones_) {
        const Rect reach{room.x - room.width, room.y - room.height, room.width * 3, room.height * 3};
        if (!renderer.isInView(reach, scaled)) return;
    }
    const auto pose = caughtUp().pose();
    noteOwing();
    auto& drawn = pictures_->joints;
    for (size_t i = 0; i < joints.size(); ++i) {
        JointPictures::Joint& shown = drawn[i];
        if (!shown.picture || pose[i].alpha < kFaintest) continue;
        const SkeletonData::Joint& joint = joints[i];
        DrawState own = scaled;
        own.transform = scaled.transform * pose[i].transform;
        if (joint.snapped) own.transform = renderer.snapOrigin(own.transform);
        own.tint = scaled.tint * Color().withAlpha(uint8_t(pose[i].alpha * 255));
        if (additive_ || joint.additive) own.blend = BlendMode::Additive;
        const Rect& box = shown.box;
        if (joint.sway == 0 && pose[i].bend == 0) {
            renderer.drawPicture(*shown.picture, box, own, &shown.kept);
        } else if (!box.isEmpty()) {
            // Turning about the pivot keeps each point's distance from it, so cloth whose circle lies out of view
            // is not worked out.
            const double reach = Vec2{std::max(-box.x, box.right()), std::max(-box.y, box.top())}.length();
            if (!renderer.isInView({-reach, -reach, 2 * reach, 2 * reach}, own)) continue;
            // Each point turns about the pivot, the more the farther it is: steadily by the bend, and in a wave by
            // the sway, whose phase runs behind at the far end: sin(phase − lag) = sin phase cos lag − cos phase
            // sin lag.
            const double phase = 2 * std::numbers::pi * player_->clock() / joint.swayPeriod + double(i);
            const double bend = pose[i].bend;
            const double sway = joint.sway;
            clothOf(i, box);
            const std::shared_ptr<const Cloth>& cloth = cloths_[i];
            const auto& shaped = service<SharedGrids>().find(cloth, {cloth.get(), phase, bend, sway}, [&](auto& grid) {
                const double sine = std::sin(phase), cosine = std::cos(phase);
                for (size_t k = 0; k < cloth->pointCount(); ++k) {
                    const Cloth::Point& point = cloth->points[k];
                    const double wave = sine * point.lagCosine - cosine * point.lagSine;
                    // Turned clockwise by so many degrees about the pivot.
                    double turnSine = 0, turnCosine = 1;
                    sineAndCosine(point.far * (bend + sway * wave) * std::numbers::pi / 180, turnSine, turnCosine);
                    grid[k] = {{turnCosine * point.at.x + turnSine * point.at.y,
                                turnCosine * point.at.y - turnSine * point.at.x},
                               point.uv,
                               {}};
                }
            });
            renderer.drawMesh(shown.picture.get(), std::span(shaped.grid).first(cloth->pointCount()),
                              gridIndices(cloth->cells), shaped.extent, own, &shown.kept);
        }
    }
    if (debugSlots_ || debugBones_) drawOutlines(renderer, scaled);
}

void SkeletonNode::drawOutlines(Renderer& renderer, const DrawState& state) const {
    constexpr Color kSlotColor{0, 0, 255}, kBoneColor{255, 0, 0};
    const auto& joints = player_->data().joints;
    const auto pose = caughtUp().pose();
    noteOwing();
    for (size_t i = 0; i < joints.size(); ++i) {
        const Affine& transform = pose[i].transform;
        if (debugBones_ && joints[i].parent) {
            drawLine(renderer, pose[*joints[i].parent].transform.apply({}), transform.apply({}), kBoneColor, state);
        }
        if (!debugSlots_ || !pictures_->joints[i].picture) continue;
        const Rect& box = pictures_->joints[i].box;
        const Vec2 corners[] = {box.origin(), {box.right(), box.y}, {box.right(), box.top()}, {box.x, box.top()}};
        for (int side = 0; side < 4; ++side) {
            drawLine(renderer, transform.apply(corners[side]), transform.apply(corners[(side + 1) % 4]), kSlotColor,
                     state);
        }
    }
}
