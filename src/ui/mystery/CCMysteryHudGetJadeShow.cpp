#include "ui/mystery/CCMysteryHudGetJadeShow.h"

#include "Game.h"
#include "engine/action/Actions.h"
#include "engine/layout/Placement.h"
#include "engine/widget/TextBMFont.h"
#include "types/GlobalEvent.h"
#include "ui/mainhall/CCBuilding.h"
#include "util/common_util.h"

namespace {
constexpr double kIconStartOpacity = 76.5;
constexpr double kIconStartScale = 0.5;
constexpr double kIconGrow = 0.25;
constexpr double kWait = 1;
constexpr double kFade = 0.5;
constexpr double kHideAfter = 0.2;
constexpr double kCloseAfter = 1;
/// The room between the icon and the count, as the layout's row keeps it.
constexpr double kNumGap = 10;
}  // namespace

CCMysteryHudGetJadeShow::CCMysteryHudGetJadeShow(int64_t num) : num(num) {
    bindWidgets();
    init();
}

void CCMysteryHudGetJadeShow::bindWidgets() {
    loadLayout("ui/Mystery/CCMysteryHudGetJadeShow", ViewType::partScr);
    // A tap closes it at once, and then the views are not told.
    onDestroy = {this, [this] { tellsViews_ = false; }};
}

void CCMysteryHudGetJadeShow::init() {
    Node& content = at("panMain/panBg/panContent");
    auto& label = content.at<TextBMFont>("fntNum");
    Node& icon = content.at("imgIcon");
    // Any count shows whole within the panel: shortened in ten thousands and hundred millions, and scaled down where
    // even that is wider than the room beside the icon. A loss the server counts shows its own sign.
    label.setString((num < 0 ? "" : "+") + common_util::unitConvert(Value(num)));
    const double room = content.getContentWidth() - icon.getContentWidth() - kNumGap;
    const double scale = label.getContentWidth() > room ? room / label.getContentWidth() : 1;
    label.setScale(scale);
    label.component<Placement>().scale = {scale, scale};
    content.refreshLayout();
    icon.setOpacity(kIconStartOpacity);
    icon.setScale(kIconStartScale);
    icon.runAction(act::spawn({act::fadeIn(kIconGrow), act::scaleTo(kIconGrow, 1)}));
    runFadeAction();
}

void CCMysteryHudGetJadeShow::runFadeAction() {
    Node& background = at("panMain/panBg");
    background.runAction(act::sequence({
        act::delay(kWait),
        act::fadeOut(kFade),
        act::call({this,
                   [this] {
                       if (!tellsViews_) return;
                       Node& icon = at("panMain/panBg/panContent/imgIcon");
                       const JadeGainShow shown{.pos = icon.getWorldPosition(), .node = icon, .num = num};
                       Game.notify(GlobalEvent::MYSTER_GET_JADE_SHOW, shown);
                   }}),
        act::delay(kHideAfter),
        act::call({this, [this] { setVisible(false); }}),
        act::delay(kCloseAfter),
        act::call({this, [this] { destroy(); }}),
    }));
}
