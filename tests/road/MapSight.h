#pragma once

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/SkeletonNode.h"
#include "engine/input/InputDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/widget/Widget.h"
#include "support/ScriptedPlayer.h"
#include "ui/common/Actor.h"
#include "ui/hud/HudShownBoxes.h"

// What a journey that walks an exploration dungeon by touch checks: that what it touches shows, and that its fights
// end as exploration fights.

/// The box lies on the screen.
inline void expectOnScreen(const Rect& box, std::string_view what) {
    const Size screen = director().getVisibleSize();
    EXPECT_TRUE(box.x >= 0 && box.y >= 0 && box.right() <= screen.width && box.top() <= screen.height)
        << what << " at " << box.x << ", " << box.y << " " << box.width << " x " << box.height
        << " lies off the screen";
}

/// The box lies clear of every box that a HUD paints.
inline void expectClearOfTheHud(const Rect& box, std::string_view what) {
    std::vector<Rect> hud;
    HudShownBoxes().collectInto(hud);
    for (const Rect& painted : hud) {
        // An empty box paints nothing.
        if (painted.width <= 0 || painted.height <= 0) continue;
        EXPECT_FALSE(painted.intersects(box)) << what << " at " << box.x << ", " << box.y << " " << box.width << " x "
                                              << box.height << " lies under the HUD's " << painted.x << ", "
                                              << painted.y << " " << painted.width << " x " << painted.height;
    }
}

/// The screen's box of what a skeleton shows.
inline Rect drawnBox(SkeletonNode& skeleton) {
    const Rect pose = skeleton.getPoseBounds();
    const Vec2 a = skeleton.convertToWorldSpace(pose.origin());
    const Vec2 b = skeleton.convertToWorldSpace({pose.right(), pose.top()});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

/// Every figure that the HUD animates on a control of its own draws on the screen and over that control's touch box: art
/// that strays from its control covers the map where the boxes that the map is checked against show nothing.
inline void expectHudFiguresOnTheirControls(Node& hud) {
    std::function<void(Node&)> visit = [&](Node& node) {
        if (!node.canSeen()) return;
        auto* actor = dynamic_cast<Actor*>(&node);
        if (auto* skeleton = actor ? dynamic_cast<SkeletonNode*>(actor->getDisplayNode()) : nullptr) {
            const Widget* control = nullptr;
            for (Node* up = actor->getParent(); up && up != &hud && !control; up = up->getParent()) {
                if (auto* widget = dynamic_cast<Widget*>(up); widget && widget->isTouchEnabled()) control = widget;
            }
            const Rect drawn = drawnBox(*skeleton);
            const std::string what = node.getPath() + " (" + actor->getFile() + ")";
            expectOnScreen(drawn, what);
            if (control) {
                EXPECT_TRUE(control->getGlobalFixedBoundingBox().contains(drawn.center()))
                    << what << " draws at " << drawn.x << ", " << drawn.y << " " << drawn.width << " x "
                    << drawn.height << ", away from " << control->getPath() << " that takes its touches at "
                    << control->getGlobalFixedBoundingBox().x << ", " << control->getGlobalFixedBoundingBox().y;
            }
        }
        for (const Ref<Node>& child : node.getChildren()) visit(*child);
    };
    visit(hud);
}

/// The screen's boxes of the dungeon's ground pieces.
inline std::vector<Rect> groundPieces(const ScriptedPlayer& player) {
    std::vector<Rect> pieces;
    for (const Node* area : player.matches("itemArea")) {
        for (const Ref<Node>& piece : area->at("bgContent").getChildren())
            pieces.push_back(piece->getGlobalFixedBoundingBox());
    }
    return pieces;
}

/// What the figure is to touch next lies on the screen, clear of every box that a HUD paints, and the ground lies
/// under the whole screen, as under the whole map that the camera may show.
inline void expectInSight(const ScriptedPlayer& player, const Rect& box, std::string_view what) {
    expectOnScreen(box, what);
    expectClearOfTheHud(box, what);
    const Size screen = director().getVisibleSize();
    const std::vector<Rect> ground = groundPieces(player);
    const Node& map = player.node("mapObj");
    const Vec2 corner = map.convertToWorldSpace({0, 0});
    // Within the map by half a pixel, where a piece that ends at its edge still counts as it is drawn.
    const Rect whole{corner.x + 0.5, corner.y + 0.5, map.getContentWidth() - 1, map.getContentHeight() - 1};
    for (const Rect& seen : {Rect{0, 0, screen.width, screen.height}, whole}) {
        for (double x = seen.x; x <= seen.right(); x += std::min(seen.width / 40, 40.0)) {
            for (double y = seen.y; y <= seen.top(); y += std::min(seen.height / 40, 40.0)) {
                const bool covered =
                    std::ranges::any_of(ground, [&](const Rect& piece) { return piece.contains({x, y}); });
                ASSERT_TRUE(covered) << "no ground at " << x << ", " << y << " with " << what << " ahead";
            }
        }
    }
}

/// A point of the screen where a touch reaches the map's bare ground: no figure, marker or panel above it.
inline std::optional<Vec2> bareGround(const Node& scene, Vec2 near) {
    const Size screen = director().getVisibleSize();
    for (double dy = 0; dy < screen.height; dy += 40) {
        for (double dx = 0; dx < screen.width; dx += 40) {
            for (const Vec2 point : {Vec2{near.x + dx, near.y + dy}, Vec2{near.x - dx, near.y - dy}}) {
                if (point.x < 20 || point.y < 20 || point.x > screen.width - 20 || point.y > screen.height - 20)
                    continue;
                const Node* hit = inputDispatcher().findTouchTarget(point);
                if (hit && hit->isDescendantOf(scene) && !hit->find("../actorLayout") &&
                    hit->getPath().find("actorLayout") == std::string::npos &&
                    hit->getPath().find("bgLayout") == std::string::npos)
                    return point;
            }
        }
    }
    return std::nullopt;
}

/// An exploration fight is no stage of the main dungeon: once they have come in, its result shows the fight's three
/// stars, each earned or empty, and no hint of the next stage.
inline void expectExplorationResult(ScriptedPlayer& player, std::string_view what) {
    player.wait(1.8);
    const auto seen = [&](const std::string& name) { return player.finds(name) && player.node(name).canSeen(); };
    EXPECT_TRUE(seen("Panel_Star")) << what;
    for (int i = 1; i <= 3; ++i) {
        const std::string star = "Panel_Star/star" + std::to_string(i) + "/img" + std::to_string(i);
        EXPECT_NE(seen(star), seen(star + "_1")) << what << " star " << i;
    }
    EXPECT_FALSE(seen("Pan_mainDupTip")) << what;
}
