/*
 * Builds the list of a race's resonance steps once, in the constructor, from the rows
 * DeployDB::getHaloDataList finds. A step counts as reached when its num is not above the own
 * count.
 */
#include "ui/deploy/HaloUI.h"

#include "engine/widget/ListView.h"
#include "engine/widget/Text.h"
#include "ui/common/text_ext.h"
#include "ui/deploy/DeployDB.h"

namespace {

/// The steps not reached are drawn in the plain text colour.
constexpr Color kNotReachedColor{77, 79, 99};
constexpr int kNoHaloCount = 3;

}  // namespace

// For race 0 the count is shifted by 3, so 3 becomes 0 and 0 becomes -3. A row with num 0 is
// therefore reached in the first case and greyed in the second.
HaloUI::HaloUI(BaseCom* ctrler, int race, int count, DeployParamsRef params)
    : UIer(ctrler), m_race(race), m_ownNum(race == 0 ? count - kNoHaloCount : count), m_params(std::move(params)) {
    loadLayout("ui/deploy/haloUI", ViewType::partScr);
    auto& list = at<ListView>("panMain/lv");
    list.removeAllItems();
    const Node& model = at("panMain/panItem");
    for (const HaloRow& row : DeployDB::getHaloDataList(m_race, m_params.get())) {
        const Ref<Widget> item = model.deepClone<Widget>();
        list.pushBackCustomItem(item);
        auto& desc = item->at<Text>("labDesc");
        auto& title = item->at<Text>("labTitle");
        desc.setString(row.desc);
        title.setString(row.title);
        const bool reached = row.num <= m_ownNum;
        changeColor(desc, reached ? desc.getTextColor() : kNotReachedColor);
        changeColor(title, reached ? title.getTextColor() : kNotReachedColor);
    }
    at<Text>("panMain/labTitle").setString(DeployDB::getHaloTitleStr(m_race));
    // The extra description is for monster dungeons only; without params it stays hidden.
    at("panMain/labDesc").setVisible(m_params && m_params->battleType() == E_BATTLE_TYPE::MONSTER_DUP);
}
