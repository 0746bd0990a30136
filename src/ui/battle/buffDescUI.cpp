/*
 * Fills a small panel with one buff's icon, name and description, at a height chosen by the buff's
 * side, and adds it to the game as a layer.
 */
#include "ui/battle/buffDescUI.h"

#include "Game.h"
#include "config/BuffConfig.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/Text.h"
#include "types/BattleType.h"
#include "ui/common/uiext.h"

namespace {

constexpr double kOwnPanelY = 300;
constexpr double kEnemyPanelY = 900;

}  // namespace

buffDescUI::buffDescUI(int buffId, std::optional<double> posY) : m_id(buffId), m_posY(posY) {
    loadLayout("ui/battle/buffDescUI", ViewType::partScr);
    const BuffRow& buff = BuffConfig.get(buffId);
    at<ImageView>("imgTool").loadTexture(buff.iconPath());
    at("imgBg").setVisible(false);
    at<Text>("labName").setString(buff.name);
    at<Text>("labDes").setString(buff.desc);
    if (m_posY) at("panItem").setPositionY(*m_posY);
    onClick("panMain", [this] { destroy(); });
}

double buffDescUI::panelYFor(EBatSide side) {
    // The spare height moves the panels apart: with 100 extra, the enemy's goes from 900 to 1000
    // and the own one from 300 to 250.
    const double extra = getAdaptSpaceSize().height;
    return side == EBatSide::ENEMY ? kEnemyPanelY + extra : kOwnPanelY - extra / 2;
}

void buffDescUI::open(int buffId, EBatSide side) {
    Game.addLayer(make<buffDescUI>(buffId, panelYFor(side)));
}
