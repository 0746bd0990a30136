/*
 * Speaks the game's protocol over a real socket, with no client behind it. The socket callback
 * cuts incoming bytes into frames and appends them to one list, which is not emptied. A request
 * sends a numbered frame, lets the server settle and then looks up its reply in that list by
 * number; pushes are picked out of the same list by command. The constructor logs in, so later
 * calls have a session to work in.
 */
#include "support/Bot.h"

#include "config/Settings.h"
#include "engine/core/Random.h"
#include "protocol/deploy.h"
#include "protocol/mystery.h"
#include "server/Server.h"
#include "server/features/attendant.h"
#include "types/DeployType.h"
#include "types/MysteryType.h"

Bot::Bot(server::Server& server, const std::string& account) : server_(server), account_(account) {
    // The bytes of one read may end inside a frame or hold several, so the loop takes out every
    // whole frame and the splitter keeps the rest.
    socket_.onData = {this, [this](std::string_view bytes) {
                          splitter_.append(bytes);
                          while (std::optional<Frame> frame = splitter_.next()) received_.push_back(std::move(*frame));
                      }};
    socket_.connect("127.0.0.1", server.port());
    server_.settle();

    Random padding;
    const std::string request = packPayload(c2s_account_login{.account = account});
    s2c_account_login reply;
    // The login body is encrypted, so it goes to `exchange` directly; `ask` would send the packed
    // payload as it is.
    exchange(cmd::AccountLogin, encryptLoginBody(request, settings().loginPassPhrase, padding),
             typeOf<s2c_account_login>(), &reply);
    if (reply.reason != 0) fail("the login of %s is refused with %d", account, reply.reason);
    uid_ = reply.uid;
}

server::Player& Bot::player() const {
    return server_.player(account_);
}

void Bot::exchange(int command, std::string body, const TypeInfo& type, void* reply) {
    // The number is raised before use, so requests count from 1 and none carries the 0 that
    // `pushedBodies` takes for a push.
    socket_.send(Frame{command, ++lastSeq_, std::move(body)}.toBytes());
    server_.settle();
    const auto answer = std::ranges::find(received_, lastSeq_, &Frame::seq);
    if (answer == received_.end()) fail("%s gets no reply to %d", account_, command);
    // Another command under the request's number is a refusal: its body holds the error code, and
    // `reply` stays as the caller made it.
    if (answer->cmd != command) {
        lastCode_ = BodyReader(answer->body).read<s2c_common_error_code>().code;
        return;
    }
    BodyReader(answer->body).read(type, reply);
    // A reply record without a result code counts as success, 0.
    const int* code = findResultCode(type, reply);
    lastCode_ = code ? *code : 0;
}

std::vector<int> Bot::arrivals() {
    server_.settle();
    std::vector<int> commands;
    for (const Frame& frame : received_) commands.push_back(frame.cmd);
    return commands;
}

std::vector<std::string> Bot::pushedBodies(int command) {
    server_.settle();
    std::vector<std::string> bodies;
    for (const Frame& frame : received_) {
        // Nothing is removed, so a later call gives the same bodies again, followed by the newer
        // ones.
        if (frame.cmd == command && frame.seq == 0) bodies.push_back(frame.body);
    }
    return bodies;
}

bool Bot::passTheOpening() {
    const auto code = [&](int command, const Payload& payload) {
        ask(Command<CodeReply>(command), payload);
        return lastCode();
    };
    if (code(cmd::MysteryEnter.id, {NEW_PLAYER_MYSTERY_ID}) != 0) return false;
    // As the line-up view does before the first fight: the first attendant, which came with the role, leads.
    const std::vector<int> strongest = server::strongestAttendants(player(), 1);
    // With no attendant at all, this returns false while `lastCode` is still the 0 of the entry.
    if (strongest.empty() ||
        code(cmd::DeployQueue.id, {0, int(E_DEPLOY_TYPE::ATTENDANT), counted(strongest),
                                   counted(std::vector<int64_t>{}), counted(std::vector<int64_t>{})}) != 0) {
        return false;
    }
    const auto walk = [&](std::initializer_list<int> nodes) {
        for (int node : nodes) {
            if (code(cmd::MysteryPlayerMove.id, {counted(std::vector{node})}) != 0) return false;
        }
        return true;
    };
    // Dungeon 6: the boss 70539 bars 70006; the pass instruction 70545 stands at the end, 70008.
    return walk({70002, 70003, 70004, 70005}) && code(cmd::MysteryKillMonster.id, {int64_t(70539)}) == 0 &&
           walk({70006, 70007, 70008}) && code(cmd::MysteryCheckInstruction.id, {int64_t(70545)}) == 0;
}
