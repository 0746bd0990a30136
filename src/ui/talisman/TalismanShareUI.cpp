/*
 * Draws a card from the record handed to the constructor, without looking the talisman up among
 * the owned ones. Everything is filled once and no notice is listened to, so the card stays as it
 * was when opened. The attribute slots come from attrRows, which derives them from the template,
 * level and star; the ways to gain the talisman come from the configuration of its item.
 */
#include "ui/talisman/TalismanShareUI.h"

#include "Game.h"
#include "config/ItemConfig.h"
#include "config/StringTable.h"
#include "data/AttrCom.h"
#include "data/GameSystemCom.h"
#include "engine/core/Saturating.h"
#include "engine/widget/Text.h"
#include "lib/ActionEx.h"
#include "ui/attendant/AttendantDB.h"
#include "ui/common/text_ext.h"
#include "ui/talisman/TalismanDB.h"
#include "ui/talisman/talisman_views.h"
#include "ui/tool/ToolCom.h"
#include "util/common_util.h"

namespace {

constexpr double kBobRange = 15;
constexpr double kBobSeconds = 1.2;

}  // namespace

// The figure and the gain ways go by tid, whereas attrRows goes by talisman.tid, so a caller has
// to pass the same template in both.
TalismanShareUI::TalismanShareUI(BaseCom* ctrler, int tid, const TalismanData& talisman, TalismanShareState state)
    : UIer(ctrler), tid_(tid), talisman_(talisman), state_(state) {
    loadLayout("ui/talisman/talismanShareUI", ViewType::fullScr);
    initTitle();
    initDisplay();
    initSkill();
    initPanAttrView();
    initPanGet();
}

void TalismanShareUI::initTitle() {
    auto& name = at<Text>("panHead/labName");
    name.setString(talisman_.name);
    changeColor(name, Game.talismanDB->getTalismanNameColor(toInt(talisman_.quality)), ColorScheme::C2);
    showPositionBadge(*this, talisman_.pos);
    at<Text>("panPower/labPower").setString(std::to_string(talisman_.power));
}

void TalismanShareUI::initDisplay() {
    Node& figure = at("panTalisman");
    TalismanCom::createTalismanSpine(&figure, tid_, talisman_.star);
    ActionEx::floatingUpAndDown(figure, {.range = kBobRange, .time = kBobSeconds});
    updateStars(at("panStar"), talisman_.star);
}

void TalismanShareUI::initSkill() {
    const SkillData skill = AttendantDB::getSkillData(talisman_.skill);
    Node& widget = at("panSkillBox/panSkill");
    TalismanCom::updateTalismanSkillWidget(widget, skill);
    widget.at<Text>("labSkillDesc").setString(skill.desc);
}

// Open rows come in the order base, extra attributes, percentage. Take a talisman at star 2 with
// one extra attribute, where star 3 adds a second and star 4 the percentage: the rows are base and
// first extra, then the second marked star 3 and the percentage marked star 4, which fills the
// four slots.
std::vector<TalismanShareUI::AttrRow> TalismanShareUI::attrRows(const TalismanData& talisman) {
    using Rule = TalismanRules;
    std::vector<AttrRow> shown, locked;
    const TalismanAttrList base = Rule::getBaseAttrListByLevel(talisman.tid, talisman.level);
    if (!base.empty()) shown.push_back({attrHead(base.front().subtype), formatText("%s", base.front().num)});
    const TalismanAttrList stars = Rule::getExAttrList(talisman.tid, talisman.star);
    for (const TalismanAttr& attr : stars) shown.push_back({attrHead(attr.subtype), formatText("%s", attr.num)});
    const TalismanAttrList percent = Rule::getExAttrPercentList(talisman.tid, talisman.star);
    if (!percent.empty()) {
        shown.push_back({stringCfgCom.contentfmt("talisman_tips_20", attrName(percent.front().subtype)),
                         common_util::format_percent(percent.front().num / 10000)});
    }
    // Counts the extra attributes that already have a row, and so is also the index of the first
    // new one in a higher star's list. This relies on higher stars keeping the earlier attributes
    // in front, in the same order.
    size_t known = stars.size();
    // Set once a percentage row exists, open or locked, so that later stars do not add another.
    bool percentKnown = !percent.empty();
    for (const int star : Rule::starsAbove(talisman.star)) {
        const TalismanAttrList higher = Rule::getExAttrList(talisman.tid, star);
        if (higher.size() > known) {
            locked.push_back(
                {attrHead(higher[known].subtype), stringCfgCom.contentfmt("talisman_tips_21", star), true, star});
            ++known;
        }
        const TalismanAttrList higherPercent = Rule::getExAttrPercentList(talisman.tid, star);
        if (!percentKnown && !higherPercent.empty()) {
            locked.push_back({stringCfgCom.contentfmt("talisman_tips_20", attrName(higherPercent.front().subtype)),
                              stringCfgCom.contentfmt("talisman_tips_21", star), true, star});
            percentKnown = true;
        }
    }
    // Nearest star first. The sort is stable, so when one star opens both kinds, the attribute
    // stays ahead of the percentage.
    std::ranges::stable_sort(locked, {}, &AttrRow::star);
    shown.insert(shown.end(), locked.begin(), locked.end());
    // The cut falls at the end, so the rows of the furthest stars are lost first.
    if (shown.size() > kAttrSlots) shown.resize(kAttrSlots);
    return shown;
}

void TalismanShareUI::initPanAttrView() {
    at<Text>("labDesc").setString(stringCfgCom.contentfmt("talisman_level", talisman_.level));
    const std::vector<AttrRow> rows = attrRows(talisman_);
    for (int slot = 1; slot <= kAttrSlots; ++slot) {
        Node& host = at("pan" + std::to_string(slot));
        // The slot is emptied before the row count is checked, so slots beyond the last row end up
        // blank. Slots count from 1 and rows from 0.
        host.removeAllChildren();
        if (slot > int(rows.size())) continue;
        const AttrRow& row = rows[size_t(slot - 1)];
        // The two row models stay in the layout; each slot gets its own clone, centred in it.
        Node& line = host.add(at(row.locked ? "panAttItemDisable" : "panAttItem").deepClone<Node>());
        line.setPosition(host.getContentSize().width / 2, host.getContentSize().height / 2);
        line.at<Text>("txtHead").setString(row.head);
        line.at<Text>("txtCurr").setString(row.value);
    }
}

void TalismanShareUI::initPanGet() {
    const int card = TalismanRules::base(tid_).item_id;
    const ItemRow* item = ItemConfig.find(card);
    std::vector<std::string> names;
    // An item missing from the configuration and one without gain ways end alike: names stays
    // empty, the button is hidden and the text says that nothing is open.
    if (item) {
        for (const GainWay& way : item->gain_type)
            names.push_back(Game.gameSystemCom->getGameSystemData(way.system_id).name);
    }
    auto& text = at<Text>("labGetDesc");
    at("btnGo").setVisible(!names.empty());
    if (names.empty()) return text.setString(stringCfgCom.content("common_not_open"));
    std::string joined;
    for (const std::string& name : names) joined += (joined.empty() ? "" : "、") + name;
    text.setString(stringCfgCom.contentfmt("attendant_gain_way_tips", joined));
    onClick("btnGo", [card] { Game.toolCom->openGainWayUI(AttrTriple::item(card, 1)); });
}
