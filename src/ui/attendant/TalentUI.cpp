/*
 * Lists the talents of an attendant's breakthroughs and, below them, its basic attributes. The
 * record is read from the store once, in the constructor, and each talent then fills one list row.
 * The attribute block is a free function, because the pellet details use it as well.
 */
#include "ui/attendant/TalentUI.h"

#include "Game.h"
#include "config/DisplayTables.h"
#include "config/StringTable.h"
#include "engine/widget/ListView.h"
#include "engine/widget/Text.h"
#include "ui/attendant/AttendantDB.h"
#include "ui/common/text_ext.h"

namespace {

constexpr Color kLocked{0x4D, 0x4F, 0x63};
constexpr Color kReached{0x94, 0x0C, 0xC7};

}  // namespace

void showAttendantAttrs(Node& block, const std::vector<rec_attr>& attributes) {
    for (const E_FIGHT_ATTR attr : kBasicAttrs) {
        // An attribute without an entry is shown as 0, so no line keeps the layout's text.
        const auto entry = std::ranges::find(attributes, toInt(attr), &rec_attr::subtype);
        Node& line = block.at("pan_" + std::to_string(toInt(attr)));
        line.at<Text>("labAttrName").setString(AttendantDB::getAttendantAttrStr(attr) + ":");
        line.at<Text>("labAttrNum").setString(formatText("%d", entry == attributes.end() ? 0 : entry->value));
    }
}

TalentUI::TalentUI(BaseCom* ctrler, int tid) : UIer(ctrler) {
    loadLayout("ui/attendant/talent", ViewType::partScr);
    const AttendantData attendant = Game.attendantDB->getAttendantDataByTid(tid);
    for (const TalentData& talent : AttendantDB::getTalenList(attendant))
        fillItem(at<ListView>("lv").pushBackDefaultItem(), talent);
    showAttendantAttrs(at("panAttr"), attendant.base_attr);
    // The soldier maximum is a field of its own in the record. It is written after the shared
    // block, so that it stands whatever that block put there.
    at<Text>("pan_4/labAttrNum").setString(std::to_string(attendant.max_soldier_num));
}

void TalentUI::fillItem(Node& item, const TalentData& talent) {
    item.at<Text>("labIndex").setString(formatText("%s%s:", stringCfgCom.content("attendant_tips_12"), talent.breach));
    auto& step = item.at<Text>("labColor_2");
    step.setString(E_ATTENDANT_BREACH_STR(talent.breach));
    changeColor(step, talent.isHave ? talent.name_color : kLocked, ColorScheme::C2);

    auto& text = item.at<Text>("labStr");
    text.setTextColor(talent.isHave ? kReached : kLocked);
    // A talent takes one of three forms: a parameter with a skill id shows that skill's name,
    // level and description; other parameters are put into words as a list; no parameters at all
    // mean a gain of soldiers.
    const auto skillTalent = std::ranges::find(talent.params, toInt(E_BASE_ATTR::SKILL_ID), &AttrTriple::subtype);
    item.at("labDesc").setVisible(skillTalent != talent.params.end());
    if (skillTalent != talent.params.end()) {
        const SkillData skill = AttendantDB::getSkillData(int(skillTalent->num));
        text.setString(formatText("%s%s%s", skill.name, skill.lv, stringCfgCom.content("common_lv")));
        item.at<Text>("labDesc").setString(skill.desc);
    } else {
        text.setString(talent.params.empty() ? stringCfgCom.contentfmt("attendant_tips_15", talent.soldier_add)
                                             : AttendantDB::getTalentStrByList(talent.params));
    }
}
