#pragma once

#include "lib/BaseCom.h"

struct s2c_heart_beat;

enum class ConnectState { NoConnect = 0, ConnectOk = 1, ConnectRetrying = 2, ConnectFailed = 3 };

/// Connects to the game server, and keeps the heartbeat that also sets the client's clock.
class ConnectHandler : public BaseCom {
public:
    struct Address {
        std::optional<std::string> host;
        int port = 0;
    };

    ConnectHandler();

    void setGameSvrIpPort(const std::string& host, int port) { address_ = {host, port}; }
    const Address& getGameSvrIpPort() const { return address_; }

    void startSchedule() { scheduleUpdate(); }
    void doConnect();
    /// Runs once, at the next successful connect.
    void registerConnectOkCallBack(Task connected) { connectOkCallbacks_.push_back(connected); }
    void setIsDoingConnect(bool doing) { doingConnect_ = doing; }
    bool isDoingConnect() const { return doingConnect_; }
    ConnectState getConnectState() const { return state_; }
    void reinitConnectEnv() { state_ = ConnectState::NoConnect; }
    /// Sends the login request, as every successful connect does.
    void loginToGameSvr(Task accepted = {});
    void onLogout() { stopHeartBeat(); }
    /// It keeps no time limit that outlasts a connection.
    void clearTimeLimit() {}

    void startHeartBeat();
    void stopHeartBeat() { heartBeatRunning_ = false; }
    /// While paused, no heartbeat is sent and silence is not held against the server.
    void setPauseUpdate(bool paused);
    bool getPauseUpdate() const { return paused_; }
    /// Returns the heartbeat's number.
    int sendHeartBeat(Callback<void(const s2c_heart_beat&)> answered = {});

    void update(double dt) override;

private:
    void onConnectOk();

    Address address_;
    ConnectState state_ = ConnectState::ConnectFailed;
    bool doingConnect_ = false;
    std::vector<Task> connectOkCallbacks_;

    bool paused_ = false;
    bool heartBeatRunning_ = false;
    double heartBeatCountdown_ = 0;
    int heartBeatNumber_ = 1;
    std::optional<double> lastHeartBeatReply_;
};
