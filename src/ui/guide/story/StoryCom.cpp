#include "ui/guide/story/StoryCom.h"

GAME_MODULE(StoryCom)

bool StoryCom::isCompleted(int /*storyId*/) const {
    notYetBuilt("StoryCom::isCompleted");
    return false;
}
