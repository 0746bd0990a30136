/*
 * Builds the end-of-run screen on its first entry and lets the player leave it two seconds later.
 * init starts the panels, the condition rows, the big skeleton and the sound together, so the
 * delays in this code count from that moment. Whether a condition is met travels from
 * initPassCondition to playerConditionAnimation as the row's node tag. A tap does nothing until
 * m_bAnimationOver is set, then leaves by one of two calls on the dungeon logic.
 */
#include "ui/mystery/CCMysteryDupResultUI.h"

#include <array>

#include "Game.h"
#include "config/MysteryConfig.h"
#include "config/StringTable.h"
#include "engine/action/Actions.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/Text.h"
#include "ui/common/Actor.h"
#include "ui/common/Spine.h"
#include "ui/mystery/CCMysteryCapterCom.h"
#include "ui/mystery/mysteryLogic/MysteryInstance.h"
#include "util/sound_util.h"

namespace {
constexpr double kFrame = 1.0 / 30;
constexpr double kRowsOffside = 500;
constexpr int kRowSlideFrames = 7;
constexpr double kTextFade = 0.5;
constexpr int kSecondMarkFrames = 6;
constexpr double kFlagGap = 20;
constexpr double kLeaveAfter = 2;
// One start delay per row, in frames. The last row starts at 35 / 30 = 1.17 s, stops sliding at 42
// / 30 = 1.4 s and has its text full at 1.9 s, just before kLeaveAfter lets a tap through. Longer
// delays need a later kLeaveAfter.
constexpr std::array kRowDelays{25, 30, 35};
constexpr Color kDone = Color::rgb(0x56b600);
constexpr Color kNotDone = Color::rgb(0xFFFFFF);
/// Where the bursts of the win skeleton's events "bao1" to "bao4" go, from the skeleton.
constexpr std::array<Vec2, 4> kBursts{Vec2{-80, 800}, Vec2{80, 700}, Vec2{-100, 500}, Vec2{100, 450}};
constexpr Vec2 kPetals{360, 1136};
}  // namespace

CCMysteryDupResultUI::CCMysteryDupResultUI(const MysteryResultParams& params) : m_params(params) {
    bindWidgets();
}

void CCMysteryDupResultUI::bindWidgets() {
    loadLayout("ui/Mystery/CCMysteryDupResultUI", ViewType::fullScr);
    onClick("panMain", [this] { onClickBtnQuite(); });
}

void CCMysteryDupResultUI::onEnter() {
    UIer::onEnter();
    // Entering again must not repeat init: it would shift the rows by another 500 and add a second
    // skeleton.
    if (std::exchange(initialised_, true)) return;
    init();
}

void CCMysteryDupResultUI::init() {
    at("panMain/panVictory").setVisible(m_params.bVictory);
    at("panMain/panFails").setVisible(!m_params.bVictory);
    auto& tips = at<Text>("panMain/panFails/labFailsTips");
    tips.setString("");
    if (m_params.bOutOfLeftCount) tips.setString(stringCfgCom.content("mystery_dup_tips10"));
    // With both flags set, this text replaces the one above.
    if (m_params.bOutOfSoldierNum) tips.setString(stringCfgCom.content("mystery_dup_tips11"));
    initPassCondition();
    playeAnimation(m_params.bVictory);
    // A timer opens the exit, not the end of the skeleton's animation, so the two lengths are
    // independent.
    doSthDelay([this] { m_bAnimationOver = true; }, kLeaveAfter);
    common_util::playSoundByConfig(m_params.bVictory ? "mystery_win" : "mystery_lose");
}

void CCMysteryDupResultUI::initPassCondition() {
    const MysteryInstance* instance = Game.mysteryLogicCom->getCurInstance();
    if (!instance) return;
    const MysteryRow* row = MysteryConfig.find(m_params.mysteryId);
    if (!row) return;
    // Capped at three because kRowDelays has three entries; a further row would read past its end.
    const size_t count = std::min<size_t>(row->condition.size(), 3);
    for (size_t i = 1; i <= count; ++i) {
        Node& item = at(formatText("panMain/panTargets/panTagetItem%s", i));
        // playerConditionAnimation moves the row back by the same distance, so it comes to rest
        // where the layout put it.
        item.setPositionX(item.getPositionX() + kRowsOffside);
        const PassCdnData* condition = instance->getPassCdnDataByIdx(int(i));
        // A condition that the instance does not know counts as not met.
        const bool done = condition && condition->done;
        item.setTag(done ? 1 : 0);
        auto& icon = item.at<ImageView>("icon");
        icon.setGray(!done);
        // Hidden until the row has slid in. An unmet row then shows this grey icon; a met row
        // leaves it hidden and plays skeletons in panSpine instead.
        icon.setVisible(false);
        auto& text = item.at<Text>("labDes");
        text.setString(i <= row->cdn_des.size() ? row->cdn_des[i - 1] : std::string());
        text.setTextColor(done ? kDone : kNotDone);
        text.setOpacity(0);
        if (Node* flag = item.find("imgFlag")) {
            // Measured after setString, so the width is the new text's. A text at 100, 200 wide
            // with anchor 0, ends at 300; a flag 40 wide, centred at 310, begins at 290, short of
            // 320, and so moves by 30 to 340.
            const double textEnd = text.getPositionX() + text.getContentWidth() * (1 - text.getAnchorPoint().x);
            const double flagLeft = flag->getPositionX() - flag->getContentWidth() * flag->getAnchorPoint().x;
            if (flagLeft < textEnd + kFlagGap) flag->setPositionX(flag->getPositionX() + textEnd + kFlagGap - flagLeft);
        }
        playerConditionAnimation(item, kRowDelays[i - 1]);
    }
}

