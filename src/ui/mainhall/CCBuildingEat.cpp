/*
 * Runs the dialog for eating food to lower fatigue. The food list is rebuilt from the configured
 * ids when the view opens, on each item update and after a successful meal, and each rebuild picks
 * a food again. Picking one feeds the slider, whose callback stores the count that the fatigue
 * line and the eat request both use. Eating goes to the server first; the bubble, toast and
 * animation follow only on code 0.
 */
#include "ui/mainhall/CCBuildingEat.h"

#include "Game.h"
#include "config/EffMgrConfig.h"
#include "config/ItemConfig.h"
#include "config/StringTable.h"
#include "engine/widget/ListView.h"
#include "engine/widget/Text.h"
#include "protocol/item.h"
#include "ui/common/ComponentRender.h"
#include "ui/common/Spine.h"
#include "ui/common/decorator.h"
#include "ui/mainhall/CCBuildingCom.h"
#include "ui/mainhall/home_views.h"
#include "ui/role/PlayerCom.h"
#include "ui/tool/ToolCom.h"
#include "ui/tool/ToolDB.h"

namespace {

constexpr double kToastDelay = 0.5;

}  // namespace

// Takes the fatigue removed by one item from its first effect parameter. An unknown item or one
// without parameters gives 0, which callers must check before dividing.
int64_t CCBuildingEat::reductionOf(int itemId) {
    const ItemRow* row = ItemConfig.find(itemId);
    return !row || row->effect_param.empty() ? 0 : row->effect_param.front().num;
}

CCBuildingEat::CCBuildingEat(BaseCom* ctrler) : UIer(ctrler) {
    loadLayout("ui/mainhall/CCBuildingEat", ViewType::partScr);
    onClick("btnClose", [this] { destroy(); });
    onClick("mask", [this] { destroy(); });
    onClick("btnMake", &CCBuildingEat::onEat);
    onNotify({cmd::ItemUpdate}, [this] { initItems(); });
    at("panAnm").add(Spine::create("lqh_shuzuo")).fixParentCenterPos();
    initItems();
    home_views::startBubble(at("panDialog"), "slg_eat_maopao");
}

void CCBuildingEat::initItems() {
    auto& list = at<ListView>("listView");
    list.removeAllItems();
    const Node& model = at("item");
    const std::vector<int> foods = CCBuildingCom::getCandyIds();
    list.setContentSize({model.getContentWidth() * double(foods.size()), list.getContentHeight()});
    // 0 means nothing is picked yet, so the loop below selects only the first food that the player
    // owns. A rebuild therefore drops the player's earlier choice.
    chosenId_ = 0;
    for (const int id : foods) {
        const Ref<Widget> cell = model.deepClone<Widget>();
        cell->setTag(id);
        list.pushBackCustomItem(cell);
        const int64_t owned = Game.toolDB->getToolNum(id);
        decorator::addToolAttr(cell->at("cell"), AttrTriple::item(id, owned), {.mode = CellTap::none});
        auto& icon = cell->at<Widget>("imgIcon");
        icon.setTouchEnabled(true);
        onClick(icon, [this, id] { select(id); });
        if (chosenId_ == 0 && owned > 0) select(id);
    }
    // With no food owned, the first one is still picked so that the slider has an item to work on.
    // An empty list leaves the id at 0.
    if (chosenId_ == 0 && !foods.empty()) select(foods.front());
}

void CCBuildingEat::select(int itemId) {
    chosenId_ = itemId;
    for (const Ref<Widget>& each : at<ListView>("listView").getItems()) {
        each->at("imgSelect").setVisible(each->getTag() == itemId);
    }
    refreshFatigue();
    refreshPicker();
}

void CCBuildingEat::refreshPicker() {
    const int64_t owned = Game.toolDB->getToolNum(chosenId_);
    const int64_t reduction = reductionOf(chosenId_);
    // Owning none still offers 1, so the button can be pressed and the check in onEat handles the
    // shortage.
    int64_t most = 1;
    if (owned > 0) {
        // Rounds down so that no item is spent beyond the current fatigue: with fatigue 100, 30
        // per item and 5 owned, the limit is 3. At fatigue 20 it is 0, and a count of 0 disables
        // the button.
        const int64_t eatable = reduction > 0 ? CCBuildingCom::getFatigue() / reduction : 0;
        most = eatable <= 0 ? 0 : std::min(eatable, owned);
    }
    ComponentRender::renderSlider(at("panSlider"), {0, most, most}, {this, [this](int64_t count) {
                                                                         chosenNum_ = count;
                                                                         refreshFatigue();
                                                                         at<Text>("mainPanel/labNum").setString(count);
                                                                         at<Widget>("btnMake").changeEnabled(count > 0);
                                                                     }});
}

void CCBuildingEat::refreshFatigue() {
    home_views::showFatigueLine(
        at("panPilao"), "-" + std::to_string(reductionOf(chosenId_) * chosenNum_),
        stringCfgCom.contentfmt("slg_make_eat_pilao", CCBuildingCom::getFatigue(), CCBuildingCom::getMaxFatigue()));
}

void CCBuildingEat::onEat() {
    const int64_t count = chosenNum_;
    // Fixed before the request, because a list rebuild can change the chosen food and count before
    // the reply arrives.
    const int64_t reduction = reductionOf(chosenId_) * count;
    if (!Game.checkEnoughAndTips({AttrTriple::item(chosenId_, count)})) return;
    Game.toolCom->reqToUseItemByTid(chosenId_, count,
                                    {this,
                                     [this, reduction](int code) {
                                         if (code == 0) afterEating(reduction);
                                     }},
                                    false);
}

void CCBuildingEat::afterEating(int64_t reduction) {
    initItems();
    home_views::startBubble(at("panDialog"), "slg_eat_maopao",
                            stringCfgCom.contentfmt("slg_pilao_bubble", Game.playerCom->getDefaultNick()));
    // Captures only the number, so the delayed toast needs nothing from this view. It is queued
    // before the early returns below, which skip just the animation.
    doSthDelay([reduction] { Game.tipMsg(stringCfgCom.contentfmt("slg_pilao_minus", reduction)); }, kToastDelay);
    Node& holder = at("panAnm");
    if (holder.getChildren().empty()) return;
    // Relies on the figure added in the constructor staying the first child of the holder.
    auto* figure = dynamic_cast<Spine*>(holder.getChildren().front().get());
    if (!figure) return;
    const EffMgrRow* eating = EffMgrConfig.find("lqh_chitang");
    const EffMgrRow* sitting = EffMgrConfig.find("lqh_shuzuo");
    figure->changeAnimation(eating ? eating->anim_name : "chitang", false, sitting ? sitting->anim_name : "shuzuo");
}
