#pragma once

#include "lib/BaseCom.h"

struct s2c_account_logout;

enum class LoginState { LoginNull = 0, LoginingSdk = 1, Logined = 2, Logout = 3 };

/// Logs the player in and out, and fetches the player's data.
class LoginCom : public BaseCom {
public:
    LoginCom();

    void setLoginState(LoginState state);
    void openLoginFront();
    void doChangeToLoginScence();
    void setMainSceneReady();
    bool isWaitToLogout() const;
    /// A tip whose buttons both lead back to the login scene.
    void showSystemTips(const std::string& text);

private:
    void showKickedTips(const s2c_account_logout& kick);
};
