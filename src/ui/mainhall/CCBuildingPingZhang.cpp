/*
 * Sells protection time: it lists the configured choices, keeps one of them chosen and buys it, at
 * an extra price if it would push fatigue over its cap. The constructor fills the list, which also
 * selects the first choice, and then starts a one-second clock for the remaining time and the
 * fatigue line. A tap on a cell replaces chosen_, which onBuy and buy() read. onBuy either buys at
 * once or asks for confirmation first, and the event for added protection closes the view.
 */
#include "ui/mainhall/CCBuildingPingZhang.h"

#include "Game.h"
#include "config/HomeRules.h"
#include "config/StringTable.h"
#include "config/SystemParamConfig.h"
#include "data/AttrCom.h"
#include "data/GameCom.h"
#include "engine/core/Saturating.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/ListView.h"
#include "engine/widget/Text.h"
#include "lib/TimeEx.h"
#include "protocol/limits.h"
#include "types/GlobalEvent.h"
#include "ui/common/ModalDialogParams.h"
#include "ui/common/Spine.h"
#include "ui/common/UIManager.h"
#include "ui/mainhall/CCBuildingCom.h"
#include "ui/mainhall/HomeView.h"
#include "ui/mainhall/home_views.h"

namespace {

constexpr double kTickSeconds = 1;

CCBuildingCom& home() {
    return *Game.ccBuildingCom;
}

}  // namespace

// Reads the choices afresh from the configuration. Rows that are not lists or have fewer than
// three fields are skipped and further fields ignored; a configuration that is not a list gives no
// choices at all.
std::vector<CCBuildingPingZhang::Choice> CCBuildingPingZhang::choices() {
    std::vector<Choice> found;
    const Value config = CCBuildingCom::getAddSafeTimeConfig();
    if (!config.isList()) return found;
    for (const Value& row : config.items()) {
        if (!row.isList() || row.size() < 3) continue;
        found.push_back({row[0].asInt64(), row[1].asInt64(), row[2].toString()});
    }
    return found;
}

CCBuildingPingZhang::CCBuildingPingZhang(BaseCom* ctrler) : UIer(ctrler) {
    loadLayout("ui/mainhall/CCBuidingPingZhang", ViewType::partScr);
    onClick("btnClose", [this] { destroy(); });
    onClick("mask", [this] { destroy(); });
    onClick("btnMake", &CCBuildingPingZhang::onBuy);
    listenCustomEvent(GlobalEvent::ON_ADD_SAFE_TIME, [this] { destroy(); });
    at("panAnm").add(Spine::create("lqh_shuzuo")).fixParentCenterPos();
    // Chooses the first entry as it goes, so the fatigue line is drawn before the clock's first
    // tick.
    initChoices();
    home_views::startBubble(at("panDialog"), "slg_pingzhang_maopao");
    refreshLeftTime();
    scheduleUpdate(kTickSeconds);
}

void CCBuildingPingZhang::destroy(Task closed) {
    // The player comes back to the desk from which protection is bought.
    if (!isDirty()) {
        // A missing home view is simply skipped. The move is made before the base class closes
        // this view.
        if (auto* scene = Game.uiManager->getLayer<HomeView>())
            scene->moveToBuilding(toInt(E_BUILDING::LUOQINGHE), true);
    }
    UIer::destroy(closed);
}

void CCBuildingPingZhang::initChoices() {
    auto& list = at<ListView>("listView");
    list.removeAllItems();
    const Node& model = at("item");
    const std::vector<Choice> all = choices();
    // Widens the list to fit all its cells: three choices with a model 200 wide make it 600.
    list.setContentSize({model.getContentWidth() * double(all.size()), list.getContentHeight()});
    for (const Choice& choice : all) {
        // The model stays in the layout as a template, and each choice gets a clone of it.
        const Ref<Widget> cell = model.deepClone<Widget>();
        list.pushBackCustomItem(cell);
        cell->at<Text>("name").setString(stringCfgCom.contentfmt("slg_make_pingzhang_time", choice.hours));
        cell->at<ImageView>("board").loadTexture("gameres/common/" + choice.board + ".png");
        cell->at("img").setVisible(false);
        // The choice is captured by value, because the vector it comes from ends with this method.
        onClick(*cell, [this, choice](Widget& sender) { select(sender, choice); });
        // chosen_ is empty only for the first cell, so that one becomes the default and the button
        // has something to buy.
        if (!chosen_) select(*cell, choice);
    }
}

