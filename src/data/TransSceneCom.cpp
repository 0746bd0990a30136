#include "data/TransSceneCom.h"

GAME_MODULE(TransSceneCom)

void TransSceneCom::clear() {
    curSceneName_.clear();
    transing_ = false;
}
