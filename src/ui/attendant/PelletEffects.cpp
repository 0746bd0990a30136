/*
 * Draws the animated state of a pellet page on nodes of the layout passed to it. The constructor
 * creates the activation glows and the lines, which later calls look up by name, while the other
 * effects are made when first needed. Steady states go through loop(), and one-off animations name
 * the idle state that follows them. Two remembered qualities decide whether a change of the centre
 * or of the bonus is worth showing.
 */
#include "ui/attendant/PelletEffects.h"

#include "config/PelletConfig.h"
#include "config/PelletRules.h"
#include "config/StringTable.h"
#include "engine/action/Actions.h"
#include "engine/widget/Text.h"

namespace {

constexpr double kLineAngle = 72;
constexpr double kFillTime = 1;
constexpr int kFirstBonusQuality = 3;
/// The activation glow sits a little left of and above the middle of a locked hole.
constexpr Vec2 kActivationShift{-2, 13};
// Indexed by the race number less one, so the order must follow E_ATTENDANT_RACE.
constexpr const char* kEmblems[] = {"att_pellet_yao", "att_pellet_mo", "att_pellet_gui", "att_pellet_guai"};

std::string clip(std::string_view prefix, int quality) {
    return std::string(prefix) + std::to_string(quality);
}

// Shows the effect and switches it only if it is in another state, so that repeated redraws do not
// start a running animation again.
void loop(Spine& effect, const std::string& name) {
    effect.show();
    if (effect.getState() != name) effect.changeAnimation(name, true);
}

}  // namespace

PelletEffects::PelletEffects(Node& page) : Component(page) {
    for (int index = 1; index <= PelletRules::kHolesPerPage; ++index) {
        Spine& activation = effect(cell(index).at("panCanActivate"), "dungeon3");
        activation.setPosition(activation.getPosition() + kActivationShift);
        activation.changeAnimation("animation2", true);
        effect(cell(index).at("panShow"), "att_pellet_pro2").setLocalZOrder(2);
        // All lines share one resource, so each gets a name of its own; effect() would otherwise
        // return the first line for every hole.
        Spine& line = effect(page.at("panBgSpine"), clip("line", index), "att_pellet_qua_line");
        line.setRotation((index - 1) * kLineAngle);
        line.hide();
    }
}

Node& PelletEffects::cell(int index) const {
    return node().at(clip("panPellet_", index));
}

/// Made on first use, in the middle of its host.
Spine& PelletEffects::effect(Node& host, std::string_view name, std::string_view path) {
    // The name within the host is the key, and the path counts only at creation. Without a path
    // the name serves as the folder too.
    if (Node* made = host.getChildByName(name)) return made->as<Spine>();
    auto& made =
        host.add(Spine::create(formatText("uieffect/%s/skeleton", path.empty() ? name : path), {.ani = "animation"}));
    made.setName(name);
    made.fixParentCenterPos();
    return made;
}

void PelletEffects::showFill(int index, int quality, double share) {
    Node& flask = cell(index).at("panShow");
    Node& level = flask.at("panSpine");
    const double radius = flask.getContentHeight() / 2;
    // The clamp also keeps the root below from going negative.
    const double height = 2 * radius * std::clamp(share, 0.0, 1.0);
    level.setContentHeight(height);
    Spine& liquid = effect(level, "att_pellet_pro1");
    liquid.setPositionY(radius);
    loop(liquid, clip("0", quality));

    // The surface is the circle's chord at that height.
    Spine& surface = effect(flask, "att_pellet_pro3");
    surface.setPositionY(height);
    // Half the chord over the radius. With a radius of 50 and a share of 0.2, the height is 20 and
    // the scale is sqrt(20 * 80) / 50 = 0.8; at half full it is 1, and at empty or full it is 0.
    surface.setScale(std::sqrt(height * (2 * radius - height)) / radius);
    loop(surface, clip("0", quality));
}

void PelletEffects::showLine(int index, int quality) {
    auto& line = node().at<Spine>(clip("line", index));
    if (quality == 0) return line.hide();
    loop(line, clip("idle", quality));
}

void PelletEffects::playActivation(int index, int quality) {
    cell(index).at<Spine>("dungeon3").changeAnimation("animation3", true, "animation2");
    auto& line = node().at<Spine>(clip("line", index));
    line.show();
    line.changeAnimation(clip("born", quality), true, clip("idle", quality));
}

void PelletEffects::playWash(int index, int quality, double share, Task settled) {
    effect(cell(index).at("panWash"), "pellet_1").changeAnimation(clip("0", quality));
    node().at<Spine>(clip("line", index)).changeAnimation(clip("trigger_act", quality), true, clip("idle", quality));
    Node& flask = cell(index).at("panShow");
    // The start is read from the drawn level, not from the data, so a wash during another one goes
    // on from where the liquid stands. showFill() must have set that level before.
    const double from = flask.at("panSpine").getContentHeight() / flask.getContentHeight();
    // Two tweens would otherwise fight over the same level.
    flask.stopAllActions();
    flask.runSeq(
        {act::tween(kFillTime, from, share, {&flask, [=, this](double now) { showFill(index, quality, now); }}),
         act::call(settled)});
}

void PelletEffects::showCentre(E_ATTENDANT_RACE race, int pageQuality) {
    centreQuality_ = pageQuality;
    Node& centre = node().at("panCentre");
    for (int each = 1; each <= int(std::size(kEmblems)); ++each) {
        if (each == toInt(race) && pageQuality > 0) {
            // An emblem is made only for the race shown; those of other races are hidden if they
            // already exist.
            loop(effect(centre, kEmblems[each - 1]), clip("0", pageQuality));
        } else if (Node* emblem = centre.getChildByName(kEmblems[each - 1])) {
            emblem->hide();
        }
    }
    loop(effect(node().at("panBgSpine"), "att_pellet_bg"), clip("0", pageQuality));
    Spine& ring = effect(node().at("panSlotLine"), "att_pellet_active_all");
    loop(ring, "idle");
    ring.setVisible(pageQuality > 0);
}

void PelletEffects::changeCentre(E_ATTENDANT_RACE race, int pageQuality) {
    // Compared before showCentre() overwrites centreQuality_. Any change to a quality above 1
    // bursts, a fall from 4 to 3 included.
    if (pageQuality != centreQuality_ && pageQuality > 1)
        effect(node().at("panCentre"), "burst_quality2").changeAnimation(clip("0", pageQuality));
    showCentre(race, pageQuality);
}

void PelletEffects::burstRing() {
    effect(node().at("panSlotLine"), "att_pellet_active_all").changeAnimation("trigger_act", true, "idle");
}

void PelletEffects::announceBonus(int pageQuality) {
    // The quality is recorded even when no bubble follows, so going from 3 to 2 and back to 3
    // announces the bonus again.
    if (std::exchange(announcedQuality_, pageQuality) == pageQuality) return;
    Node& bubble = node().at("PanPelletBubble");
    // Ends a bubble still fading, which would otherwise change the opacity again after it is set
    // to 0.
    bubble.stopAllActions();
    bubble.setOpacity(0);
    if (pageQuality < kFirstBonusQuality) return;
    bubble.at<Text>("labPelletBubble")
        .setString(stringCfgCom.contentfmt("pellet_8", AttInnerPelletPageConfig.get(pageQuality).percent_plus));
    bubble.runSeq({act::fadeIn(0.5), act::delay(3), act::fadeOut(0.5)});
}
