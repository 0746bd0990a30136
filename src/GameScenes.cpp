#include "GameState.h"

SCENCE_ID GameClass::getScenceIdx() const {
    return state_->scenceIdx;
}

void GameClass::setScenceIdx(SCENCE_ID scene) {
    state_->scenceIdx = scene;
    for (const Task& task : std::exchange(state_->sceneFuncCallBack[scene], {})) task();
}

void GameClass::addSceneCallBackFunc(SCENCE_ID scene, Task task) {
    if (scene == state_->scenceIdx) task();
    state_->sceneFuncCallBack[scene].push_back(task);
}

Node* GameClass::getNowScenceObj() const {
    return state_->nowScenceObj.get();
}

void GameClass::setNowScenceObj(Node& node) {
    state_->nowScenceObj = node;
    registerKeyboard(node);
}

void GameClass::registerKeyboard(Node& node) {
    state_->keyboardNode = node;
}
