#pragma once

#include <functional>

#include <gtest/gtest.h>

#include "Game.h"
#include "config/GuideConfig.h"
#include "engine/scene/Director.h"
#include "engine/widget/Widget.h"
#include "support/ScriptedPlayer.h"
#include "ui/common/UIManager.h"
#include "ui/guide/GuideCom.h"
#include "ui/guide/operate/GuideMask.h"
#include "ui/guide/operate/OperateExecutor.h"

/// The guide's step on screen, if any, with its mask laid out.
inline bool guideShows() {
    return Game.guideCom->isGuiding() && Game.guideCom->currGuideSubId() != 0 && Game.opCom->mask().isRunning();
}

/// What stands between two steps of a guide and asks for a tap anywhere, as a rank view's claim and rise bring.
enum class Between { Nothing, Popup, RankScroll };
inline Between between(const ScriptedPlayer& player) {
    if (Game.uiManager->isShow("ComAwardContent") || player.sees("点击任意处继续")) return Between::Popup;
    if (player.finds("panJuanzhou/panClick") && player.node<Widget>("panJuanzhou/panClick").isTouchEnabled())
        return Between::RankScroll;
    return Between::Nothing;
}
inline void tapAway(ScriptedPlayer& player, Between what) {
    if (what == Between::Popup) player.tapOutside().wait(1);
    if (what == Between::RankScroll) player.tap("panJuanzhou/panClick", 2);
}
/// Taps away what stands between two steps; says whether there was something.
inline bool tapAwayBetween(ScriptedPlayer& player) {
    const Between what = between(player);
    tapAway(player, what);
    return what != Between::Nothing;
}

/// Does what the guide's shown steps ask until none has shown for `patience` seconds, or until the step `until`
/// shows: a finger is followed to its target, a highlight is tapped away once it takes taps. `shown` hears each
/// step before it is touched. While no step shows, `between` may act on what the screen offers in the meantime, and
/// says whether it did.
inline void followGuide(ScriptedPlayer& player, double patience, const std::function<void(int step)>& shown,
                        const std::function<bool()>& between = {}, int until = 0) {
    GuideCom& guide = *Game.guideCom;
    GuideMask& mask = Game.opCom->mask();
    int lastStep = 0, tries = 0, acted = 0;
    for (double waited = 0; waited < patience;) {
        if (!guideShows()) {
            if (between && acted < 40 && between()) {
                ++acted;
                waited = 0;
                continue;
            }
            player.wait(0.1);
            waited += 0.1;
            continue;
        }
        waited = 0;
        const int stepId = guide.currGuideSubId();
        if (stepId == until) return;
        tries = stepId == lastStep ? tries + 1 : 0;
        lastStep = stepId;
        ASSERT_LT(tries, 3) << "the guide's step " << stepId
                            << " stays after its target was tapped: " << player.screenText();
        // As the game announces it to a replay: focused, and past its first moment's lock. A step that goes before
        // then is waited for again when it shows again.
        player.waitUntil([&] { return mask.takesTouches() || !guideShows() || guide.currGuideSubId() != stepId; })
            .wait(0.1);
        if (!guideShows() || guide.currGuideSubId() != stepId) continue;
        shown(stepId);
        const GuideRow* row = guideRowOf(stepId);
        if (row && row->type == GuideType::Content) {
            // Words on the content panel end by themselves.
            player.waitUntil([&] { return guide.currGuideSubId() != stepId; }, 10);
            continue;
        }
        if (mask.fingerGroup().isVisible()) {
            player.tapAt(mask.fingerGroup().getWorldPosition());
        } else {
            // A highlight ends at a tap beside it, which the mask takes.
            const Rect lit = mask.window().getGlobalFixedBoundingBox();
            const Size screen = director().getVisibleSize();
            player.tapAt(
                {screen.width / 2, lit.center().y > screen.height / 2 ? screen.height * 0.3 : screen.height * 0.7});
        }
        // A step shown again meanwhile takes taps only after its lock: the next round taps again.
        for (double wait = 0; wait < 5 && guide.currGuideSubId() == stepId; wait += 0.1) player.wait(0.1);
        player.wait(0.3);
    }
}
