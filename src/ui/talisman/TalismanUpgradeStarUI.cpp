/*
 * Draws a talisman at its present star beside the same talisman one star up, and sends the request
 * that raises it. The page keeps its own copy of the talisman, which the constructor,
 * changeTalisman and the item and talisman notices replace; init then redraws the panels, the
 * attribute rows and the materials from it. init also picks the materials, so the ids that the
 * upgrade button sends stem from the last redraw. The button checks the level limit, then the
 * talismans, then the common cost, and stops at the first that falls short.
 */
#include "ui/talisman/TalismanUpgradeStarUI.h"

#include "Game.h"
#include "config/DisplayTables.h"
#include "config/ItemConfig.h"
#include "config/StringTable.h"
#include "config/TalismanCombineMap.h"
#include "data/GameCom.h"
#include "engine/core/Saturating.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/ListView.h"
#include "engine/widget/Text.h"
#include "lib/ActionEx.h"
#include "protocol/item.h"
#include "ui/attendant/AttendantLooks.h"
#include "ui/talisman/TalismanCom.h"
#include "ui/talisman/TalismanDB.h"
#include "ui/talisman/talisman_views.h"
#include "ui/tool/ToolCom.h"
#include "ui/tool/ToolDB.h"
#include "util/common_util.h"
#include "util/view_util.h"

namespace {

constexpr Hover kBobbing{.range = 15, .time = 1.2};
constexpr Color kShort{255, 0, 0};
constexpr Color kEnough{255, 255, 255};
// Key in the selection map for rows that need the talisman's own template; rows that take any
// template use key 1.
constexpr int kSameTemplate = 2;

/// A row that unlocks at a later star, placed among the others by that star.
struct LockedRow {
    int star;
    std::string head, curr, next;
};

// A chip with no combine row, or with a count below 1, counts as 1, so that a zero can't make an
// empty holding look like enough.
int64_t chipsPerTalisman(int chipId) {
    const TalismanCombine* combine = TalismanCombineMap.find(chipId);
    return combine ? std::max<int64_t>(combine->count, 1) : 1;
}

}  // namespace

TalismanUpgradeStarUI::TalismanUpgradeStarUI(const TalismanData& talisman)
    : m_talisman_id(talisman.id), m_talisman(talisman) {
    // The layout comes first, because the bindings below and init look up its nodes by name.
    loadLayout("ui/talisman/talismanUpgradeStarUI");
    storeViewType(ViewType::pageScr);
    onClick("btnTips", &TalismanUpgradeStarUI::onBtnTipsClicked);
    onClick("btnUpgrade", &TalismanUpgradeStarUI::onBtnUpgradeClicked);
    // Both notices matter, since the rise uses up talismans as well as items. The copy is replaced
    // whole before the redraw; if the talisman is gone, the old copy and the old drawing stay.
    onNotify({cmd::ItemUpdate, cmd::TalismanUpdate}, [this] {
        const TalismanData* owned = Game.talismanDB->getTailsmanDataById(m_talisman_id);
        if (!owned) return;  // the hub closes itself
        m_talisman = *owned;
        init();
    });
    init();
}

// An id that is not owned leaves the page as it was. The id changes along with the copy, because
// later notices look the talisman up by it, and p_firstInit is set again so that initPanel starts
// the bobbing for the new figures.
void TalismanUpgradeStarUI::changeTalisman(int64_t talismanId) {
    const TalismanData* owned = Game.talismanDB->getTailsmanDataById(talismanId);
    if (!owned) return;
    m_talisman_id = talismanId;
    m_talisman = *owned;
    p_mat_selected_lst.clear();
    p_firstInit = true;
    init();
}

void TalismanUpgradeStarUI::onBtnTipsClicked() {
    Game.talismanCom->openTalismanStarTipsUI(m_talisman);
}

