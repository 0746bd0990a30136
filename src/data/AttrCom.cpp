/*
 * Turns a type, subtype and amount into what a screen shows of it. Tools, equipment, talismans and
 * league gifts are read from tables of their own, a building mixes its translation row with live
 * building data, and the other kinds come from AttrTransConfig alone. getAttrVal makes that
 * choice; the name, icon and quality getters build on it, and getAttrData gathers the answers into
 * one record. Amounts held, cost transfers and the breakthrough check read the live stores through
 * Game, while the static key functions map attribute codes to record names.
 */
#include "data/AttrCom.h"

#include "Game.h"
#include "config/AttrTransConfig.h"
#include "config/BaseTalismanConfig.h"
#include "config/ColorConfig.h"
#include "config/DisplayTables.h"
#include "config/DungeonConfig.h"
#include "config/EquipmentConfig.h"
#include "config/LeagueGiftConfig.h"
#include "config/StringTable.h"
#include "ui/attendant/AttendantDB.h"
#include "ui/deploy/DeployDB.h"
#include "ui/mainhall/CCBuildingCom.h"
#include "ui/role/CurrencyDB.h"
#include "ui/role/PlayerDB.h"
#include "util/common_util.h"

GAME_MODULE(AttrCom)

namespace {

using Kind = E_ROLE_ATTR_TYPE;

// The position in the list is the currency's code, so entries cannot be reordered or dropped: code
// 0 is "gold", code 10 "diamond" and code 14 "assests14". Records use these exact spellings.
constexpr std::array<std::string_view, 21> kCurrencyKeys = {
    "gold",      "silver",       "seyen",        "achieve",   "spirit_stone",     "bow_score", "fire_spirit",
    "leaf",      "fetter",       "bow_ss_score", "diamond",   "gold_and_diamond", "xing_chen", "spirit_crystal",
    "assests14", "mystery_jade", "assests16",    "assests17", "assests18",        "assests19", "assests20"};
// Indexed by the fight attribute's code. A code past the end may still get a name from kBaseKeys,
// through ownOrBaseKey.
constexpr std::array<std::string_view, 15> kFightKeys = {
    "hp",         "atk",        "def",          "mdf", "upper_hand", "crtical_rate", "crt_dam",     "attr_p_crit",
    "block_rate", "dodge_rate", "p_block_rate", "hit", "rage",       "dam_level",    "resist_level"};
constexpr std::array<std::string_view, 3> kPlayerKeys = {"vip", "vip_exp", "dup_process"};
/// From `E_BASE_ATTR::LV` on.
constexpr std::array<std::string_view, 7> kBaseKeys = {"level", "exp", "power", "dh_id", "dh_exp", "", "jade_total"};

// Gives no key for an index outside the list, negative ones included, nor for an entry left empty,
// which holds the place of a code without a name.
std::optional<std::string_view> keyAt(std::span<const std::string_view> keys, int64_t index) {
    if (index < 0 || index >= std::ssize(keys) || keys[index].empty()) return std::nullopt;
    return keys[index];
}

// The kind's own list is tried first and wins where both have an entry. Otherwise the code is
// counted from E_BASE_ATTR::LV, so LV + 2 gives "power". A code below LV becomes negative and
// keyAt rejects it; the subtraction is done in 64 bits so that it cannot overflow.
std::optional<std::string_view> ownOrBaseKey(std::span<const std::string_view> keys, int code) {
    const auto own = keyAt(keys, code);
    return own ? own : keyAt(kBaseKeys, int64_t{code} - toInt(E_BASE_ATTR::LV));
}

// Hands the key on unchanged and only adds a log line with the asking function's name, so callers
// still have to handle an absent key.
std::optional<std::string_view> loggedIfAbsent(std::optional<std::string_view> key, const char* asker, int code) {
    if (!key) printLog("", "this is bug(%s), sub_type:%s", asker, code);
    return key;
}

/// The thing's row of `AttrTransConfig`. Kinds with a table of their own need not have one.
const AttrTransRow& translationOf(const AttrTriple& thing) {
    // Static because it is returned by reference and has to outlive the call.
    static const AttrTransRow none;
    const bool hasOwnTable =
        thing.type == Kind::EQUIP || thing.type == Kind::TALISMAN || thing.type == Kind::LEAGUE_GIFT;
    const int key = Value(thing.key()).asInt();
    // For the kinds with their own table a missing row is normal, so `contains` is asked first and
    // they get the blank row. The other kinds go straight to `get`.
    return hasOwnTable && !AttrTransConfig.contains(key) ? none : AttrTransConfig.get(key);
}

BuildingData highestBuildingOf(int buildingType) {
    return Game.ccBuildingCom->getBuildingData(Game.ccBuildingCom->getFirstBuildingId(buildingType));
}

AttrFields itemFields(int tid) {
    const ItemRow& item = ItemConfig.get(tid);
    const std::string icon = ItemConfig.path(tid, &ItemRow::iconPath);
    // The values fill AttrFields by position, here and in the functions below, so a field inserted
    // in the middle of that struct would shift them. The empty fourth value is big_icon.
    return {item.name, item.desc, icon, "", item.tiny_icon, item.color, item.precious, item.effect_ani};
}

AttrFields equipmentFields(int tid) {
    const EquipmentRow& piece = EquipmentConfig.get(tid);
    const std::string icon = EquipmentConfig.path(tid, &EquipmentRow::iconPath);
    // The icon's full path also serves as the small icon. getTinyIcon relies on this and adds no
    // folder for equipment.
    return {piece.name, piece.desc, icon, "", icon, piece.color, piece.precious, piece.effect_ani};
}

AttrFields talismanFields(int id) {
    const BaseTalismanRow& talisman = BaseTalismanConfig.get(id);
    // The picture belongs to the item named by item_id, not to the talisman's own row. The fields
    // left out of the list below, precious and effect_ani, stay 0.
    const std::string icon = ItemConfig.path(talisman.item_id, &ItemRow::iconPath);
    return {talisman.name, talisman.desc, icon, "", "", talisman.quality};
}

AttrFields giftFields(const AttrTriple& thing) {
    const LeagueGiftRow& gift = LeagueGiftConfig.get(thing.subtype);
    const AttrTransRow& rest = translationOf(thing);
    // Only the small icon and precious come from the translation row; a gift without such a row
    // takes them from the blank one.
    return {gift.sName, gift.desc, gift.icon, "", rest.tiny_icon, gift.quality, rest.precious, gift.effect_ani};
}

AttrFields translatedFields(const AttrTriple& thing) {
    const AttrTransRow& row = translationOf(thing);
    // An id of 0 marks a blank row. Returning here leaves the icon fields empty instead of passing
    // blank names to the path functions.
    if (row.id == 0) return {};
    return {row.name,      row.desc,    row.iconPath(), goodsIconPath(row.big_icon),
            row.tiny_icon, row.quality, row.precious,   row.effect_ani};
}

AttrFields buildingFields(const AttrTriple& thing) {
    AttrFields fields = translatedFields(thing);
    const BuildingData building = highestBuildingOf(thing.subtype);
    // Name and icon are replaced after the translation, so they are filled from the building data
    // even when translatedFields found no row.
    fields.name = building.name;
    fields.icon = building.icon2;
    return fields;
}

}  // namespace

