#pragma once

#include "engine/core/Value.h"
#include "lib/BaseCom.h"

/// Drives the skill editor, whose preview plays one skill in the battle scene.
class SkillEditorCom : public BaseCom {
public:
    /// The preview's scene has opened.
    void skillEditorOnStart();
    /// The preview's battle view exists; the editor takes its widgets.
    void initRef();
    /// The preview's fight is ready to play.
    void battlePrepare();
    /// The figure and banner resources of the previewed attendant.
    void getRoleRes();
    void onSkillFinish();
    void onDamage(const Value& hurt);
};
