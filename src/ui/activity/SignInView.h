#pragma once

#include <optional>

#include "ui/activity/ActivityDB.h"
#include "ui/common/UIer.h"

class Widget;

/// The login-day sign: a reward for each of the player's first seven login days, claimable once that many days are
/// logged in. It closes itself when the last of them has been claimed.
class SignInView : public UIer {
public:
    explicit SignInView(BaseCom* ctrler);
    void refresh() override { initView(); }

private:
    void initView();
    Ref<Widget> makeDay(const LoginDayRecord& record);
    void chooseDay(Node& cell);
    void onGet();

    Weak<Node> chosen_;
    std::optional<LoginDayRecord> chosenRecord_;
};
