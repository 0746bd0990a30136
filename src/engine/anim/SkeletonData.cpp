/*
 * Builds a skeleton from a recipe and finds its clips. Each layer names a rig, whose joints
 * `addLayer` appends to one common list with the variables filled in, so a rig's joint index
 * becomes an index here by adding the layer's first joint. The `clips` words are read after the
 * layers, because `addAlias` checks its clip against them. `findClip` joins the layers' clips anew
 * at each call through `combine`, pointing into the rigs rather than copying timelines.
 */
#include "engine/anim/SkeletonData.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/art/ArtCatalogue.h"
#include "engine/art/ArtSyntax.h"

namespace {

/// The files count y downwards.
Vec2 pointOf(const ArtParams& params, std::string_view name) {
    if (!params.has(name)) return {};
    const std::vector<double> numbers = params.numbers(name);
    if (numbers.size() != 2) fail("'%s' needs two numbers", name);
    return {numbers[0], -numbers[1]};
}

Rect boundsOf(const ArtParams& params) {
    const std::vector<double> box = params.numbers("bounds");
    if (box.empty()) return {};
    if (box.size() != 4) fail("'bounds' needs four numbers");
    // The file gives the upper edge and the height, and the result starts at the lower edge: y
    // -100 with height 100 becomes 0.
    return {box[0], -box[1] - box[3], box[2], box[3]};
}

/// Copies fan out, step aside and scatter.
Affine placementOf(int copy, const ArtParams& options, Vec2 fromParent) {
    // Steps of irrational length spread any number of copies evenly, and never in a visible pattern.
    const auto spread = [&](double step) { return std::fmod(0.5 + step * copy, 1.0); };
    const Vec2 reach = pointOf(options, "scatter");
    // Copy 0 has a spread of 0.5 and so stays in place; copy 1 moves sideways by 2 * 0.2549 - 1,
    // about -0.49 of the reach.
    const Vec2 scatter{(2 * spread(0.7549) - 1) * reach.x, (2 * spread(0.5698) - 1) * reach.y};
    const double size = 1 - options.number("vary") * spread(0.382);
    // `fan` turns all copies alike and `turn` adds up: `fan=-20 turn=20` puts three copies at -20,
    // 0 and 20 degrees.
    return turnAndScale(options.number("fan") + options.number("turn") * copy, size, size,
                        fromParent + pointOf(options, "step") * copy + scatter);
}

JointPose restOf(const ArtParams& options) {
    const auto number = [&](std::string_view name, double fallback) { return float(options.number(name, fallback)); };
    const float scale = number("scale", 1);
    // The order must be that of `Channel`, by which a pose is indexed.
    return {number("x", 0),          number("y", 0),          number("rot", 0),  number("bend", 0),
            number("sx", 1) * scale, number("sy", 1) * scale, number("alpha", 1)};
}

void dress(SkeletonData::Joint& joint, RigJoint::Kind kind, const std::string& picture, Vec2 pivot,
           const ArtCatalogue& catalogue) {
    // The first word names the picture, and any others stay with it in the path.
    const std::string first = picture.substr(0, picture.find(' '));
    if (first == "none") return;
    if (kind == RigJoint::Kind::Part) {
        const ArtShape* shape = catalogue.findShape(first);
        if (!shape) fail("unknown shape '%s'", first);
        // Markup without a tag has nothing to draw, so the joint stays a bare bone.
        if (shape->markup.find('<') == std::string::npos) return;
        // Turns the shape's corner to y upwards and measures from the pivot: corner y -30, height
        // 30 and pivot y 5 give a lower edge of -5.
        joint.box = Rect{shape->corner.x - pivot.x, -shape->corner.y - shape->size.height - pivot.y, shape->size.width,
                         shape->size.height};
    }
    // A single word with a slash is already a path; anything else goes to the art pictures, so
    // "wing" becomes "art:wing".
    joint.picture = picture == first && first.find('/') != std::string::npos ? picture : "art:" + picture;
}

}  // namespace

