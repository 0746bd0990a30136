/*
 * Shows one talisman with its name, position, skill and stars, then plays a short reveal. The
 * constructor fills the labels from its own copy of the data and ends with playReveal, which
 * starts the sound, a single burst and the floating motion at once and the looping glow after a
 * delay. A tap on the panel or on the close button ends in onClose.
 */
#include "ui/talisman/GetNewTalismanUI.h"

#include "Game.h"
#include "config/EffMgrConfig.h"
#include "engine/widget/Text.h"
#include "lib/ActionEx.h"
#include "ui/attendant/AttendantDB.h"
#include "ui/common/Actor.h"
#include "ui/common/text_ext.h"
#include "ui/talisman/TalismanCom.h"
#include "ui/talisman/TalismanDB.h"
#include "ui/talisman/talisman_views.h"
#include "util/sound_util.h"

namespace {

constexpr double kBobRange = 15;
constexpr double kBobSeconds = 1.2;
// Also used for the glow in the back panel. The front glow is added at 1, which puts it below the
// burst in the same panel.
constexpr int kFrontZ = 999;
constexpr const char* kGlowFile = "uieffect/attendant4/skeleton";

void centre(Node& effect, const Node& panel) {
    effect.setPosition(panel.getContentSize().width / 2, panel.getContentSize().height / 2);
}

}  // namespace

GetNewTalismanUI::GetNewTalismanUI(BaseCom* ctrler, const TalismanData& talisman) : UIer(ctrler), m_talisman(talisman) {
    loadLayout("ui/talisman/getNewTalismanUI", ViewType::fullScr);
    onClick("panMain", [this] { onClose(); });
    onClick("btnClose", [this] { onClose(); });

    TalismanCom::createTalismanSpine(&at("panTalisman"), talisman.tid, talisman.star, true);
    auto& name = at<Text>("labName");
    name.setString(talisman.name);
    changeColor(name, Game.talismanDB->getTalismanNameColor(toInt(talisman.quality)), ColorScheme::C2);
    showPositionBadge(*this, talisman.pos);
    const SkillData skill = AttendantDB::getSkillData(talisman.skill);
    TalismanCom::updateTalismanSKillItem(at("skillItem"), skill);
    auto& skillName = at<Text>("labSkillName");
    skillName.setString(skill.name);
    changeColor(skillName, skill.name_color, ColorScheme::C2);
    at<Text>("labSkillDes").setString(skill.desc);
    updateStars(at("panStar"), talisman.star);
    playReveal();
}

void GetNewTalismanUI::playReveal() {
    common_util::playSoundByConfig("get_att");
    Node& front = at("panFrontSpine");
    Node& back = at("panBgSpine");
    Actor& burst = front.add(Actor::create("tavern_10", {.ani = "animation", .isLoop = false}), kFrontZ);
    centre(burst, back);
    // The callback captures only the page and looks both panels up again when it runs. The glow is
    // one skeleton file played twice, with a different animation behind and in front of the
    // talisman.
    doSthDelay(
        [this] {
            Node& behind = at("panBgSpine");
            Node& before = at("panFrontSpine");
            centre(behind.add(make<Actor>(kGlowFile, ActorParams{.ani = "animation"}), kFrontZ), behind);
            centre(before.add(make<Actor>(kGlowFile, ActorParams{.ani = "animation1"}), 1), before);
        },
        kGlowDelay);
    ActionEx::floatingUpAndDown(at("panTalisman"), {.range = kBobRange, .time = kBobSeconds});
}

void GetNewTalismanUI::onClose() {
    // The notice goes out first, so that nothing here touches the page after destroy().
    Game.notify("on_close_getNewTalismanUI");
    destroy();
}
