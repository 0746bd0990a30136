/*
 * Remembers requests by sequence number and settles them when a reply arrives, time runs out or
 * the connection is given up. expect files the callbacks together with either a wait, whose
 * time-out raises an event, or a watch, whose time-out runs the caller's task. dispatchReceived
 * takes frames in order: the wait ends, the command's handler hears the record, and then the
 * request's own callback does. countDown belongs after the dispatch in each frame.
 */
#include "lib/RequestBook.h"

#include "Game.h"
#include "config/Settings.h"
#include "data/GameCom.h"
#include "engine/core/DeviceClock.h"
#include "engine/core/Services.h"
#include "engine/scene/Director.h"
#include "protocol/account.h"
#include "protocol/codec.h"
#include "types/ShellEvents.h"

namespace {

constexpr double kWaitTimeout = 4.5;
constexpr double kWatchTimeout = 5;

constexpr double kLoadingDelay = 1;
constexpr double kShortLoadingDelay = 0.6;
constexpr double kHeartBeatLoadingDelay = 3;
/// Never requests the loading view, but the reply releases it.
constexpr double kAlreadyLoading = -1;

// These belong to features, whose headers the network layer does not know.
constexpr std::array kShortDelayCommands{13001, 13002, 14000, 21001, 21009};
// Requests with these commands stay in waits_ beyond the time-out, unreported, until their reply
// comes.
constexpr std::array kNeverTimedOutCommands{11011, 11012, 22008, 23000, 24000};
constexpr int kEndsAllWaitsCommand = 11014;

bool isAmong(int command, std::span<const int> commands) {
    return std::ranges::find(commands, command) != commands.end();
}

// Gives the seconds until a waiting request asks for the loading view. With nullopt it never asks,
// and its reply closes none.
std::optional<double> loadingDelayOf(int command) {
    if (command == cmd::AccountConnect) return std::nullopt;
    if (command == cmd::AccountLogin) return kAlreadyLoading;
    if (command == cmd::HeartBeat) return kHeartBeatLoadingDelay;
    return isAmong(command, kShortDelayCommands) ? kShortLoadingDelay : kLoadingDelay;
}

bool hasRunOut(double secondsLeft) {
    return secondsLeft <= kTimeSlack;
}

/// Counts down entries that each have a `timeout` and a `callback`, but those that `spared` names, and calls those
/// that run out, once, after forgetting them, so that a callback may make new requests.
template <class Entries>
void runOut(Entries& entries, double dt, const auto& spared) {
    std::vector<Task> due;
    for (auto& [seq, entry] : entries) {
        // The callback is copied out because its entry has been erased by the time it runs. A
        // spared entry loses no time in this round.
        if (!spared(seq) && hasRunOut(entry.timeout -= dt)) due.push_back(entry.callback);
    }
    std::erase_if(entries, [](const auto& entry) { return hasRunOut(entry.second.timeout); });
    for (const Task& callback : due) callback();
}

void reportTimeOut(const PacketTimeOut& request) {
    Game.dispatchCustomEvent(GlobalEvent::NET_PACKET_TIME_OUT, request);
    Game.dispatchCustomEvent(GlobalEvent::CMD_NET_EVENT, NetEvent{"t", request.id});
    printRelease("time out cmd  %d   seq  %d", request.id, request.seq);
    if (settings().DebugCfg.SHOW_TIME_OUT) Game.tipMsg(formatText("time out cmd %d seq %d", request.id, request.seq));
}

/// A frame's record, whose result code is shown before the first receiver sees it.
class Delivery {
public:
    explicit Delivery(const Frame& frame) : frame_(frame) {}

    bool decodeAs(const RecordType& type) {
        // A command without a record type needs no decoding, and a record already read as the same
        // type is shared between the handler and the callback.
        if (!type.info || (type_ && *type_->id == *type.info().id)) return true;
        type_ = &type.info();
        record_ = type.create();
        try {
            BodyReader(frame_.body).read(*type_, record_.get());
            return true;
        } catch (const DecodeError& error) {
            printError("cannot decode cmd %d seq %d: %s", frame_.cmd, frame_.seq, error.what());
            // The caller must not deliver after this, as the record may be only partly filled.
            return false;
        }
    }

