/*
 * Celebrates a new star with effects and a list that sets the old attributes against the new. The
 * constructor copies the talisman's record, draws the still parts and starts the burst; showLater
 * adds the halo, figure and sound after kFigureDelay. initAttrList works out the old side from the
 * star before this one, because the record already holds the new star. It ends with a glimpse of
 * what later stars open.
 */
#include "ui/talisman/TalismanUpgradeStarSuccUI.h"

#include "Game.h"
#include "config/EffMgrConfig.h"
#include "config/StringTable.h"
#include "engine/core/Saturating.h"
#include "engine/widget/Text.h"
#include "lib/ActionEx.h"
#include "protocol/levels.h"
#include "ui/attendant/AttendantLooks.h"
#include "ui/common/Actor.h"
#include "ui/common/Spine.h"
#include "ui/talisman/TalismanCom.h"
#include "ui/talisman/TalismanDB.h"
#include "ui/talisman/talisman_views.h"
#include "util/sound_util.h"

namespace {

constexpr double kFigureDelay = 0.5;
constexpr int kEffectZ = 999;
constexpr Hover kBobbing{.range = 15, .time = 1.2};
constexpr const char* kHalo = "uieffect/attendant4/skeleton";

}  // namespace

TalismanUpgradeStarSuccUI::TalismanUpgradeStarSuccUI(int64_t talismanId) {
    loadLayout("ui/talisman/talismanUpgradeStarSuccUI");
    if (const TalismanData* owned = Game.talismanDB->getTailsmanDataById(talismanId)) m_talisman = *owned;
    onClick("btnClose", [this] { destroy(); });

    const Size around = at("panBgSpine").getContentSize();
    // Plays once, and alone at first, since the figure follows half a second later.
    auto& burst = at("panFrontSpine").add(Spine::create("tavern_10", {.ani = "animation", .isLoop = false}), kEffectZ);
    burst.setPosition(around.width / 2, around.height / 2);
    updateStars(at("panHole"), m_talisman.star);
    auto& name = at<Text>("labName");
    name.setString(m_talisman.name);
    name.setTextColor(Game.talismanDB->getTalismanNameColor(Code(m_talisman.quality)));
    showPositionBadge(*this, m_talisman.pos);
    TalismanCom::updateTalismanSkillWidget(at("panSkill"), AttendantLooks::getSkillData(m_talisman.skill));
    initAttrList();
    doSthDelay([this] { showLater(); }, kFigureDelay);
}

void TalismanUpgradeStarSuccUI::showLater() {
    // The halo has two layers from one file, each with its own clip. In panFrontSpine it takes z
    // 1, which keeps it under the burst at kEffectZ.
    for (const auto& [holder, clip, z] :
         {std::tuple{"panBgSpine", "animation", kEffectZ}, std::tuple{"panFrontSpine", "animation1", 1}}) {
        at(holder).add(Spine::create("", {.ani = clip, .file_name = kHalo}), z).fixParentCenterPos();
    }
    TalismanCom::createTalismanSpine(&at("panTalisman"), m_talisman.tid, m_talisman.star);
    common_util::playSoundByConfig("neidan_cuilian");
    ActionEx::floatingUpAndDown(at("panTalisman"), kBobbing);
}

void TalismanUpgradeStarSuccUI::initAttrList() {
    Node& list = at("lv");
    // txtCurr is looked up with find and may be absent from a row model; txtHead and txtNext are
    // taken as present.
    const auto addRow = [&](const char* model, const std::string& head, const std::string& curr,
                            const std::string& next) {
        Node& row = list.add(at(model).deepClone<Widget>());
        row.at<Text>("txtHead").setString(head);
        if (auto* text = row.find<Text>("txtCurr")) text->setString(curr);
        row.at<Text>("txtNext").setString(next);
    };
    const int tid = m_talisman.tid;
    const int star = m_talisman.star;
    // The old star is at least 1. At star 1 the old star is thus not below the new one, the tests
    // of before < star fail, and the rows read as newly gained.
    const int before = std::max(1, levelBefore(star));
    const std::string nothing = stringCfgCom.content("nothing");

    const TalismanAttrList base = TalismanRules::getBaseAttrListByLevel(tid, m_talisman.level);
    // The base attribute depends on level, not star, so the same value stands on both sides.
    if (!base.empty()) {
        const std::string value = formatText("%s", base.front().num);
        addRow("panAttItem", attrHead(base.front().subtype), value, value);
    }
    const TalismanAttrList was = TalismanRules::getExAttrList(tid, before);
    const TalismanAttrList now = TalismanRules::getExAttrList(tid, star);
    for (size_t each = 0; each < now.size(); ++each) {
        const std::string value = formatText("%s", now[each].num);
        // Old and new are matched by position, which needs both lists in the same order. If the
        // old star gives 100 and the new one 150 and 40, the first row goes from 100 to 150, and
        // the second has nothing on the old side and 40 as a gain.
        if (each < was.size() && before < star) {
            addRow("panAttItem", attrHead(now[each].subtype), formatText("%s", was[each].num), value);
        } else {
            addRow("panAttItem", attrHead(now[each].subtype), nothing,
                   stringCfgCom.contentfmt("talisman_tips_25", value));
        }
    }
    const TalismanAttrList percentWas = TalismanRules::getExAttrPercentList(tid, before);
    const TalismanAttrList percent = TalismanRules::getExAttrPercentList(tid, star);
    if (!percent.empty()) {
        const std::string head = stringCfgCom.contentfmt("talisman_tips_20", attrName(percent.front().subtype));
        const std::string value = percentText(percent.front().num);
        // Same rule for the percentage, of which the first entry alone is shown.
        if (!percentWas.empty() && before < star) {
            addRow("panAttItem", head, percentText(percentWas.front().num), value);
        } else {
            addRow("panAttItem", head, nothing, stringCfgCom.contentfmt("talisman_tips_25", value));
        }
    }

    // At most two rows of what later stars unlock: the next attribute, and the first bonus for the line-up.
    bool attributeFound = false;
    // A percentage already open at this star needs no preview, so the search below is then for an
    // attribute alone.
    bool percentFound = !percent.empty();
    // Stars are tried upwards, so the first hit is the nearest star that opens something. The loop
    // ends when both are found or the highest star is passed; at the highest star it does not run.
    for (int later = saturatingAdd(star, 1); later <= TalismanRules::MaxStartLv && !(attributeFound && percentFound);
         ++later) {
        const std::string unlocks = stringCfgCom.contentfmt("talisman_tips_21", later);
        const TalismanAttrList extra = TalismanRules::getExAttrList(tid, later);
        // A longer list means a new attribute, and the entry at now.size() is the first that this
        // star lacks. With two now and three at a later star, that is entry 2. Its value is left
        // out; the row names the star that opens it.
        if (!attributeFound && extra.size() > now.size()) {
            attributeFound = true;
            addRow("panAttItemDisable", attrHead(extra[now.size()].subtype), "", unlocks);
        }
        const TalismanAttrList bonus = TalismanRules::getExAttrPercentList(tid, later);
        if (!percentFound && !bonus.empty()) {
            percentFound = true;
            addRow("panAttItemDisable", stringCfgCom.contentfmt("talisman_tips_20", attrName(bonus.front().subtype)),
                   "", unlocks);
        }
    }
}
