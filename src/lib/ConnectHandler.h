#pragma once

#include "lib/BaseCom.h"

/// Connects to the game server and keeps the heartbeat.
class ConnectHandler : public BaseCom {
public:
    void startSchedule();
    void doConnect();
    bool isDoingConnect() const;
    void registerConnectOkCallBack(Task connected);
    void reinitConnectEnv();
    void clearTimeLimit();
    void loginToGameSvr(Task accepted = {});
    void onLogout();
};