Affine turnAndScale(double degrees, double scaleX, double scaleY, Vec2 then) {
    // Skips the sine and cosine for the common upright case.
    if (degrees == 0) return {scaleX, 0, 0, scaleY, then.x, then.y};
    const double radians = degrees * std::numbers::pi / 180, cosine = std::cos(radians), sine = std::sin(radians);
    // Scales first, then turns, then moves. With y upwards, 90 degrees takes the x axis to point
    // down.
    return {cosine * scaleX, -sine * scaleX, sine * scaleY, cosine * scaleY, then.x, then.y};
}

SkeletonData::SkeletonData(const Recipe& recipe, const Rigs& rigs, const ArtCatalogue& catalogue) : name(recipe.name) {
    try {
        for (const RecipeLayer& layer : recipe.layers) {
            const auto rig = rigs.find(layer.name);
            if (rig == rigs.end()) fail("unknown rig '%s'", layer.name);
            ArtParams params = layer.params;
            params.inherit(rig->second.defaults);
            addLayer(rig->second, params, catalogue);
        }
        // Must follow the layers, or every alias of a real clip would be refused.
        for (const std::string& word : art::splitWords(recipe.params.text("clips"))) addAlias(word);
    } catch (const std::exception& error) {
        fail("%s: %s", recipe.origin, error.what());
    }
}

void SkeletonData::addLayer(const Rig& rig, const ArtParams& params, const ArtCatalogue& catalogue) {
    const size_t first = joints.size();
    std::vector<Vec2> pivots;
    for (const RigJoint& source : rig.joints) {
        try {
            ArtParams options;
            // Filled into a fresh set, since the rig is shared and another layer may give its
            // variables other values.
            for (const auto& [key, value] : source.options.entries())
                options.set(key, art::fillVariables(value, params));
            const Vec2 parentPivot = source.parent ? pivots[*source.parent] : Vec2{};
            // `at` counts from the rig's origin, not from the parent, so the placement takes the
            // difference of the two pivots. Without it the joint turns about its parent's pivot.
            const Vec2 pivot = pivots.emplace_back(options.has("at") ? pointOf(options, "at") : parentPivot);

            Joint& joint = joints.emplace_back();
            joint.name = source.name;
            if (source.parent) joint.parent = first + *source.parent;
            joint.placement = placementOf(source.copy, options, pivot - parentPivot);
            joint.rest = restOf(options);
            joint.hidden = options.number("hidden") != 0;
            joint.additive = options.number("add") != 0;
            joint.stiff = options.number("stiff");
            joint.sway = options.number("sway");
            // Drawing divides by the period, so it must stay above 0.
            joint.swayPeriod = std::max(options.number("period", joint.swayPeriod), 0.01);
            // With `own` the shape is drawn about its own origin, and the pivot is not taken off
            // its box.
            const Vec2 pivotInShape = options.number("own") != 0 ? Vec2{} : pivot;
            if (!source.picture.empty())
                dress(joint, source.kind, art::fillVariables(source.picture, params), pivotInShape, catalogue);
        } catch (const std::exception& error) {
            fail("%s (%s)", error.what(), source.origin);
        }
    }

    const double scale = params.number("scale", 1);
    Joint& root = joints[first];
    // The layer's own options go on its root, the rig's joint 0, and so move the whole layer. A
    // negative `sx` mirrors it.
    root.placement = turnAndScale(params.number("rotate"), scale * params.number("sx", 1),
                                  scale * params.number("sy", 1), pointOf(params, "at"));
    root.rest[size_t(Channel::Alpha)] = float(params.number("alpha", 1));
    // A layer without `bounds` adds nothing. `SkeletonNode::draw` leaves a figure unposed by this
    // room, so it should cover what the layers show.
    if (const Rect room = root.placement.bounds(boundsOf(params)); !room.isEmpty()) {
        bounds = bounds.isEmpty() ? room : bounds.unionWith(room);
    }
    // The longest blend that a layer asks for counts for the whole skeleton.
    mix = std::max(mix, params.number("mix"));
    for (size_t i = first; i < joints.size(); ++i) {
        joints[i].snapped = params.number("snap") != 0;
        joints[i].clothCells = int(params.number("cloth", joints[i].clothCells));
    }
    layers.push_back({&rig, first, params});
}