void CCMysteryDupResultUI::playerConditionAnimation(Node& row, int delay) {
    const bool done = row.getTag() == 1;
    // The callbacks below run later and must not keep the row alive or touch one that is gone.
    Weak<Node> weak = row;
    row.runAction(
        act::sequence({act::delay(delay * kFrame), act::moveBy(kRowSlideFrames * kFrame, {-kRowsOffside, 0})}));
    // The text begins to fade in as the slide ends: for the first row at (25 + 7) / 30 = 1.07 s.
    row.at("labDes").runAction(act::sequence({act::delay((delay + kRowSlideFrames) * kFrame), act::fadeIn(kTextFade)}));
    if (!done) {
        row.at("icon").runAction(act::sequence({act::delay((delay + kRowSlideFrames) * kFrame), act::show()}));
        return;
    }
    Node& marks = row.at("panSpine");
    const Vec2 centre{marks.getContentWidth() / 2, marks.getContentHeight() / 2};
    // The first mark starts together with the slide and removes itself once its animation
    // completes.
    doSthDelay(
        [weak, centre] {
            if (!weak) return;
            Node& panel = weak->at("panSpine");
            const Ref<Spine> burst =
                Spine::create("mysteryresultcdn", {.ani = "animation", .isLoop = false, .x = centre.x, .y = centre.y});
            panel.addChild(burst);
            burst->setEventHandler(SkeletonEventKind::complete,
                                   {burst.get(), [node = Weak<Node>(*burst)](const SkeletonEvent&) {
                                        if (node) node->runAction(act::removeSelf());
                                    }});
        },
        delay * kFrame);
    // The second mark comes six frames later, one frame before the slide ends, and has no handler
    // that removes it.
    doSthDelay(
        [weak, centre] {
            if (!weak) return;
            const Ref<Spine> glow =
                Spine::create("mysteryresultcdn", {.ani = "animation1", .isLoop = false, .x = centre.x, .y = centre.y});
            weak->at("panSpine").addChild(glow);
            glow->changeAnimation("animation1", false, "animation2");
        },
        (delay + kSecondMarkFrames) * kFrame);
}

void CCMysteryDupResultUI::playeAnimation(bool victory) {
    Node& panel = at("panMain/panSpine");
    const Vec2 centre{panel.getContentWidth() / 2, panel.getContentHeight() / 2};
    const Ref<Spine> skeleton = Spine::create(victory ? "mystery_win" : "mystery_lose",
                                              {.ani = "animation", .isLoop = false, .x = centre.x, .y = centre.y});
    panel.addChild(skeleton);
    if (victory) {
        for (const char* petals : {"particles/hua1", "particles/hua2", "particles/hua3"}) {
            const Ref<Actor> fall = make<Actor>(petals, ActorParams{.animType = ActorType::particle});
            // kPetals is in world coordinates, hence the conversion to the panel's space.
            fall->setPosition(panel.convertToNodeSpace(kPetals));
            panel.addChild(fall);
        }
        // Set before changeAnimation starts the sequence, so that its events find the handler. The
        // captured "at" is the skeleton's position and hides the member function of that name,
        // which is why the lookup below is written this->at.
        skeleton->setEventHandler(SkeletonEventKind::event,
                                  {this, [this, at = skeleton->getPosition()](const SkeletonEvent& event) {
                                       if (event.name.size() != 4 || !event.name.starts_with("bao")) return;
                                       const int number = event.name[3] - '0';
                                       // Keeps the index into kBursts within 0 to 3: "bao3" gives
                                       // number 3 and the offset {-100, 500}, while "bao0" or
                                       // "bao7" is ignored.
                                       if (number < 1 || number > 4) return;
                                       const Ref<Actor> burst =
                                           make<Actor>(formatText("particles/battle/%s", number),
                                                       ActorParams{.animType = ActorType::particle});
                                       burst->setPosition(at + kBursts[size_t(number - 1)]);
                                       this->at("panMain/panSpine").addChild(burst);
                                   }});
        skeleton->changeAnimation("animation", false, "animation1");
    } else {
        skeleton->changeAnimation("animation", false);
    }
}

void CCMysteryDupResultUI::onClickBtnQuite() {
    if (!m_bAnimationOver) return;
    // Only a lost run whose running id is not 0 goes through reqQuitMysteryDup.
    if (m_params.bVictory || Game.mysteryCom->getCurRunningId() == 0) {
        Game.mysteryLogicCom->exitSingleInstance();
    } else {
        Game.mysteryLogicCom->reqQuitMysteryDup();
    }
}
