/*
 * Shows one goods with a count slider, prices the chosen count and sends a single purchase for all
 * of it. The slider's callback, onCount, redraws the count, its buttons and the price through
 * getCost. The buy button prices the count again, then goes through the affordability check, the
 * confirmation and ShopCom's request. The dialog closes when that request calls back. most_ is set
 * before the slider is built, because both the slider and onCount use it as the upper bound.
 */
#include "ui/shop/BatchBuyUI.h"

#include "Game.h"
#include "config/StringTable.h"
#include "data/AttrCom.h"
#include "engine/widget/Text.h"
#include "engine/widget/Widget.h"
#include "ui/common/ComponentRender.h"
#include "ui/common/ModalDialogParams.h"
#include "ui/common/decorator.h"
#include "ui/shop/ShopCom.h"
#include "ui/shop/ShopDB.h"
#include "ui/tool/ToolDB.h"

namespace {

/// Goods without a limit sell up to this many at once.
constexpr int64_t kUnlimitedMost = 99;
constexpr Color kEnough = Color::rgb(0x4cdd38);
constexpr Color kShort = Color::rgb(0xff0000);
// Same value as the constant in ShopCom.cpp; the two must stay equal for batch and single
// purchases to share one reminder choice.
constexpr int kBuyConfirmSuffix = 1;

}  // namespace

BatchBuyUI::BatchBuyUI(BaseCom* ctrler, int goodsId) : UIer(ctrler), goodsId_(goodsId) {
    loadLayout("ui/shop/batchBuyUI", ViewType::partScr);
    const ShopItemData* goods = Game.shopDB->getShopItemDataById(goodsId);
    if (!goods) return;
    // ShopCom's buy click opens this dialog only for unlimited goods or with more than one left,
    // so a limited goods with 5 left gives a most_ of 5.
    most_ = goods->left() > 0 ? goods->left() : kUnlimitedMost;
    decorator::addToolAttr(at("panTool"), AttrTriple::item(goods->tool_tid, goods->count));
    at<Text>("labDes").setString(Game.toolDB->getToolDataByTid(goods->tool_tid).tool_desc);
    at<Text>("labMaxNum").setString(formatText("/%s", most_));
    // The slider starts at 1 but can go down to 0, which buy() turns away.
    picker_ = &ComponentRender::renderSlider(at("picker"), {.minNum = 0, .maxNum = most_, .nNum = 1},
                                             {this, &BatchBuyUI::onCount});
    onClick("btnBuy", &BatchBuyUI::buy);
}

// Looks the goods up by id on each call, so the price follows what shopDB holds now. Goods that
// are gone, or an empty cost list, give a default AttrTriple.
AttrTriple BatchBuyUI::getCost(int64_t count) const {
    const ShopItemData* goods = Game.shopDB->getShopItemDataById(goodsId_);
    const AttrList sums = goods ? Game.shopDB->getBatchCost(goodsId_, goods->d_buy_times, count) : AttrList{};
    return sums.empty() ? AttrTriple{} : sums.front();
}

void BatchBuyUI::onCount(int64_t count) {
    at<Text>("labSelectedNum").setString(std::to_string(count));
    // With a most_ of 5, plus is disabled at 5 and minus at 0, and both work in between.
    at("picker").at<Widget>("btnAdd").changeEnabled(count < most_);
    at("picker").at<Widget>("btnMinus").changeEnabled(count > 0);
    const AttrTriple cost = getCost(count);
    decorator::initTinyIcon(at("panCost").at("imgIcon"), cost);
    auto& number = at<Text>("txtNum");
    number.setString(std::to_string(cost.num));
    number.setColor(Game.checkEnough(cost) ? kEnough : kShort);
}

void BatchBuyUI::buy() {
    const int64_t count = picker_ ? picker_->getNum() : 0;
    if (count == 0) return Game.tipMsg("数量不能为0");
    const AttrTriple cost = getCost(count);
    Game.checkEnoughAndTips(
        {cost}, {this, [this, cost, count] {
                     // Shared by the dialog's confirm button and by the direct path. The count is
                     // captured by value, so the request carries the number that was priced.
                     auto purchase = [this, count] {
                         Game.shopCom->reqToBuyShopItem(goodsId_, count, {this, [this] { destroy(); }});
                     };
                     Game.shopCom->tryShowModalDialog({.content = stringCfgCom.contentfmt(
                                                           "shop_buy_item_tips", Game.attrCom->getName(cost), cost.num),
                                                       .callback1 = {this, [](bool) {}},
                                                       .callback2 = {this, [purchase](bool) { purchase(); }},
                                                       .directCallback = {this, purchase}},
                                                      Value(kBuyConfirmSuffix));
                 }});
}
