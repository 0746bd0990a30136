/*
 * Keeps first-in, first-out queues by kind, in an important and an ordinary set; ordinary messages
 * wait until no important one of their kind is left.
 */
#include "ui/marquee/MsgDB.h"

void MsgDB::pushMsg(MsgType kind, const s2c_marquee_msg& message) {
    (message.import_flag == 1 ? importantQueueList_ : queueList_)[kind].push_back(message);
}

std::optional<s2c_marquee_msg> MsgDB::popMsg(MsgType kind) {
    auto& queue = importantQueueList_[kind].empty() ? queueList_[kind] : importantQueueList_[kind];
    if (queue.empty()) return {};
    s2c_marquee_msg oldest = std::move(queue.front());
    queue.pop_front();
    return oldest;
}
