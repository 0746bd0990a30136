#include "config/RoleResConfig.h"
#include "protocol/friend.h"
#include "server/Feature.h"
#include "server/StateEntries.h"
#include "server/features/player.h"
#include "server/features/social.h"
#include "server/features/waits.h"
#include "server/http/voice.h"

namespace server {

/// Each log runs from its oldest message. It is saved and put back by its entries: each log, and the last id.
struct ChatLogs {
    EntryMap<std::string, std::vector<ChatEntry>> logs;
    /// The public channels share it.
    EntryValue<int64_t> lastId;
    FIELDS(logs, lastId)
};

struct ChatBookmarks {
    std::map<int64_t, int64_t> lastRead;
    FIELDS(lastRead)
};

namespace {

using enum E_CHAT_CHANNEL;
using Log = std::vector<ChatEntry>;

// A full log of the largest messages fits into one reply.
constexpr size_t kLogLength = 50;
constexpr size_t kLargestMessage = 500;
constexpr size_t kBytesOfAValue = 8;

constexpr const char* kSmallTalk[] = {"今日云海正好，哪位道友同去采药？",
                                      "刚突破了一层境界，浑身舒坦[002]",
                                      "请教各位，侍从先升级还是先突破？",
                                      "先升级，等级上不去突破也是白搭",
                                      "多谢指点[015]",
                                      "青云盟收人，每日上线即可，来了就是一家人",
                                      "十连又是一片蓝天白云[006]",
                                      "道友莫急，缘分到了自然会来",
                                      "闭关三日，出来发现你们都超过我了",
                                      "法宝碎片还差两个，急死人了",
                                      "每日祝福别忘了点，互相加个好友吧[019]",
                                      "山高水长，云路再会"};
constexpr const char* kAnswers[] = {"道友所言极是[016]", "正在闭关，稍后细聊", "哈哈，改日一同去秘境走走[002]",
                                    "好说好说[015]"};

std::string publicKey(E_CHAT_CHANNEL channel, int64_t league) {
    return formatText("%d:%d", toInt(channel), channel == CN_LEAGUE ? league : 0);
}

std::string conversationKey(const Player& one, const Player& other) {
    return formatText("%d+%d", std::min(one.uid(), other.uid()), std::max(one.uid(), other.uid()));
}

/// For reading: empty when nothing was said there.
const Log& logOf(const World& world, const std::string& key) {
    static const Log none;
    const Log* log = world.state<ChatLogs>().logs.findEntry(key);
    return log ? *log : none;
}

const Log& publicLog(const World& world, E_CHAT_CHANNEL channel, int64_t league = 0) {
    return logOf(world, publicKey(channel, league));
}

/// The addresses of the recordings that a line names.
std::vector<std::string_view> recordingsOf(const ChatEntry& entry) {
    std::vector<std::string_view> addresses;
    for (const auto& [type, values] : entry.param) {
        if (type == E_CONTENT_TYPE::VOICE_URL) addresses.insert(addresses.end(), values.begin(), values.end());
    }
    return addresses;
}

/// A log drops lines only here, so that a recording lives as long as a kept line names it. The log alone joins the
/// transaction and the next save.
void append(World& world, const std::string& key, const ChatEntry& entry) {
    Log& log = world.state<ChatLogs>().logs.change(key);
    log.push_back(entry);
    for (const std::string_view address : recordingsOf(entry)) nameRecording(world, address);
    if (log.size() <= kLogLength) return;
    for (const std::string_view address : recordingsOf(log.front())) unnameRecording(world, address);
    log.erase(log.begin());
}

/// What the saved logs name, counted again as the world loads: a world saved before the chat kept its recordings
/// keeps each that a line still names.
void countNamedRecordings(World& world) {
    world.state<VoiceRecordings>().named.clear();
    for (const auto& [key, log] : std::as_const(world).state<ChatLogs>().logs) {
        for (const ChatEntry& entry : log) {
            for (const std::string_view address : recordingsOf(entry)) nameRecording(world, address);
        }
    }
}

ChatEntry saidBy(Player& sender, const std::string& text, int64_t secondsAgo = 0) {
    const PlayerHeadInfo head = headOf(sender);
    return {.uid = head.uid,
            .nick = head.name,
            .vip_lv = head.vip,
            .dh = head.dh,
            .avatar = head.avatar,
            .pendant = head.pendant,
            .title = head.title,
            .param = {},
            .time = sender.world.now() - secondsAgo,
            .content = text};
}

void publish(World& world, E_CHAT_CHANNEL channel, ChatEntry entry, int64_t league = 0) {
    entry.id = ++world.state<ChatLogs>().lastId.change();
    append(world, publicKey(channel, league), entry);
    for (Player* reader : world.onlinePlayers()) {
        if (channel != CN_LEAGUE || leagueOf(*reader) == league) reader->push(cmd::Chat, {0, channel, league, {entry}});
    }
}

void markRead(Player& reader, Player& partner) {
    const Log& log = conversationOf(reader, partner);
    if (!log.empty()) reader.state<ChatBookmarks>().lastRead[partner.uid()] = log.back().id;
}

void whisper(Player& sender, Player& receiver, ChatEntry entry) {
    const std::string key = conversationKey(sender, receiver);
    const Log& log = logOf(sender.world, key);
    entry.id = log.empty() ? 1 : log.back().id + 1;
    append(sender.world, key, entry);
    markRead(sender, receiver);
    sender.push(cmd::Chat, {0, CN_FRIEND, receiver.uid(), {entry}});
    receiver.push(cmd::Chat, {0, CN_FRIEND, sender.uid(), {entry}});
}

/// Every listener's device fetches a voice message's address, so it must be a recording that this server keeps: one
/// file in the web API's voice folder, and one to a line, as a recording is sent.
void checkMessage(const World& world, const ChatEntry& entry) {
    require(entry.msg_type == E_MSG_TYPE::PERSONAL || entry.msg_type == E_MSG_TYPE::VOICE, ResultCode::Failed);
    const std::vector<std::string_view> recordings = recordingsOf(entry);
    require(recordings.size() <= 1, ResultCode::Failed);
    for (const std::string_view address : recordings) {
        require(isOwnRecording(world, address), ResultCode::Failed);
        // A recording that the server has let go would be a silent bubble on every listener's screen: the sender
        // records it again.
        require(isKeptRecording(world, address), ChatCode::RecordingLost);
    }
    size_t size = entry.content.size();
    for (const auto& [type, values] : entry.param) {
        require(type != E_CONTENT_TYPE::DELETE_FRIEND && type != E_CONTENT_TYPE::PARAM_TYPE_RECHARGE,
                ResultCode::Failed);
        size += kBytesOfAValue;
        for (const std::string& value : values) size += kBytesOfAValue + value.size();
    }
    require(size <= kLargestMessage, ResultCode::TooLong);
}

void say(Player& p, E_CHAT_CHANNEL channel, const ChatEntry& entry) {
    require(channel == CN_WORLD || (channel == CN_LEAGUE && leagueOf(p) != 0), ResultCode::Failed);
    publish(p.world, channel, entry, channel == CN_LEAGUE ? leagueOf(p) : 0);
}

/// A written line counts as the chat's input counts it; a voice line carries its recording and no text.
void checkText(E_MSG_TYPE kind, const std::string& text) {
    if (kind == E_MSG_TYPE::VOICE) return require(text.empty(), ResultCode::TooLong);
    const int refusal = ChatText::refusalOf(text);
    require(refusal == ResultCode::Ok, refusal);
}

void send(Player& p, int64_t objectId, E_CHAT_CHANNEL channel, const std::string& text, E_MSG_TYPE kind,
          const std::vector<ContentParam>& params) {
    ChatEntry entry = saidBy(p, text);
    entry.msg_type = kind;
    entry.param = params;
    checkMessage(p.world, entry);
    checkText(kind, text);
    if (channel != CN_FRIEND) return say(p, channel, entry);

    Player& partner = p.world.player(objectId);
    require(areFriends(p, partner), ResultCode::NotAFriend);
    whisper(p, partner, entry);
    if (!isStandIn(partner)) return;
    whisper(partner, p, saidBy(partner, kAnswers[p.world.random.between(0, std::size(kAnswers) - 1)]));
    markRead(p, partner);
}

void seedWorldChat(World& world) {
    constexpr int kLines = 3 * std::size(kSmallTalk);
    constexpr int kSecondsApart = 170;
    announceInChat(world, CN_SYSTEM, "欢迎来到云路。愿各位道友仙途坦荡，早证大道。");
    announceInChat(world, CN_SYSTEM, "请文明发言，切勿轻信陌生人的充值与交易消息。");
    for (int line = 0; line < kLines; ++line) {
        Player& speaker = world.rival((line * 3) % World::kRivalCount + 1);
        publish(world, CN_WORLD,
                saidBy(speaker, kSmallTalk[line % std::size(kSmallTalk)], (kLines - 1 - line) * kSecondsApart));
    }
}

}  // namespace

const std::vector<ChatEntry>& conversationOf(const Player& one, const Player& other) {
    return logOf(one.world, conversationKey(one, other));
}

int64_t lastReadOf(const Player& reader, const Player& partner) {
    const auto& lastRead = reader.state<ChatBookmarks>().lastRead;
    return lastRead.contains(partner.uid()) ? lastRead.at(partner.uid()) : 0;
}

void announceInChat(World& world, E_CHAT_CHANNEL channel, const std::string& text, std::vector<ContentParam> params) {
    publish(world, channel,
            {.nick = "",
             .avatar = kSystemAvatar,
             .param = std::move(params),
             .time = world.now(),
             .content = text,
             .msg_type = E_MSG_TYPE::SYS});
}

void sayInChat(Player& speaker, E_CHAT_CHANNEL channel, const std::string& text, std::vector<ContentParam> params) {
    ChatEntry entry = saidBy(speaker, text);
    entry.param = std::move(params);
    say(speaker, channel, entry);
}

FEATURE(Chat) {
    after("AppearanceSeeds");
    onWorldSeed(seedWorldChat);
    onLoad(countNamedRecordings);
    onSeed(Profile::MidGame, [](Player& p) {
        Player& rival = p.world.rival(3);
        whisper(rival, p, saidBy(rival, "道友，好久不见[019]", 600));
        whisper(rival, p, saidBy(rival, "今晚一起去秘境吗？", 540));
    });

    on(cmd::Chat, E_SYSTEM_ID::CHAT_INPUT, send);

    on(cmd::ChatHistory, [](Player& p, int64_t objectId, E_CHAT_CHANNEL channel, int, int count) {
        require(channel >= CN_WORLD && channel <= NOTICE, ResultCode::Failed);
        if (channel == CN_FRIEND) markRead(p, p.world.player(objectId));
        const Log& log = channel == CN_FRIEND ? conversationOf(p, p.world.player(objectId))
                                              : publicLog(p.world, channel, leagueOf(p));
        return s2c_chat{0, channel, objectId, {log.rbegin(), log.rbegin() + std::clamp(count, 0, int(log.size()))}};
    });

    on(cmd::ChatCatchUp, [](Player& p, E_CHAT_CHANNEL channel, int64_t knownId) {
        require(channel >= CN_WORLD && channel <= NOTICE, ResultCode::Failed);
        const Log& log = publicLog(p.world, channel, leagueOf(p));
        return s2c_chat{0,
                        channel,
                        channel == CN_LEAGUE ? leagueOf(p) : 0,
                        {std::ranges::upper_bound(log, knownId, {}, &ChatEntry::id), log.end()}};
    });

    on(cmd::ChatShareRecord, E_SYSTEM_ID::CHAT_INPUT,
       [](Player& p, E_SHARE_REOCRD_TYPE, E_CHAT_CHANNEL channel, int64_t battleId) {
           // The wait between two written lines is each chat view's own, which the server cannot tell apart: no
           // line is held for the time since the last.
           requireWaited(p, RequestWaits::kRecordShare);
           sayInChat(p, channel, "我分享了一场斗法：[1]",
                     {{E_CONTENT_TYPE::BATTLE_REVIEW_ID, {std::to_string(battleId)}}});
       });
}

}  // namespace server