AttrData AttrCom::getAttrData(const AttrTriple& thing) const {
    // Only desc and icon are copied straight from these fields. The rest goes through the getters,
    // since some have special cases, such as the fixed name for DUP_PROCESS. As num may be a text,
    // i_num keeps the raw amount, from which triple() can rebuild the thing.
    const AttrFields fields = getAttrVal(thing);
    return {.m_type = thing.type,
            .sub_type = thing.subtype,
            .num = getNumStr(thing),
            .i_num = thing.num,
            .name = getName(thing),
            .desc = fields.desc,
            .icon = fields.icon,
            .name_color = getNameColor(thing),
            .quality_icon = getQualityIcon(thing),
            .gain_type = getGainType(thing),
            .related_tool = getRelatedTool(thing),
            .related_shop_id = getRelatedShop(thing),
            .condition = getCondition(thing)};
}

AttrFields AttrCom::getAttrVal(const AttrTriple& thing) const {
    switch (thing.type) {
        case Kind::TOOL: return itemFields(thing.subtype);
        case Kind::EQUIP: return equipmentFields(thing.subtype);
        case Kind::TALISMAN: return talismanFields(thing.subtype);
        case Kind::LEAGUE_GIFT: return giftFields(thing);
        case Kind::BUILDING: return buildingFields(thing);
        default: return translatedFields(thing);
    }
}

