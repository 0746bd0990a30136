/*
 * Builds skeleton nodes from effect names and plays their clips. `create` hands `build` a
 * constructor, so that a subclass can have its own type made; `build` looks the name up in
 * `EffMgrConfig`, settles the file and the clip, creates the node and starts the clip. Flips are
 * kept as flags beside the node's signed scale, and the scale setters put the two together.
 */
#include "ui/common/Spine.h"

#include <cmath>

#include "config/EffMgrConfig.h"
#include "engine/action/Actions.h"
#include "engine/render/Sprite.h"

namespace {

constexpr int kMiniShadowZOrder = -900001;
constexpr double kMiniShadowScale = 2;

// `subFile` counts from 1, and one out of range falls back to the first entry: with the list {a,
// b}, 2 gives "file_name/b/skeleton", while 0 and 3 give "file_name/a/skeleton".
std::string fileOf(const EffMgrRow& row, int subFile) {
    if (row.sub_file_list.empty()) return row.file_name;
    const bool listed = subFile >= 1 && subFile <= std::ssize(row.sub_file_list);
    return formatText("%s/%s/skeleton", row.file_name, row.sub_file_list[listed ? subFile - 1 : 0]);
}

}  // namespace

Ref<Spine> Spine::create(std::string_view name, SpineParams params, std::string_view state) {
    return build([](const SkeletonTemplate& source) -> Ref<SkeletonNode> { return make<Spine>(source); }, name,
                 std::move(params), state);
}

Ref<Spine> Spine::create(int name, SpineParams params, std::string_view state) {
    return create(std::to_string(name), std::move(params), state);
}

Ref<Spine> Spine::build(Construct construct, std::string_view name, SpineParams params, std::string_view state) {
    std::string file = params.file_name.empty() ? std::string(name) : params.file_name;
    // A row beats `params.file_name`, but the caller's own clip beats the row's. `state` counts
    // only if `ani` is still unset after this.
    if (const EffMgrRow* row = EffMgrConfig.find(name)) {
        file = fileOf(*row, params.sub_file_idx);
        if (!params.ani) params.ani = row->anim_name;
    }
    if (file.empty()) file = spine_util::kFallbackPath;

    const SpineOptions options{.x = params.x, .y = params.y, .scale = params.scale, .handle = params.handle};
    const Ref<Spine> spine = spine_util::createSpineWith(construct, file, options)->as<Spine>();
    spine->file_ = file;
    spine->setName("displayNode");
    spine->setScale(params.scale);
    spine->changeAnimation(params.ani.value_or(std::string(state)), params.isLoop);
    return spine;
}

void Spine::changeAnimation(std::string_view name, bool loop, std::string_view thenName, bool) {
    spine_util::changeAnimation(this, name, loop, thenName);
    // With a follow-up clip, the state is the one the figure ends up in, not the one that starts
    // now.
    state_ = thenName.empty() ? name : thenName;
}

void Spine::loopPlayAnimation(const Names& names, int index, std::string_view idleName, double pause) {
    if (names.empty()) return;
    const int count = int(names.size());
    // Wraps an index on either side of the range: with 3 clips, 4 gives position 0, and 0 gives
    // position 2.
    const int position = ((index - 1) % count + count) % count;
    playSeq({names[position]}, {this, [this, names, position, idle = std::string(idleName), pause] {
                                    // The idle clip may share the name of the one that has just ended.
                                    unregisterEvent();
                                    changeAnimation(idle);
                                    // `position` counts from 0 and the parameter from 1, so the
                                    // next clip is `position + 2`: after position 0 comes index 2,
                                    // which is position 1.
                                    doSthDelay([=, this] { loopPlayAnimation(names, position + 2, idle, pause); },
                                               pause);
                                }});
}

void Spine::setScale(double scale) {
    setScaleX(scale);
    setScaleY(scale);
}

void Spine::setScaleX(double scale) {
    Node::setScaleX(flippedX_ ? -scale : scale);
}

void Spine::setScaleY(double scale) {
    Node::setScaleY(flippedY_ ? -scale : scale);
}

// A flip keeps the size that the figure has, however it was given (through a `Node`, or by an action).
void Spine::setFlippedX(bool flipped) {
    flippedX_ = flipped;
    // The setter adds the sign itself, so it must be given the bare size; otherwise flipping a
    // figure at -0.5 once more would turn it back to 0.5.
    setScaleX(std::abs(getScaleX()));
}

void Spine::setFlippedY(bool flipped) {
    flippedY_ = flipped;
    setScaleY(std::abs(getScaleY()));
}

void Spine::setFlip(bool flipped) {
    setFlippedX(flipped);
    setFlippedY(flipped);
}

void Spine::doActScale(double seconds, double scale) {
    runAction(act::scaleTo(seconds, scale));
}

void Spine::doActRotate(double seconds, double degrees) {
    runAction(act::rotateTo(seconds, degrees));
}

void Spine::doActOpacity(double seconds, double opacity) {
    runAction(act::fadeTo(seconds, opacity));
}

void Spine::setLvSeEnable(bool enabled) {
    if (enabled) setAdditive(true);
}

void Spine::addMiniShadow() {
    Sprite& shadow = add(make<Sprite>("uires/common/shadow.png"), kMiniShadowZOrder);
    shadow.setTag(kShadowTag);
    shadow.setScale(kMiniShadowScale);
}
