#pragma once

#include "lib/BaseCom.h"

/// Drives the skill editor.
class SkillEditorCom : public BaseCom {};
