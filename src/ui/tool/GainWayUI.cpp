/*
 * Lists the ways to get a thing: first held items, then shop goods, then jumps to other functions.
 * A single build pass empties the list and refills it from topic_, and it runs again whenever one
 * of the subscribed messages arrives. wanted_ holds the concrete thing and its number; without it
 * the header is drawn from the topic alone and chips are not matched to an attendant. Rows with an
 * end time are also kept in countdowns_, which the second event updates and thins out. Leaving
 * through a shop or a way row sets wentOn_, which destroy turns into a notification.
 */
#include "ui/tool/GainWayUI.h"

#include "Game.h"
#include "config/BaseAttendantConfig.h"
#include "config/StringTable.h"
#include "data/AttrCom.h"
#include "data/GameCom.h"
#include "engine/core/Saturating.h"
#include "engine/text/Utf8.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/ListView.h"
#include "lib/TimeEx.h"
#include "types/GlobalEvent.h"
#include "ui/attendant/AttendantDB.h"
#include "ui/common/text_ext.h"
#include "ui/dungeon/DungeonCom.h"
#include "ui/shop/ShopCom.h"
#include "ui/shop/ShopDB.h"
#include "ui/tool/ToolCom.h"
#include "ui/tool/ToolDB.h"
#include "ui/tool/gain_ways.h"
#include "ui/tool/tool_views.h"
#include "ui/wards/TavernCom.h"

namespace {

// Replaces a wanted number of 0 or less, so that exchangeChoice has an amount to measure the
// shortage against.
constexpr int64_t kDefaultWanted = 101;
constexpr double kListDelay = 0.1;
constexpr size_t kShopDescLength = 25;
constexpr int kHardDungeonResetCmd = 22012;
/// By the rarity of the attendants that they serve, from 1.
constexpr int kUniversalChips[] = {10113, 10114, 10115};

/// 0 for an item that is no universal chip.
int universalChipRarity(int tid) {
    // The place in the array gives the rarity: 10114 stands at index 1 and answers 2.
    const int* chip = std::ranges::find(kUniversalChips, tid);
    return chip == std::end(kUniversalChips) ? 0 : int(chip - kUniversalChips) + 1;
}

GainWayTopic topicOf(const AttrTriple& thing) {
    const AttrData data = Game.attrCom->getAttrData(thing);
    return {data.name, data.icon, data.desc, data.name_color, data.gain_type, data.related_tool, data.related_shop_id};
}

/// Answers the whole seconds that are left.
int64_t showCountdown(Node& row, int64_t endTime) {
    const auto left = clampedTo<int64_t>(std::max(double(endTime) - TimeUtil.getCurTimeStamp(), 0.0));
    row.at<Text>("labTime").setString(formatText("活动倒计时：%s", TimeUtil.Get24FormatStr(double(left))));
    return left;
}

void offerAttempts(int dungeonId) {
    if (Game.dungeonCom->getRemainBuyTimes(dungeonId) <= 0) return Game.tipMsg(stringCfgCom.content("rcg_tips"));
    Game.tinyCom->showModalDialog({.content = Game.dungeonCom->getAddTimesTips(dungeonId),
                                   .callback1 = {&Game, [] {}},
                                   .callback2 = {&Game, [dungeonId] { Game.dungeonCom->c2sCmAddTimes(dungeonId); }}});
}

}  // namespace

GainWayUI::GainWayUI(const AttrTriple& wanted)
    : GainWayUI(topicOf(wanted), wanted.num > 0 ? wanted : wanted.withNum(kDefaultWanted)) {}

GainWayUI::GainWayUI(GainWayTopic topic, std::optional<AttrTriple> wanted) : topic_(std::move(topic)), wanted_(wanted) {
    loadLayout("ui/tool/gainWayUI", ViewType::partScr);
    list_ = at<ListView>("listWays");
    onNotify({cmd::ItemUpdate, cmd::ShopData, kHardDungeonResetCmd}, &GainWayUI::build);
    build();
    // Has to follow build, which shows the list itself.
    list_->hide();
    doSthDelay({this, [this] { list_->show(); }}, kListDelay);
}

