/*
 * Turns a catalogue entry into a node tree: each layer becomes a sprite on a painting of fixed
 * size, which is scaled as one to cover the Scenery. setVariant rebuilds the sprites and the list
 * of drifting ones together, and animate moves the latter and brings them round again.
 */
#include "engine/art/Scenery.h"

#include "engine/art/ArtCatalogue.h"
#include "engine/core/Findings.h"
#include "engine/layout/LayoutRegistry.h"
#include "engine/render/Sprite.h"

namespace {

/// Wide enough for a 3:4 tablet, and tall enough for a 9:19.5 phone.
constexpr Size kPaintingSize{860, 1400};
constexpr int kPaintingZOrder = -1000;

}  // namespace

Scenery::Scenery() : painting_(add(make<Node>(), kPaintingZOrder)) {
    painting_.setContentSize(kPaintingSize);
    // The painting mostly overhangs on one axis, and clipping hides that part.
    setClippingEnabled(true);
    setAnimating(true);
}

Scenery::Scenery(std::string_view variant, Size size) : Scenery() {
    setContentSize(size);
    setVariant(variant);
}

void Scenery::setVariant(std::string_view variant) {
    if (variant == variant_) return;
    variant_ = variant;
    painting_.removeAllChildren();
    // The drifters refer to the sprites just removed, so both lists are emptied together.
    drifters_.clear();
    const auto recipe = ArtCatalogue::standard().find("scenery", variant);
    if (!recipe) return noteUnresolved("scenery", variant);
    for (const auto& [path, params] : recipe->layers) {
        Sprite& sprite = painting_.emplace<Sprite>(path);
        // Recipes count y downwards, the scene upwards: y=300 becomes 1400 - 300 = 1100.
        sprite.setPosition(params.number("x", kPaintingSize.width / 2),
                           kPaintingSize.height - params.number("y", kPaintingSize.height / 2));
        sprite.setScale(params.number("scale", 1));
        sprite.setFlippedX(params.has("flip"));
        sprite.setOpacity(255 * params.number("alpha", 1));
        if (params.has("tint")) sprite.setColor(ArtCatalogue::standard().color(params.text("tint")));
        if (params.has("drift")) drifters_.push_back({sprite, params.number("drift")});
    }
}

void Scenery::onSizeChanged() {
    const Size size = getContentSize();
    painting_.align({0.5, 0.5}, size.center());
    // The larger ratio covers both axes: for 430 by 700 these are 0.5 and 0.5, for 430 by 1050 the
    // height's 0.75 wins and the sides are cut.
    painting_.setScale(std::max(size.width / kPaintingSize.width, size.height / kPaintingSize.height));
}

void Scenery::animate(double dt) {
    for (const auto& [node, speed] : drifters_) {
        const double width = node->getBoundingBox().width;
        // A round is the painting plus one sprite width, so a sprite vanishes fully before it
        // reappears opposite. At width 140 it is 1000: from 925, a step of 10 gives 1005, wrapped
        // to 5, hence position -65. Using floor makes negative speeds wrap too.
        const double round = kPaintingSize.width + width;
        const double travelled = node->getPositionX() + width / 2 + speed * dt;
        node->setPositionX(travelled - round * std::floor(travelled / round) - width / 2);
    }
}

Ref<Node> Scenery::cloneSelf() const {
    return make<Scenery>(variant_, getContentSize());
}

void Scenery::cloneChildrenOnto(Node& copy) const {
    for (const Ref<Node>& child : getChildren()) {
        // The copy's constructor has already built its own painting from the variant.
        if (child.get() == &painting_) continue;
        if (const Ref<Node> twin = child->clone()) copy.addChild(twin);
    }
}

void addSceneryElement(LayoutRegistry& registry) {
    registry.addKind<Scenery>("Scenery");
    registry.addAttribute<Scenery>(
        "variant", [](Scenery& scenery, const LayoutValue& value) { scenery.setVariant(value.text()); });
}
