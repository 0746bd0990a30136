/*
 * Fills shared composite widgets by looking up children by name under a root that the caller
 * supplies. Children reached with `at` are taken as present, while those reached with `find` are
 * optional and skipped when absent. What must outlive a call, such as a bar's ratio, sits in a
 * component on the root, and rendering the same root again replaces that component. A role head is
 * put together from avatar, monster, pendant and title steps, whose order decides what wins when
 * several ids are set.
 */
#include "ui/common/ComponentRender.h"
#include "protocol/player.h"

#include "Game.h"
#include "config/DisplayTables.h"
#include "config/EffMgrConfig.h"
#include "config/ItemConfig.h"
#include "config/MonsterConfig.h"
#include "config/RoleResConfig.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/LoadingBar.h"
#include "engine/widget/Text.h"
#include "ui/common/Actor.h"
#include "ui/common/layouts.h"
#include "ui/role/PlayerCom.h"

GAME_MODULE(ComponentRender)

namespace {

constexpr int kOnTop = 999;
constexpr double kNextFrame = 0.001;
/// Nearer than this to an end of the bar, the marker would stick out.
constexpr double kMarkerMargin = 0.05;

// Id 0 hides the picture but leaves its old texture in place; another id loads its icon before
// showing it. A null image is accepted, so the result of `find` can be passed straight in.
void showAppearance(ImageView* image, int id) {
    if (!image) return;
    if (id != 0) image->loadTexture(Game.playerCom->getRoleResIcon(id));
    image->setVisible(id != 0);
}

// Runs after the avatar step of `renderPanRoleHead`, so with both ids set the monster's picture
// replaces the avatar's. With an avatar id of 0 it has to show the image again, which
// `showAppearance` has just hidden.
void showMonster(const Node& head, const MonsterRow& monster) {
    head.at<ImageView>("imgAvatar").loadTexture(monster.iconPath());
    head.at("imgAvatar").show();
    if (auto* name = head.find<Text>("labName")) name->setString(monster.name);
    if (auto* board = head.find<ImageView>("imgBoard")) board->loadTexture(E_COLOR_BOARD_ICON(monster.identity));
}

// The clip plays on an `Actor` that must be the first of the frame's extension effects; without
// one the frame keeps its current visibility. A title whose row names no clip hides the frame.
void showTitleFrame(Node& frame, int title) {
    if (title == 0) return frame.hide();
    const auto effects = extensionEffectsOf(frame);
    auto* effect = effects.empty() ? nullptr : dynamic_cast<Actor*>(effects.front().get());
    if (!effect) return;
    const std::string& clip = RoleResConfig.get(title).animation_name;
    frame.setVisible(!clip.empty());
    if (!clip.empty()) effect->changeAnimation(clip, true, {}, true);
}

// Takes off the component that an earlier render left on a reused root, so that the root does not
// end up with two of them.
template <class T>
void dropComponent(Node& root) {
    if (const T* earlier = root.findComponent<T>()) root.removeComponent(*earlier);
}

}  // namespace

// A maximum of 0 or less gives a ratio of 0 instead of a division by zero. The bar gets whole
// percents, rounded down, while `ratio_` stays exact: 2 of 3 fills the bar to 66, but `getPercent`
// returns about 0.667.
void CaptionedBar::setPercent(double current, double maximum, std::optional<std::string> caption) {
    ratio_ = maximum > 0 ? current / maximum : 0;
    node().at<LoadingBar>("loadingBar").setPercent(std::floor(ratio_ * 100));
    if (auto* label = node().find<Text>("labDes"))
        label->setString(caption.value_or(formatText("%s/%s", current, maximum)));
    // Called last, so that a listener finds the new ratio and caption in place. It also runs for
    // the first fill, before `renderLoadingBar` has returned the bar.
    changed_();
}

NumberPicker& ComponentRender::renderSlider(Node& root, PickerRange range, NumberPicker::Changed changed) {
    dropComponent<NumberPicker>(root);
    return root.addComponent<NumberPicker>(range, changed);
}

CaptionedBar& ComponentRender::renderLoadingBar(Node& root, double current, double maximum,
                                                std::optional<std::string> caption, Task changed) {
    dropComponent<CaptionedBar>(root);
    auto& bar = root.addComponent<CaptionedBar>(changed);
    bar.setPercent(current, maximum, std::move(caption));
    // At a ratio of 0.5 on a bar 400 wide the marker stands at 200; at 0.02 it is placed at 8 but
    // hidden. It is placed here and not in `setPercent`, so later changes through the returned bar
    // do not move it.
    if (Node* marker = root.find("ImgArr")) {
        marker->setPositionX(bar.getPercent() * root.at("loadingBar").getContentWidth());
        marker->setVisible(bar.getPercent() >= kMarkerMargin && bar.getPercent() <= 1 - kMarkerMargin);
    }
    return bar;
}

