#pragma once

#include <deque>

#include "engine/platform/TcpSocket.h"
#include "engine/scene/Scheduler.h"
#include "protocol/frame.h"

class RequestBook;

/// `NetCom`'s socket side: opens the connection, notices its loss and tries again, and probes the device's network.
class ServerLink : public Owner {
public:
    explicit ServerLink(RequestBook& requests) : requests_(requests) {}

    void open(const std::string& host, int port, const Task& connected);
    void clean(bool manual);
    void breakConnection(bool closeSocket);
    bool isConnected() const { return socket_ && socket_->isConnected(); }
    bool hasHostError() const { return hostError_; }
    bool isIdleTooLong() const;

    /// The sequence number of the next request; it advances only when one goes out.
    int nextSeq() const { return nextSeq_; }
    void send(std::string_view frame);

    void probe(double dt);
    void runCommands();

private:
    void create(const std::string& host, int port, const Task& connected);
    void onConnect();
    void onData(std::string_view bytes);
    void onLoss(bool reported);
    void announceConnected();
    void handleClose();
    void tryAgain();

    RequestBook& requests_;
    std::unique_ptr<TcpSocket> socket_;
    /// Forgotten but not closed; it is heard no more.
    std::unique_ptr<TcpSocket> abandoned_;
    FrameSplitter splitter_;
    int nextSeq_ = 1;

    /// Socket events wait here for the pump.
    std::deque<Task> commands_;
    std::string host_;
    int port_ = 0;
    Task connected_;
    bool creating_ = false;
    bool reconnectArmed_ = false;
    int retryCount_ = 0;
    TimerId retryTimer_;

    bool hostError_ = false;
    double hostErrorTime_ = 0;
    double probeCountdown_ = 0;
    bool probing_ = false;
};
