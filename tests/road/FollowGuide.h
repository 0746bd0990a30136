#pragma once

#include <functional>

#include <gtest/gtest.h>

#include "Game.h"
#include "engine/scene/Director.h"
#include "support/ScriptedPlayer.h"
#include "ui/guide/GuideCom.h"
#include "ui/guide/operate/GuideMask.h"
#include "ui/guide/operate/OperateExecutor.h"

/// The guide's step on screen, if any, with its mask laid out.
inline bool guideShows() {
    return Game.guideCom->isGuiding() && Game.guideCom->currGuideSubId() != 0 && Game.opCom->mask().isRunning();
}

/// Does what the guide's shown steps ask until none has shown for `patience` seconds: a finger is followed to its
/// target, a highlight is tapped away once it takes taps. `shown` hears each step before it is touched.
inline void followGuide(ScriptedPlayer& player, double patience, const std::function<void(int step)>& shown) {
    GuideCom& guide = *Game.guideCom;
    GuideMask& mask = Game.opCom->mask();
    int lastStep = 0, tries = 0;
    for (double waited = 0; waited < patience;) {
        if (!guideShows()) {
            player.wait(0.1);
            waited += 0.1;
            continue;
        }
        waited = 0;
        const int stepId = guide.currGuideSubId();
        tries = stepId == lastStep ? tries + 1 : 0;
        lastStep = stepId;
        ASSERT_LT(tries, 3) << "the guide's step " << stepId
                            << " stays after its target was tapped: " << player.screenText();
        player.waitUntil([&] { return !mask.isLocked(); }).wait(0.1);
        shown(stepId);
        if (mask.fingerGroup().isVisible()) {
            player.tapAt(mask.fingerGroup().getWorldPosition());
        } else {
            // A highlight ends at a tap beside it, which the mask takes.
            const Rect lit = mask.window().getGlobalFixedBoundingBox();
            const Size screen = director().getVisibleSize();
            player.tapAt(
                {screen.width / 2, lit.center().y > screen.height / 2 ? screen.height * 0.3 : screen.height * 0.7});
        }
        player.waitUntil([&] { return guide.currGuideSubId() != stepId; }, 5);
        player.wait(0.3);
    }
}
