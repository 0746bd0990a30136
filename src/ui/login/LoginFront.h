#pragma once

#include "types/LoginType.h"
#include "ui/common/UIer.h"

class LoginCom;

/// The login scene's screen: the chosen server and the list of the others, the start button and the login's progress.
class LoginFront : public UIer {
public:
    explicit LoginFront(LoginCom& ctrler);

    /// Asks for the account, or logs in at once. The screen must be in its scene.
    void init();
    void refresh() override;
    void hideBtnLogin();
    void showBtnLogin();
    void setTouchView(bool shown);
    void onOpenNoticeView();
    void onLoginCallback(const std::string& result);

    // The mascot's two idle moves.
    void handleQinghe();
    void handleQinghe2();

protected:
    void updateFunc(double dt) override;

private:
    void askForAccount();
    void showServerButtons();
    void refreshCurrentServer();
    void requestServerList();
    void onStart();
    void startOver();

    void openServerList();
    void fillSlot(Node& slot, int position, SvrState state);
    void showPage(int first);
    void fillCell(Node& cell, int position);
    void selectServer(int position);

    void moveMascot(int anchor, const std::string& clip, double tilt, double rise);

    LoginCom& login_;
    double sinceServerList_ = 0;
    double sinceProbe_ = 0;
    /// Absent while no login is under way.
    std::optional<double> sinceProgress_;
    /// The cells of the page that is shown, with their servers' positions.
    std::map<int, Weak<Node>> cells_;
    int lastMascotClip_ = 0;
    int lastMascotAnchor_ = 0;
};
