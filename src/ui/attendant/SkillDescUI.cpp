/*
 * Fills the skill's head and applies the caller's options; without a type or a height, the label
 * and the panel stay as the layout has them.
 */
#include "ui/attendant/SkillDescUI.h"

#include "engine/widget/Text.h"
#include "ui/attendant/AttendantDB.h"
#include "ui/common/decorator.h"

SkillDescUI::SkillDescUI(BaseCom* ctrler, int skillId, const SkillDescOptions& options) : UIer(ctrler) {
    loadLayout("ui/attendant/skillDescUI", ViewType::partScr);
    decorator::initAttendantSkillHead(at("panSkill"), skillId);
    at("labLevel").setVisible(options.showLevel);
    if (options.typeOf) at<Text>("labType").setString(AttendantDB::getAttendantTypeStr(*options.typeOf));
    if (options.posY) at("panItem").setPositionY(*options.posY);
}