void SkeletonData::addAlias(const std::string& word) {
    const auto sides = art::split(word, '=');
    const auto pieces = sides.size() == 2 ? art::split(sides[1], '@') : std::vector<std::string>();
    const auto clip = pieces.empty() ? pieces : art::split(pieces[0], ':');
    if (clip.empty()) fail("expected NAME=CLIP[:SECONDS][@SECONDS:EVENT], not '%s'", word);

    Alias alias{clip[0], {}, {}};
    // `none` is let through without a clip: it hides every layer whose rig has none of that name.
    // The empty first name keeps `only` from ruling layers out of this check.
    if (alias.source != "none" && combine("", alias.source).strands.empty()) fail("no rig has a clip '%s'", clip[0]);
    if (clip.size() > 1) alias.duration = art::toNumber(clip[1]);
    if (alias.duration.value_or(1) <= 0) fail("'%s' needs a duration above 0", word);
    for (size_t i = 1; i < pieces.size(); ++i) {
        const auto event = art::split(pieces[i], ':');
        if (event.size() != 2) fail("expected @SECONDS:EVENT in '%s'", word);
        alias.events.emplace_back(event[1], art::toNumber(event[0]));
    }
    for (const std::string& clipName : art::split(sides[0], ',')) aliases_[clipName] = alias;
}

// `clipName` is what was asked for and `source` the clip to look up; they differ for an alias. A
// layer's `only` goes by the former.
SkeletonData::Clip SkeletonData::combine(std::string_view clipName, std::string_view source) const {
    Clip clip;
    for (const Layer& layer : layers) {
        const std::vector<std::string> only = layer.params.list("only");
        const bool takesPart = only.empty() || clipName.empty() || std::ranges::count(only, clipName) > 0;
        const RigClip* own = takesPart ? layer.rig->findClip(source) : nullptr;
        // `play` swaps the clip, but only in a layer that has the source clip to begin with.
        if (own && layer.params.has("play")) own = layer.rig->findClip(layer.params.text("play"));
        if (!own) {
            clip.hidden.push_back(layer.firstJoint);
            continue;
        }
        // Goes first, to lie beneath. Just one level is followed, and the underlay's length and
        // events do not count.
        if (!own->underlay.empty()) clip.strands.push_back({layer.rig->findClip(own->underlay), layer.firstJoint});
        clip.strands.push_back({own, layer.firstJoint});
        // The longest clip sets the length. Events keep their fractions, so one at 0.5 of a
        // 1-second clip comes after 1 second if the whole takes 2.
        clip.duration = std::max(clip.duration, own->duration);
        clip.events.insert(clip.events.end(), own->events.begin(), own->events.end());
    }
    return clip;
}

std::optional<SkeletonData::Clip> SkeletonData::findClip(std::string_view clipName) const {
    auto alias = aliases_.find(clipName);
    Clip clip;
    if (alias == aliases_.end()) {
        clip = combine(clipName, clipName);
        // The entry's own alias wins over a rig's clip, and "*" answers only for names that
        // neither knows.
        if (clip.strands.empty()) alias = aliases_.find("*");
        if (clip.strands.empty() && alias == aliases_.end()) return std::nullopt;
    }
    if (alias != aliases_.end()) {
        clip = combine(clipName, alias->second.source);
        clip.duration = alias->second.duration.value_or(clip.duration);
        for (const auto& [event, seconds] : alias->second.events) {
            // At 0.4 of 0.8 seconds the fraction is 0.5. An event at or past the end comes at 1,
            // which also avoids dividing by a length of 0.
            clip.events.push_back({event, seconds < clip.duration ? seconds / clip.duration : 1});
        }
    }
    // Events were gathered layer by layer; those at the same moment keep that order.
    std::ranges::stable_sort(clip.events, {}, &ClipEvent::fraction);
    return clip;
}