// Redraws the whole page from m_talisman. p_firstInit may drop only at the end, after both panels
// have read it.
void TalismanUpgradeStarUI::init() {
    auto& name = at<Text>("panTitle/labName");
    name.setString(m_talisman.name);
    name.setTextColor(Game.talismanDB->getTalismanNameColor(Code(m_talisman.quality)));
    showPositionBadge(at("panTitle"), m_talisman.pos);

    // The preview changes the star in the wire record and parses that, so whatever parsing works
    // out from the star fits the new one. The star stops at MaxStartLv: a talisman already there
    // gets its own star as the next, and refresFullStarShow hides that panel.
    TalismanWireRecord nextWire = m_talisman.wire();
    nextWire.star = std::min(saturatingAdd(m_talisman.star, 1), TalismanRules::MaxStartLv);
    const TalismanData next = Game.talismanDB->parseTalismanData(nextWire);
    initPanel(at("panCurr"), m_talisman);
    initPanel(at("panNext"), next);

    const auto [canRise, cap] = TalismanDB::checkIsCanUpgradeStar(m_talisman);
    at<Text>("txtCurrLimitLv").setString(stringCfgCom.contentfmt("talisman_tips_19", cap));
    // Rows are keyed by position and star: position 2 with next star 3 gives (2 - 1) * 100 + 3 =
    // 103. The sum is done in 64 bits and then clamped, so an extreme position can't overflow an
    // int. A key without a row shows a limit of 0.
    const TalismanStarRow* nextRow =
        TalismanStarConfig.find(clampedTo<int>((int64_t(m_talisman.pos) - 1) * 100 + nextWire.star));
    at<Text>("txtNextLimitLv").setString(nextRow ? nextRow->streng_limit : 0);
    at<Text>("txtCurrLv").setString(m_talisman.level);
    at<Text>("txtNeedLv").setString(formatText("/%d", cap));
    at("btnUpgrade").setVisible(canRise);

    initAttrList(next);
    refresFullStarShow();
    refresCostTalismanList();
    p_firstInit = false;
}

void TalismanUpgradeStarUI::initPanel(Node& panel, const TalismanData& talisman) {
    Node& figure = panel.at("spineRoot");
    // try_emplace stores the height only the first time a node is seen. Later redraws put the
    // figure back at that height instead of taking one shifted by the bobbing as its home.
    const auto [height, fresh] = layoutPlaces_.try_emplace(&figure, figure.getPositionY());
    figure.setPositionY(height->second);
    if (p_firstInit) ActionEx::floatingUpAndDown(figure, kBobbing);
    TalismanCom::createTalismanSpine(&figure, talisman.tid, talisman.star);
    updateStars(panel.at("panStar"), talisman.star);
    const SkillData skill = AttendantLooks::getSkillData(talisman.skill);
    TalismanCom::updateTalismanSKillItem(panel.at("panSkill"), skill);
    panel.at<Text>("labSkillLv").setString(stringCfgCom.contentfmt("common_lv3", skill.lv));
}