std::string AttrCom::getName(const AttrTriple& thing) const {
    return thing.is(E_ROLE_ATTR::DUP_PROCESS) ? "关卡" : getAttrVal(thing).name;
}

std::string AttrCom::getIcon(const AttrTriple& thing) const {
    return getAttrVal(thing).icon;
}

std::string AttrCom::getTinyIcon(const AttrTriple& thing) const {
    const std::string name = getAttrVal(thing).tiny_icon;
    // A plain name gets its folder and extension: "abc" becomes "uires/hud/abc.png". An empty name
    // is passed on as it is, so that callers can still tell that there is no small icon.
    return name.empty() || thing.type == Kind::EQUIP ? name : formatText("uires/hud/%s.png", name);
}

Color AttrCom::getNameColor(const AttrTriple& thing) const {
    switch (thing.type) {
        case Kind::TOOL: return ItemConfig.get(thing.subtype).nameColor();
        case Kind::EQUIP:
        // Equipment and talismans are coloured on the scale of their own type, while assets,
        // resources and league gifts share the scale of tools.
        case Kind::TALISMAN: return ColorConfig.color(thing.type, getAttrVal(thing).quality);
        case Kind::ASSETS:
        case Kind::RESOURCE:
        case Kind::LEAGUE_GIFT: return ColorConfig.color(E_TYPE_FOR_COLOR::TOOL, getAttrVal(thing).quality);
        default: return ColorConfig.color(E_COLOR_TYPE::WHITE);
    }
}

std::string AttrCom::getQualityIcon(const AttrTriple& thing) const {
    if (thing.type == Kind::TOOL) return ItemConfig.get(thing.subtype).qualityIcon();
    // A thing without a table row keeps the default quality and so gets the icon for WHITE.
    return E_COLOR_ICON(getAttrVal(thing).quality);
}

Value AttrCom::getNumStr(const AttrTriple& thing) const {
    if (thing.type == Kind::TALISMAN) return "";
    // In this and the next two cases num is not a quantity to print: it is converted by getDHDay,
    // or is an id whose name is shown instead.
    if (thing.is(E_BASE_ATTR::DH_EXP)) return Game.playerDB->getDHDay(thing.num);
    if (thing.is(E_BASE_ATTR::DH_ID)) return Game.playerDB->getDHName(int(thing.num));
    if (thing.is(E_ROLE_ATTR::DUP_PROCESS)) {
        return stringCfgCom.contentfmt("worship_condition_str", DungeonConfig.get(int(thing.num)).name);
    }
    return thing.num;
}

std::vector<GainWay> AttrCom::getGainType(const AttrTriple& thing) const {
    // Equipment, talismans and league gifts also look here in AttrTransConfig, not in their own
    // tables, and get the blank row's list if they have no row. The related tools and shops below
    // follow the same rule.
    return thing.type == Kind::TOOL ? ItemConfig.get(thing.subtype).gain_type : translationOf(thing).gain_type;
}

std::vector<int> AttrCom::getRelatedTool(const AttrTriple& thing) const {
    return thing.type == Kind::TOOL ? ItemConfig.get(thing.subtype).related_tool : translationOf(thing).related_tool;
}

