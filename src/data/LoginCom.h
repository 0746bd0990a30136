#pragma once

#include "lib/BaseCom.h"
#include "types/LoginType.h"

class ContentView;
class LoginSeries;
struct s2c_account_logout;
struct ServerRow;

/// Logs the player in and out, and fetches the player's data.
class LoginCom : public BaseCom {
public:
    /// Hears "login" or "error".
    using SdkLoginResult = Callback<void(const std::string& result)>;

    LoginCom();
    ~LoginCom() override;

    void setLoginState(LoginState state) { state_ = state; }
    LoginState getLoginState() const { return state_; }
    bool isLogined() const { return state_ == LoginState::Logined; }

    // ---- The login screen and its notices
    void openLoginFront();
    /// Shows or hides the panel whose tap starts the login over.
    void setTouchView(bool shown);
    /// Lets the player try again after a login that led nowhere.
    void showBtnLogin();
    void ignoreTouches(double seconds);
    void openNoticeView();
    void closeNoticeView();
    ContentView* getNoticeView() const;
    void openMaintainNoticeView();

    // ---- The account
    bool isShowInputView() const;
    void showInputView();
    void onSDKLogin();
    void onOpenSDKLogin(SDK_AGENT_CFG agent, const std::string& json, SdkLoginResult answered = {});
    void onSDKRealNameCallback(const Value& answer);
    void onSDKPhoneBindCallback(const Value& answer);

    // ---- The chosen server; positions are those of `ServerListConfig`
    /// Without a stored choice, chooses the newest.
    int getCurSvrIndexOrInit();
    void chooseServer(int position);
    const ServerRow* findCurSvr();
    int getCurSvrId();
    std::string getCurSvrName();
    SvrState getCurSvrState();
    std::string getCurSvrMsgUrl();

    // ---- Logging in
    /// Looks the probe host up in the background, for `checkNetWork`.
    void probeNetWork();
    /// Toasts when the latest probe has failed.
    bool checkNetWork();
    /// True when the connection was started.
    bool loginToServer();

    // ---- The data series, which the player's record sets off
    void reqDataSeries();
    int getReqSeriesLength() const;
    int getTotalStep() const { return getReqSeriesLength(); }
    int getCurStep() const { return step_; }
    void resetStep() { step_ = 0; }
    void stepUp();
    void onStepChange() { refreshView(); }
    void onAllDataLoad();
    bool getAllDataLoaded() const { return allDataLoaded_; }
    void enterPlatformScence();
    void setMainSceneReady() { mainSceneReady_ = true; }
    bool isMainSceneReady() const { return mainSceneReady_; }

    // ---- Logging out
    /// A tip whose buttons both lead back to the login scene.
    void showSystemTips(const std::string& text);
    void doChangeToLoginScence();
    void setWaitToLogOut(bool waiting) { waitToLogout_ = waiting; }
    bool isWaitToLogout() const { return waitToLogout_; }
    /// `loggedOut` runs unless the publisher's SDK does the logout.
    void onLogout(Task loggedOut = {});

private:
    void chooseFirstScene();
    void returnToLoginScene();
    void showKickedTips(const s2c_account_logout& kick);
    void onBackground();
    void onForeground();

    LoginState state_ = LoginState::LoginNull;
    bool waitToLogout_ = false;
    /// The return to the login screen that a refusal or a kick has set off; a logout meanwhile calls it off.
    TimerId returnToLogin_;
    bool allDataLoaded_ = false;
    bool mainSceneReady_ = false;
    int step_ = 0;
    std::unique_ptr<LoginSeries> series_;
    Weak<ContentView> noticeView_;
    bool probing_ = false;
    bool networkUp_ = true;
    TimerId touchLock_;
};