void CCBuildingPingZhang::select(Node& cell, const Choice& choice) {
    // Clears every mark before setting one, so exactly one cell is marked whichever was chosen
    // before.
    for (const Ref<Widget>& each : at<ListView>("listView").getItems()) each->at("img").setVisible(false);
    cell.at("img").setVisible(true);
    chosen_ = choice;
    refreshFatigue();
}

void CCBuildingPingZhang::refreshFatigue() {
    // Nothing is chosen when the configuration yields no choices; the clock still calls this each
    // second.
    if (!chosen_) return;
    home_views::showFatigueLine(at("panPilao"), "+" + std::to_string(chosen_->fatigue),
                                stringCfgCom.contentfmt("slg_make_pingzhang_pilao", CCBuildingCom::getFatigue(),
                                                        CCBuildingCom::getMaxFatigue()));
}

void CCBuildingPingZhang::updateFunc(double /*dt*/) {
    refreshLeftTime();
    // Repeated on each tick because the current fatigue is read anew and can change while the view
    // is open.
    refreshFatigue();
}

void CCBuildingPingZhang::refreshLeftTime() {
    const int64_t left = home().getSafeLeftTime();
    Node& box = at("Panel_1");
    // The box disappears when protection runs out, and its label is then left as it was.
    box.setVisible(left > 0);
    if (left > 0) box.at<Text>("labNum").setString(home_views::durationText(left));
}

void CCBuildingPingZhang::onBuy() {
    if (!chosen_) return;
    const int64_t fatigue = CCBuildingCom::getFatigue();
    const int64_t cap = CCBuildingCom::getMaxFatigue();
    // Reaching the cap exactly still buys without a question. The saturating sum keeps a very
    // large value from wrapping below the cap.
    if (saturatingAdd(fatigue, chosen_->fatigue) <= cap) return buy();
    // With a cap of 100, a fatigue of 80 and a choice costing 30, the sum of 110 is too much: the
    // room is 20, and lackOf works out the excess from 30 and 20. Fatigue already over the cap
    // gives a room of 0.
    const int64_t room = std::max<int64_t>(saturatingSub(cap, fatigue), 0);
    const int64_t over = lackOf(chosen_->fatigue, room);
    // Without a price the server refuses, and says so.
    const std::optional<AttrTriple> price = HomeRules::overCapCost(over);
    if (!price) return buy();
    const int64_t cost = price->num;
    const std::string name = Game.attrCom->getName(*price);
    // With no room left, the text drops the room and names only the price. The currency's name is
    // appended in both cases.
    const std::string content = room == 0 ? stringCfgCom.contentfmt("slg_pingzhang_tied2", cost) + name
                                          : stringCfgCom.contentfmt("slg_pingzhang_tied", room, cost) + name;
    // Only the second callback buys; the first does nothing, which leaves the choice in place.
    Game.tinyCom->showModalDialog(
        {.content = content, .callback1 = {this, [](bool) {}}, .callback2 = {this, [this](bool) { buy(); }}});
}

void CCBuildingPingZhang::buy() {
    // Needs a choice; onBuy has checked for one on every path that leads here. The hours are
    // copied because the reply can arrive after this view has closed.
    const int64_t hours = chosen_->hours;
    // The reply is tied to the home component and captures no part of the view, so the tips still
    // appear when the protection event has closed it. The fatigue shown is the one at the time of
    // the reply, not at the tap.
    home().reqTurnSafe(hours,
                       {&home(), [hours] {
                            Game.tipMsg(stringCfgCom.contentfmt("slg_add_huzhao_tips1", hours));
                            Game.tipMsg(stringCfgCom.contentfmt("slg_add_huzhao_tips2", CCBuildingCom::getFatigue(),
                                                                CCBuildingCom::getMaxFatigue()));
                        }});
}
