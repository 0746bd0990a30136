#pragma once

#include "protocol/player.h"
#include "ui/common/UIer.h"

/// A player's card, and what one can do with that player.
class chatInfoUI : public UIer {
public:
    chatInfoUI(BaseCom* ctrler, MirrorPlayer player);
    void refresh() override;

private:
    void showProfile();
    void showProsperity();
    void toggleFriend();
    void toggleBlock();
    void writeMail();
    void chat();
    void practise();

    MirrorPlayer player_;
};
