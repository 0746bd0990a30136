#pragma once

#include "scenes/ViewBase.h"

/// Plays the introduction to a new player on a phone, then goes on to the main scene.
class CreateRoleScene : public ViewBase {
protected:
    void onCreate() override;
    void onExit() override;

private:
    void playVideo();
    void complete();

    Ref<Node> video_;
    bool done_ = false;
};
