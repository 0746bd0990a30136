/*
 * Joins the two halves of the network layer: RequestBook, which remembers who waits for which
 * reply, and ServerLink, which carries the bytes. A send numbers and packs a frame, enters it in
 * the book and passes it to the link. The scheduled pump then runs the link, dispatches what has
 * arrived and counts down the time-outs, so startSchedule is needed for replies to be heard
 * without calling receive_message by hand.
 */
#include "lib/NetCom.h"

#include "Game.h"
#include "config/Settings.h"
#include "config/StringTable.h"
#include "engine/core/Random.h"
#include "engine/core/Services.h"
#include "lib/RequestBook.h"
#include "lib/ServerLink.h"
#include "protocol/account.h"
#include "protocol/codec.h"
#include "types/ShellEvents.h"

NetCom& netCom() {
    return service<NetCom>();
}

// requests_ is declared before link_, so the book exists when the link is built on it, and is
// destroyed after it.
NetCom::NetCom() : requests_(std::make_unique<RequestBook>()), link_(std::make_unique<ServerLink>(*requests_)) {}

// Defaulted here because the unique_ptr members can only delete RequestBook and ServerLink where
// both are complete types.
NetCom::~NetCom() = default;

void NetCom::sendAny(AnyCommand command, const Payload& payload, const MessageCallback& callback, const Task& timedOut,
                     const Task& lost) {
    Frame frame{command, link_->nextSeq(), packPayload(payload)};
    printInfo("Socket send cmd = %d seq = %d", frame.cmd, frame.seq);
    // The login body alone is encrypted, and this has to happen before toBytes builds the bytes
    // that go out.
    if (command == cmd::AccountLogin) {
        printInfo("Recv Socket MSG ID = %d Len = %d", frame.cmd, frame.body.size());
        frame.body = encryptLoginBody(frame.body, settings().loginPassPhrase, service<Random>());
    }
    const std::string bytes = frame.toBytes();
    // The request is entered in the book before it is sent, so it is already known when the link
    // reacts to it.
    requests_->expect(frame.seq, command, callback, timedOut, lost);
    link_->send(bytes);
    Game.dispatchCustomEvent(GlobalEvent::CMD_NET_EVENT, NetEvent{"s", command});
}

void NetCom::registerAny(AnyCommand command, const MessageCallback& handler, bool keep) {
    requests_->setHandler(command, handler, keep);
}

void NetCom::registerCallBackList(std::initializer_list<Registration> entries, bool keepByDefault) {
    // An entry is kept if either flag asks for it, so with keepByDefault no entry can opt out.
    for (const Registration& entry : entries) registerAny(entry.command, entry.handler, entry.keep || keepByDefault);
}

std::vector<AnyCommand> NetCom::handledCommands() const {
    return requests_->handledCommands();
}

void NetCom::unRegisterCallBack(int command) {
    requests_->removeHandler(command);
}

void NetCom::unWaitNetworkCallback(int command) {
    requests_->removeWatches(command);
}

void NetCom::clearWaitNode() {
    requests_->clearWaits();
}

void NetCom::startSchedule() {
    // Dropping the old schedule first keeps a second call from pumping twice a frame.
    scheduler().unscheduleAllOf(*this);
    scheduler().schedule({this, &NetCom::pump});
}

void NetCom::pump(double dt) {
    link_->probe(dt);
    link_->runCommands();
    // Replies are dispatched before the countdown, so one that has arrived by this frame ends its
    // wait instead of being reported as late.
    receive_message();
    requests_->countDown(dt);
}

void NetCom::receive_message() {
    requests_->dispatchReceived();
}

void NetCom::initNetWork(const std::optional<std::string>& host, int port, const Task& connected) {
    host ? link_->open(*host, port, connected) : Game.tipMsg(stringCfgCom.content("ip_address_is_null"));
}

void NetCom::cleanLibNetWork(bool manual) {
    link_->clean(manual);
}

void NetCom::connectBroken(bool closeSocket) {
    link_->breakConnection(closeSocket);
}

bool NetCom::isConnected() const {
    return link_->isConnected();
}

bool NetCom::getHostError() const {
    return link_->hasHostError();
}

bool NetCom::getTimeoutFlag() const {
    return link_->isIdleTooLong();
}

void NetCom::destroy() {
    scheduler().unscheduleAllOf(*this);
    cleanLibNetWork(true);
    *requests_ = {};
    // The book was emptied in place and not replaced, so the new link is built on the same object
    // as the old one.
    link_ = std::make_unique<ServerLink>(*requests_);
}
