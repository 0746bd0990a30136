/*
 * Turns a resource gain into pieces that appear, pause and fly to a panel's icon. flyResource
 * either clones the icon or takes over the given drops, and gives each piece its own ending from
 * homeStretch; launchCopy and launchDrop supply the different openings before it. The movement
 * runs as engine actions after flyResource has returned. Only the piece with the highest number
 * carries the amount.
 */
#include "ui/hud/resource_flight.h"

#include "engine/action/Actions.h"
#include "engine/widget/Text.h"
#include "lib/ActionEx.h"
#include "ui/common/Spine.h"
#include "ui/common/rising_figure.h"
#include "util/common_util.h"

namespace {

constexpr int kPieces = 5;
constexpr double kScatterTime = 0.1;
constexpr double kStayTime = 0.04;
constexpr double kPieceDelay = 0.08;
constexpr double kSpreadStep = 25;
constexpr double kPulseTime = 0.12;
// Ten pulses of twice 0.12 s last 2.4 s. That outlasts the default stay and flight of 1.04 s, so a
// piece pulses until it is removed.
constexpr int kPulses = 10;
constexpr double kDropWindUp = 0.25;
constexpr Color kGainColor{0, 255, 0};

using Offsets = std::array<Vec2, 10>;
constexpr Offsets kScatter{
    {{26, 35}, {-10, 10}, {35, 20}, {15, 5}, {-36, 18}, {-15, 25}, {-40, 10}, {20, 25}, {32, 16}, {31, 40}}};
constexpr Offsets kBuildingScatter{
    {{-40, 0}, {-40, -30}, {0, -40}, {40, -30}, {40, 0}, {-15, 25}, {-40, 10}, {20, 25}, {32, 16}, {31, 40}}};

/// Pieces count from 1, and every tenth takes the first offset.
Vec2 scatterOffset(int piece, bool fromBuilding) {
    return (fromBuilding ? kBuildingScatter : kScatter)[std::max(piece % 10, 1) - 1];
}

void burst(Node& icon, std::string_view effect, double scale) {
    Spine& spine = icon.add(Spine::create(effect, {.isLoop = false}));
    spine.setName("anm_collect");
    spine.setScale(scale);
    spine.fixParentCenterPos();
    spine.playAnimationOnce("animation", true);
}

void showGainedAmount(Node& panel, int64_t amount) {
    // Prefers "txt" and falls back to "labNum". A panel with neither still gets the bursts, but no
    // figure.
    const Text* label = panel.find<Text>("txt") ? panel.find<Text>("txt") : panel.find<Text>("labNum");
    if (!label) return;
    riseWithin(*label->getParent(), *label,
               {.text = formatText("+%s", amount),
                .colour = kGainColor,
                .rise = {.range = 50, .time = 1.5, .fade_time = 1.7},
                .name = "txtGained"});
}

/// The stay, the move to the panel and what happens there.
Ref<Action> homeStretch(const ResourceFlight& flight, Node& parent, Node& panel, std::optional<int64_t> amount) {
    Node& icon = panel.at("imgIcon");
    // moveTo works in the coordinates of the piece's parent, so the icon's position goes through
    // world space into those of `parent`. It is computed once at launch: a panel that moves during
    // the flight is not followed.
    const Vec2 end = parent.convertToNodeSpace(icon.getParent()->convertToWorldSpace(icon.getPosition()));
    const Task arrive{&icon, [&icon, &panel, amount] {
                          burst(icon, "resource_collect2", 1);
                          // Pieces other than the last carry no amount and end with the small
                          // burst alone.
                          if (!amount) return;
                          burst(icon, "resource_collect", 0.3);
                          showGainedAmount(panel, *amount);
                      }};
    return act::sequence(
        {act::delay(kStayTime), act::moveTo(flight.fFlyTime, end), act::call(arrive), act::removeSelf()});
}

// The piece must already have its parent, whose space is needed to convert the world position
// `bePos`.
void launchCopy(const ResourceFlight& flight, int number, Node& piece, const Ref<Action>& stretch) {
    Vec2 start = piece.getParent()->convertToNodeSpace(flight.bePos);
    Ref<Action> pulse;
    if (flight.isFromBuilding) {
        piece.setScale(2.2);
    } else {
        // Spreads the starting points by up to 125 sideways, in steps of 25, and by up to 10 up or
        // down. Pieces from a building skip this and start at one point, enlarged.
        start = start + Vec2{common_util::randomInt(-5, 5) * kSpreadStep, double(common_util::randomInt(-10, 10))};
        pulse = act::repeat(act::sequence({act::scaleTo(kPulseTime, 1.2), act::scaleTo(kPulseTime, 1)}), kPulses);
    }
    piece.align({0.5, 0.5}, start);
    // Hidden until its turn: piece 1 appears after 0.08 s, piece 5 after 0.4 s.
    piece.hide();
    piece.runSeq({act::delay(number * kPieceDelay), act::show(),
                  act::spawn({act::moveTo(kScatterTime, start + scatterOffset(number, flight.isFromBuilding)),
                              act::scaleTo(kScatterTime, flight.isFromBuilding ? 1 : 0.8)}),
                  act::spawn({stretch, pulse})});
}

void launchDrop(const ResourceDrop& drop, int number, Node& parent, const Ref<Action>& stretch) {
    Node& piece = *drop.node;
    if (const Node* owner = piece.getParent()) {
        // Converted through world space while the old parent is still attached, so the drop does
        // not jump when it changes parents.
        piece.setPosition(parent.convertToNodeSpace(owner->convertToWorldSpace(piece.getPosition())));
        piece.removeFromParent(false);
    }
    parent.addChild(drop.node);
    const Task windUp{&piece, [spine = drop.spine, clip = formatText("%d-1", drop.resType)] {
                          if (spine) spine->changeAnimation(clip);
                      }};
    // The first drop starts at once. Each draws its own random factor, so drop 3 can start after
    // 0.04 s and drop 2 after 0.05 s. The fixed 0.35 s that follows gives the changed animation
    // time to play before the flight.
    piece.runSeq({act::delay((number - 1) * common_util::rand(0.02, 0.05)), act::call(windUp),
                  act::delay(kDropWindUp + kScatterTime), stretch});
}

}  // namespace

// With an empty list of drops nothing flies, and so no amount is shown.
void flyResource(const ResourceFlight& flight, int64_t amount, Node& parent, Node& panel) {
    const int count = flight.drops ? int(flight.drops->size()) : kPieces;
    for (int number = 1; number <= count; ++number) {
        const Ref<Action> stretch =
            homeStretch(flight, parent, panel, number == count ? std::optional(amount) : std::nullopt);
        if (flight.drops) {
            launchDrop((*flight.drops)[number - 1], number, parent, stretch);
        } else {
            // Added to `parent` before launchCopy, which reads the piece's parent.
            Node& piece = parent.add(panel.at("imgIcon").clone());
            piece.setName("flyingResource");
            // The icon may be holding bursts from earlier arrivals; copies of them must not fly
            // along.
            piece.removeAllChildren();
            launchCopy(flight, number, piece, stretch);
        }
    }
}
