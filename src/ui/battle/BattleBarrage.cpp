#include "ui/battle/BattleBarrage.h"

#include "engine/core/Findings.h"
#include "engine/widget/CheckBox.h"

BattleBarrage::BattleBarrage(Node& panel, CheckBox* button, Node* barrageImg, Node* noBarrageImg)
    : panel_(panel), button_(button), barrageImg_(barrageImg), noBarrageImg_(noBarrageImg), pacer_(make<Node>()) {}

void BattleBarrage::initBarrage() {
    notYetBuilt("BattleBarrage::initBarrage");
}

void BattleBarrage::onBarrage(bool /*on*/) {
    notYetBuilt("BattleBarrage::onBarrage");
}

void BattleBarrage::pauseComment() {
    notYetBuilt("BattleBarrage::pauseComment");
}

void BattleBarrage::resumeComment() {
    notYetBuilt("BattleBarrage::resumeComment");
}

void BattleBarrage::startBarrage(double /*delay*/) {
    notYetBuilt("BattleBarrage::startBarrage");
}

void BattleBarrage::addComment(const BarrageMessage& /*message*/) {
    notYetBuilt("BattleBarrage::addComment");
}

void BattleBarrage::removeAllComment() {
    notYetBuilt("BattleBarrage::removeAllComment");
}

void BattleBarrage::giveBackToken() {
    notYetBuilt("BattleBarrage::giveBackToken");
}

void BattleBarrage::askNext() {
    notYetBuilt("BattleBarrage::askNext");
}
