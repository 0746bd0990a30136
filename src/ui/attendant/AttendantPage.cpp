/*
 * Holds what the hub's pages share: the record they show, and helpers that draw a figure, a column
 * of values and a skill card. A page keeps its own copy of the record, which updateData replaces
 * through findAttendantRecord. The draw helpers keep no state; showValuesAtStep finds its labels
 * by name, so the layout must hold those names.
 */
#include "ui/attendant/AttendantPage.h"

#include "Game.h"
#include "engine/core/Saturating.h"
#include "engine/widget/Text.h"
#include "ui/attendant/AttendantCom.h"
#include "ui/attendant/AttendantDB.h"
#include "ui/common/Spine.h"
#include "ui/common/text_ext.h"

AttendantPage::AttendantPage(std::string_view layout, const AttendantData& attendant, AttendantList list, bool isOther)
    : data_(attendant), isOther_(isOther), list_(std::move(list)) {
    loadLayout(layout);
    storeViewType(ViewType::pageScr);
}

void AttendantPage::updateData() {
    // Only tid is taken from the old record, so after setAttendantId the other fields still belong
    // to the previous attendant until this runs.
    data_ = findAttendantRecord(data_.tid, list_, isOther_);
}

AttendantData findAttendantRecord(int tid, const AttendantList& list, bool isOther) {
    const auto listed = std::ranges::find(list, tid, &AttendantData::tid);
    // The list counts only for another player's attendant; one that is missing there falls back to
    // the player's own store.
    return isOther && listed != list.end() ? *listed : Game.attendantDB->getAttendantDataByTid(tid);
}

void showAttendantFigure(Node& panel, int skin, double scale) {
    panel.removeAllChildren();
    auto& figure = panel.add(Spine::create("", {.ani = "idle", .file_name = AttendantDB::getAttendantSpineAni(skin)}));
    figure.setName("figure");
    figure.setScale(scale);
    figure.fixParentBotPos();
    figure.hideFirstFrame();
}

void showValuesAtStep(Node& column, const AttendantData& attendant, int breach, bool asItIs) {
    using enum E_FIGHT_ATTR;
    // The label named labCrit carries MDF.
    for (const auto& [label, attr] : {std::pair{"labAtk", ATK}, {"labDefense", DEF}, {"labCrit", MDF}, {"labHP", HP}}) {
        // asItIs affects these four values alone; the level limit, name and colour below follow
        // `breach` either way.
        const int64_t value =
            asItIs ? clampedTo<int64_t>(AttendantDB::getBaseAttr(attendant, attr))
                   : Game.attendantDB->getCulBaseAttrValue(attendant.tid, attr, breach, attendant.level, attendant.star,
                                                           attendant.sub_star, attendant.ex_apti);
        column.at<Text>(label).setString(std::to_string(value));
    }
    column.at<Text>("labLevel").setString(std::to_string(AttendantDB::getLevelLimit(attendant.tid, breach)));
    auto& name = column.at<Text>("labName");
    name.setString(AttendantDB::getAttendantName(attendant.tid, breach));
    changeColor(name, AttendantDB::getAttendantNameColor(AttendantDB::getAttendantQuality(attendant.tid, breach)),
                ColorScheme::C2);
}

void showAttendantSkill(Node& card, int tid, int skill) {
    AttendantCom::updateSkillCardWidget(card, skill);
    bindClickFunc(card, {&card, [tid, skill] { Game.attendantCom->openSkillDescUI(skill, {.typeOf = tid}); }});
}