// Lists what the talisman has in open rows, then what later stars bring in locked ones. At the
// full star both kinds switch to their MaxLv models. A model need not have txtNext, so addRow
// looks for it with find and skips it when absent.
void TalismanUpgradeStarUI::initAttrList(const TalismanData& next) {
    auto& list = at<ListView>("lv");
    list.removeAllItems();
    const bool full = m_talisman.star >= TalismanRules::MaxStartLv;
    const Node& open = at(full ? "panAttItemMaxLv" : "panAttItem");
    const Node& locked = at(full ? "panAttItemDisableMaxLv" : "panAttItemDisable");
    const auto addRow = [&](const Node& model, const std::string& head, const std::string& curr,
                            const std::string& following) {
        Node& row = list.add(model.deepClone<Widget>());
        row.at<Text>("txtHead").setString(head);
        row.at<Text>("txtCurr").setString(curr);
        if (auto* text = row.find<Text>("txtNext")) text->setString(following);
    };

    const int tid = m_talisman.tid;
    // The base attribute is looked up by level, not by star, so the rise leaves it alone and both
    // columns get the same value.
    const TalismanAttrList base = TalismanRules::getBaseAttrListByLevel(tid, m_talisman.level);
    if (!base.empty()) {
        const std::string value = formatText("%s", base.front().num);
        addRow(open, attrHead(base.front().subtype), value, value);
    }
    // The two lists are matched by index, which relies on a higher star keeping the order of the
    // entries before it. An entry without a partner leaves the next column empty.
    const TalismanAttrList now = TalismanRules::getExAttrList(tid, m_talisman.star);
    const TalismanAttrList after = TalismanRules::getExAttrList(tid, next.star);
    for (size_t each = 0; each < now.size(); ++each) {
        const std::string following = each < after.size() ? formatText("%s", after[each].num) : "";
        addRow(open, attrHead(now[each].subtype), formatText("%s", now[each].num), following);
    }
    const TalismanAttrList percent = TalismanRules::getExAttrPercentList(tid, m_talisman.star);
    const TalismanAttrList percentAfter = TalismanRules::getExAttrPercentList(tid, next.star);
    if (!percent.empty()) {
        const TalismanAttr& bonus = percent.front();
        addRow(open, stringCfgCom.contentfmt("talisman_tips_20", attrName(bonus.subtype)), percentText(bonus.num),
               percentText(percentAfter.empty() ? bonus.num : percentAfter.front().num));
    }

    std::vector<LockedRow> rows;
    // A list longer than reached means a new attribute at its end. With 2 attributes now, a star
    // whose list has 3 gives a row for extra[2] and moves reached to 3; a further star that also
    // has 3 adds none.
    size_t reached = now.size();
    bool percentFound = !percent.empty();
    for (const int star : TalismanRules::starsAbove(m_talisman.star)) {
        const std::string unlocks = stringCfgCom.contentfmt("talisman_tips_21", star);
        const bool isNext = star == saturatingAdd(m_talisman.star, 1);
        const TalismanAttrList extra = TalismanRules::getExAttrList(tid, star);
        if (extra.size() > reached) {
            const TalismanAttr& added = extra[reached++];
            rows.push_back({star, attrHead(added.subtype), unlocks, isNext ? formatText("%s", added.num) : "???"});
        }
        const TalismanAttrList bonus = TalismanRules::getExAttrPercentList(tid, star);
        // The percentage gets a single locked row, at the first star that has one, and none if the
        // talisman has it already.
        if (!percentFound && !bonus.empty()) {
            percentFound = true;
            rows.push_back({star, stringCfgCom.contentfmt("talisman_tips_20", attrName(bonus.front().subtype)), unlocks,
                            isNext ? percentText(bonus.front().num) : "???"});
        }
    }
    for (const LockedRow& row : rows) addRow(locked, row.head, row.curr, row.next);
}

void TalismanUpgradeStarUI::refresFullStarShow() {
    const bool full = m_talisman.star >= TalismanRules::MaxStartLv;
    for (const char* hidden : {"panMaterial", "topImgAnchor", "imgAnchor", "panNext"}) at(hidden).setVisible(!full);
    at("imgMaxLv").setVisible(full);
    Node& current = at("panCurr");
    // This map also serves initPanel, which stores a Y for its figures; for this panel it holds
    // the X. It is stored before the first move, so the panel can return from the anchor when a
    // talisman below the full star is shown.
    const auto [home, fresh] = layoutPlaces_.try_emplace(&current, current.getPositionX());
    current.setPositionX(full ? at("topImgAnchor").getPositionX() : home->second);
    at("panLvTips").setVisible(!full && !TalismanDB::checkIsCanUpgradeStar(m_talisman).first);
}

// ---- Materials

void TalismanUpgradeStarUI::refresCostTalismanList() {
    // The selection is built anew at each redraw, so ids of talismans used up in the meantime drop
    // out. It must be filled before updateMaterialPanel, whose cells count it.
    p_material_data = TalismanDB::getMaterialList(m_talisman);
    p_mat_selected_lst.clear();
    p_mat_selected_lst[kSameTemplate] = Game.talismanDB->getTalismanIdsByIdAndStar(m_talisman.tid, 1);
    updateMaterialPanel();
}

