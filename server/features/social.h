#pragma once

#include "protocol/chat.h"
#include "protocol/friend.h"
#include "protocol/mail.h"
#include "server/Player.h"

// What friends, chat and mail need of each other, and what other features may ask of them.
namespace server {

bool areFriends(const Player& one, const Player& other);
bool hasBlocked(const Player& player, const Player& other);
/// A rival whom nobody is playing: it answers, befriends and blesses back.
bool isStandIn(const Player& player);
/// Online while the player's client is connected; otherwise offline, or offline for more than seven days, by the time
/// the player was last seen. A stand-in that answers for a rival is not online.
E_ONLINE_STATE presenceOf(const Player& player);

/// The private messages between the two, oldest first, numbered from 1.
const std::vector<ChatEntry>& conversationOf(const Player& one, const Player& other);
/// The last of them that the reader has seen.
int64_t lastReadOf(const Player& reader, const Player& partner);
/// A line on the system's channel, or a notice.
void announceInChat(World& world, E_CHAT_CHANNEL channel, const std::string& text,
                    std::vector<ContentParam> params = {});

/// A message of the player's own, with its parameters, in the world or the guild channel.
void sayInChat(Player& speaker, E_CHAT_CHANNEL channel, const std::string& text, std::vector<ContentParam> params);

/// In bytes, of what a player or an operator writes.
inline constexpr size_t kLongestMailTitle = 80;
inline constexpr size_t kLongestMailContent = 3 * kMailContentLimit;

/// A mail from the system. A box never holds more than `kMailBoxSize`: a full one gives up its oldest mail that is
/// neither locked nor holds goods, and a mail that finds none is not kept, which gives false.
bool sendMail(Player& receiver, const std::string& title, const std::string& content, const AttrList& attachments = {});
/// A mail of the reports box that opens the report its parameter names; `read` for one the player has seen. False,
/// as `sendMail`, when the box has no room.
bool mailReport(Player& receiver, const std::string& title, ContentParam report, bool read = false);
/// The player's mail of the reports box, or null.
const MailRecord* reportMailOf(Player& player, int64_t mailId);

}  // namespace server
