#include "ui/battle/BattleResultUI.h"

#include "engine/core/Findings.h"

BattleResultUI::BattleResultUI() {
    loadLayout("ui/battle/battle_result", ViewType::fullScr);
    initButtons();
    initBatRetDup();
    initBatParamsInfo();
    initUIWithResult();
}

void BattleResultUI::initButtons() {
    onClick("btn_close", &BattleResultUI::onCloseBtn);
    onClick("btn_close2", &BattleResultUI::onCloseBtn);
    onClick("btn_replay", &BattleResultUI::onReplay);
}

void BattleResultUI::onCloseBtn() {
    notYetBuilt("BattleResultUI::onCloseBtn");
}

void BattleResultUI::onReplay() {
    notYetBuilt("BattleResultUI::onReplay");
}

void BattleResultUI::initBatRetDup() {
    notYetBuilt("BattleResultUI::initBatRetDup");
}

void BattleResultUI::initBatParamsInfo() {
    notYetBuilt("BattleResultUI::initBatParamsInfo");
}

void BattleResultUI::initUIWithResult() {
    notYetBuilt("BattleResultUI::initUIWithResult");
}

void BattleResultUI::playWinEffect() {
    notYetBuilt("BattleResultUI::playWinEffect");
}

void BattleResultUI::playFailEffect() {
    notYetBuilt("BattleResultUI::playFailEffect");
}

void BattleResultUI::onFinishWinEffect(bool) {
    notYetBuilt("BattleResultUI::onFinishWinEffect");
}
