/*
 * Plays the introduction video, or shows a still backdrop for a second, and then opens the main
 * scene. The video's end, the timer and a move to the background all lead to `complete`, which
 * acts once and leaves after a short delay. Sounds stay paused from creation until the scene is
 * left or exits.
 */
#include "scenes/CreateRoleScene.h"

#include "Game.h"
#include "data/LoginCom.h"
#include "engine/platform/Files.h"
#include "engine/platform/NativeBridge.h"
#include "engine/platform/Platform.h"
#include "engine/platform/VideoPlayer.h"
#include "lib/SubPkgHandler.h"
#include "ui/common/display.h"
#include "ui/guide/story/StoryCom.h"
#include "ui/recharge/RechargeCom.h"
#include "util/sound_util.h"

namespace {

constexpr const char* kVideoFile = "bgm/chuangjue.mp4";
constexpr int kIntroductionStory = 1001;
constexpr double kStayWithoutVideo = 1;
constexpr double kLeaveDelay = 0.01;
constexpr double kDownloadDelay = 0.1;
constexpr int kDownloadPasses = 15;
constexpr double kDownloadInterval = 0.5;

// Asked both when leaving is requested and when it happens, as a logout or another scene may come
// in between.
bool mayGoOn() {
    return !Game.loginCom->isWaitToLogout() && Game.getScenceIdx() == SCENCE_ID::CREATEROLE;
}

}  // namespace

void CreateRoleScene::onCreate() {
    common_util::pauseAllSounds();
    Game.rcgCom->preload();
    if (platform().isMobile() && !Game.storyCom->isCompleted(kIntroductionStory)) playVideo();
    // Tests the player itself, so a desktop, a finished story and a failure to create the player
    // all end up here.
    if (!video_) {
        addBackdrop("ui/common/mainScenery");
        doSthDelay([this] { complete(); }, kStayWithoutVideo);
    }
    listenCustomEventWithSceneGraphPriority(EngineEvent::EnterBackground, {this, &CreateRoleScene::complete});
}

void CreateRoleScene::playVideo() {
    const Ref<VideoPlayer> video = nativeBridge().createVideoPlayer();
    if (!video) return;
    video_ = video;
    video->setContentSize(display::size());
    video->align({0.5, 0.5}, display::center());
    video->setFullScreenEnabled(true);
    video->setFileName(files().fullPathForFilename(kVideoFile));
    // Through the timeline, since a video that cannot be played says so before this scene is the current one.
    video->onCompleted = {this, [this] { doSthDelay([this] { complete(); }); }};
    addChild(video);
    video->play();
    doSthDelay([this] { Game.subPkgHandler->repeatCreateOrDown(*this, kDownloadPasses, kDownloadInterval); },
               kDownloadDelay);
}

void CreateRoleScene::complete() {
    // The order matters: a call refused by `mayGoOn` leaves `done_` false, so a later one can
    // still complete the scene.
    if (!mayGoOn() || std::exchange(done_, true)) return;
    const auto leave = [this] {
        if (video_) video_->removeFromParent();
        common_util::resumeAllSounds();
        if (mayGoOn()) Game.openGameWithIdx(SCENCE_ID::PLATEFORM);
    };
    doSthDelay(leave, kLeaveDelay);
}

void CreateRoleScene::onExit() {
    // A logout ends the scene without completing it.
    common_util::resumeAllSounds();
}
