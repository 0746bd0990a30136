#include "ui/skillEditor/SkillEditorCom.h"

GAME_MODULE(SkillEditorCom)
