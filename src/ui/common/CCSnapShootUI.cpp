/*
 * Shows a picture of the screen for a short hold: `open` has the screen captured to a file, runs
 * `captured`, and only then lays the picture over the scene. The view destroys itself when the
 * hold is over and hands `done` to that call.
 */
#include "ui/common/CCSnapShootUI.h"

#include "Game.h"
#include "data/GameCom.h"
#include "data/Installation.h"
#include "engine/widget/ImageView.h"
#include "lib/TimeEx.h"
#include "ui/common/uiext.h"

void CCSnapShootUI::open(std::optional<double> holdTime, Task captured, Task done) {
    constexpr double kUsualHold = 0.2;
    const double until = TimeUtil.getCurTimeStamp() + holdTime.value_or(kUsualHold);
    const auto show = [until, captured, done](const std::optional<std::string>& picture) {
        captured();
        if (!picture) return done();
        // The hold counts from the call of `open`: a capture that took 0.15 of the usual 0.2
        // seconds leaves 0.05, and a slower one leaves 0 instead of a negative delay.
        const double remaining = std::max(0.0, until - TimeUtil.getCurTimeStamp());
        make<CCSnapShootUI>(*picture, remaining, done)->addToScene(UIZorder::NetCloseTips);
    };
    captureScreenSnapshootToFile({&*Game.tinyCom, show}, installation().CAPTURE_IMAGE_PATH + "CCSnapShootUI.png");
}

CCSnapShootUI::CCSnapShootUI(const std::string& picture, double holdTime, Task done) {
    loadLayout("ui/common/CCSnapShootUI", ViewType::fullScr);
    at<ImageView>("bg").loadTexture(picture);
    doSthDelay([this, done] { destroy(done); }, holdTime);
}
