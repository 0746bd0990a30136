// How the line-up editor shows its state: the opening slide, the flying cards of a collection switch, the power, the
// attribute changes and the race resonance.
#include "Game.h"
#include "data/GameCom.h"
#include "engine/action/Actions.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/Text.h"
#include "ui/common/Actor.h"
#include "ui/common/SharedViewParams.h"
#include "ui/common/Spine.h"
#include "ui/common/layouts.h"
#include "ui/deploy/CCDeployUI.h"
#include "ui/deploy/DeployCom.h"
#include "ui/deploy/DeployDB.h"
#include "ui/deploy/delegateDeploy.h"
#include "util/common_util.h"
#include "util/string_util.h"

namespace {

// Flight lengths are whole multiples of this step and last distance / kCardSpeed, so every card
// moves equally fast however far it goes: 160 takes about 0.08 s, 800 about 0.42 s.
constexpr double kCardStep = 160;
constexpr double kCardSpeed = 1900;
constexpr double kLeaveRowDelay = 0.05;
constexpr double kLeaveCardDelay = 0.02;
constexpr double kArriveStart = 0.08;
constexpr double kArriveRowDelay = 0.02;
constexpr double kArriveCardDelay = 0.15;
constexpr int kRows = 3;
constexpr int kRaces = 5;
// The smallest count of one race that sets off the resonance effects.
constexpr int kHaloCount = 3;
constexpr std::string_view kHaloEffect = "halo1";
constexpr std::string_view kSlotHaloName = "__haloSpine";

/// The opening slide: in from the left, past its place by 20, back 10 short of it, and home.
struct SlideStep {
    double seconds;
    // Relative to the previous step; 0 stands for the panel's own width, known only at run time.
    // The other steps must add up to 0 (20 - 30 + 10), or the panel would come to rest beside its
    // place.
    double dx;
};
constexpr SlideStep kSlideSteps[] = {{0.2, 0}, {0.05, 20}, {0.05, -30}, {0.015, 10}};

}  // namespace

void CCDeployUI::showViewAnimation() {
    Node& panel = at("panMain");
    panel.stopAllActions();
    const double width = panel.getContentWidth();
    // Read before the panel is shifted out by its width, since the steps are relative and have to
    // end here.
    const Vec2 home = panel.getPosition();
    panel.setPosition({home.x - width, home.y});
    std::vector<Ref<Action>> steps;
    for (const SlideStep& step : kSlideSteps)
        steps.push_back(act::moveBy(step.seconds, {step.dx == 0 ? width : step.dx, 0}));
    panel.runAction(act::sequence(std::move(steps)));
}

// Sends the cards off to the right, the rightmost of each row first, so that none overtakes its
// neighbour. The vector is 0-based while index runs from 1 to 15, and gaps or a short last page
// are skipped without using up a delay. With 7 cards, row 2 passes over 10, 9 and 8, starts card 7
// at 0.05 s and card 6 at 0.07 s.
void CCDeployUI::hidePageItem(const std::vector<Ref<Node>>& cards) {
    if (cards.empty()) return;
    for (int row = 1; row <= kRows; ++row) {
        double delay = kLeaveRowDelay * (row - 1);
        for (int index = kColumns * row; index > kColumns * (row - 1); --index) {
            if (size_t(index) > cards.size() || !cards[size_t(index - 1)]) continue;
            const int column = (index - 1) % kColumns + 1;
            // Column 5 flies 160 and column 1 flies 800, so a whole row ends up the same stretch
            // beyond column 5.
            const double distance = (6 - column) * kCardStep;
            Node& card = *cards[size_t(index - 1)];
            card.stopAllActions();
            // Gone past the edge, it is hidden until the clone page is laid again.
            card.runSeq({act::delay(delay), act::moveBy(distance / kCardSpeed, {distance, 0}), act::hide()});
            delay += kLeaveCardDelay;
        }
    }
}

// Brings the cards in from the left, the rightmost first. Each must already stand at its final
// place, because that place is the end of the relative move. On a full page, card 11 is the last
// to start, at 0.08 + 0.04 + 4 * 0.15 = 0.72 s.
void CCDeployUI::showPageItem(const std::vector<Ref<Node>>& cards) {
    for (int row = 1; row <= kRows; ++row) {
        double delay = kArriveStart + kArriveRowDelay * (row - 1);
        for (int index = kColumns * row; index > kColumns * (row - 1); --index) {
            if (size_t(index) > cards.size() || !cards[size_t(index - 1)]) continue;
            const int column = (index - 1) % kColumns + 1;
            const double distance = column * kCardStep;
            Node& card = *cards[size_t(index - 1)];
            card.stopAllActions();
            card.setVisible(true);
            // Shifted back by exactly the distance the move then covers: column 2 starts 320 to
            // the left and returns by 320.
            card.setPositionX(card.getPositionX() - distance);
            card.runSeq({act::delay(delay), act::moveBy(distance / kCardSpeed, {distance, 0})});
            delay += kArriveCardDelay;
        }
    }
}

