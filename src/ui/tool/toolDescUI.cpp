/*
 * Fills the whole view in its constructor: the thing's card and a line for each condition, with
 * the condition panel hidden if there is none.
 */
#include "ui/tool/toolDescUI.h"

#include "Game.h"
#include "data/AttrCom.h"
#include "data/GameSystemCom.h"
#include "engine/widget/Text.h"
#include "ui/tool/tool_views.h"

toolDescUI::toolDescUI(const AttrTriple& thing) {
    loadLayout("ui/tool/toolDescUI", ViewType::partScr);
    tool_views::showThing(at("card"), thing);

    const AttrList conditions = Game.attrCom->getCondition(thing);
    std::string lines;
    // The break goes before each line but the first, so no empty line is left over.
    for (const AttrTriple& condition : conditions)
        lines += (lines.empty() ? "" : "\n") + Game.gameSystemCom->getConditionStr(condition);
    Text& label = at<Text>("labCondition");
    label.setString(lines);
    label.setTextColor(Game.gameSystemCom->getConditionColor(conditions));
    at("panCondition").setVisible(!conditions.empty());
}
