/*
 * Reads rig files into `Rig` records and looks up clips and timeline values in them. `parseRigs`
 * cuts the text into lines for `RigParser`, which builds one rig aside and adds it to the shared
 * map at the next `rig` line or at the end. Order matters within a file: a parent comes before its
 * children, a clip before its aliases and overlays, and timelines and events join the clip opened
 * last. `standardRigs` gathers the game's files this way once.
 */
#include "engine/anim/Rig.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "engine/art/ArtSyntax.h"
#include "engine/platform/Files.h"

namespace {

using Words = std::vector<std::string>;

constexpr int kMostCopies = 64;

const std::map<std::string_view, std::vector<Channel>> kChannels = {
    {"x", {Channel::X}},          {"y", {Channel::Y}},
    {"rot", {Channel::Rotation}}, {"bend", {Channel::Bend}},
    {"sx", {Channel::ScaleX}},    {"sy", {Channel::ScaleY}},
    {"alpha", {Channel::Alpha}},  {"scale", {Channel::ScaleX, Channel::ScaleY}}};

// `step` has no easing, which `valueAt` takes as holding the old value until the key's time.
const std::map<std::string_view, std::optional<Easing>> kEasings = {
    {"smooth", ease::sineInOut}, {"linear", ease::linear}, {"in", ease::quadIn},
    {"out", ease::cubicOut},     {"back", ease::backOut},  {"step", std::nullopt}};

// Splits at the first '=', so a value may itself contain that sign.
ArtParams readOptions(std::span<const std::string> words) {
    ArtParams options;
    for (const std::string& word : words) {
        const size_t equals = word.find('=');
        if (equals == std::string::npos) fail("expected name=value, not '%s'", word);
        options.set(word.substr(0, equals), word.substr(equals + 1));
    }
    return options;
}

/// Either every key has a time ("0.3:12") or none has, and then they are spread evenly.
std::vector<Timeline::Key> readKeys(std::span<const std::string> words) {
    std::vector<Timeline::Key> keys;
    // An easing word holds for the keys after it until the next such word: in "0 out 10 linear
    // 20", 10 is reached by `out` and 20 by `linear`.
    std::optional<Easing> easing = ease::sineInOut;
    size_t timed = 0;
    for (const std::string& word : words) {
        if (const auto named = kEasings.find(word); named != kEasings.end()) {
            easing = named->second;
            continue;
        }
        const size_t colon = word.find(':');
        const bool hasTime = colon != std::string::npos;
        timed += hasTime;
        keys.push_back({hasTime ? float(art::toNumber(word.substr(0, colon))) : 0,
                        float(art::toNumber(hasTime ? word.substr(colon + 1) : word)), easing});
    }
    if (keys.empty()) fail("a timeline needs keys");
    if (timed != 0 && timed != keys.size()) fail("give every key a time, or none");
    // Equal times pass, which makes a jump at that moment. Keys without times are all 0 here and
    // pass too.
    if (!std::ranges::is_sorted(keys, {}, &Timeline::Key::time)) fail("keys are out of order");
    if (timed == 0) {
        // Three keys get 0, 0.5 and 1. A single key stays at 0, and the loop never divides by
        // zero.
        for (size_t i = 1; i < keys.size(); ++i) keys[i].time = float(i) / float(keys.size() - 1);
    }
    return keys;
}

/// Reads a file line by line. A rig joins the others only once it is whole.
class RigParser {
public:
    explicit RigParser(Rigs& rigs) : rigs_(rigs) {}

