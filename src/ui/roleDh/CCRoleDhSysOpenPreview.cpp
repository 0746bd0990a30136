/*
 * Lists functions with their opening condition and a panel that shows either a reward item or a
 * picture. sortedRows fixes the order, and the list hands each id to fillRow, which looks up the
 * preview row and, through its func_id, the function itself. Whether a function is open is asked
 * from gameSystemCom both for sorting and for drawing, so the view stores no such state.
 */
#include "ui/roleDh/CCRoleDhSysOpenPreview.h"

#include "Game.h"
#include "config/DhTaskConfig.h"
#include "config/GameSystemConfig.h"
#include "data/GameSystemCom.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/Text.h"
#include "ui/common/ComContentUI.h"
#include "ui/common/decorator.h"
#include "ui/roleDh/RoleDhCom.h"
#include "util/view_util.h"

namespace {

const Color kOpenColor{86, 182, 0};
const Color kClosedColor{148, 12, 199};

bool isOpen(int previewId) {
    return Game.gameSystemCom->isOpenBySystemId(DhSysOpenPreviewConfig.at(previewId).func_id);
}

}  // namespace

CCRoleDhSysOpenPreview::CCRoleDhSysOpenPreview(BaseCom* ctrler) : UIer(ctrler) {
    loadLayout("ui/role/CCRoleDhSysOpenPreview", ViewType::partScr);
    onClick("btnClose", [this] { destroy(); });
    rows_.attach(at("scv"), {at("panItem"), 8}, {this, &CCRoleDhSysOpenPreview::fillRow});
    rows_.setDataList(sortedRows());
}

std::vector<int> CCRoleDhSysOpenPreview::sortedRows() {
    std::vector<int> ids = Game.dhCom->getDhSysOpenPreviewList(std::nullopt, true);
    std::ranges::sort(ids, [](int a, int b) {
        const DhSysOpenPreviewRow& first = DhSysOpenPreviewConfig.at(a);
        const DhSysOpenPreviewRow& second = DhSysOpenPreviewConfig.at(b);
        // false sorts before true, so a closed row with order 5 comes before an open one with
        // order 1. The id settles equal orders, which keeps the sequence the same each time.
        return std::tuple(isOpen(a), first.order, a) < std::tuple(isOpen(b), second.order, b);
    });
    return ids;
}

void CCRoleDhSysOpenPreview::fillRow(Node& row, const int& previewId, int /*index*/) {
    const DhSysOpenPreviewRow& preview = DhSysOpenPreviewConfig.at(previewId);
    const GameSystemRow& function = GameSystemConfig.get(preview.func_id);
    const bool open = isOpen(previewId);
    row.at("imgOpen").setVisible(open);
    row.at<Text>("labName").setString(formatText("%s：%s", function.name, function.desc));
    row.at<ImageView>("imgTool").loadTexture(function.icon);
    auto& condition = row.at<Text>("labDesc");
    condition.setString(Game.gameSystemCom->getSystemOpenConditionStr(preview.func_id));
    condition.setTextColor(open ? kOpenColor : kClosedColor);
    Node& show = row.at("panShow");
    // Loops over a copy of the child list, because removeFromParent changes the real one. Only the
    // item cell of an earlier fill goes, known by its name; the layout's own children stay.
    for (const Ref<Node>& childRef : std::vector<Ref<Node>>(show.getChildren())) {
        Node* child = childRef.get();
        if (child->getName() == "__cell") child->removeFromParent();
    }
    if (!preview.drop_res.empty()) {
        show.at("imgBg").setVisible(false);
        show.at("imgIcon").setVisible(false);
        Node& cell = show.add(at("itemCellModel").deepClone<Node>());
        cell.setName("__cell");
        cell.setPosition(show.getContentWidth() / 2, show.getContentHeight() / 2);
        // Shows the first reward only, however many drop_res holds.
        decorator::addToolAttr(cell, preview.drop_res.front());
        // The tips belong to the picture case below, so this handler is empty.
        onClick(show, [] {});
        return;
    }
    // Undoes the hiding above, in case this row showed an item before.
    show.at("imgBg").setVisible(true);
    auto& icon = show.at<ImageView>("imgIcon");
    icon.setVisible(true);
    icon.loadTexture(preview.show_icon);
    icon.setLocalZOrder(100);
    const std::string tips = preview.show_tips;
    onClick(show, [tips] { common_util::openComContentUI({.desc = tips}); });
}
