/*
 * Keeps chat messages in memory, one list per channel and one per private partner, and hands them
 * out by reference, pointer or sorted copy. Both server paths convert an entry, pick a list by the
 * record's channel and store it: history empties the list and appends, while new messages go in at
 * the front. The refresh event follows the storing, so listeners read lists that are up to date.
 */
#include "ui/chat/ChatDB.h"

#include "Game.h"
#include "ui/chat/FriendDB.h"

GAME_MODULE(ChatDB)

namespace {

using enum E_CHAT_CHANNEL;

ChatMessage convert(const ChatEntry& entry, const s2c_chat& record) {
    return {entry, entry.id, record.object_id, record.channel};
}

/// The world's list holds each id once.
bool replaceKnown(ChatDB::Messages& list, const ChatMessage& message) {
    if (message.channel != CN_WORLD) return false;
    const auto known = std::ranges::find(list, message.msg_id, &ChatMessage::msg_id);
    // Overwrites in place: with ids 9, 8, 7 stored, a second 8 takes the middle slot and the
    // length stays 3.
    if (known != list.end()) *known = message;
    return known != list.end();
}

}  // namespace

ChatDB::Messages* ChatDB::findList(const s2c_chat& record) {
    // A partner seen for the first time gets an empty conversation here.
    if (record.channel == CN_FRIEND) return &conversations_[record.object_id];
    return record.channel >= CN_WORLD && record.channel <= CN_MKTEAM ? &channels_[record.channel] : nullptr;
}

void ChatDB::onHistory(const s2c_chat& reply) {
    // A refusal names no channel, and would pass for an empty world.
    if (Messages* list = reply.code == 0 ? findList(reply) : nullptr) {
        list->clear();
        for (const ChatEntry& entry : reply.content) {
            if (const ChatMessage message = convert(entry, reply); !replaceKnown(*list, message))
                list->push_back(message);
        }
    }
    Game.dispatchCustomEvent(GlobalEvent::ON_CHAT_REFRESH);
}

void ChatDB::onNewMessages(const s2c_chat& record) {
    for (const ChatEntry& entry : record.content) {
        const ChatMessage message = convert(entry, record);
        if (Messages* list = findList(record); list && !replaceKnown(*list, message)) {
            list->insert(list->begin(), message);
            // Team messages have no distinct ids, so time decides. The stable sort leaves the one
            // just put in front ahead of others with the same time.
            if (record.channel == CN_MKTEAM) std::ranges::stable_sort(*list, std::greater(), &ChatMessage::time);
        }
        if (record.channel == CN_FRIEND) Game.friendDB->updateNewMsgId(record.object_id, message.msg_id);
        Game.notify(cmd::Chat, message);
    }
    Game.dispatchCustomEvent(GlobalEvent::ON_CHAT_REFRESH);
}

void ChatDB::clear() {
    channels_.clear();
    conversations_.clear();
    unread_.clear();
    checkedMsgId_ = 0;
    sharedAt_ = 0;
}

const ChatDB::Messages& ChatDB::getMessages(E_CHAT_CHANNEL channel) const {
    // Callers get a reference, so the empty list has to outlive the call.
    static const Messages none;
    return channels_.contains(channel) ? channels_.at(channel) : none;
}

ChatDB::Messages ChatDB::getPrivateChatData(int64_t partner) const {
    if (!conversations_.contains(partner)) return {};
    Messages list = conversations_.at(partner);
    // Sorts the copy, as the stored list must stay newest first.
    std::ranges::sort(list, {}, [](const ChatMessage& message) { return std::pair(message.time, message.msg_id); });
    return list;
}

const ChatMessage* ChatDB::getLastNewMsg(E_CHAT_CHANNEL channel) const {
    const Messages& list = getMessages(channel);
    return list.empty() ? nullptr : &list.front();
}

const ChatMessage* ChatDB::getNewMsgData() const {
    const ChatMessage* newest = nullptr;
    for (const E_CHAT_CHANNEL channel : {CN_WORLD, CN_LEAGUE, CN_SYSTEM, CN_MKTEAM}) {
        const ChatMessage* message = getLastNewMsg(channel);
        // On equal times the earlier channel in the loop wins, so world comes before guild.
        if (message && (!newest || message->time > newest->time)) newest = message;
    }
    return newest;
}
