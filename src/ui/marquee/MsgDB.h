#pragma once

#include <deque>
#include <map>
#include <optional>

#include "protocol/marquee.h"

/// The kinds of marquee message; the value is also the kind's priority.
enum class MsgType { SysMsg = 1, GmMsg = 2 };

/// The marquee messages that wait for their turn. They are for everyone, so a logout leaves them.
class MsgDB {
public:
    void pushMsg(MsgType kind, const s2c_marquee_msg& message);
    /// The oldest important message of that kind, or else the oldest ordinary one.
    std::optional<s2c_marquee_msg> popMsg(MsgType kind);
    void clearUnimportantMsg() { queueList_.clear(); }

private:
    using Queues = std::map<MsgType, std::deque<s2c_marquee_msg>>;

    Queues importantQueueList_;
    Queues queueList_;
};
