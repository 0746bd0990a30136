#include "ui/championShip/CCChampionWinner.h"

#include "engine/action/Actions.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/scene/Director.h"
#include "types/GlobalEvent.h"

namespace {

constexpr double kHeight = 550;
constexpr double kCloseAfter = 0.1;

}  // namespace

CCChampionWinner::CCChampionWinner() {
    setContentSize({director().getVisibleSize().width, kHeight});
    Ref<Node> layout = layoutLoader().load("ui/slg/championShip/CCChampionWinner");
    addChild(layout);
    layout->setContentSize(getContentSize());
    layout->refreshLayout();
    listenCustomEventWithSceneGraphPriority(GlobalEvent::SLG_CAVE_SHOW_CHANGE,
                                            {this, [this] {
                                                 runAction(act::sequence({act::delay(kCloseAfter), act::removeSelf()}));
                                             }});
}
