/*
 * Fills a small panel with an item's name, description and icon, and closes it on a tap on
 * panMain.
 */
#include "ui/mystery/CCMysteryToolDescUI.h"

#include "config/MysteryConfig.h"
#include "config/StringTable.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/Text.h"

namespace {
constexpr double kLineSpacing = 2;
}  // namespace

MysteryToolDescUI::MysteryToolDescUI(int id) : m_id(id) {
    bindWidgets();
    init();
}

void MysteryToolDescUI::bindWidgets() {
    loadLayout("ui/Mystery/CCMysteryToolDescUI", ViewType::partScr);
    onClick("panMain", [this] { onCloseClicked(); });
}

void MysteryToolDescUI::init() {
    showView();
}

void MysteryToolDescUI::showView() {
    const MysteryItemRow* row = MysteryItemConfig.find(m_id);
    auto& name = at<Text>("panMain/labName");
    // An id without a row gives an empty name and description, while the icon is still looked up
    // by the id.
    name.setString(row ? row->name : std::string());
    name.enableBold();
    auto& count = at<Text>("panMain/txtNum");
    count.setString(stringCfgCom.content("nums") + ":");
    // The count label gets its text but stays hidden, so the panel shows no amount.
    count.setVisible(false);
    auto& description = at<Text>("panMain/labDes");
    description.setString(row ? row->desc : std::string());
    description.setLineSpacing(kLineSpacing);
    at<ImageView>("panMain/panTool/imgTool").loadTexture(mysteryItemIcon(m_id));
}