void GainWayUI::destroy(Task closed) {
    // The exchange resets the flag as it reads it, so a second call does not notify again.
    if (std::exchange(wentOn_, false)) Game.notify(GlobalEvent::GAINWAY_GOTO_DESTROY);
    UIer::destroy(closed);
}

void GainWayUI::build() {
    showHeader();
    list_->removeAllItems();
    list_->show();
    // The old entries refer to rows that were just removed, so they go together.
    countdowns_.clear();
    if (Game.gameSystemCom->checkSystemOpen(E_SYSTEM_TYPE::TOOL)) {
        for (const int tid : topic_.related_tool) {
            if (listsTool(tid)) addToolRow(Game.toolDB->getToolDataByTid(tid));
        }
    }
    for (const int id : topic_.related_shop_id) {
        const ShopItemData* goods = Game.shopDB->getShopItemDataById(id);
        if (goods && Game.shopDB->isShow(*goods)) addShopRow(*goods);
    }
    for (const GainWayEntry& entry : listGainWays(topic_.source)) addWayRow(entry);
    at("labEmpty").setVisible(list_->getItemCount() == 0);
    if (!countdowns_.empty()) scheduleUpdate();
}

void GainWayUI::showHeader() {
    Node& card = at("card");
    if (wanted_) return tool_views::showThing(card, wanted_->withNum(0), CellTap::detail);
    card.at("imgBoard").hide();
    card.at<ImageView>("imgIcon").loadTexture(topic_.icon);
    card.at<Text>("labName").setString(topic_.name);
    changeColor(card.at<Text>("labName"), topic_.name_color, ColorScheme::C2);
    card.at<Text>("labDesc").setString(topic_.desc);
}

Widget& GainWayUI::addRow(std::string_view model) {
    const Ref<Widget> row = at("panTemplates").at(model).deepClone<Widget>();
    list_->pushBackCustomItem(row);
    return *row;
}

// ---- Held items

int GainWayUI::wantedAttendant() const {
    return wanted_ && wanted_->type == E_ROLE_ATTR_TYPE::TOOL ? ToolDB::getChipToAttendantId(wanted_->subtype) : 0;
}

bool GainWayUI::listsTool(int tid) const {
    // An ordinary item is listed when it is held, and so is a universal chip when the view has
    // only a topic. With a thing wanted, a chip is listed by its match instead: 10115 has rarity 3
    // and appears only for an owned attendant of rarity 3. The held number is not asked, so such a
    // row can stand at 0, which exchangeChips handles. Ownership is tested first, so the config is
    // not read for attendant 0 unless that counts as owned.
    const int rarity = universalChipRarity(tid);
    if (!wanted_ || rarity == 0) return Game.toolDB->isHaveTool(tid);
    const int attendant = wantedAttendant();
    return Game.attendantDB->isHaveAttendant(attendant) && BaseAttendantConfig.get(attendant).rarity == rarity;
}

void GainWayUI::addToolRow(const ToolData& tool) {
    Widget& row = addRow("rowTool");
    tool_views::showThing(row, tool.triple());
    row.at<Text>("labHeld").setString(formatText("%s:%s", stringCfgCom.content("nums"), tool.tool_num));
    row.at("btnUse").setVisible(tool.use_in_bag);
    row.at("btnExchange").setVisible(universalChipRarity(tool.tool_tid) != 0 && wantedAttendant() != 0);
    onClick(row.at("cell"), [tid = tool.tool_tid] { Game.toolCom->openToolDescUI(AttrTriple::item(tid)); });
    // The handlers hold a copy of the stack as it was at this build. An item update rebuilds the
    // rows, and with them the copies.
    onClick(row.at("btnUse"), [this, tool] { use(tool); });
    onClick(row.at("btnExchange"), [this, tool] { exchangeChips(tool); });
}

void GainWayUI::use(const ToolData& tool) {
    // With no thing to aim at, a choose-one item asks for the choice as it does in the bag.
    if (wanted_ && ItemConfig.get(tool.tool_tid).isChooseOne()) return exchangeChoice(tool);
    if (!Game.gameSystemCom->checkConditionListAndTips(tool.condition)) return;
    if (!ToolDB::isShowComposeInBag(tool.tool_tid)) return tool_views::useTool(tool);
    // The count of 1 is one composition, and the request needs the stack's id, which may be
    // absent.
    if (Game.checkEnoughAndTips({tool_views::composeCost(tool)}) && tool.id)
        Game.toolCom->reqToUseItemByID(*tool.id, 1);
}

