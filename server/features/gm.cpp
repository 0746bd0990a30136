/*
 * Runs the text commands that a GM types into the console: granting currencies, items and
 * attendants, mailing a player, and switching god mode. The handler at the end splits the text
 * into words, makes a lower-case copy and picks the command by its first word; the helpers then
 * check the arguments and refuse the request on a bad one. Grants go to the sender, while a mail
 * goes to the player whose uid it names. God mode is kept in the player's state, and
 * `opensEveryFunction` reads it together with the server's own setting.
 */
#include <charconv>

#include "config/BaseAttendantConfig.h"
#include "config/ItemConfig.h"
#include "config/Settings.h"
#include "protocol/gm.h"
#include "server/Feature.h"
#include "server/features/gm.h"
#include "server/features/social.h"

namespace server {

namespace {

/// What the GM commands have made of a player.
struct GmGrants {
    bool god = false;
    FIELDS(god)
};

using Words = std::vector<std::string>;

// Only a space separates words, and a run of spaces yields no empty ones: "add  gold 5" gives
// "add", "gold" and "5". A single word therefore cannot hold a space, which goes for a mail's
// title and content too.
Words wordsOf(std::string_view text) {
    Words words;
    std::string word;
    for (const char ch : text) {
        if (ch == ' ') {
            if (!word.empty()) words.push_back(std::exchange(word, {}));
        } else {
            word += ch;
        }
    }
    if (!word.empty()) words.push_back(word);
    return words;
}

/// The console sends the words in capitals when they were typed, and as written from its batch; the command's own
/// words match in either case, while a mail's title and content stay as they came.
Words lowered(Words words) {
    // The words came by value, so the caller's list keeps its case, and both lists have the same
    // words at the same indexes.
    for (std::string& word : words)
        std::ranges::transform(word, word.begin(), [](unsigned char ch) { return char(std::tolower(ch)); });
    return words;
}

// The whole word must be a number that fits 64 bits: "12x", "+5" and an overflowing one are
// refused, while "-3" passes, so callers check the sign where it matters.
int64_t numberOf(const std::string& word) {
    int64_t number = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), number);
    require(error == std::errc() && end == word.data() + word.size(), GmCode::BadArguments);
    return number;
}

// The amount must be the last word, so the count is checked before the word is read: "add gold
// 500" has index 2 and exactly three words.
int64_t amountOf(const Words& words, size_t index) {
    require(words.size() == index + 1, GmCode::BadArguments);
    const int64_t amount = numberOf(words[index]);
    require(amount > 0, GmCode::BadArguments);
    return amount;
}

// The names are in lower case, so the word must have been through `lowered`.
std::optional<E_CURRENCY_ATTR> currencyOf(std::string_view name) {
    static const std::map<std::string_view, E_CURRENCY_ATTR> currencies = {
        {"gold", E_CURRENCY_ATTR::GOLD},     {"silver", E_CURRENCY_ATTR::SILVER}, {"seyen", E_CURRENCY_ATTR::SEYEN},
        {"fetter", E_CURRENCY_ATTR::FETTER}, {"leaves", E_CURRENCY_ATTR::LEAF},   {"diamond", E_CURRENCY_ATTR::DIAMOND},
        {"ach", E_CURRENCY_ATTR::ACHIEVE},
    };
    const auto found = currencies.find(name);
    if (found == currencies.end()) return std::nullopt;
    return found->second;
}

AttrTriple attendant(int tid) {
    return {E_ROLE_ATTR_TYPE::ATTENDANT, tid, 1};
}

void add(Player& p, const Words& words) {
    require(words.size() >= 2, GmCode::BadArguments);
    const std::string& what = words[1];
    if (const std::optional<E_CURRENCY_ATTR> currency = currencyOf(what)) {
        p.grant({AttrTriple(*currency, amountOf(words, 2))}, E_SOURCE::GM);
    } else if (what == "item") {
        require(words.size() == 4, GmCode::BadArguments);
        const int tid = int(numberOf(words[2]));
        require(ItemConfig.contains(tid), GmCode::BadArguments);
        p.grant({AttrTriple::item(tid, amountOf(words, 3))}, E_SOURCE::GM);
    } else if (what == "att" && words.size() == 3 && words[2] == "all") {
        AttrList all;
        for (const BaseAttendantRow& row : BaseAttendantConfig) {
            if (row.isCollectible()) all.push_back(attendant(row.id));
        }
        p.grant(all, E_SOURCE::GM);
    } else if (what == "att") {
        require(words.size() == 3, GmCode::BadArguments);
        const int tid = int(numberOf(words[2]));
        require(BaseAttendantConfig.contains(tid), GmCode::BadArguments);
        p.grant({attendant(tid)}, E_SOURCE::GM);
    } else {
        refuse(GmCode::UnknownCommand);
    }
}

/// send_mail <uid> <title> <content> and the attachments, three numbers each.
void sendMailTo(Player& p, const Words& words, const Words& written) {
    // Four words come before the attachments, so 4, 7 or 10 words pass and 5 are refused.
    require(words.size() >= 4 && (words.size() - 4) % 3 == 0, GmCode::BadArguments);
    Player* receiver = p.world.findPlayer(numberOf(words[1]));
    require(receiver != nullptr, ResultCode::NoSuchPlayer);
    AttrList attachments;
    // Each attachment is checked before anything is sent, so one bad triple refuses the whole
    // mail.
    for (size_t i = 4; i < words.size(); i += 3) {
        const AttrTriple thing{E_ROLE_ATTR_TYPE(numberOf(words[i])), int(numberOf(words[i + 1])),
                               numberOf(words[i + 2])};
        const bool known = thing.type == E_ROLE_ATTR_TYPE::TOOL ? ItemConfig.contains(thing.subtype)
                                                                : thing.type == E_ROLE_ATTR_TYPE::ASSETS;
        require(known && thing.num > 0, GmCode::BadArguments);
        attachments.push_back(thing);
    }
    // The limits count bytes, so a character outside ASCII uses up more than one.
    require(written[2].size() <= kLongestMailTitle && written[3].size() <= kLongestMailContent, ResultCode::TooLong);
    // Goods that find no room are not sent at all, rather than lost.
    require(sendMail(*receiver, written[2], written[3], attachments), MailCode::BoxIsFull);
}

void setGod(Player& p, const Words& words) {
    require(words.size() == 3 && words[1] == "god", GmCode::UnknownCommand);
    require(words[2] == "true" || words[2] == "false", GmCode::BadArguments);
    p.state<GmGrants>().god = words[2] == "true";
}

}  // namespace

bool isGod(const Player& player) {
    return player.state<GmGrants>().god;
}

bool opensEveryFunction(const Player& player) {
    return settings().DebugCfg.OPEN_ALL_SYS || isGod(player);
}

FEATURE(Gm) {
    on(cmd::Gm, [](Player& p, const std::string& text) {
        require(settings().DebugCfg.SERVER_GM, GmCode::NotAllowed);
        const Words written = wordsOf(text);
        const Words words = lowered(written);
        // Text that is empty or all spaces leaves no words, and `words[0]` below needs one.
        require(!words.empty(), GmCode::UnknownCommand);
        if (words[0] == "add") {
            add(p, words);
        } else if (words[0] == "send_mail") {
            sendMailTo(p, words, written);
        } else if (words[0] == "set") {
            setGod(p, words);
        } else {
            refuse(GmCode::UnknownCommand);
        }
    });
}

}  // namespace server
