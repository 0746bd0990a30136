#include "ui/skillEditor/SkillEditorCom.h"

GAME_MODULE(SkillEditorCom)

void SkillEditorCom::skillEditorOnStart() {
    notYetBuilt("SkillEditorCom::skillEditorOnStart");
}

void SkillEditorCom::initRef() {
    notYetBuilt("SkillEditorCom::initRef");
}

void SkillEditorCom::battlePrepare() {
    notYetBuilt("SkillEditorCom::battlePrepare");
}

void SkillEditorCom::getRoleRes() {
    notYetBuilt("SkillEditorCom::getRoleRes");
}

void SkillEditorCom::onSkillFinish() {
    notYetBuilt("SkillEditorCom::onSkillFinish");
}

void SkillEditorCom::onDamage(const Value& /*hurt*/) {
    notYetBuilt("SkillEditorCom::onDamage");
}