void ComponentRender::renderPanHead(Node& root, std::string_view title, Task close) {
    if (auto* label = root.find<Text>("labTitle")) label->setString(title);
    if (Node* button = root.find("btnClose")) bindClickFunc(*button, close);
}

void ComponentRender::renderPanRoleHead(Node& root, const RoleHeadParams& params) {
    // The head may be wrapped: a direct child "pan" is preferred to "roleHead", and without either
    // the root itself is the head.
    Node* inner = root.getChildByName("pan") ? root.getChildByName("pan") : root.getChildByName("roleHead");
    Node& head = inner ? *inner : root;
    showAppearance(&head.at<ImageView>("imgAvatar"), params.avatar_id);
    if (auto* name = head.find<Text>("labName"); name && params.name) name->setString(*params.name);
    if (params.monsterid != 0) showMonster(head, MonsterConfig.get(params.monsterid));
    showAppearance(head.find<ImageView>("imgPendant"), params.pendant_id);
    if (params.callBack) bindClickFunc(head, params.callBack);
    if (Node* panel = head.find("panTitle")) createTitleSpine(*panel, params.title, params.title_scale);
    if (Node* frame = head.find("panKuang")) showTitleFrame(*frame, params.title);
}

// The panel is emptied first, so a title that has no banner also clears the one shown before. The
// banner is centred across the panel's width, at its own size unless a scale is given.
void ComponentRender::createTitleSpine(Node& panel, int title, std::optional<double> scale) {
    panel.removeAllChildren();
    if (title == 0 || title == kNoTitle) return;
    const std::string& file = EffMgrConfig.file_name(RoleResConfig.get(title).spine_path);
    if (file.empty()) return;
    Actor& banner =
        panel.add(make<Actor>(file, ActorParams{.ani = "animation", .x = panel.getContentWidth() / 2}), kOnTop);
    banner.setScale(scale.value_or(1));
    // The panel stays out of sight until the delayed call. That call shows it whatever its
    // visibility was before, so a caller that wants it hidden must hide it afterwards.
    panel.hide();
    panel.doSthDelay({&panel, [&panel] { panel.show(); }}, kNextFrame);
}

void ComponentRender::renderPanVip(Node& root, int level, Task clicked) {
    root.at<Text>("fntVip").setString(level);
    if (clicked) bindClickFunc(root.at("pan"), clicked);
}

void ComponentRender::renderPanTool(Node& root, int toolTid) {
    const ItemRow& item = ItemConfig.get(toolTid);
    root.at<ImageView>("imgColor").loadTexture(item.qualityIcon());
    root.at<ImageView>("imgTool").loadTexture(item.iconPath());
}

// The finish step runs `delayTime` seconds after the start, not when the clip ends, so the delay
// must cover the clip if it is to be seen whole. With `isRemove` the skeleton leaves its parent at
// that point, before the callback runs, so the returned reference should not be relied on beyond
// it.
SkeletonNode& ComponentRender::playSpine(Node& parent, const OneShotAnimation& animation) {
    SkeletonNode& skeleton = *spine_util::createSpine(animation.jsonPath, parent);
    spine_util::changeAnimation(skeleton, "animation", !animation.isPlayOnce);
    // The parameters are captured by copy, since the caller's struct may be gone when the delay
    // ends.
    const auto finish = [&skeleton, animation] {
        if (animation.isRemove) skeleton.removeFromParent();
        animation.callBack();
    };
    skeleton.doSthDelay({&skeleton, finish}, animation.delayTime);
    return skeleton;
}

Ref<Node> ComponentRender::tempVip(int level) {
    // Only the "pan" part is cloned out of the fresh layout, so the badge comes without the
    // layout's root and can be added anywhere.
    Ref<Node> badge = createLayoutNode("ui/common/tempVip")->at("pan").clone();
    badge->at<Text>("fntVip").setString(formatText("特权%s级", level));
    return badge;
}

RoleHeadParams RoleHeadParams::of(const PlayerHeadInfo& player, Task clicked) {
    return {.avatar_id = player.avatar, .pendant_id = player.pendant, .title = player.title, .callBack = clicked};
}
