/*
 * Fills the tips of one chip from the item's attribute data, the conditions it carries and the
 * skill found by way of its talisman. The constructor does the whole job once, so later changes to
 * the player's data do not reach an open view.
 */
#include "ui/talisman/CCTalismanChipTipsUI.h"

#include "Game.h"
#include "config/ItemConfig.h"
#include "config/SkillConfig.h"
#include "data/AttrCom.h"
#include "data/GameSystemCom.h"
#include "engine/widget/Text.h"
#include "ui/common/decorator.h"
#include "ui/common/text_ext.h"
#include "ui/talisman/TalismanDB.h"

namespace {

/// The talisman that the chip's card gives; 0 when the chain is broken.
int talismanOfChip(int chipTid) {
    // The chip's compose target names the card item, and the first effect parameter of that card
    // names the talisman.
    const ItemRow* chip = ItemConfig.find(chipTid);
    const ItemRow* card = chip ? ItemConfig.find(chip->chip_compose.target.subtype) : nullptr;
    return card && !card->effect_param.empty() ? card->effect_param.front().subtype : 0;
}

}  // namespace

CCTalismanChipTipsUI::CCTalismanChipTipsUI(BaseCom* ctrler, int chipTid) : UIer(ctrler), chipTid_(chipTid) {
    loadLayout("ui/talisman/CCTalismanChipTipsUI", ViewType::partScr);
    const AttrTriple chip = AttrTriple::item(chipTid, 0);
    decorator::addToolAttr(at("panTool"), chip);
    const AttrData data = Game.attrCom->getAttrData(chip);
    auto& name = at<Text>("labName");
    name.setString(data.name);
    changeColor(name, data.name_color, ColorScheme::C2);
    name.enableBold();
    at<Text>("labDes").setString(data.desc);
    const auto grown = Game.talismanDB->parseMaxTalismanDataByTid(talismanOfChip(chipTid));
    // Without grown data or a skill row the label is set to an empty text below.
    const SkillRow* skill = grown ? SkillConfig.find(grown->skill) : nullptr;
    at<Text>("labSkill").setString(skill ? skill->desc : "");
    std::string conditions;
    for (const AttrTriple& condition : data.condition)
        conditions += Game.gameSystemCom->getConditionStr(condition) + "\n";
    auto& label = at<Text>("labCondtion");
    label.setString(conditions);
    // One colour serves the whole label, worked out from the full condition list.
    label.setColor(Game.gameSystemCom->getConditionColor(data.condition));
}
