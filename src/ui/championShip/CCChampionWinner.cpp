/*
 * Stretches the winners' layout over a fixed-height panel and closes it shortly after the contest
 * display changes.
 */
#include "ui/championShip/CCChampionWinner.h"

#include "engine/action/Actions.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/scene/Director.h"
#include "types/GlobalEvent.h"
#include "ui/common/UIer.h"

namespace {

constexpr double kHeight = 550;
constexpr double kCloseAfter = 0.1;

}  // namespace

CCChampionWinner::CCChampionWinner() {
    setName("CCChampionWinner");
    setContentSize({director().getVisibleSize().width, kHeight});
    Ref<Node> layout = layoutLoader().load("ui/slg/championShip/CCChampionWinner");
    addChild(layout);
    // The new size has to be set before the refresh, which lays the children out by it.
    layout->setContentSize(getContentSize());
    layout->refreshLayout();
    listenCustomEventWithSceneGraphPriority(
        GlobalEvent::SLG_CAVE_SHOW_CHANGE,
        {this, [this] {
             runAction(act::sequence({act::delay(kCloseAfter), act::call({this, [this] { close(); }})}));
         }});
}

void CCChampionWinner::close() {
    // The frame that shows the panel goes with it.
    for (Node* holder = getParent(); holder; holder = holder->getParent()) {
        // Only the nearest `UIer` is destroyed. The method returns at once, because this panel may
        // go with it; without such a holder the panel removes just itself.
        if (auto* view = dynamic_cast<UIer*>(holder)) return view->destroy();
    }
    removeFromParent();
}
