// What the parameters and the header parts of a rich text show, and where their links lead.
#include <algorithm>

#include "Game.h"
#include "config/BaseAttendantConfig.h"
#include "config/BaseTalismanConfig.h"
#include "config/ColorConfig.h"
#include "config/DisplayTables.h"
#include "config/EquipmentConfig.h"
#include "config/LeagueGiftConfig.h"
#include "config/RechargeConfig.h"
#include "config/StringTable.h"
#include "data/AttrCom.h"
#include "data/GameSystemCom.h"
#include "lib/TimeEx.h"
#include "types/Palette.h"
#include "ui/activity/ActivityCom.h"
#include "ui/attendant/AttendantDB.h"
#include "ui/bow/BowCom.h"
#include "ui/chat/ChatCom.h"
#include "ui/chat/FriendCom.h"
#include "ui/common/UIManager.h"
#include "ui/common/UIer.h"
#include "ui/league/LeagueCom.h"
#include "ui/recharge/RechargeCom.h"
#include "ui/role/PlayerDB.h"
#include "ui/slg/SlgBaseCom.h"
#include "ui/slg/SlgMapCom.h"
#include "ui/talisman/TalismanCom.h"
#include "ui/talisman/TalismanDB.h"
#include "ui/team/CCTeamCom.h"
#include "ui/tool/ToolDB.h"
#include "util/RichTextUtil.h"
#include "util/common_util.h"
#include "util/platform_util.h"

