#include "GameState.h"
#include "engine/scene/Director.h"
#include "types/ShellEvents.h"
#include "ui/perform/PerformMgr.h"

void GameClass::addLayer(const Ref<Node>& view, int zOrder, bool centred) {
    ViewOpenEvent opening{.name = {}, .addr = &*view, .viewType = {}};
    printInfo("addLayer:%s", opening.name);
    dispatchCustomEvent(GlobalEvent::VIEW_OPEN_EVENT, opening);

    const Size window = director().getVisibleSize();
    if (centred) view->setPosition(window.width / 2, window.height / 2);
    // The top scene, since one that is about to be replaced would take the view with it.
    Node* parent = zOrder == UIZorder::NetCloseTips ? director().getTopScene() : getNowScenceObj();
    if (!parent) fail("addLayer: there is no scene for %s", opening.name);
    parent->addChild(view, zOrder);
}

void GameClass::tipMsg(const std::string& text, std::optional<double> stayTime, Task done, bool force) {
    if (text.empty()) return;
    printLog("tip", text);
    pfmMgr->pushMsg(text, done, force, stayTime);
}