void CCDeployUI::initPanDetail() {
    const int64_t power = delegate->getDeployPower();
    at<Text>("labPower").setString(common_util::unitConvert(Value(power)));
    // The first call has no earlier power to compare with, so it shows the number without the
    // power-up effect; later calls play it for a rise or a fall alike.
    if (m_nCurPower && *m_nCurPower != power)
        Game.tinyCom->playCustomPowerUp(E_CUSTOM_POWER_UP_TYPE::ATTENDANT, *m_nCurPower, power);
    m_nCurPower = power;
}

void CCDeployUI::dealWithAttrData() {
    if (delegate->getBattleType() == E_BATTLE_TYPE::SLG_TROOP) return;
    const FightAttrs now = delegate->getTotalDeployAttrList();
    // The comparison needs the previous totals, so they are replaced only afterwards; stored
    // first, they would leave no difference to show.
    Game.tinyCom->playCustomAttrTip(delegateDeploy::attrChanges(delegate->getLastDeployAttrList(), now));
    delegate->setLastDeployAttrList(now);
}

void CCDeployUI::initHaloView() {
    const bool open = delegate->checkHaloOpen();
    Node& panel = at("panHalo");
    panel.setVisible(open);
    const HaloCountMap counts = delegate->getHaloList();
    const auto countOf = [&counts](int race) {
        const auto found = counts.find(race);
        return found == counts.end() ? 0 : found->second;
    };
    // Each icon's tag holds the count of the previous refresh. A race qualifies when its count has
    // grown and is at least 3: 2 to 3 or 3 to 4 does, 4 to 3 does not. If several qualify, the
    // highest race number wins. This pass must finish before the next one, which needs the final
    // choice and overwrites the tags.
    for (int race = 0; race < kRaces; ++race) {
        Node* icon = panel.find(formatText("imgHalo_%d", race));
        if (!icon) continue;
        const int count = countOf(race);
        if (count >= kHaloCount && icon->getTag() < count) m_should_show_race = race;
    }
    for (int race = 0; race < kRaces; ++race) {
        auto* icon = panel.find<ImageView>(formatText("imgHalo_%d", race));
        if (!icon) continue;
        const int count = countOf(race);
        icon->loadTexture(DeployDB::getHaloIcon(race, count));
        onClick(*icon, [this, race, count] { Game.deployCom->openHaloUI(race, count, m_params); });
        Node& holder = icon->at("panHaloSpine");
        const bool rising = open && m_should_show_race == race;
        holder.setVisible(rising);
        if (rising) playHaloAnimation(holder);
        // Stored even while the resonance is closed, so a rise that happened then is not played
        // once it opens.
        icon->setTag(count);
    }
    playHaloSpine();
}

// Plays the ring on each slot whose attendant belongs to the race chosen by initHaloView, then
// forgets the choice.
void CCDeployUI::playHaloSpine() {
    if (delegate->checkHaloOpen() && m_should_show_race) {
        const std::vector<int>& positions = delegate->getDeployAttendantList();
        for (const Weak<Node>& weak : m_attendant_deploy_item_list) {
            if (!weak) continue;
            Node& item = *weak;
            // The slot's tag is its position in the line-up; an id of 0 there means nobody to
            // ring.
            const int position = item.getTag();
            const int tid = entryAtPlace(positions, position);
            if (tid == 0) continue;
            const auto record = delegate->getAttendantDataById(tid);
            if (!record || record->tid == 0 || int(record->race) != *m_should_show_race) continue;
            // The ring lies round the visible face, which stands off the drop area's centre.
            Node& face = item.at("nodeAtt");
            auto* ring = dynamic_cast<Spine*>(face.getChildByName(kSlotHaloName));
            // The ring stays on the face after its first use and is found again by name, so
            // repeated rises don't pile up effects.
            if (!ring) {
                ring = &face.add(Spine::create(kHaloEffect, {.isLoop = false}));
                ring->setName(kSlotHaloName);
                ring->fixParentCenterPos();
            }
            ring->setVisible(true);
            ring->hideFirstFrame();
            // Held weakly, as the slot's face may be gone before the animation ends.
            ring->playAnimationOnce("animation", false, {this, [ring = Weak<Node>(*ring)] {
                                                             if (ring) ring->setVisible(false);
                                                         }});
        }
    }
    // Cleared even when nothing was played, so a later refresh without a new rise stays quiet.
    m_should_show_race.reset();
}

void CCDeployUI::playHaloAnimation(Node& holder) {
    const std::vector<Weak<Node>> effects = extensionEffectsOf(holder);
    // Only the holder's first effect is used, and only if it still exists and is an Actor;
    // otherwise nothing is played.
    Actor* animation = effects.empty() || !effects.front() ? nullptr : dynamic_cast<Actor*>(effects.front().get());
    if (!animation) return;
    holder.setVisible(true);
    animation->setVisible(true);
    animation->playAnimationOnce("animation", false, {this, [holder = Weak<Node>(holder)] {
                                                          if (holder) holder->setVisible(false);
                                                      }});
}
