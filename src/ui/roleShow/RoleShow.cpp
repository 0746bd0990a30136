/*
 * Shows a character card whose name, description and portrait start off their layout places and
 * slide in together. While they move, sliding_ holds each part with its final place; the first tap
 * then only puts them there, and a tap once the list is empty closes the card. Story mode is
 * locked from entering to leaving the stage, and leaving also finishes the story step.
 */
#include "ui/roleShow/RoleShow.h"

#include "Game.h"
#include "config/BaseAttendantConfig.h"
#include "engine/action/Actions.h"
#include "engine/widget/Text.h"
#include "ui/common/Actor.h"
#include "ui/common/UIManager.h"
#include "util/common_util.h"
#include "util/string_util.h"

namespace {

constexpr double kSlideDistance = 400;
constexpr double kSlideTime = 0.5;

}  // namespace

RoleShow::RoleShow(BaseCom* ctrler, const Step& step) : UIer(ctrler), finishStep_(step.finishCurStep) {
    loadLayout("ui/story/RoleShow", ViewType::partScr);
    onClick("panel", &RoleShow::onTap);
    at<Text>("txtContent").setString(step.content);
    // An unknown attendant leaves only the description.
    const BaseAttendantRow& attendant = BaseAttendantConfig.get(step.role_1_res);
    showName(attendant.name, attendant.pinyin);
    if (attendant.spine_ani != 0) showPortrait(attendant.spinePath());

    slideIn(at("name"), {-kSlideDistance, 0});
    slideIn(at("desc"), {0, -kSlideDistance});
    slideIn(at("img"), {kSlideDistance, 0});
    // Set to the length of the slides, so the list empties as they end and the next tap closes the
    // card.
    doSthDelay([this] { sliding_.clear(); }, kSlideTime);
}

void RoleShow::showName(const std::string& name, const std::string& pinyin) {
    const std::vector<std::string> characters = common_util::stringSplitToTable(name);
    const std::vector<std::string> syllables = string_util::split_string(pinyin, " ");
    // The syllables set the number of entries. Three syllables with two characters leave the third
    // character blank, while characters beyond the last syllable are not shown.
    for (size_t i = 0; i < syllables.size(); ++i) {
        Node& entry = at("name").add(at("tmplt").deepClone());
        entry.at<Text>("txt1").setString(i < characters.size() ? characters[i] : "");
        entry.at<Text>("txt2").setString(syllables[i]);
    }
}

void RoleShow::showPortrait(const std::string& skeleton) {
    Node& holder = at("img");
    Actor& figure = holder.emplace<Actor>(skeleton, ActorParams{.ani = "idle", .scale = SpineScale::story});
    figure.setName(skeleton);
    // Hidden until the delayed step below has placed it, so it is not seen jumping.
    figure.getSkeleton().setVisible(false);
    // Its bones have no places until it has been posed once.
    doSthDelay([&figure, &holder] {
        SkeletonNode& body = figure.getSkeleton();
        // The bone's position is in the skeleton's own units; the scale brings it to the size at
        // which the figure is drawn. For a holder 600 wide and a scaled position of (10, 200), the
        // offset below is (290, -200).
        const Vec2 waist = body.getBonePosition("half_body") * SpineScale::story;
        figure.align({0.5, 0.5}, Vec2{holder.getContentSize().width / 2, 0} - waist);
        body.setVisible(true);
    });
}

void RoleShow::slideIn(Node& part, Vec2 from) {
    // The layout position is the goal, so it must be read before the part is shifted.
    const Vec2 place = part.getPosition();
    sliding_.emplace_back(part, place);
    part.setPosition(place + from);
    part.runAction(act::moveTo(kSlideTime, place));
}

void RoleShow::onTap() {
    if (sliding_.empty()) return destroy();
    // Taking the list out leaves it empty, which makes the next tap close the card. The slides are
    // stopped first, or they would go on moving the parts.
    for (const auto& [part, place] : std::exchange(sliding_, {})) {
        part->stopAllActions();
        part->setPosition(place);
    }
}

void RoleShow::onEnter() {
    Game.uiManager->lockStoryMode();
    UIer::onEnter();
}

void RoleShow::onExit() {
    Game.uiManager->unlockStoryMode();
    // Emptied before it runs, so leaving again cannot finish the step twice.
    std::exchange(finishStep_, {})();
    UIer::onExit();
}