// Counts all candidates of the row's kind, so the result can exceed row.count. A kind with no
// entry counts as 0.
int TalismanUpgradeStarUI::chosenFor(const TalismanStarMaterial& row) const {
    const auto chosen = p_mat_selected_lst.find(row.anyTemplate() ? 1 : kSameTemplate);
    return chosen == p_mat_selected_lst.end() ? 0 : int(chosen->second.size());
}

void TalismanUpgradeStarUI::updateMaterialPanel() {
    Node& panel = at("panMaterial");
    // The cells are fresh clones, so the old ones must go first, or each redraw would add another
    // set.
    panel.removeAllChildren();
    std::vector<Node*> cells;
    const double middle = panel.getContentHeight() / 2;
    for (const TalismanStarMaterial& row : p_material_data) {
        Node& cell = panel.add(at("panItem").deepClone());
        initMaterialItemWtihData(cell, row);
        cells.push_back(&cell);
    }
    Node& cost = panel.add(at("itemCost").deepClone());
    createCostItem(cost);
    cells.push_back(&cost);
    for (Node* cell : cells) cell->setPositionY(middle);
    common_util::compose_and_center_widgets(cells, panel, {.gap = 16});
}

void TalismanUpgradeStarUI::initMaterialItemWtihData(Node& cell, const TalismanStarMaterial& row) {
    cell.at<Text>("txtStar").setString(row.star);
    cell.at<ImageView>("imgStar").loadTexture(TalismanCom::getStarTexturePath(row.star));
    Node& image = cell.at("panImg");
    auto& icon = image.at<ImageView>("imgIcon");
    image.at<ImageView>("imgBoard").loadTexture(E_COLOR_ICON(m_talisman.quality));
    const BaseTalismanRow& own = TalismanRules::base(m_talisman.tid);
    if (row.anyTemplate()) {
        image.at<Text>("txtName").setString(
            stringCfgCom.contentfmt("talisman_tips_22", row.star, TalismanDB::getPosName(m_talisman.pos)));
        icon.loadTexture("uires/talisman/rand_item.png");
    } else {
        image.at<Text>("txtName").setString(stringCfgCom.contentfmt("talisman_tips_22_1", row.star, m_talisman.name));
        icon.loadTexture(ItemConfig.path(own.item_id, &ItemRow::iconPath));
    }
    // Capped for display: 5 candidates for a need of 2 read 2/2.
    const int chosen = std::min(chosenFor(row), row.count);
    auto& count = cell.at<Text>("labCost");
    auto& needed = cell.at<Text>("labNeedNum");
    count.setString(chosen);
    needed.setString(formatText("/%d", row.count));
    const bool shortOf = chosen < row.count;
    count.setTextColor(shortOf ? kShort : needed.getTextColor());
    icon.setGray(shortOf);

    // The red mark and the click ask whether the chips make one talisman, not the whole shortage.
    // The click keeps the answer from this drawing; an item notice draws the cell again with a new
    // one.
    const int64_t chips = Game.toolDB->getToolNum(own.chip_id);
    const bool enoughChips = chips >= chipsPerTalisman(own.chip_id);
    image.at("imgRed").setVisible(enoughChips);
    onClick(image, [chipId = own.chip_id, card = own.item_id, enoughChips] {
        if (enoughChips) {
            Game.toolCom->openToolDetailUI(Game.toolDB->getToolDataByTid(chipId));
        } else {
            Game.toolCom->openGainWayUI(AttrTriple::item(card, 1));
        }
    });
}

