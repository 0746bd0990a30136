/*
 * Draws the breakthrough page of one attendant and carries out the breakthrough itself. `init`
 * redraws the whole page from `data_` and runs again on each item or player attribute update, so
 * it has to be repeatable. It shows the values of the present step beside those of the next, then
 * fills the material cells and the conditions. A tap on the breakthrough button goes through
 * `breakThrough`, which deals with short cards first, then the rank, then the rest of the cost,
 * and sends the request only when all three pass.
 */
#include "ui/attendant/breachUI.h"

#include "Game.h"
#include "config/AttendantConfig.h"
#include "config/GameSystemConfig.h"
#include "config/StringTable.h"
#include "data/GameCom.h"
#include "data/GameSystemCom.h"
#include "engine/core/Saturating.h"
#include "engine/widget/Text.h"
#include "protocol/item.h"
#include "protocol/player.h"
#include "ui/attendant/AttendantCom.h"
#include "ui/attendant/AttendantDB.h"
#include "ui/common/Spine.h"
#include "ui/common/decorator.h"
#include "ui/role/PlayerCom.h"
#include "ui/tool/ToolCom.h"
#include "ui/tool/ToolDB.h"
#include "util/common_util.h"

namespace {

constexpr double kFigureScale = 0.5;
constexpr int kRankPage = 2;
constexpr Color kEnough{77, 79, 99};
constexpr Color kShort{232, 3, 8};
/// The glow over a material the player lacks, above the cell's icon.
constexpr double kShortGlowScale = 1.5;
constexpr int kShortGlowZOrder = 1;

// The colour compares the raw numbers, not the converted texts, and holding exactly the needed
// amount counts as enough.
void showHeldOverNeeded(Node& panel, const AttrTriple& cost) {
    const int64_t held = Game.getNum(cost);
    panel.at<Text>("labCost").setString(common_util::unitConvert(held));
    panel.at<Text>("labCost").setTextColor(held >= cost.num ? kEnough : kShort);
    panel.at<Text>("labNeedNum").setString("/" + common_util::unitConvert(cost.num));
}

// Goes from the card to its attendant, and from that attendant's config to the chip item, whose
// tool data carries both the number held and the number one card takes.
ToolData chipsOfCard(int card) {
    return Game.toolDB->getToolDataByTid(BaseAttendantConfig.get(ToolDB::getCardToAttendantId(card)).chip_id);
}

}  // namespace

breachUI::breachUI(const AttendantData& attendant, const AttendantList& list, bool isOther)
    : AttendantPage("ui/attendant/breachUI", attendant, list, isOther) {
    onClick("btnBreach2", &breachUI::breakThrough);
    onClick("btnHelp", [this] { Game.attendantCom->openTalentUI(data_.tid); });
    // The cost is looked up at the tap rather than when the handler is bound, so it follows the
    // step that `data_` is on by then.
    onClick("btnAdd", [this] {
        if (const auto cost = findCurrencyCost()) Game.toolCom->openGainWayUI(*cost);
    });
    onClick("btnDH", [] {
        if (Game.gameSystemCom->checkConditionListAndTips(GameSystemConfig.get(E_SYSTEM_ID::DH).condition))
            Game.playerCom->openRoleInfoUI(kRankPage);
    });
    onNotify({cmd::ItemUpdate, cmd::UpdatePlayerAttr}, [this] { init(); });
    init();
}

void breachUI::init() {
    // `shownSkin_` starts empty, so the first call always draws the figure. Later calls draw it
    // again only for another skin, which keeps item updates from restarting it.
    if (std::exchange(shownSkin_, data_.skin_id) != data_.skin_id)
        showAttendantFigure(at("panSpine"), data_.skin_id, kFigureScale);
    const int next = saturatingAdd(data_.breach, 1);
    // A step exists only if the config has an entry for it. On the last step the page shows just
    // the left values and the "full" image, and returns before anything asks for the next step.
    const bool goesOn = BreachConfig.contains(AttendantDB::getBreachConfigID(data_.tid, next));
    for (const char* name : {"imgArrow", "panRight", "labTalent", "lvMaterial", "panBreachInfo"})
        at(name).setVisible(goesOn);
    at("ImgBreachFull").setVisible(!goesOn);
    showValuesAtStep(at("panLeft"), data_, data_.breach, true);
    if (!goesOn) return;

    showValuesAtStep(at("panRight"), data_, next);
    at<Text>("labTalent")
        .setString(
            formatText("%s：%s", stringCfgCom.content("attendant_tips_9"), AttendantDB::getTalentStr(data_.tid, next)));
    Node& materials = at("lvMaterial");
    // Cells of the previous `init` would otherwise pile up with each update.
    materials.removeAllChildren();
    // The price belongs to the step being left, `data_.breach`, while the talent text and the
    // right panel describe `next`. Only tools get a cell; the currency goes to `panNeed`.
    for (const AttrTriple& cost : AttendantDB::getBreachComsume(data_.tid, data_.breach)) {
        if (cost.type == E_ROLE_ATTR_TYPE::TOOL) fillMaterial(materials.add(at("itemCost").deepClone()), cost);
    }
    showConditions();
}

