#pragma once

#include "lib/NetMessage.h"

class RequestBook;
class ServerLink;

/// The one way to the game server: sends requests, and once a frame hands replies and pushes to those who wait.
class NetCom : public Owner {
public:
    NetCom();
    ~NetCom() override;

    /// `callback` hears the reply once. `timedOut` runs when there is none after five seconds.
    template <class Reply>
    void send(Command<Reply> command, const Payload& payload = {},
              const std::type_identity_t<ReplyCallback<Reply>>& callback = {}, const Task& timedOut = {}) {
        sendAny(command, payload, callback, timedOut);
    }
    /// `lost` runs in place of `callback` when the reply will not reach it (see `RequestBook::expect`).
    void sendAny(AnyCommand command, const Payload& payload, const MessageCallback& callback = {},
                 const Task& timedOut = {}, const Task& lost = {});

    /// Replaces the command's handler, which hears replies and pushes: all of them with `keep`, else the next one.
    template <class Reply>
    void registerCallBack(Command<Reply> command, const std::type_identity_t<ReplyCallback<Reply>>& handler,
                          bool keep = false) {
        registerAny(command, handler, keep);
    }
    void registerAny(AnyCommand command, const MessageCallback& handler, bool keep);

    struct Registration {
        template <class Reply>
        Registration(Command<Reply> which, const std::type_identity_t<ReplyCallback<Reply>>& callback,
                     bool kept = false)
            : command(which), handler(callback), keep(kept) {}

        AnyCommand command;
        MessageCallback handler;
        bool keep;
    };
    void registerCallBackList(std::initializer_list<Registration> entries, bool keepByDefault = false);
    void unRegisterCallBack(int command);
    /// The commands whose replies and pushes a handler hears, with the records it reads them as, in order.
    std::vector<AnyCommand> handledCommands() const;

    /// Forgets the time-out callbacks of the command's requests.
    void unWaitNetworkCallback(int command);
    /// No request that is under way will show the loading view or be reported as timed out.
    void clearWaitNode();

    /// Starts the pump, which runs once a frame.
    void startSchedule();
    /// Dispatches every frame received since the last call.
    void receive_message();

    /// Connects at the next pump. Without a host it only toasts.
    void initNetWork(const std::optional<std::string>& host, int port, const Task& connected);
    /// Closes the socket. With `manual`, a loss starts no reconnection until the next `initNetWork`.
    void cleanLibNetWork(bool manual = false);
    /// Forgets the socket and every request's callback, and marks the net bad and closed.
    void connectBroken(bool closeSocket);
    bool isConnected() const;
    /// The probe host has failed to resolve since the last connect.
    bool getHostError() const;
    /// Nothing has been received for too long to resume the session, or nothing ever.
    bool getTimeoutFlag() const;

    /// Stops the pump, closes the socket and forgets every handler: as new, for a reload.
    void destroy();

private:
    void pump(double dt);

    std::unique_ptr<RequestBook> requests_;
    std::unique_ptr<ServerLink> link_;
};

NetCom& netCom();
