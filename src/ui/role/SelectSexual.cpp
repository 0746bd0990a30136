/*
 * Builds the screen where a new player picks a figure and a name, and sends both to the server.
 * The constructor lays out both figures, then draws a random name and a random gender, so the form
 * is complete before the first tap. Later taps on a gender go through applyGender, which settles
 * the buttons and leaves the movement to slide. Confirming sends gender_ with the text of the
 * field, and the answer comes back to onAnswered.
 */
#include "ui/role/SelectSexual.h"

#include "Game.h"
#include "config/RoleNameConfig.h"
#include "engine/action/Actions.h"
#include "engine/core/Services.h"
#include "protocol/result_code.h"
#include "types/GlobalEvent.h"
#include "ui/common/Actor.h"
#include "ui/common/Spine.h"
#include "ui/common/text_ext.h"
#include "ui/role/PlayerCom.h"

namespace {

constexpr int kGirlModel = 11;
constexpr int kBoyModel = 12;
constexpr double kChosenScale = 0.82;
constexpr double kAsideScale = 0.5;
constexpr double kSlideDistance = 400;
constexpr double kSlideSeconds = 0.3;
constexpr double kLogoSeconds = 0.2;
constexpr double kConfirmLockSeconds = 1;

}  // namespace

SelectSexual::SelectSexual(BaseCom* ctrler, Task onCreated) : UIer(ctrler), onCreated_(onCreated) {
    loadLayout("ui/role/selectSexual", ViewType::fullScr);
    buildScene();
    onEvent(nameField());
    onClick("imgRandom", &SelectSexual::onRandomClicked);
    onClick("btnConfirm", &SelectSexual::onConfirmClicked);
    for (const int gender : {Gender::Male, Gender::Female})
        onClick(characterOf(gender).button, [this, gender] { applyGender(gender); });

    onRandomClicked();
    // gender_ is still NotChosen here, so this first choice is put in place without a slide.
    applyGender(int(service<Random>().between(Gender::Male, Gender::Female)));
}

void SelectSexual::buildScene() {
    at("panSky").add(Spine::create("role_cj", {.ani = "cj1"})).fixParentCenterPos();
    at("panSky").add(Spine::create("role_cj", {.ani = "cj3"})).fixParentBotPos();
    for (const auto& [holder, model] : {std::pair{"panGirl", kGirlModel}, {"panBoy", kBoyModel}}) {
        Actor& figure = at(holder).add(Actor::create(model, {.ani = "idle"}));
        // characterOf finds the figure by this name in its path, so the scene has to be built
        // before any gender is applied.
        figure.setName("figure");
        figure.addShadow(model);
    }
}

SelectSexual::Character SelectSexual::characterOf(int gender) const {
    if (gender == Gender::Male) return {at("btnBoy"), at("panBoy/figure"), at("logoBoy")};
    return {at("btnGirl"), at("panGirl/figure"), at("logoGirl")};
}

void SelectSexual::applyGender(int gender) {
    // The old value tells the first choice from a change; gender_ holds the new one from here on.
    const bool isFirst = std::exchange(gender_, gender) == Gender::NotChosen;
    const bool isBoy = gender == Gender::Male;
    const Character incoming = characterOf(gender);
    const Character outgoing = characterOf(isBoy ? Gender::Female : Gender::Male);
    for (const Character* each : {&incoming, &outgoing}) {
        // The button of the chosen gender is disabled, so a tap can only ever ask for the other
        // one.
        each->button.as<Widget>().setEnabled(each == &outgoing);
        each->button.at("imgSelect").setVisible(each == &incoming);
        each->logo.stopAllActions();
        each->logo.setOpacity(0);
    }
    if (!isFirst) return slide(incoming, outgoing, isBoy ? -kSlideDistance : kSlideDistance);
    outgoing.figure.setOpacity(0);
    incoming.figure.setScale(kChosenScale);
}

// Moves both figures the same way by the same distance. For the boy, offset is -400: he starts at
// x -400 and glides by +400 to 0, while the girl goes from 0 to 400. The girl's turn mirrors this.
void SelectSexual::slide(const Character& incoming, const Character& outgoing, double offset) {
    // A figure's shadow is its child, and fades with it.
    const auto glide = [offset](double scale, double opacity) {
        return act::spawn({act::scaleTo(kSlideSeconds, scale), act::fadeTo(kSlideSeconds, opacity),
                           act::moveBy(kSlideSeconds, {-offset, 0})});
    };
    Node& shield = at("panShield");
    // Stays up until the slide is over. moveBy counts from wherever the outgoing figure stands, so
    // that figure has to be at rest when a slide begins.
    shield.show();
    incoming.figure.setScale(kAsideScale);
    incoming.figure.setOpacity(0);
    incoming.figure.setPosition(offset, 0);
    // The capture binds to the logo node itself; the Character it is taken from is a local of
    // applyGender and is gone when the slide ends.
    incoming.figure.runSeq({glide(kChosenScale, 255), act::call({this, [&shield, &logo = incoming.logo] {
                                                                     shield.hide();
                                                                     logo.runAction(act::fadeIn(kLogoSeconds));
                                                                 }})});
    outgoing.figure.runAction(glide(kAsideScale, 0));
}

TextField& SelectSexual::nameField() const {
    return at<TextField>("tfName");
}

void SelectSexual::onRandomClicked() {
    nameField().setString(drawRoleName(service<Random>()));
}

void SelectSexual::onConfirmClicked(Widget& button) {
    const std::string& name = nameField().getString();
    if (name.empty()) return Game.tipMsg("请填写姓名");
    Game.playerCom->c2sCreateRole(gender_, name, {this, &SelectSexual::onAnswered});
    // Keeps a quick second tap from sending another request.
    delayButtonTouch(button, kConfirmLockSeconds);
}

void SelectSexual::onAnswered(int code) {
    if (code != ResultCode::Ok) return;
    Game.dispatchCustomEvent(GlobalEvent::create_role_event);
    onCreated_();
    // Comes last, as onCreated_ above is a member of this view.
    destroy();
}