void breachUI::showConditions() {
    const int level = AttendantDB::getLevelLimit(data_.tid, data_.breach);
    // With a limit of 40, level 39 shows the level panel and level 40 the button. Another player's
    // attendant never gets the button, whatever its level.
    const bool due = data_.level >= level && !isOther_;
    at("btnBreach2").setVisible(due);
    at("panNeedLv").setVisible(!due);
    at<Text>("txtcurLv").setString(std::to_string(data_.level));
    at<Text>("txtNeedLv").setString("/" + std::to_string(level));
    at("panDH").setVisible(!hasRank());
    at<Text>("labDHTips").setString(AttendantDB::getBreachDHDesc(data_.tid, data_.breach));

    const std::optional<AttrTriple> price = findCurrencyCost();
    at("panNeed").setVisible(due && price);
    if (!price) return;
    decorator::initTinyIconAndTips(at("panNeed/imgIcon"), *price);
    showHeldOverNeeded(at("panNeed"), *price);
}

void breachUI::fillMaterial(Node& cell, const AttrTriple& material) {
    decorator::addToolAttr(cell, material, {.mode = CellTap::none});
    showHeldOverNeeded(cell, material);
    if (!Game.checkEnough(material)) {
        Spine& glow = cell.at("panSpine").add(Spine::create("effect_add"), kShortGlowZOrder);
        glow.setScale(kShortGlowScale);
        glow.fixParentCenterPos();
    }

    std::optional<ToolData> chips;
    if (ToolDB::isAttendantCard(material.subtype)) chips = chipsOfCard(material.subtype);
    // With 50 chips to a card, 50 held light the red dot and make the tap open the chips' detail
    // view; 49 leave the tap on the ways to gain the material.
    const bool composable = chips && chips->tool_num >= chips->chip_compose.need;
    cell.at("imgRed").setVisible(composable);
    // Captures by copy, because `material` refers to a list entry that is gone by the time of the
    // tap.
    onClick(cell, [=] {
        if (composable) return Game.toolCom->openToolDetailUI(*chips);
        Game.toolCom->openGainWayUI(material);
    });
}

// If the step lists several currencies, the last one wins; empty means that it costs none.
std::optional<AttrTriple> breachUI::findCurrencyCost() const {
    std::optional<AttrTriple> last;
    for (const AttrTriple& cost : AttendantDB::getBreachComsume(data_.tid, data_.breach)) {
        if (cost.type == E_ROLE_ATTR_TYPE::ASSETS) last = cost;
    }
    return last;
}

bool breachUI::hasRank() const {
    return Game.checkEnough({E_BASE_ATTR::DH_ID, AttendantDB::getBreachDHLImit(data_.tid, data_.breach)});
}

bool breachUI::handleShortCards() const {
    bool anyShort = false;
    for (const AttrTriple& cost : AttendantDB::getBreachComsume(data_.tid, data_.breach)) {
        const int64_t missing = Game.getLack(cost);
        if (missing <= 0 || !ToolDB::isAttendantCard(cost.subtype, cost.type)) continue;
        anyShort = true;
        const ToolData chips = chipsOfCard(cost.subtype);
        // Compares the chips for all missing cards at once: 2 missing at 10 chips each need 20, so
        // 15 held lead to the gain view and 20 to the offer to compose.
        if (missing * chips.chip_compose.need > chips.tool_num) {
            Game.toolCom->openGainWayUI(cost);
            continue;
        }
        ToolCom* bag = &*Game.toolCom;
        Game.tinyCom->showModalDialog(
            {.content = stringCfgCom.contentfmt("attendant_tips_16", chips.tool_name),
             .callback1 = {bag, [] {}},
             .callback2 = {bag, [bag, tid = chips.tool_tid, missing] { bag->reqToUseItemByTid(tid, missing); }}});
    }
    // True even when composing was offered, so the same tap never goes on to the breakthrough; the
    // player taps again once the cards are there.
    return anyShort;
}

void breachUI::breakThrough() {
    // Cards come first because they can be composed from chips; the general check below would only
    // report them as lacking.
    if (handleShortCards()) return;
    if (!hasRank()) {
        Game.toolCom->openGainWayUI({E_BASE_ATTR::DH_EXP});
    } else if (Game.checkEnoughAndTips(AttendantDB::getBreachComsume(data_.tid, data_.breach))) {
        Game.attendantCom->attendantReqToBreach(data_.tid, data_.breach);
    }
}
