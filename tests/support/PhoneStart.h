#pragma once

#include "data/LoginCom.h"
#include "support/ColdStart.h"
#include "support/SimulatedPhone.h"
#include "ui/common/ComTipUI.h"

/// A cold start on the desktop or, after `usePhone`, on a simulated phone.
class PhoneStart : public ColdStart {
protected:
    using Target = Platform::Target;

    void usePhone(Target target = Target::Android) { phone.emplace(target); }

    /// Through the SDK's login, and any introduction video, to the main scene.
    void playOnPhone() {
        launchToLoginScreen();
        player.waitUntil([] { return Game.loginCom->isLogined(); });
        Game.loginCom->closeNoticeView();
        player.tap("btnLogin", 0);
        player.waitUntil([this] { return phone->video || Game.loginCom->isMainSceneReady(); }, 20);
        if (phone->video) phone->video->onCompleted();
        waitForMainScene();
    }

    /// The confirmation box that is open, if any.
    ComTipUI* findTip() const {
        for (const auto& child : Game.getNowScenceObj()->getChildren()) {
            if (auto* tip = dynamic_cast<ComTipUI*>(&*child); tip && !tip->isDirty()) return tip;
        }
        return nullptr;
    }

    ComTipUI& waitForTip() {
        player.waitUntil([this] { return findTip() != nullptr; });
        return *findTip();
    }

    std::optional<SimulatedPhone> phone;
};