    // What follows " : " is kept whole, spaces included, since a picture may carry words of its
    // own. A keyword that is not known is taken for a list of joint names, which needs an open
    // clip.
    void readLine(std::string_view line, const std::string& origin) {
        const size_t colon = line.find(" : ");
        const Words words = art::splitWords(line.substr(0, colon));
        if (words.empty()) return;
        if (words.size() < 2) fail("'%s' needs more", words[0]);
        const std::string& keyword = words[0];
        if (keyword == "rig") return beginRig(words);
        if (name_.empty()) fail("'%s' stands outside a rig", keyword);

        const std::string picture(colon == std::string_view::npos ? "" : line.substr(colon + 3));
        if (keyword == "default") return addDefaults(words);
        if (keyword == "bone") return addJoint(RigJoint::Kind::Bone, words, origin, "");
        if (keyword == "part") return addJoint(RigJoint::Kind::Part, words, origin, picture);
        if (keyword == "sprite") return addJoint(RigJoint::Kind::Sprite, words, origin, picture);
        if (keyword == "clip") return beginClip(words);
        if (keyword == "alias") return addAliases(words);
        if (!clip_ || words.size() < 3) fail("cannot read '%s'", keyword);
        if (keyword == "event") return clip_->events.push_back({words[1], art::toNumber(words[2])});
        addTimelines(words);
    }

    // Emptying `name_` and `rig_` leaves the parser ready for the next rig. `clip_` pointed into
    // the old one, so it must be cleared as well.
    void finishRig() {
        if (!name_.empty()) rigs_.emplace(std::exchange(name_, {}), std::exchange(rig_, {}));
        clip_ = nullptr;
    }

private:
    void beginRig(const Words& words) {
        // Comes first, so that the rig just above can already be named after `like` and a repeated
        // name is noticed.
        finishRig();
        if (rigs_.contains(words[1])) fail("there is already a rig '%s'", words[1]);
        if (words.size() > 2) {
            if (words[2] != "like" || !rigs_.contains(words.back())) fail("expected 'like' and an earlier rig");
            // A copy, with joints, clips, aliases and defaults: later lines change it without
            // touching the earlier rig. It brings its root along, so only a fresh rig makes one.
            rig_ = rigs_.at(words.back());
        } else {
            rig_.joints.push_back({});
            rig_.joints[0].name = "root";
        }
        name_ = words[1];
    }

    void addDefaults(const Words& words) {
        ArtParams defaults = readOptions(std::span(words).subspan(1));
        // Several `default` lines add up, and they build on those copied from an earlier rig.
        defaults.inherit(rig_.defaults);
        rig_.defaults = defaults;
    }

    void addJoint(RigJoint::Kind kind, const Words& words, const std::string& origin, const std::string& picture) {
        if (words.size() < 3) fail("a joint needs a name and a parent");
        if (kind != RigJoint::Kind::Bone && picture.empty()) fail("'%s' needs ' : ' and a picture", words[1]);
        if (std::ranges::count(rig_.joints, words[1], &RigJoint::name)) fail("there is already a joint '%s'", words[1]);
        // The parent must already be there, which keeps parents ahead of children in the list. If
        // it has copies, the joint hangs on the first.
        RigJoint joint{kind,   words[1], origin, jointsNamed(words[2])[0], 0, readOptions(std::span(words).subspan(3)),
                       picture};
        const double copies = joint.options.number("copies", 1);
        if (copies < 1 || copies > kMostCopies) fail("copies must be from 1 to %d", kMostCopies);
        // `copies=3` adds copies 0, 1 and 2 in a row, alike in name, parent and options.
        for (; joint.copy < copies; ++joint.copy) rig_.joints.push_back(joint);
    }

    void beginClip(const Words& words) {
        if (words.size() != 3 && (words.size() != 5 || words[3] != "over"))
            fail("expected 'clip NAME SECONDS [over CLIP]'");
        // Replaces a clip of that name copied from an earlier rig. The pointer holds while more
        // clips are added, because a map does not move its entries.
        clip_ = &(rig_.clips[words[1]] = {});
        clip_->duration = art::toNumber(words[2]);
        if (clip_->duration <= 0) fail("a clip needs a duration");
        if (words.size() == 5) clip_->underlay = requireClip(words[4]);
        // `findClip` looks at aliases first, so an old alias of this name would hide the new clip.
        rig_.aliases.erase(words[1]);
    }

    void addAliases(const Words& words) {
        // The first name is the clip, the rest are its new names. It must be a clip and not
        // another alias, as `findClip` follows one step only.
        for (const std::string& name : std::span(words).subspan(2)) rig_.aliases[name] = requireClip(words[1]);
    }