    void giveTo(const MessageCallback& receiver) {
        const int* code = type_ ? findResultCode(*type_, record_.get()) : nullptr;
        // shown_ limits the message to one per frame received: if a handler and a callback both
        // hear code 5, only the first delivery shows it.
        if (code && *code != 0 && !std::exchange(shown_, true)) trap([&] { Game.tipError(*code); });
        receiver({frame_.cmd, record_.get()});
    }

private:
    const Frame& frame_;
    const TypeInfo* type_ = nullptr;
    std::shared_ptr<void> record_;
    bool shown_ = false;
};

}  // namespace

void RequestBook::expect(int seq, const AnyCommand& command, const MessageCallback& callback, const Task& timedOut,
                         const Task& lost) {
    // The set covers a single frame, so the first request of a new frame empties it.
    if (std::exchange(justSentFrame_, director().getFrameCount()) != director().getFrameCount()) justSent_.clear();
    justSent_.insert(seq);
    // A number that is used again must not inherit the callback or the loss task of an earlier
    // request.
    callbacks_.erase(seq);
    losses_.erase(seq);
    if (callback.ownerToken()) callbacks_[seq] = {command, callback};
    // A loss task stands in for a callback, so without a callback it is not kept.
    if (callback.ownerToken() && lost.ownerToken()) losses_[seq] = {kWaitTimeout, lost};
    if (!timedOut.ownerToken()) {
        // Without a time-out task the request gets 4.5 seconds, and the loading view comes only
        // after a delay. With one, it becomes a watch below.
        waits_[seq] = {command, kWaitTimeout, loadingDelayOf(command)};
        return;
    }
    watches_[seq] = {command, kWatchTimeout, timedOut};
    // A watched request opens the loading view at once. Connect and login are left out, and
    // dispatch leaves out the same two when it closes the view.
    if (command != cmd::AccountConnect && command != cmd::AccountLogin) Game.tinyCom->openLoadingView();
}

void RequestBook::setHandler(const AnyCommand& command, const MessageCallback& handler, bool keep) {
    handlers_[command] = {command, handler, keep};
}

void RequestBook::removeWatches(int command) {
    std::erase_if(watches_, [&](const auto& entry) { return entry.second.id == command; });
}

void RequestBook::abandon() {
    callbacks_.clear();
    received_.clear();
    // No reply can reach a callback any more.
    const std::map<int, Loss> lost = std::exchange(losses_, {});
    // The tasks run from a local map, so one of them may send a new request and fill losses_
    // again.
    for (const auto& [seq, loss] : lost) loss.callback();
}

void RequestBook::lose(int seq) {
    // The entry is taken out before its task runs, so a second call for the same number does
    // nothing.
    const auto loss = losses_.extract(seq);
    if (loss) loss.mapped().callback();
}

void RequestBook::dispatchReceived() {
    while (!received_.empty()) {
        // The frame is moved out and popped before anyone hears it. A receiver may therefore call
        // abandon, which empties the queue and ends this loop, while the frame in hand stays
        // valid.
        const Frame frame = std::move(received_.front());
        received_.pop_front();
        endWait(frame);
        dispatch(frame);
        lastReceiveTime_ = service<DeviceClock>().steady();
    }
}

void RequestBook::endWait(const Frame& frame) {
    // This command settles all waits at once, whatever its own sequence number, and leaves the
    // loading view as it is.
    if (frame.cmd == kEndsAllWaitsCommand) return waits_.clear();
    const auto wait = waits_.extract(frame.seq);
    // A delay that has run out stands for a request that may have the loading view open. With a
    // delay of 1 s, a reply after 0.4 s leaves 0.6 and closes nothing, while one after 1.2 s
    // closes the view.
    if (wait && wait.mapped().loadingTime && hasRunOut(*wait.mapped().loadingTime)) Game.tinyCom->closeLoadingView();
}

