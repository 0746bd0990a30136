#include "ui/common/UIManager.h"

GAME_MODULE(UIManager)

void UIManager::notify(Topic /*topic*/, const EventData& /*data*/) {
    notYetBuilt("UIManager::notify");
}