    void addTimelines(const Words& words) {
        const auto channels = kChannels.find(words[1]);
        if (channels == kChannels.end()) fail("unknown channel '%s'", words[1]);
        const auto keys = readKeys(std::span(words).subspan(2));
        for (const std::string& name : art::split(words[0], ',')) {
            // Each name stands for all copies of the joint, and `scale` for two channels: `scale`
            // on a joint with 3 copies adds 6 timelines.
            for (const size_t index : jointsNamed(name)) {
                const RigJoint& joint = rig_.joints[index];
                // With `lag=0.1`, copy 0 runs on time and copy 2 runs 0.2 of the clip behind.
                const auto lag = float(joint.options.number("lag") * joint.copy);
                for (const Channel channel : channels->second) clip_->timelines.push_back({index, channel, lag, keys});
            }
        }
    }

    const std::string& requireClip(const std::string& name) const {
        if (!rig_.clips.contains(name)) fail("unknown clip '%s'", name);
        return name;
    }

    // Gives every copy in order of index. The result is never empty, which `addJoint` relies on
    // when it takes the first.
    std::vector<size_t> jointsNamed(const std::string& name) const {
        std::vector<size_t> found;
        for (size_t i = 0; i < rig_.joints.size(); ++i) {
            if (rig_.joints[i].name == name) found.push_back(i);
        }
        if (found.empty()) fail("unknown joint '%s'", name);
        return found;
    }

    Rigs& rigs_;
    std::string name_;
    Rig rig_;
    // Points into `rig_.clips`; null until the rig being read opens a clip.
    RigClip* clip_ = nullptr;
};

}  // namespace

float Timeline::valueAt(double fraction) const {
    // Wraps into the clip's length: 0.1 with a lag of 0.3 becomes 0.8. Without a lag nothing
    // wraps, so a fraction of 1 still reaches the last key.
    if (lag != 0) fraction = fraction - lag - std::floor(fraction - lag);
    const auto next = std::ranges::upper_bound(keys, float(fraction), {}, &Key::time);
    // Before the first key its value holds, as the last key's does after the end. There must be at
    // least one key, which `readKeys` sees to.
    if (next == keys.begin()) return next->value;
    const Key& last = next[-1];
    if (next == keys.end() || !next->easing) return last.value;
    // Halfway between keys 0:0 and 0.5:10, at 0.25, the share is 0.5. The search used the fraction
    // rounded to float, so the share can fall a hair outside 0 to 1 and is clamped.
    const double share = (*next->easing)(std::clamp((fraction - last.time) / (next->time - last.time), 0.0, 1.0));
    return float(last.value + (next->value - last.value) * share);
}

const RigClip* Rig::findClip(std::string_view name) const {
    const auto alias = aliases.find(name);
    const auto clip = clips.find(alias == aliases.end() ? name : alias->second);
    return clip == clips.end() ? nullptr : &clip->second;
}

void parseRigs(std::string_view fileName, std::string_view text, Rigs& rigs) {
    RigParser parser(rigs);
    for (int number = 1; !text.empty(); ++number) {
        // A last line without a line break runs to the end of the text.
        const size_t end = std::min(text.find('\n'), text.size());
        const std::string origin = formatText("%s:%d", fileName, number);
        art::at(origin, [&] { parser.readLine(text.substr(0, end), origin); });
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    // Reached only if no line threw: an error leaves out the rig being read, while those finished
    // before it stay in the map.
    parser.finishRig();
}

const Rigs& standardRigs() {
    static const Rigs rigs = [] {
        Rigs read;
        // Files come in the order of their names, so base.rig is there for the others to build on.
        for (const std::string& file : files().listFiles("art/rigs", ".rig")) {
            // Each file has its own trap, so an error ends the reading of that file alone.
            trap([&] { parseRigs(file, files().read(file).value_or(""), read); });
        }
        return read;
    }();
    return rigs;
}