namespace {

using enum E_CONTENT_TYPE;

constexpr int kLinkColorId = 2;
/// The attendant whose qualities colour a bare breakthrough step.
constexpr int kSampleAttendant = 2101;
constexpr int kQualityAboveRarity = 2;
constexpr int kWeekCardProduct = 2;
constexpr int kWeekCardRenewalDays = 2;
constexpr int kCardRenewalDays = 5;
constexpr int kTileKeyBase = 1000;
constexpr int kSharedBattle = 1;
constexpr int kJoinFromChat = 1;

/// A parameter's text; without a colour it takes that of its kind.
struct Shown {
    std::string text;
    std::optional<Color> color = {};
    Task link = {};
};

template <class F>
Task link(F action) {
    return {&Game, std::move(action)};
}

int intAt(const ContentParam& param, size_t position) {
    return Value(param.text(position)).asInt();
}

std::string counted(const std::string& name, const Value& count) {
    return formatText("%s*%s", name, count);
}

std::string attendantName(int id) {
    const auto& row = BaseAttendantConfig.get(id);
    return row.name + row.ex_name;
}

Color breachColor(int attendant, int step) {
    return Game.attendantDB->getAttendantNameColor(Game.attendantDB->getAttendantQuality(attendant, step));
}

Shown showTalisman(const ContentParam& param) {
    const TalismanWireRecord record = talismanOfParam(param);
    const BaseTalismanRow& row = BaseTalismanConfig.get(record.tid);
    // The link copies the record, because it runs on a tap, when param may be gone.
    return {row.name, Game.talismanDB->getTalismanNameColor(row.quality), link([record] {
                Game.talismanCom->openTalismanShareUI(record.tid, Game.talismanDB->parseTalismanData(record));
            })};
}

// Requests the purchase only when the running card has at most the allowed days left: 2 for
// product 2, 5 for any other. The comparison is strict, so exactly two days left still lets
// product 2 through. A card that ran out gives a negative difference and passes too.
void buyCard(int product) {
    const int days = product == kWeekCardProduct ? kWeekCardRenewalDays : kCardRenewalDays;
    const int64_t runsOut = Game.rcgCom->getDB().getDataByType(RechargeConfig.get(product).type).time;
    if (runsOut - TimeUtil.getCurTimeStamp() > days * kSecondsPerDay) {
        Game.tipMsg(stringCfgCom.contentfmt("remain_day_buy", days));
    } else {
        Game.rcgCom->reqRcg(product, true);
    }
}

// An open chat window is destroyed before the jump; without one the jump goes ahead alone.
void jumpToTile(int key) {
    if (UIer* chat = Game.uiManager->getLayer("ChatUI")) chat->destroy();
    Game.slgMapCom->jumpToSlgMapPosByKey(key, {}, true, true);
}

void copyContact(const std::string& contact) {
    platform_util::setCopyToClipboard(contact);
    Game.tipMsg(stringCfgCom.content("league_wx_tips2"));
}

/// The kinds that name something of the game's by its id.
std::optional<Shown> showThing(const ContentParam& param) {
    const int id = intAt(param, 1);
    const auto colorOf = [&](E_ROLE_ATTR_TYPE kind) { return Game.attrCom->getNameColor({kind, id}); };
    // An empty result means that the kind isn't handled here, and show() goes on to the next
    // group.
    switch (param.type) {
        case TOOL: return Shown{Game.toolDB->getToolName(id), Game.toolDB->getToolNameColor(id)};
        case TOOL_NAME_NUM:
            return Shown{counted(Game.toolDB->getToolName(id), param.text(2)), Game.toolDB->getToolNameColor(id)};
        case ASSETS: {
            const AttrData currency = Game.attrCom->getAttrData({E_ROLE_ATTR_TYPE::ASSETS, id});
            return Shown{counted(currency.name, param.text(2)), currency.name_color};
        }
        case ATTENDANT_ID: return Shown{attendantName(id), breachColor(id, intAt(param, 2))};
        case ATTENDANT_BREACH: return Shown{E_ATTENDANT_BREACH_STR(id), breachColor(kSampleAttendant, id)};
        case ATTENDANT_RARITY:
            // Name colours go by quality, so a rarity is shifted by 2: rarity 3 takes the colour
            // of quality 5.
            return Shown{attendantName(id), Game.attendantDB->getAttendantNameColor(BaseAttendantConfig.get(id).rarity +
                                                                                    kQualityAboveRarity)};
        case TALISMAN: return showTalisman(param);
        case EQUIP: return Shown{EquipmentConfig.get(id).name, colorOf(E_ROLE_ATTR_TYPE::EQUIP)};
        case LEAGUE_GIFT:
            return Shown{counted(LeagueGiftConfig.get(id).sName, param.text(2)),
                         colorOf(E_ROLE_ATTR_TYPE::LEAGUE_GIFT)};
        case SLG_POS:
            // Splits the key by 1000: 12034 shows as "(12,34)". The tap passes the whole key on.
            return Shown{
                formatText("(%d,%d)", id / kTileKeyBase, id % kTileKeyBase), {}, link([id] { jumpToTile(id); })};
        default: return std::nullopt;
    }
}

/// The kinds whose values are an id and then the text to show.
std::optional<Shown> showIdLink(const ContentParam& param) {
    const int64_t id = param.number(1);
    // The empty colour lets parseParamElementByType fall back to the colour of the kind.
    const auto leadingTo = [&](auto action) { return Shown{param.text(2), {}, link(action)}; };
    switch (param.type) {
        case PLAYER_NAME:
            // The third value is the player's rank; one below InitDhId is raised to it before the
            // colour is looked up.
            return Shown{param.text(2), Game.playerDB->getDHNameColor(std::max(intAt(param, 3), InitDhId)),
                         link([id] { Game.chatCom->openChatInfoUI(id); })};
        case ADD_FRIEND: return leadingTo([id] { Game.friendCom->addToFriendlist(id); });
        case DELETE_FRIEND: return leadingTo([id] { Game.friendCom->reqToDeleteFriend(id); });
        case BATTLE_REVIEW_ID: return leadingTo([id] { Game.bowCom->reqToReviewBattle(id, kSharedBattle); });
        case SLG_SPY_ID: return leadingTo([id] { Game.slgCom->openSpyReportUI(id); });
        case SLG_BAT_ID: return leadingTo([id] { Game.slgCom->opeSlgWarReportUI(id); });
        default: return std::nullopt;
    }
}

/// The kinds whose first value is the text to show.
Shown showText(const ContentParam& param) {
    const std::string text = param.text(1);
    // Offers take the configured link colour instead of the colour of their kind.
    const auto offering = [&](auto action) { return Shown{text, ColorConfig.color(kLinkColorId), link(action)}; };
    switch (param.type) {
        case GOTO:
            // The whole parameter is copied, and its second and third values, the system and the
            // argument for its function, are read only on the tap.
            return {text, {}, link([param] { Game.gameSystemCom->getSystemFunc(intAt(param, 2))(intAt(param, 3)); })};
        case GO_TO_ACT: return {text, {}, link([id = intAt(param, 2)] { Game.actCom->openActById(id); })};
        // An unset link would make the element no link at all; this one is set but does nothing by
        // itself.
        case FISH_PIC: return {text, {}, link([] {})};
        // The second value carries the colour without its leading "#", which is put back here.
        case PARAM_TYPE_REPLACE_COLOR: return {text, common_util::colorFromString("#" + param.text(2))};
        case PARAM_TYPE_RECHARGE: return offering([product = intAt(param, 2)] { buyCard(product); });
        case PARAM_TYPE_LEAGUE_INVITE:
            return offering([id = param.number(2)] { Game.leagueCom->openLeagueShortInfo(id); });
        case PARAM_TYPE_TEAM_INVITE:
            return offering([id = param.number(2)] { Game.teamCom->reqTeamOpt(E_TEAM_OPT::APPLY, id, kJoinFromChat); });
        case CONTENT_LEAGUE_WX: return offering([contact = param.text(2)] { copyContact(contact); });
        default: return {text};
    }
}

// Tries the three groups in turn. No kind is handled in two of them, so their order doesn't change
// the result. A kind that none of them names ends in showText, which shows its first value without
// a link or a colour of its own.
Shown show(const ContentParam& param) {
    // The groups read the first value at once, so a parameter without values stops here and shows
    // an empty text.
    if (param.value.empty()) return {};
    if (auto shown = showThing(param)) return *shown;
    if (auto shown = showIdLink(param)) return *shown;
    return showText(param);
}

}  // namespace

