#pragma once

#include <deque>
#include <set>

#include "lib/NetMessage.h"
#include "protocol/frame.h"

/// Who waits for which message, and for how long: `NetCom`'s bookkeeping.
class RequestBook {
public:
    /// Notes a request under its sequence number, in place of one that was never sent. `lost` runs once, in place of
    /// `callback`, when the reply will not reach it: none came in time, it could not be read, or the connection went.
    void expect(int seq, const AnyCommand& command, const MessageCallback& callback, const Task& timedOut,
                const Task& lost = {});
    void setHandler(const AnyCommand& command, const MessageCallback& handler, bool keep);
    void removeHandler(int command) { handlers_.erase(command); }
    /// The commands that have a handler, in order.
    std::vector<AnyCommand> handledCommands() const;
    void removeWatches(int command);
    void clearWaits() { waits_.clear(); }
    /// The connection is gone: drops the requests' callbacks and the frames that nobody has seen.
    void abandon();

    void enqueue(Frame frame) { received_.push_back(std::move(frame)); }
    void dispatchReceived();
    void countDown(double dt);
    /// By the steady clock.
    std::optional<double> lastReceiveTime() const { return lastReceiveTime_; }

private:
    struct Receiver {
        AnyCommand command;
        MessageCallback callback;
        bool keep = false;
    };
    /// A request that shows the loading view when it is slow, and is reported when it is never answered.
    struct Wait {
        int id;
        double timeout;
        std::optional<double> loadingTime;
    };
    /// A request with a time-out callback of its own.
    struct Watch {
        int id;
        double timeout;
        Task callback;
    };

    /// A request whose caller is told when its reply is lost.
    struct Loss {
        double timeout;
        Task callback;
    };

    void endWait(const Frame& frame);
    void countDownLosses(double dt);
    /// The reply of `seq` will not reach its callback.
    void lose(int seq);
    void dispatch(const Frame& frame);
    void countDownWatches(double dt);
    void countDownWaits(double dt);
    /// Sent in this frame, after the time that the frame counts down had passed: its time starts with the next one.
    bool isJustSent(int seq) const;

    std::map<int, Receiver> handlers_;
    // By sequence number.
    std::map<int, Receiver> callbacks_;
    std::map<int, Wait> waits_;
    std::map<int, Watch> watches_;
    std::map<int, Loss> losses_;
    std::deque<Frame> received_;
    std::set<int> justSent_;
    uint64_t justSentFrame_ = 0;
    std::optional<double> lastReceiveTime_;
};
