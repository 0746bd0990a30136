/*
 * Fills an announcement from a system's config row and keeps its rays turning, one full turn in 12
 * seconds. It pauses guide updates before its layout is loaded.
 */
#include "ui/common/FuncOpen.h"

#include "config/GameSystemConfig.h"
#include "engine/action/Actions.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/Text.h"
#include "lib/TimeEx.h"

namespace {

constexpr double kShortestShow = 0.6;
constexpr double kRaysTurn = 12;

}  // namespace

FuncOpen::FuncOpen(int systemId) {
    pauseGuideUpdate();
    loadLayout("ui/guide/funcOpen", ViewType::partScr);
    const GameSystemRow& system = GameSystemConfig.get(systemId);
    at<ImageView>("imgIcon").loadTexture(system.icon);
    at<Text>("txtDesc").setString(system.name);
    at<ImageView>("imgName").loadTexture(system.name_picture);
    // A system without a name picture hides the image, so only the text in "txtDesc" names it.
    at("imgName").setVisible(!system.name_picture.empty());
    at("imgRays").runAction(act::repeatForever(act::rotateBy(kRaysTurn, 360)));

    // `earliest` is fixed when the view is built, so taps on the panel during the first 0.6
    // seconds are ignored and a tap meant for the screen before does not close it.
    onClick("panel", [this, earliest = TimeUtil.getCurTimeStamp() + kShortestShow] {
        if (TimeUtil.getCurTimeStamp() >= earliest) destroy();
    });
    onClick("imgIcon", [this] { removeFromParent(); });
}
