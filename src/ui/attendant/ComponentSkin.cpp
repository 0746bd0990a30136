/*
 * Lays out one cell for each skin of the attendant and lets the player preview, wear or unlock it.
 * Each change ends in refresh(), which throws the cells away and builds them again from the
 * attendant store, so no cell has to be updated in place. The previewed skin lives only in
 * curSkinId_ and is announced by a notice, while the worn skin comes from the stored record.
 */
#include "ui/attendant/ComponentSkin.h"

#include "Game.h"
#include "config/StringTable.h"
#include "engine/widget/ImageView.h"
#include "ui/attendant/AttendantCom.h"
#include "ui/attendant/AttendantDB.h"
#include "ui/tool/ToolCom.h"
#include "ui/tool/ToolDB.h"

namespace {

// Spends one of the skin's item. Without one in the bag, a tip is shown and no request goes out.
void unlockWith(int item) {
    if (!Game.toolDB->isHaveTool(item)) return Game.tipMsg(stringCfgCom.content("attendant_tips_5"));
    Game.toolCom->reqToUseItemByTid(item, 1);
}

}  // namespace

ComponentSkin::ComponentSkin(const AttendantData& attendant)
    : attendantId_(attendant.tid), curSkinId_(attendant.skin_id) {
    loadLayout("ui/attendant/componentSkin");
    storeViewType(ViewType::pageScr);
    refreshOn({cmd::AttendantChangeSkin, cmd::AttendantSkinPush});
}

void ComponentSkin::onEnter() {
    fixParentSize();
    UIer::onEnter();
    scheduleInner();
    refresh();
}

void ComponentSkin::show(const AttendantData& attendant) {
    attendantId_ = attendant.tid;
    refresh();
}

void ComponentSkin::destroy(Task closed) {
    Game.notify(AttendantNotice::SkinViewClosed);
    UIer::destroy(closed);
}

void ComponentSkin::refresh() {
    const AttendantData attendant = Game.attendantDB->getAttendantDataByTid(attendantId_);
    const std::vector<int> skins = AttendantRules::getSkinList(attendantId_);
    Node& list = at("panSkinList");
    list.removeAllChildren();
    // Dividing by one more than the count leaves equal margins: 3 skins in a width of 600 stand at
    // 150, 300 and 450. It also keeps the divisor above zero for an empty list.
    const double pitch = list.getContentWidth() / double(skins.size() + 1);
    int place = 0;
    for (const int skin : skins) {
        Node& cell = list.add(at("panSkinItem").deepClone());
        cell.setName("skin" + std::to_string(skin));
        cell.setPosition(++place * pitch, list.getContentHeight() / 2);
        initSkinItem(cell, attendant, skin);
    }
}

void ComponentSkin::initSkinItem(Node& cell, const AttendantData& attendant, int skin) {
    const int item = AttendantSkinConfig.get(skin).tool_tid;
    // The default skin borrows the attendant's own icon. A skin with neither that nor an item
    // keeps the pictures of the template.
    if (AttendantRules::isDefaultSkin(skin)) {
        cell.at<ImageView>("imgIcon").loadTexture(attendant.icon);
    } else if (item != 0) {
        const ToolData tool = Game.toolDB->getToolDataByTid(item);
        cell.at<ImageView>("imgQuality").loadTexture(tool.quality_icon);
        cell.at<ImageView>("imgIcon").loadTexture(tool.icon);
    }

    // Exactly one of the using label, the use button and the activate button shows, whatever the
    // ownership data says about a worn skin.
    const bool worn = skin == attendant.skin_id;
    const bool owned = Game.attendantDB->isOwnThisSkin(attendantId_, skin);
    cell.at("imgSelected").setVisible(skin == curSkinId_);
    cell.at("labUsing").setVisible(worn);
    cell.at("btnUse").setVisible(!worn && owned);
    cell.at("btnActivate").setVisible(!worn && !owned);
    cell.at("imgRed").setVisible(Game.toolDB->isHaveTool(item));

    onClick(cell, [this, skin] { select(skin); });
    onClick(cell.at("btnUse"), [this, skin] { wear(skin); });
    onClick(cell.at("btnActivate"), [item] { unlockWith(item); });
}

void ComponentSkin::select(int skin) {
    curSkinId_ = skin;
    Game.notify(AttendantNotice::SkinChanged, skin);
    refresh();
}

void ComponentSkin::wear(int skin) {
    // The redraw in select() moves only the preview mark; the using label follows the stored
    // skin_id.
    Game.attendantCom->reqToChangeSkin(attendantId_, skin);
    select(skin);
}