void GainWayUI::exchangeChoice(const ToolData& tool) {
    const AttrTriple missing = wanted_->withNum(Game.getLack(*wanted_));
    // Several items open the picker for a count, a single one is exchanged without asking, and
    // with none nothing happens.
    if (tool.tool_num > 1) Game.toolCom->openUseToolUI(tool.id, E_USE_TOOL_MODE::UNIVERSAL, {.award = missing});
    if (tool.tool_num == 1) Game.toolCom->reqToExchange(tool.tool_tid, 1, missing.type, missing.subtype);
}

void GainWayUI::exchangeChips(const ToolData& chips) {
    const int attendant = wantedAttendant();
    if (chips.tool_num > 1)
        return Game.toolCom->openUseToolUI(chips.id, E_USE_TOOL_MODE::EXCHANGE, {.attendant_id = attendant});
    if (chips.tool_num == 1) return Game.tavernCom->reqToExchangeChip(attendant, 1);
    // With no chips left, the view gives way to one on how to get the chips. The task is bound to
    // Game, not to this view, and copies the tid, because the view and its row handlers are going
    // away.
    destroy({&Game, [tid = chips.tool_tid] { Game.toolCom->openGainWayUI(AttrTriple::item(tid)); }});
}

// ---- Shops

void GainWayUI::addShopRow(const ShopItemData& goods) {
    Widget& row = addRow("rowShop");
    Game.shopCom->decorateShopItem(row, goods, Task{this, [this] { wentOn_ = true; }});
    Text& description = row.at<Text>("labDes");
    // Runs after decorateShopItem, which fills in the text. The length is in characters, not
    // bytes, so a cut cannot split one: 30 characters become the first 25 and three dots, while 25
    // stay whole.
    if (const std::string whole = description.getString(); utf8::length(whole) > kShopDescLength)
        description.setString(std::string(utf8::substr(whole, 0, kShopDescLength)) + "...");
    changeColor(row.at<Text>("labName"), ToolDB::getToolNameColor(goods.tool_tid), ColorScheme::C2);
    showCountdown(row, goods.end_time);
    // An end time of 0 means no limit: the label was filled above but stays hidden, and the row is
    // not counted down.
    row.at("labTime").setVisible(goods.end_time > 0);
    if (goods.end_time != 0) countdowns_.push_back({row, goods.end_time});
}

void GainWayUI::onSecondEvent(double /*dt*/) {
    // The test also does the work: it refreshes the text and, at 0, takes the row off the list as
    // its entry is erased, so no entry is left for a removed row.
    std::erase_if(countdowns_, [](const Countdown& countdown) {
        const bool over = showCountdown(*countdown.row, countdown.endTime) == 0;
        if (over) countdown.row->removeFromParent();
        return over;
    });
    at("labEmpty").setVisible(list_->getItemCount() == 0);
}

// ---- Functions

void GainWayUI::addWayRow(const GainWayEntry& entry) {
    Widget& row = addRow("rowWay");
    fillGainWayRow(row, entry);
    onClick(row.at("btnGo"), [this, entry] { go(entry); });
}

void GainWayUI::go(const GainWayEntry& entry) {
    if (!Game.gameSystemCom->checkConditionListAndTips(entry.system.condition)) return;
    const int argument = entry.way.value;
    const bool sweeps = entry.hardDungeon && Game.dungeonCom->bCanWipeOut(argument);
    // The offer to buy attempts leaves this view open and wentOn_ unset, as the player has not
    // gone anywhere yet.
    if (sweeps && Game.dungeonCom->getCmRemainTimes(argument) == 0) return offerAttempts(argument);

    // Set first, since a jump may close every view, this one included.
    wentOn_ = true;
    if (sweeps) {
        Game.dungeonCom->openWipeOutView(argument, wanted_);
    } else if (entry.hardDungeon) {
        entry.system.func(argument);
    } else {
        Game.gameSystemCom->Goto({entry.way.system_id, argument});
    }
    // The jump may already have closed this view, and then it must not be closed again.
    if (!isDirty()) destroy();
}