// Type and colour come from the parameter's kind, font size and outline from the surrounding text:
// an ADD_FRIEND inside CONTENT_FOR_HUD is green, but has size 20. A colour found by show() wins
// over that of the kind. A plain STRING counts as the surrounding kind.
RichTextElement RichTextUtil::parseParamElementByType(const ContentParam& param, E_CONTENT_TYPE contentKind) {
    const E_CONTENT_TYPE kind = param.type == STRING ? contentKind : param.type;
    Shown shown = show(param);
    RichTextElement element =
        parseElementByType(contentKind, std::move(shown.text), shown.color.value_or(getContentColorByType(kind)));
    // A sender chooses the kind, and must not get to name a skeleton or forge a badge with it.
    if (kind != EMOJI && kind != VIP && kind != NEW_LINE) element.type = kind;
    element.callBack = shown.link;
    return element;
}

// Values come in threes of kind, id and count. Each full triple becomes one element, with a
// separator before all but the first. Seven values give triples at positions 1 and 4; the seventh
// is left out.
RichTextElements RichTextUtil::parseAttrList(const ContentParam& param, E_CONTENT_TYPE contentKind) {
    RichTextElements elements;
    for (size_t first = 1; first + 2 <= param.value.size(); first += 3) {
        const AttrData thing = Game.attrCom->getAttrData(
            {E_ROLE_ATTR_TYPE(intAt(param, first)), intAt(param, first + 1), param.number(first + 2)});
        if (first > 1) elements.push_back(parseElementByType(contentKind, "、"));
        elements.push_back(parseElementByType(contentKind, counted(thing.name, thing.num), thing.name_color));
        // Only the things lose the outline that contentKind may bring, as COMMENT does; the
        // separators keep it.
        elements.back().outline.reset();
    }
    return elements;
}

// RichTextRows::collect treats whatever isn't listed here as the body, so a new case in
// parseHeaderPart must be added here too, or the whole content is shown in its place.
bool RichTextUtil::isHeaderPart(E_CONTENT_TYPE part) {
    return part == CHANNEL_FOR_HUD || part == NAME_FOR_HUD || part == COMMENT_NAME || part == PLAYER_NAME ||
           part == VIP || part == TIME_FOR_CHAT;
}

// An empty result drops the part from the line. A sender's name needs both rank and nick, a VIP
// level must be above 0, and a channel or time must be set.
std::optional<RichTextElement> RichTextUtil::parseHeaderPart(E_CONTENT_TYPE part, const RichTextParams& params) {
    const bool hasSender = params.dh && params.nick;
    if (part == CHANNEL_FOR_HUD && params.channel)
        return parseElementByType(part, getChannelStrForHud(*params.channel));
    // An unset channel compares unequal to CN_SYSTEM, so a line without a channel still gets its
    // name.
    if ((part == NAME_FOR_HUD || part == COMMENT_NAME) && hasSender && params.channel != E_CHAT_CHANNEL::CN_SYSTEM) {
        return parseElementByType(part, formatText("[%s]:", *params.nick), Game.playerDB->getDHNameColor(params.dh));
    }
    // The name keeps a space from the badge or time that follows it, whoever sent the line.
    if (part == PLAYER_NAME && params.msg_type == E_MSG_TYPE::SYS)
        return parseElementByType(part, "系统 ", palette::PURPLE);
    if (part == PLAYER_NAME && hasSender)
        return parseElementByType(part, *params.nick + " ", Game.playerDB->getDHNameColor(params.dh, true));
    if (part == VIP && params.vip_lv > 0) return parseElementByType(part, std::to_string(params.vip_lv));
    if (part == TIME_FOR_CHAT && params.time) return parseElementByType(part, TimeUtil.getHHMM(*params.time));
    return std::nullopt;
}

// The label ends in a space that parts it from what follows. A channel without a label gives an
// empty text, so its header part is an element without content rather than no element.
std::string RichTextUtil::getChannelStrForHud(E_CHAT_CHANNEL channel) {
    const auto label = [](std::string_view key) { return formatText("【%s】 ", stringCfgCom.content(key)); };
    switch (channel) {
        case E_CHAT_CHANNEL::CN_WORLD: return label("chat_channel_name_world");
        case E_CHAT_CHANNEL::CN_LEAGUE: return label("chat_channel_name_league");
        case E_CHAT_CHANNEL::CN_SYSTEM: return label("chat_channel_name_system");
        case E_CHAT_CHANNEL::CN_MKTEAM: return label("chat_channel_name_team");
        default: return "";
    }
}