std::vector<int> AttrCom::getRelatedShop(const AttrTriple& thing) const {
    return thing.type == Kind::TOOL ? ItemConfig.get(thing.subtype).related_shop_id
                                    : translationOf(thing).related_shop_id;
}

AttrList AttrCom::getCondition(const AttrTriple& thing) const {
    return thing.type == Kind::TOOL ? ItemConfig.get(thing.subtype).condition : AttrList();
}

std::optional<int64_t> AttrCom::getAttrNum(const AttrTriple& thing) const {
    switch (thing.type) {
        case Kind::TOOL:
        case Kind::ASSETS:
        case Kind::PLAYER: return Game.getNum(thing);
        case Kind::RESOURCE: return Game.ccBuildingCom->getResourceNum(thing.subtype);
        case Kind::BUILDING: return highestBuildingOf(thing.subtype).lv;
        default: return std::nullopt;
    }
}

AttrList AttrCom::getTransferList(AttrList costs) const {
    const int64_t gold = Game.currencyDB->getGold();
    int64_t shortfall = 0;
    for (AttrTriple& cost : costs) {
        // The exchange lowers the cost to the gold held and yields the old amount. With 300 gold
        // and a cost of 500, the cost becomes 300 and the shortfall 200. With no gold the entry
        // stays in the list at 0.
        if (cost.is(E_CURRENCY_ATTR::GOLD) && cost.num > gold) shortfall = std::exchange(cost.num, gold) - gold;
    }
    // Each missing gold costs one diamond. The entry is added after the loop because growing the
    // list inside it could invalidate the reference in use.
    if (shortfall > 0) costs.emplace_back(E_CURRENCY_ATTR::DIAMOND, shortfall);
    return costs;
}

bool AttrCom::isBreakNeed(const AttrTriple& thing) const {
    const DeployRecord lineUp = Game.deployDB->getDeployListByType(E_DEPLOY_TYPE::ATTENDANT);
    for (const int tid : lineUp.pos) {
        // A tid of 0 is an empty place in the line-up.
        if (tid == 0) continue;
        // The present breach value selects which list of costs is searched.
        const int breach = Game.attendantDB->getAttendantDataByTid(tid).breach;
        for (const AttrTriple& cost : Game.attendantDB->getBreachComsume(tid, breach)) {
            if (cost.is(thing)) return true;
        }
    }
    return false;
}

void AttrCom::showGetToolTip(const AttrTriple& gain) const {
    // The text's format already has the "#" before the colour.
    const std::string color = common_util::colorToString(getNameColor(gain));
    Game.tipMsg(formatText("获得<font color='#%s'>%s * %s</font>", color, getName(gain), getNumStr(gain)));
}

bool AttrCom::checkShowGetGoodsView(std::optional<E_SOURCE> source) {
    return source && isGetGoodsSource(*source);
}

bool AttrCom::isInSheildTipsList(std::optional<E_SOURCE> source) {
    // A gain without a source counts as shielded, while checkShowGetGoodsView refuses it, so it
    // gets neither toast nor popup. Popup sources are included so that the same goods are not
    // announced twice.
    return !source || isGetGoodsSource(*source) || isShieldedSource(*source);
}

std::optional<std::string_view> AttrCom::getCurrencyAttrKey(Code currency) {
    // There is no fall-back on the base keys here, unlike in the two functions below, so a code
    // below 0 or above 20 is logged and has no key.
    return loggedIfAbsent(keyAt(kCurrencyKeys, currency.value), "getCurrencyAttrKey", currency);
}

std::optional<std::string_view> AttrCom::getFightAttrKey(Code attribute) {
    return loggedIfAbsent(ownOrBaseKey(kFightKeys, attribute), "getFightAttrKey", attribute);
}

std::optional<std::string_view> AttrCom::getPlayerAttrKey(Code attribute) {
    return loggedIfAbsent(ownOrBaseKey(kPlayerKeys, attribute), "getPlayerAttrKey", attribute);
}
