#pragma once

#include "engine/platform/TcpSocket.h"
#include "protocol/codec.h"
#include "protocol/frame.h"

namespace server {
class Player;
class Server;
}  // namespace server

/// A second player at the same server, who speaks the protocol and has no screen. Every call returns once the server
/// has answered. It does not outlast a `restart`.
class Bot : public Owner {
public:
    /// Connects and logs in.
    explicit Bot(server::Server& server, const std::string& account = "rival1");

    server::Player& player() const;
    int64_t uid() const { return uid_; }
    bool isConnected() const { return socket_.isConnected(); }

    /// A refusal gives a blank record, and its code to `lastCode`.
    template <class Reply>
    Reply ask(const Command<Reply>& command, const Payload& payload = {}) {
        Reply reply{};
        exchange(command, packPayload(payload), typeOf<Reply>(), &reply);
        return reply;
    }
    int lastCode() const { return lastCode_; }
    /// Plays the opening dungeon to its pass, as a new role does: the walk, the boss and the end. The opening ends
    /// with it. False at the first refusal.
    bool passTheOpening();
    /// The commands of every push and reply so far, in the order they came.
    std::vector<int> arrivals();

    /// The pushes of that command so far, oldest first.
    template <class Reply>
    std::vector<Reply> pushes(const Command<Reply>& command) {
        std::vector<Reply> records;
        for (const std::string& body : pushedBodies(command)) records.push_back(BodyReader(body).read<Reply>());
        return records;
    }

private:
    void exchange(int command, std::string body, const TypeInfo& type, void* reply);
    std::vector<std::string> pushedBodies(int command);

    server::Server& server_;
    const std::string account_;
    TcpSocket socket_;
    FrameSplitter splitter_;
    std::vector<Frame> received_;
    int64_t uid_ = 0;
    int lastSeq_ = 0;
    int lastCode_ = 0;
};