void RequestBook::dispatch(const Frame& frame) {
    Delivery delivery(frame);
    if (const auto entry = handlers_.find(frame.cmd); entry != handlers_.end()) {
        // This is a copy, because the handler may replace or remove its own entry while it runs.
        const Receiver handler = entry->second;
        if (!delivery.decodeAs(handler.command.reply)) {
            // The record cannot be read, so the asker's loss task runs in place of its callback.
            if (callbacks_.erase(frame.seq)) lose(frame.seq);
            return;
        }
        // A one-time handler is erased before it is called, so that it can register itself again.
        if (!handler.keep) handlers_.erase(entry);
        delivery.giveTo(handler.callback);
    }

    // The lookup waits until the handler has run, since that may have changed callbacks_.
    // Extracting the entry means that a second reply with the same number finds no callback.
    const auto entry = callbacks_.extract(frame.seq);
    if (!entry) return;
    const Receiver& asker = entry.mapped();
    // An answer under another command has no record that the callback could take; only its code is shown.
    const bool fits = asker.command == frame.cmd;
    // Suppose 21001 was asked. A frame with the same number under 21001 goes to the callback, one
    // under CommonErrorCode only shows its code, and one under any other command counts as a loss.
    if (!fits && frame.cmd != cmd::CommonErrorCode) return lose(frame.seq);
    if (!delivery.decodeAs(fits ? asker.command.reply : cmd::CommonErrorCode.reply)) return lose(frame.seq);
    // The reply could be read, so the loss task must not run as well, even if the callback below
    // makes the book abandon its requests.
    losses_.erase(frame.seq);
    const auto watch = watches_.extract(frame.seq);
    if (watch && asker.command != cmd::AccountConnect && asker.command != cmd::AccountLogin)
        Game.tinyCom->closeLoadingView();
    delivery.giveTo(fits ? asker.callback : nullptr);
}

bool RequestBook::isJustSent(int seq) const {
    // expect empties justSent_ only when the next request is made, so the set may be from an older
    // frame and the frame count has to be compared too.
    return justSentFrame_ == director().getFrameCount() && justSent_.contains(seq);
}

void RequestBook::countDown(double dt) {
    // A frame's time is the time since the frame before began, and a request sent in this frame, such as one that a
    // reply's callback makes, waited for none of it.
    countDownWatches(dt);
    countDownWaits(dt);
    countDownLosses(dt);
}

void RequestBook::countDownLosses(double dt) {
    // A reply that comes after all still reaches its callback.
    runOut(losses_, dt, [this](int seq) { return isJustSent(seq); });
}

void RequestBook::countDownWatches(double dt) {
    runOut(watches_, dt, [this](int seq) { return isJustSent(seq); });
}

void RequestBook::countDownWaits(double dt) {
    const bool sceneShowsLoading =
        Game.getScenceIdx() == SCENCE_ID::PLATEFORM || Game.getScenceIdx() == SCENCE_ID::BATTLE;
    int loadingRequests = 0;
    std::vector<PacketTimeOut> late;
    for (auto& [seq, wait] : waits_) {
        if (isJustSent(seq)) continue;
        // A request is counted once, in the frame in which its delay runs out: 1 s at 0.4 s a
        // frame leaves 0.6, 0.2 and then -0.2, so the third frame asks for the view. A delay that
        // starts out negative, as for login, is never counted.
        if (wait.loadingTime && !hasRunOut(*wait.loadingTime)) loadingRequests += hasRunOut(*wait.loadingTime -= dt);
        if (hasRunOut(wait.timeout -= dt) && !isAmong(wait.id, kNeverTimedOutCommands)) late.push_back({wait.id, seq});
    }
    // Late requests leave waits_ before they are reported, because a listener may send new ones,
    // as NetworkManager does with its probes. Their entries in callbacks_ stay, so a reply that
    // comes later is still delivered.
    for (const PacketTimeOut& request : late) waits_.erase(request.seq);
    // The view is opened once for each request counted, and only in these two scenes. Elsewhere
    // the delays run out without opening it.
    for (; sceneShowsLoading && loadingRequests > 0; --loadingRequests) Game.tinyCom->openLoadingView();
    for (const PacketTimeOut& request : late) reportTimeOut(request);
}

std::vector<AnyCommand> RequestBook::handledCommands() const {
    std::vector<AnyCommand> commands;
    // The command is read from the receiver, which also keeps the type its replies are decoded as.
    for (const auto& [command, receiver] : handlers_) commands.push_back(receiver.command);
    return commands;
}
