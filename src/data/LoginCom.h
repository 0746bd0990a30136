#pragma once

#include "lib/BaseCom.h"

enum class LoginState { LoginNull = 0, LoginingSdk = 1, Logined = 2, Logout = 3 };

/// Logs the player in and out, and fetches the player's data.
class LoginCom : public BaseCom {
public:
    void setLoginState(LoginState state);
    void openLoginFront();
    void doChangeToLoginScence();
    void setMainSceneReady();
    bool isWaitToLogout() const;
};
