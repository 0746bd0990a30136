#include "ui/battle/Skill.h"

#include "engine/core/Findings.h"

Skill::Skill() { setName("Skill"); }

void Skill::doSkill(int skillId, EBatSide side, Task end) {
    notYetBuilt("Skill::doSkill");
    skillId_ = skillId;
    useSide_ = side;
    end();
}
void Skill::stopAllSkillAct() { notYetBuilt("Skill::stopAllSkillAct"); }
void Skill::doAct(const SkillAction& act) {
    notYetBuilt("Skill::doAct");
    g_actdata_ = &act;
    g_actdata_ = nullptr;
}
void Skill::handleShowBegin(const SkillAction&) {}
void Skill::handleShowEnd(const SkillAction&) {}
void Skill::handleAtk(const SkillAction&) {}
void Skill::handleHurt(const SkillAction&) {}
void Skill::handleControler(const SkillAction&) {}
void Skill::handleNextSkill(const SkillAction&) {}
void Skill::showEffects(const SkillAction&) {}
void Skill::showEffect(const SkillEffect&, Node&, bool) {}
void Skill::playSound(const SkillAction&) {}
void Skill::playVoice() {}