// Both amounts are shown through unitConvert, but the comparison uses the exact numbers, so two
// texts that look alike can still be coloured as short.
void TalismanUpgradeStarUI::createCostItem(Node& cell) {
    const AttrTriple cost = TalismanDB::getUpgradeStarCommonCost(m_talisman);
    Node& image = cell.at("panIcon");
    image.at<ImageView>("imgIcon").loadTexture(ToolDB::getToolIcon(cost.subtype));
    image.at<ImageView>("imgBoard").loadTexture(ToolDB::getToolColorIcon(cost.subtype));
    const int64_t held = Game.toolDB->getToolNum(cost.subtype);
    const bool enough = held >= cost.num;
    auto& count = cell.at<Text>("labCost");
    count.setString(common_util::unitConvert(held));
    count.setTextColor(enough ? kEnough : kShort);
    cell.at<Text>("labNeedNum").setString("/" + common_util::unitConvert(cost.num));
    image.at("imgIcon").setGray(!enough);
    onClick(image, [cost] { Game.toolCom->openGainWayUI(cost); });
}

// ---- Rising

void TalismanUpgradeStarUI::onBtnUpgradeClicked() {
    const auto [canRise, cap] = TalismanDB::checkIsCanUpgradeStar(m_talisman);
    if (!canRise) return Game.tipMsg(stringCfgCom.contentfmt("talisman_tips_16", cap));
    std::vector<int64_t> sameTemplate, anyTemplate;
    for (const TalismanStarMaterial& row : p_material_data) {
        const int chosen = chosenFor(row);
        // The test for 0 also protects the lookup below: a kind with no entry counts as 0 and
        // leaves here, so at() can't throw. One click deals with the first short row only.
        if (chosen == 0 || chosen < row.count) return checkComposeTalisman(row.count, chosen);
        const std::vector<int64_t>& ids = p_mat_selected_lst.at(row.anyTemplate() ? 1 : kSameTemplate);
        if (row.anyTemplate()) {
            anyTemplate.insert(anyTemplate.end(), ids.begin(), ids.end());
        } else {
            // Takes just what is needed from the front: 3 candidates for a need of 2 send the
            // first 2. The check above ensures that ids holds at least row.count entries.
            sameTemplate.insert(sameTemplate.end(), ids.begin(), ids.begin() + row.count);
        }
    }
    const AttrTriple cost = TalismanDB::getUpgradeStarCommonCost(m_talisman);
    // The sources are opened for the missing amount, not for the full price.
    if (const int64_t missing = Game.getLack(cost); missing > 0) {
        Game.toolCom->openGainWayUI(cost.withNum(missing));
        return;
    }
    // The callback keeps the template, level and star from before the request, since a notice may
    // have replaced m_talisman by the time it runs. The level is passed twice because only the
    // star changes: from star 3, the tips get 3 and 4.
    Game.talismanCom->reqToTalismanUpStar(
        m_talisman_id, sameTemplate, anyTemplate,
        {this, [tid = m_talisman.tid, level = m_talisman.level, star = m_talisman.star] {
             TalismanCom::showAttrTips(tid, level, level, star, saturatingAdd(star, 1));
         }});
}

// Offers to combine chips if they cover the whole shortage, and otherwise opens the sources of the
// talisman itself. With 2 missing at 30 chips each, 59 chips open the sources and 60 bring the
// dialog.
void TalismanUpgradeStarUI::checkComposeTalisman(int needed, int chosen) {
    const int missing = std::max(needed - chosen, 0);
    const BaseTalismanRow& own = TalismanRules::base(m_talisman.tid);
    if (missing * chipsPerTalisman(own.chip_id) > Game.toolDB->getToolNum(own.chip_id)) {
        Game.toolCom->openGainWayUI(AttrTriple::item(own.item_id, missing));
        return;
    }
    const ToolData chips = Game.toolDB->getToolDataByTid(own.chip_id);
    TalismanCom* owner = Game.talismanCom.get();
    // Both callbacks are bound to TalismanCom instead of this page and use nothing of the page.
    // The first does nothing; the second sends the number of talismans to make, not the number of
    // chips.
    Game.tinyCom->showModalDialog({.content = stringCfgCom.contentfmt("talisman_tips_35", chips.tool_name),
                                   .callback1 = {owner, [](bool) {}},
                                   .callback2 = {owner, [id = chips.id.value_or(0), missing](bool) {
                                                     Game.toolCom->reqToUseItemByID(id, missing);
                                                 }}});
}
